/*
 * Drives the command post, where six expedition targets each have a row with stars, a leader and a
 * confirmation. Tests act on the rows directly, pick leaders through the hero roster, and feed
 * server replies in as a code, a result and sometimes a text. What the client sends back is read
 * with SentSinceLastCall, which also empties the list, so leftovers must be drawn off before the
 * step being checked. A request carries the code of its reply with a 1 added, as 1270501 is
 * answered by 127050.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "army_battle/PF_DUNGEON_LIST.h"
#include "army_battle/P_COMMAND_POST.h"
#include "core/SOUND01.h"
#include "core/cPopMsg.h"
#include "engine/audio/Audio.h"
#include "engine/audio/AudioBackend.h"
#include "engine/object/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/Panel.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Sprite.h"
#include "heroes_items/HeroItem.h"
#include "heroes_items/P_Hero.h"
#include "tests/army_battle/ArmyTest.h"
#include "town/MainGameUIManager.h"
#include "town/P_EventMsg.h"

namespace {

using armytest::Army;
using armytest::kNoHero;
using testsupport::HeroRecord;
using testsupport::SentList;

// Opens the command post as the town button does and drops the requests this sends, so each test
// begins with nothing sent.
class CommandPostTest : public armytest::ArmyTest {
  protected:
    void SetUp() override {
        ArmyTest::SetUp();
        // A fatal assertion in the base SetUp only leaves that function, so without this check the
        // code would go on with objects that may not exist.
        if (HasFatalFailure()) return;
        MainGameUIManager::g_Instance->OnArmyControl();
        SentSinceLastCall();
    }

    PF_DUNGEON_LIST& RowAt(size_t i) const { return *post->pflist.at(i); }
    // Counts the stars that are lit, not the stored ncount, since the two can differ.
    static int Stars(const PF_DUNGEON_LIST& r) {
        return r.spr_star->gameObject()->activeSelf() + r.spr_star1->gameObject()->activeSelf() +
               r.spr_star2->gameObject()->activeSelf();
    }
    static bool Extra(const PF_DUNGEON_LIST& r) { return r.spr_item4->gameObject()->activeSelf(); }
    // True while the row's own confirmation is open.
    static bool Asking(const PF_DUNGEON_LIST& r) { return r.obj_btn->activeSelf(); }
    // A leader picked for the row through its leader button and the roster.
    void PickLeader(PF_DUNGEON_LIST& r, const HeroRecord& h) {
        // The order matters: OnHero makes this row the target of the pick and asks for the heroes,
        // that request is discarded, and the roster is then filled with a single hero. Row(0) is
        // therefore that hero's line in the roster, while RowAt gives a line of the command post.
        r.OnHero();
        SentSinceLastCall();
        ShowHeroes({h});
        Row(0)->OnHero();
    }
    std::vector<bool> UnderWay() const {
        std::vector<bool> v;
        for (const PF_DUNGEON_LIST* r : post->pflist)
            v.push_back(r->UnderWay());
        return v;
    }
    // The stored counts, which may hold values that no star display can show.
    std::vector<int> AllStars() const {
        std::vector<int> v;
        for (const PF_DUNGEON_LIST* r : post->pflist)
            v.push_back(r->ncount);
        return v;
    }
};

TEST_F(CommandPostTest, TheTownButtonAsksForTheStateAndOpensTheSixTargetsFree) {
    // SetUp has already opened the window once; opening it again must ask for the state anew.
    MainGameUIManager::g_Instance->OnArmyControl();
    EXPECT_EQ(SentSinceLastCall(), (SentList{{"1270501", "1001|"}}));
    EXPECT_TRUE(Shown(post->p_Pop));
    EXPECT_GT(post->SV->panel()->depth, post->p_Pop->depth);
    ASSERT_EQ(post->pflist.size(), 6u);
    for (size_t i = 0; i < post->pflist.size(); ++i) {
        SCOPED_TRACE(i);
        const PF_DUNGEON_LIST& r = RowAt(i);
        // Targets are numbered from 1, so the row at position 0 is target 1.
        EXPECT_EQ(r.nDungeonIndex, static_cast<int32_t>(i + 1));
        EXPECT_EQ(r.nDungeonType, static_cast<int32_t>(i + 1));
        EXPECT_EQ(r.ncount, 1);
        EXPECT_EQ(Stars(r), 1);
        EXPECT_FALSE(Extra(r) || Asking(r) || r.UnderWay());
        EXPECT_EQ(r.lb_atk->text, "0");
        EXPECT_EQ(r.lb_unittype1->text, "");
    }
    post->OnCancel();
    EXPECT_FALSE(Shown(post->p_Pop));
}

// Both ends are overrun on purpose: one step down at 1 changes nothing, three steps up stop at 3,
// and three steps down stop at 1 again.
TEST_F(CommandPostTest, StarsGoFromOneToThreeAndFromTwoOnTheExtraRewardShows) {
    PF_DUNGEON_LIST& r = RowAt(0);
    r.OnDown();
    EXPECT_EQ(r.ncount, 1);
    r.OnUP();
    EXPECT_EQ(r.ncount, 2);
    EXPECT_EQ(Stars(r), 2);
    EXPECT_TRUE(Extra(r));
    r.OnUP();
    r.OnUP();
    EXPECT_EQ(r.ncount, 3);
    EXPECT_EQ(Stars(r), 3);
    r.OnDown();
    r.OnDown();
    r.OnDown();
    EXPECT_EQ(r.ncount, 1);
    EXPECT_EQ(Stars(r), 1);
    EXPECT_FALSE(Extra(r));
}

TEST_F(CommandPostTest, TheLeaderButtonOpensTheRosterForItsRowAndThePickLandsThere) {
    PF_DUNGEON_LIST& r = RowAt(2);
    r.OnHero();
    // The post remembers the third row's target, and the roster's pick is given to that row; the
    // first row must stay without a leader.
    EXPECT_EQ(post->nDungeonIndex, 3);
    EXPECT_EQ(post->nDungeonType, 3);
    EXPECT_TRUE(Shown(roster->p_Pop));
    EXPECT_EQ(SentSinceLastCall(), (SentList{{"1150001", "1001|"}}));
    ShowHeroes({Army(31, 2, 40)});
    Row(0)->OnHero();
    EXPECT_EQ(r.nHeroUnique, 31);
    EXPECT_EQ(r.lb_unittype1->text, "창병");
    EXPECT_EQ(RowAt(0).nHeroUnique, 0);
}

TEST_F(CommandPostTest, SendingAsksFirstThenSendsTheLeaderTheTargetAndTheStarsAndClearsTheLeader) {
    PF_DUNGEON_LIST& r = RowAt(4);
    PickLeader(r, Army(31, 1, 40));
    r.OnUP();
    r.Unit_Setting();
    EXPECT_TRUE(Asking(r));
    // Cancelling closes the question and sends nothing, with the leader still in place for the
    // second try.
    r.OnCancel();
    EXPECT_FALSE(Asking(r));
    EXPECT_EQ(SentSinceLastCall(), SentList{});

    r.Unit_Setting();
    // Pressing the real button also checks that it is wired to the sending; the later calls to
    // Unit_Outgoing go past the question.
    r.obj_btn->FindChild("btn_OK")->GetComponent<eng::ui::Button>()->Click();
    EXPECT_FALSE(Asking(r));
    // After the player's number come leader 31, target 5 for the row at position 4, and two stars
    // after one step up.
    EXPECT_EQ(SentSinceLastCall(), (SentList{{"1270101", "1001|31|5|2|"}}));
    // The leader is cleared on sending, without waiting for the reply, so a second press cannot
    // send him again.
    EXPECT_EQ(r.nHeroUnique, 0);
    EXPECT_EQ(r.btn_Hero->normalSprite, HeroItem::kNoHeroSprite);
    EXPECT_TRUE(r.spr_Plus->enabled);
    EXPECT_FALSE(r.spr_ani_change_bg->enabled);
    EXPECT_EQ(r.lb_atk->text, "40") << "the figures keep the sent leader's";

    // A second send has no leader.
    r.Unit_Outgoing();
    EXPECT_EQ(BoxText(), "장수를 선택해주세요.");
    EXPECT_EQ(BoxCallback(), "OnExit");
    EXPECT_EQ(SentSinceLastCall(), SentList{});
}

// The lord's number is negative, so an empty row has to be told by 0 and not by a number below 1.
TEST_F(CommandPostTest, TheLordIsSentAsMinusOne) {
    HeroRecord lord = Army(-1, 7, 10);
    lord.nGrade = 0;
    PickLeader(RowAt(0), lord);
    RowAt(0).Unit_Outgoing();
    EXPECT_EQ(SentSinceLastCall(), (SentList{{"1270101", "1001|-1|1|1|"}}));
}

TEST_F(CommandPostTest, ARowUnderWayIgnoresStarsConfirmationAndSendingButTakesALeader) {
    // The state is a pair of flag and stars for each row, so this marks the second row with two
    // stars. Two lies between the limits, so neither a step up nor a step down could pass
    // unnoticed.
    DeliverText("127050", 0, "0|1|1|2|0|1|0|1|0|1|0|1|");
    PF_DUNGEON_LIST& r = RowAt(1);
    ASSERT_TRUE(r.UnderWay());
    r.OnUP();
    EXPECT_EQ(r.ncount, 2);
    r.OnDown();
    EXPECT_EQ(r.ncount, 2);
    r.Unit_Setting();
    EXPECT_FALSE(Asking(r));
    PickLeader(r, Army(31, 1, 40));
    EXPECT_EQ(r.nHeroUnique, 31);
    r.Unit_Outgoing();
    // The refusal is silent, and unlike a real sending it leaves the leader in the row.
    EXPECT_FALSE(BoxShown());
    EXPECT_EQ(SentSinceLastCall(), SentList{});
    EXPECT_EQ(r.nHeroUnique, 31);
}

TEST_F(CommandPostTest, TheStateMarksTheRowsUnderWayWithTheirStars) {
    // The last field may come without its closing bar and is still read.
    DeliverText("127050", 0, "1|2|0|1|0|1|0|1|0|1|1|3");
    EXPECT_EQ(UnderWay(), (std::vector<bool>{true, false, false, false, false, true}));
    EXPECT_EQ(AllStars(), (std::vector<int>{2, 1, 1, 1, 1, 3}));
    EXPECT_EQ(Stars(RowAt(5)), 3);
    EXPECT_TRUE(Extra(RowAt(0)));
    // Back: the mark goes, the stars stay as they were.
    DeliverText("127050", 0, "0|1|0|1|0|1|0|1|0|1|0|1|");
    EXPECT_EQ(UnderWay(), std::vector<bool>(6, false));
    // The stars are taken over only together with a set flag, so the 1 sent for the returned rows
    // does not replace their 2 and 3.
    EXPECT_EQ(AllStars(), (std::vector<int>{2, 1, 1, 1, 1, 3}));
}

// Rows are read pair by pair, and reading ends at the first pair that is incomplete or not a
// number. In the case with x the third pair is sound, yet it is not used because it comes after
// the broken one.
TEST_F(CommandPostTest, AShortOrBrokenStateUpdatesTheRowsItHoldsWholeAndLeavesTheOthers) {
    struct Case {
        const char* name;
        const char* text;
        std::vector<bool> underWay;
        std::vector<int> stars;
    };
    const Case cases[] = {
        {"two rows", "1|2|1|3|", {true, true, false, false, false, false}, {2, 3, 1, 1, 1, 1}},
        {"a flag without its stars",
         "0|1|1|",
         {false, false, false, false, false, false},
         {1, 1, 1, 1, 1, 1}},
        {"a last field without its bar",
         "1|3|0",
         {true, false, false, false, false, false},
         {3, 1, 1, 1, 1, 1}},
        {"stars that are no number",
         "1|2|1|x|1|3|",
         {true, false, false, false, false, false},
         {2, 1, 1, 1, 1, 1}},
        {"stars out of range", "1|7|", {true, false, false, false, false, false}, {7, 1, 1, 1, 1, 1}},
        {"empty", "", {false, false, false, false, false, false}, {1, 1, 1, 1, 1, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Puts the rows back to one star and no expedition, as a short state would leave the
        // previous case's values standing.
        for (PF_DUNGEON_LIST* r : post->pflist)
            r->firstSet();
        DeliverText("127050", 0, c.text);
        EXPECT_EQ(UnderWay(), c.underWay);
        EXPECT_EQ(AllStars(), c.stars);
    }
    RowAt(0).firstSet();
    DeliverText("127050", 0, "1|7|");
    // The 7 is stored as it came, but the display has no picture for it and keeps the single star
    // from firstSet.
    EXPECT_EQ(Stars(RowAt(0)), 1) << "seven stars change no star";
}

// The texts are well formed and would mark rows, so it is the result that holds them back. Result
// 3 passes without a word, while 250 brings up the database message.
TEST_F(CommandPostTest, TheStateAtAnyResultButNoughtChangesNothing) {
    DeliverText("127050", 3, "1|2|1|2|1|2|1|2|1|2|1|2|");
    EXPECT_EQ(UnderWay(), std::vector<bool>(6, false));
    EXPECT_FALSE(BoxShown());
    DeliverText("127050", 250, "1|2|");
    EXPECT_EQ(UnderWay(), std::vector<bool>(6, false));
    EXPECT_EQ(BoxText(), herotest::kDatabaseText);
}

TEST_F(CommandPostTest, ASentExpeditionAsksForTheStateSaysSoAndMarches) {
    // The null backend plays nothing and records what it was asked to play; it is cleared so that
    // only the reply's sound is counted.
    eng::NullAudioBackend& heard = eng::Audio::UseNullBackend();
    heard.Clear();
    DeliverHead("127010", 0);
    EXPECT_TRUE(Busy()) << "the state request's";
    EXPECT_EQ(BoxText(), "장수와 병력이 출정을 하였습니다.");
    EXPECT_EQ(BoxCallback(), "OnExit");
    EXPECT_EQ(SentSinceLastCall(), (SentList{{"1270501", "1001|"}}));
    ASSERT_EQ(heard.Heard().size(), 1u);
    const eng::AudioEvent played = heard.Heard().front();
    EXPECT_EQ(played.source, SOUND01::Instance->chSound[0].get());
    EXPECT_EQ(played.kind, eng::AudioEventKind::OneShot);
    EXPECT_EQ(played.clipName, "지휘소클릭");
}

TEST_F(CommandPostTest, TheExpeditionRepliesRefuseByResult) {
    // Reply code, result and expected box text. A nullptr stands at the first result past the
    // known ones of each reply, where no message is expected.
    const armytest::Refusal cases[] = {
        {"127010", 1, kNoHero},
        {"127010", 2, "장수 또는 군주는 행동불가한 상태입니다."},
        {"127010", 3, "장수 또는 군주는 다른 임무를 수행할 수 없습니다."},
        {"127010", 4, "이 장수가 보유하고있는 병력의 충성도가 50미만입니다."},
        {"127010", 5, "이 장수가 보유하고있는 병력의 사기가 50미만입니다."},
        {"127010", 6, nullptr},
        {"127010", 250, herotest::kDatabaseText},
        {"127070", 1, kNoHero},
        {"127070", 2, nullptr},
        {"127070", 250, herotest::kDatabaseText},
        {"127100", 1, kNoHero},
        {"127100", 2, "출정중이 아닙니다."},
        {"127100", 3, "아직 출정시간이 끝나지 않았습니다."},
        {"127100", 4, nullptr},
        {"127100", 250, herotest::kDatabaseText},
    };
    ExpectRefusals(cases);
}

TEST_F(CommandPostTest, ACancelledExpeditionClosesTheBoxAndRefreshesTheHeroes) {
    // The question is still open when the reply comes in, so the reply itself has to close it.
    cPopMsg::g_Instance->EnablePOP(true, "출정을 정말 취소하시겠습니까?", "OnCommandCancel");
    DeliverHead("127070", 0);
    EXPECT_FALSE(BoxShown());
    EXPECT_EQ(SentSinceLastCall(), (SentList{{"1150001", "1001|"}}));
}

// The text holds two flags, won and then hurt, and the closing bar may be missing. A win asks for
// the mail and then for the heroes, a loss for the heroes alone; the injury mark follows its own
// flag in either case.
TEST_F(CommandPostTest, TheResultShowsWonOrLostWithTheInjuryMarkAndAWonOneAsksForTheMail) {
    const struct {
        const char* text;
        const char* notice;
        const char* icon;
        bool hurt;
        SentList sent;
    } cases[] = {
        {"1|1",
         "병력이 출정을 성공하였습니다.\n보상은 우편함을 확인하세요.",
         "출정성공",
         true,
         {{"1159901", "1001|"}, {"1150001", "1001|"}}},
        {"1|0|",
         "병력이 출정을 성공하였습니다.\n보상은 우편함을 확인하세요.",
         "출정성공",
         false,
         {{"1159901", "1001|"}, {"1150001", "1001|"}}},
        {"0|0", "병력이 출정을 실패하였습니다.", "출정실패", false, {{"1150001", "1001|"}}},
        {"0|1|", "병력이 출정을 실패하였습니다.", "출정실패", true, {{"1150001", "1001|"}}},
        {"", "병력이 출정을 실패하였습니다.", "출정실패", false, {{"1150001", "1001|"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        DeliverText("127100", 0, c.text);
        EXPECT_EQ(NoticeText(), c.notice);
        EXPECT_EQ(NoticeIcon(), c.icon);
        EXPECT_EQ(P_EventMsg::g_Instance->spr_Hurt->gameObject()->activeSelf(), c.hurt);
        EXPECT_EQ(SentSinceLastCall(), c.sent);
        // A notice left open could pass for the one the next case expects.
        CloseNotice();
    }
}

}  // namespace
