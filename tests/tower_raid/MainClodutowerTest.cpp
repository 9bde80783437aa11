/*
 * Drives the tower lobby and the windows it opens, namely the floor setup, the guide and the
 * ranking, by server replies, direct handler calls and injected input, and reads back labels,
 * shown objects and sent requests. A floor reply is a text of ten times and a reward marker, each
 * closed by a bar; a ranking reply is a header with binary records, built by Ranks(). The lobby
 * keeps the best times, and the ranking header is worked out from them. The last test checks the
 * time format alone, without the fixture.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/Input.h"
#include "engine/object/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/Panel.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/UISystem.h"
#include "engine/ui/Widget.h"
#include "support/ReplyWriter.h"
#include "tower_raid/MainClodutower.h"
#include "tower_raid/P_CLOUDTOWER_GUIDE.h"
#include "tower_raid/P_CLOUDTOWER_MAINGAME.h"
#include "tower_raid/P_CLOUDTOWER_RANKING.h"
#include "tower_raid/P_CLOUDTOWER_SETTING.h"
#include "tower_raid/TowerTest.h"
#include "tower_raid/TowerTime.h"
#include "tower_raid/rankingpr.h"
#include "town/LordState.h"
#include "town/MainGameUIManager.h"

namespace {

using testsupport::ReplyWriter;

// A full body is floor one's time, then this, then the marker: "75.5|" + kNine + "0|" clears floor
// one, opens the other nine and hides the reward.
constexpr const char* kNine = "0|0|0|0|0|0|0|0|0|";  // floors 2 to 10 open, the marker after

class TowerLobbyTest : public towertest::TowerTest {
  protected:
    void SetLevel(int32_t level) { LordState::g_Instance->figures.nLevel = level; }
    // Index i stands for floor i + 1. A locked floor shows its enters object and a cleared one its
    // rewards object; an open floor not yet cleared shows neither.
    bool Locked(size_t i) const { return lobby->enters[i]->activeSelf(); }
    bool Cleared(size_t i) const { return lobby->rewards[i]->activeSelf(); }
    // Goes through the input system, unlike a direct handler call, so a button that is covered or
    // disabled gets nothing. The frame afterwards lets the tap be handled. A failed assertion
    // leaves only this helper, not the test that called it.
    void TapAt(const eng::GameObject* obj) {
        const auto* widget = obj->GetComponent<eng::ui::Widget>();
        ASSERT_NE(widget, nullptr);
        eng::Input::InjectTap(eng::ui::UIToScreen(widget->WorldRect().center()));
        app.RunFrames(1);
    }
    void PressBack() {
        eng::Input::InjectKeyPress(eng::KeyCode::Escape);
        app.RunFrames(2);
    }
    // Ranking records of reply 135200.
    struct Rank {
        std::u16string name;
        int16_t floor;
        float time;
    };
    // Result 0 announces further replies and keeps the busy sign up, 2 marks the last one, and 250
    // is a database refusal. A negative count means the number of rows; a higher one gives a body
    // shorter than its header promises.
    void Ranks(uint8_t result, const std::vector<Rank>& rows, int16_t count = -1) {
        ReplyWriter w("135200");
        w.Head(result, count >= 0 ? count : static_cast<int16_t>(rows.size()));
        for (const Rank& r : rows)
            w.FixedText(r.name, 20).Short(r.floor).Float(r.time);
        Deliver(w.Frame());
    }
    // Labels run 0 name, 1 rank, 2 floor, 3 time. A missing row throws through at() rather than
    // reading past the list.
    std::string RowText(size_t row, size_t label) const {
        return ranking->Rankinglist.at(row)->GetComponent<rankingpr>()->lbpr[label]->text;
    }
};

// ---- The floors ----

TEST_F(TowerLobbyTest, FloorsShowLockedOpenOrClearedByTheirTimes) {
    struct Case {
        const char* t;
        bool locked, cleared;
        const char* label;
        float best;
    };
    // A time of -1 means locked, 0 open and anything above 0 cleared. The label has no hours: 3725
    // s is 62 min 5 s and shows as 02 : 05 : 00. For 59.996 the label rounds up to a minute while
    // fTime keeps the exact value.
    const Case cases[] = {
        {"-1", true, false, "00:00:00", 0},
        {"0", false, false, "00:00:00", 0},
        {"75.5", false, true, "01 : 15 : 50", 75.5f},
        {"3725", false, true, "02 : 05 : 00", 3725},
        {"59.996", false, true, "01 : 00 : 00", 59.996f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.t);
        // Raised by hand so that the check after the reply proves the reply took it down.
        ShowBusy();
        Floors(std::string("0|") + c.t + "|0|0|0|0|0|0|0|0|0|");
        EXPECT_FALSE(Busy());
        EXPECT_EQ(Locked(1), c.locked);
        EXPECT_EQ(Cleared(1), c.cleared);
        EXPECT_EQ(lobby->lb_time[1]->text, c.label);
        EXPECT_FLOAT_EQ(lobby->fTime[1], c.best);
    }
}

TEST_F(TowerLobbyTest, FloorOneStaysLockedBelowLevelSeventyWhateverTheServerSays) {
    for (int32_t level : {69, 70}) {
        SCOPED_TRACE(level);
        SetLevel(level);
        // Below level 70 the time itself is dropped too: fTime stays 0 although the server sent
        // 75.5.
        Floors(std::string("75.5|") + kNine + "0|");
        EXPECT_EQ(Locked(0), level < 70);
        EXPECT_EQ(Cleared(0), level >= 70);
        EXPECT_EQ(lobby->lb_time[0]->text, level < 70 ? "00:00:00" : "01 : 15 : 50");
        EXPECT_FLOAT_EQ(lobby->fTime[0], level < 70 ? 0 : 75.5f);
    }
}

TEST_F(TowerLobbyTest, OnlyTheMarkerZeroHidesTheReward) {
    struct Case {
        const char* tail;
        bool shown;
    };
    // The field must be exactly "0" to hide the reward: "00", an empty field and a missing one all
    // show it. Fields after the marker are ignored.
    for (const Case& c : {Case{"0|", false}, Case{"00|", true}, Case{"|", true}, Case{"", true},
                          Case{"1|", true}, Case{"0|extra|", false}}) {
        SCOPED_TRACE(c.tail);
        Floors(std::string("0|") + kNine + c.tail);
        EXPECT_EQ(lobby->obj_Reward->activeSelf(), c.shown);
    }
}

TEST_F(TowerLobbyTest, ARefusalOrAShortBodyLeavesTheFloorsAsTheyWere) {
    // The starting state is the opposite of what the bodies below carry: floor one cleared, the
    // rest open, the reward hidden. If even a part of a refused body were applied, one of the
    // checks would see it.
    Floors(std::string("75.5|") + kNine + "0|");
    struct Case {
        uint8_t result;
        const char* text;
        const char* box;
    };
    const Case cases[] = {
        {250, "-1|-1|-1|-1|-1|-1|-1|-1|-1|-1|1|", herotest::kDatabaseText},
        {3, "-1|-1|-1|-1|-1|-1|-1|-1|-1|-1|1|", ""},
        {0, "-1|-1|-1|-1|-1|-1|-1|-1|-1|", ""},        // nine floors
        {0, "-1|-1|-1|-1|x|-1|-1|-1|-1|-1|1|", ""},    // one is no number
        {0, "-1|-1|-1|-1|1,5|-1|-1|-1|-1|-1|1|", ""},  // nor in another locale's form
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        ShowBusy();
        Floors(c.text, c.result);
        EXPECT_FALSE(Busy());
        EXPECT_EQ(BoxText(), c.box);
        // Only the database refusal raises a box; it has to be closed before the next case expects
        // an empty one.
        if (BoxShown()) PressOK();
        EXPECT_TRUE(Cleared(0));
        EXPECT_FALSE(Locked(2));
        EXPECT_FALSE(lobby->obj_Reward->activeSelf());
    }
}

TEST_F(TowerLobbyTest, TheTownsTowerButtonAsksForTheFloorsAndOpensTheLobby) {
    MainGameUIManager::g_Instance->OnTower();
    EXPECT_TRUE(Shown(lobby->p_Pop));
    // The body is the lord's number, kLord of the fixture, closed by a bar.
    EXPECT_EQ(Bodies(SentSinceLastCall(), "1350001"), std::vector<std::string>{"1001|"});
    EXPECT_EQ(lobby->sv->panel()->depth, lobby->p_Pop->depth + 1);
    PressBack();
    EXPECT_FALSE(Shown(lobby->p_Pop));
}

TEST_F(TowerLobbyTest, AFloorButtonOpensTheSetupForItsFloorAndALockedOneTakesNoTap) {
    lobby->EnablePOP(1);
    // Floors one and two are open and the rest locked. Floor ten is locked as well, yet its
    // handler opens the setup when called directly; the lock works only against taps.
    Floors("0|0|-1|-1|-1|-1|-1|-1|-1|-1|0|");
    lobby->Onbtn_enter10();  // the handlers themselves test nothing
    EXPECT_EQ(setup->stage, 10);
    // Closes the setup again, or the tap on locked floor three could not be shown to leave it
    // shut.
    setup->OnExit();
    TapAt(lobby->btn_enter[2]->gameObject());
    EXPECT_FALSE(Shown(setup->p_Pop));
    TapAt(lobby->btn_enter[1]->gameObject());
    EXPECT_TRUE(Shown(setup->p_Pop));
    EXPECT_EQ(setup->stage, 2);
    EXPECT_EQ(setup->lb_title->text, "충운탑 2층");
}

TEST_F(TowerLobbyTest, TheRankingButtonAsksAfreshAndOpensTheRanking) {
    // An old row has to be there first, so that the empty list below proves that asking clears it.
    ranking->makeItme("옛순위", 3, 10);
    lobby->EnablePOP(1);
    lobby->OnRanking();
    EXPECT_TRUE(ranking->Rankinglist.empty());
    EXPECT_TRUE(Shown(ranking->p_Pop));
    // No reply is delivered in this test, so the busy sign is still up.
    EXPECT_TRUE(Busy());
    EXPECT_EQ(Bodies(SentSinceLastCall(), "1352001"), std::vector<std::string>{"1001|"});
}

// ---- The guide ----

TEST_F(TowerLobbyTest, TheGuideTurnsItsFourteenPagesAndStopsAtBothEnds) {
    ASSERT_EQ(guide->lGuide.size(), 14u);
    lobby->OnGuide();
    EXPECT_TRUE(Shown(guide->p_Pop));
    // Collects every visible page, counted from 1, so two pages shown at once would fail as well
    // as a wrong one.
    const auto shown = [&] {
        std::vector<size_t> pages;
        for (size_t i = 0; i < guide->lGuide.size(); ++i)
            if (guide->lGuide[i]->activeSelf()) pages.push_back(i + 1);
        return pages;
    };
    EXPECT_EQ(shown(), std::vector<size_t>{1});
    EXPECT_EQ(guide->lb_next->text, "1 / 14");
    guide->OnLeft();
    EXPECT_EQ(guide->lb_next->text, "1 / 14");
    // Thirteen turns lead from page 1 to page 14; the further turn below must change nothing.
    for (int i = 0; i < 13; ++i)
        guide->OnRight();
    EXPECT_EQ(shown(), std::vector<size_t>{14});
    EXPECT_EQ(guide->lb_next->text, "14 / 14");
    guide->OnRight();
    EXPECT_EQ(shown(), std::vector<size_t>{14});
    EXPECT_EQ(guide->Page(), 14);
    guide->OnLeft();
    EXPECT_EQ(shown(), std::vector<size_t>{13});
    EXPECT_EQ(guide->lb_next->text, "13 / 14");
    guide->OnExit();
    EXPECT_FALSE(Shown(guide->p_Pop));
    // The guide was closed on page 13 and must open on page 1 again.
    lobby->OnGuide();
    EXPECT_EQ(shown(), std::vector<size_t>{1});
    EXPECT_EQ(guide->lb_next->text, "1 / 14");
}

// ---- The ranking ----

TEST_F(TowerLobbyTest, TheRankingHeaderSumsTheLobbysBestTimes) {
    ranking->EnablePOP(true);
    EXPECT_EQ(ranking->lb_best_layer->text, "0층");
    EXPECT_EQ(ranking->lb_sum_record_time->text, "00 : 00 : 00 : 00");
    // Adds up to 300.75 s, shown as 5 minutes, 0 seconds and 75 hundredths. Floor three is open
    // without a time, so the best floor is 2, and the locked floors' -1 must not lower the sum.
    Floors("100.25|200.5|0|-1|-1|-1|-1|-1|-1|-1|0|");
    ranking->EnablePOP(true);
    EXPECT_EQ(ranking->lb_best_layer->text, "2층");
    EXPECT_EQ(ranking->lb_sum_record_time->text, "00 : 05 : 00 : 75");
    EXPECT_EQ(ranking->SV->panel()->depth, ranking->p_Pop->depth + 1);
}

TEST_F(TowerLobbyTest, RankingRepliesAppendTheirRowsAndRanksRunOnUntilTheLast) {
    lobby->OnRanking();
    std::vector<Rank> first, second;
    // Two pages of ten rows, with names that differ in one syllable. The times show as 1000 s = 16
    // min 40 s and 3725.5 s = 1 h 2 min 5.50 s.
    for (int i = 0; i < 10; ++i) {
        first.push_back({u"앞" + std::u16string(1, static_cast<char16_t>(u'가' + i)), 10, 1000.0f + i});
        second.push_back({u"뒤" + std::u16string(1, static_cast<char16_t>(u'가' + i)), 5, 3725.5f});
    }
    Ranks(0, first);
    EXPECT_TRUE(Busy());
    Ranks(2, second);
    EXPECT_FALSE(Busy());
    ASSERT_EQ(ranking->Rankinglist.size(), 20u);
    EXPECT_EQ(RowText(0, 0), "앞가");
    EXPECT_EQ(RowText(0, 1), "1");
    EXPECT_EQ(RowText(0, 2), "10층");
    EXPECT_EQ(RowText(0, 3), "00 : 16 : 40 : 00");
    // The second reply's ranks go on from the ten rows already listed, so its last row is 20th,
    // not 10th.
    EXPECT_EQ(RowText(19, 1), "20");
    EXPECT_EQ(RowText(19, 3), "01 : 02 : 05 : 50");
    EXPECT_EQ(ranking->Rankinglist[19]->GetComponent<rankingpr>()->ranking, 20);
}

TEST_F(TowerLobbyTest, ADatabaseRefusalStillShowsItsRowsAndAShortBodyItsWholeRecords) {
    lobby->OnRanking();
    Ranks(250, {{u"첫째", 3, 75.5f}}, 1);
    EXPECT_EQ(ranking->Rankinglist.size(), 1u);
    EXPECT_EQ(BoxText(), herotest::kDatabaseText);
    EXPECT_EQ(BoxCallback(), "OnExit");
    EXPECT_FALSE(Busy());
    PressOK();
    // Asking again drops the row of the refused reply, which is why the list below holds two rows
    // and not three.
    lobby->OnRanking();
    // Leaves only messages of the next reply for the log check.
    app.ClearLog();
    Ranks(2, {{u"하나", 1, 1}, {u"둘", 2, 2}}, 5);  // five promised, two sent
    EXPECT_EQ(ranking->Rankinglist.size(), 2u);
    EXPECT_TRUE(app.LoggedContaining("Tower ranking holds 2 whole records of 5"));
}

TEST_F(TowerLobbyTest, ANameWithNulsInsideShowsWithoutThem) {
    // The length of 6 is given because a string built from the literal alone would end at its
    // first nul, after two characters.
    Ranks(2, {{std::u16string(u"구름\0위\0의", 6) + u"검", 9, 59.996f}});
    ASSERT_EQ(ranking->Rankinglist.size(), 1u);
    EXPECT_EQ(RowText(0, 0), "구름위의검");
    EXPECT_EQ(RowText(0, 3), "00 : 01 : 00 : 00");
}

// ---- The clock's format ----

TEST(TowerTime, RoundsToHundredthsOnceAndCutsEveryPartFromThat) {
    struct Case {
        float t;
        const char* minutes;
        const char* hours;
    };
    // The time becomes whole hundredths before it is split: 59.996 gives 6000, exactly one minute,
    // where rounding the last part by itself would give 59 seconds and 100 hundredths. 3599.999
    // becomes a full hour, which the text without hours shows as zeros. Negative times count as 0.
    for (const Case& c :
         {Case{59.996f, "01 : 00 : 00", "00 : 01 : 00 : 00"},
          Case{65.256f, "01 : 05 : 26", "00 : 01 : 05 : 26"},
          Case{75.5f, "01 : 15 : 50", "00 : 01 : 15 : 50"}, Case{3725, "02 : 05 : 00", "01 : 02 : 05 : 00"},
          Case{3599.999f, "00 : 00 : 00", "01 : 00 : 00 : 00"}, Case{0, "00 : 00 : 00", "00 : 00 : 00 : 00"},
          Case{-3, "00 : 00 : 00", "00 : 00 : 00 : 00"}}) {
        SCOPED_TRACE(c.t);
        EXPECT_EQ(TowerTime::Of(c.t).MinutesText(), c.minutes);
        EXPECT_EQ(TowerTime::Of(c.t).HoursText(), c.hours);
    }
}

}  // namespace
