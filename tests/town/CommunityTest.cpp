// The community pop-up's tabs and level ranking, and the top-three login banner with the pushes
// that start it.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "core/PopupManager.h"
#include "core/ReplyCommon.h"
#include "core/cPopMsg.h"
#include "core/cSocketProcess.h"
#include "engine/object/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Label.h"
#include "engine/ui/Panel.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Tween.h"
#include "support/ReplyWriter.h"
#include "town/P_Community.h"
#include "town/RankingItme.h"
#include "town/TownTest.h"

namespace {

using testsupport::ReplyWriter;
using towntest::SentList;

// Result 250 brings up this text, both for a ranking reply and for a login push.
constexpr const char* kDatabaseText = "통신이 원활하지 않아 잠시후에 다시 시도해주세요.(DB)";

// One ranking record as it travels: a nickname field of 20 bytes and one level byte, 21 bytes in
// all.
struct Ranked {
    std::string nickname;
    uint8_t level;
};

// The count in the head is taken from the rows, so it agrees with the body; the test for a count
// that does not agree builds its reply by hand. Result 0 means more rows follow and leaves the
// loading overlay up, while 2 ends the list and takes it down.
std::vector<uint8_t> RankingReply(uint8_t result, const std::vector<Ranked>& rows) {
    ReplyWriter w("114300");
    w.Head(result, static_cast<int16_t>(rows.size()));
    for (const Ranked& r : rows)
        w.FixedText(r.nickname, 20).Byte(r.level);
    return w.Frame(true);
}

// The text is the rank and the nickname, each followed by a bar, as in "2|청룡장군|".
std::vector<uint8_t> TopLogin(uint8_t result, const std::string& text) {
    return ReplyWriter("110100").Head(result, 0).Text(text).Frame();
}

// Takes the pop-up as an argument because one test reads a banner other than the fixture's. In
// objlogin, 0 is the title sprite, 1 the text label and 2 the bar sprite.
std::string BannerTextOf(const P_Community* c) {
    return c->objlogin[1]->GetComponent<eng::ui::Label>()->text;
}

// The tolerance absorbs float rounding and is still far below one colour step, 1/255 or about
// 0.0039, so colours that differ by a single step are told apart.
bool SameColor(eng::Color a, eng::Color b) {
    constexpr float kTolerance = 1e-4f;
    return std::abs(a.r - b.r) < kTolerance && std::abs(a.g - b.g) < kTolerance &&
           std::abs(a.b - b.b) < kTolerance && std::abs(a.a - b.a) < kTolerance;
}

// Fixture with the town open. Tests feed server frames in with Deliver(), move time with
// RunSeconds(), and read the ranking through Row() and the login banner through the Banner
// helpers.
class CommunityTest : public towntest::TownTest {
  protected:
    void SetUp() override {
        TownTest::SetUp();
        OpenTown();
        community = P_Community::g_Instance;
        ASSERT_NE(community, nullptr);
    }

    // Null for an index past the end or an object without the component; callers check the list's
    // size before using a row.
    RankingItme* Row(size_t i) const {
        eng::GameObject* obj = i < community->rank.size() ? community->rank[i].get() : nullptr;
        return obj ? obj->GetComponent<RankingItme>() : nullptr;
    }

    std::string BannerText() const { return BannerTextOf(community); }
    std::string BannerTitle() const {
        return community->objlogin[0]->GetComponent<eng::ui::Sprite>()->spriteName;
    }
    bool BannerUp() const {
        // logt is the banner's own flag. The parts of objlogin must be active exactly when it is
        // set, so a banner shown or hidden by halves fails any test that asks.
        bool up = community->logt;
        for (eng::GameObject* part : community->objlogin)
            EXPECT_EQ(part->activeSelf(), up);
        return up;
    }

    P_Community* community = nullptr;
};

// ---- Tabs and ranking ----

TEST_F(CommunityTest, RankingTabAsksForTheRankingAndFourRecordsWearTheirRanks) {
    community->EnablePOP(true);
    Tap(community->P_community->gameObject()->FindChild("BTN_Ranking"));
    // Opening the pop-up and tapping the tab together send this one message and nothing else.
    EXPECT_EQ(SentSinceLast(), (SentList{{"1143001", "1234|"}}));
    EXPECT_TRUE(community->objRanking->activeSelf());
    EXPECT_FALSE(community->objSv->activeSelf());

    // The first rank is expected in the colour of objrank's own nickname label, so that colour is
    // read here before any row is made.
    const eng::Color firstColor = community->objrank->GetComponent<RankingItme>()->lb_nickname->color;
    Deliver(RankingReply(0, {{"패왕항우", 90}, {"청룡장군", 85}}));
    // Result 0 announces another part, so the overlay has to stay until the reply with result 2.
    EXPECT_TRUE(OverlayUp());
    Deliver(RankingReply(2, {{"백호낭자", 80}, {"[ff0000]X", 70}}));
    EXPECT_FALSE(OverlayUp());

    ASSERT_EQ(community->rank.size(), 4u);
    struct Expected {
        const char* name;
        const char* badge;  // null: the rank number instead
        eng::Color color;
        const char* nickname;
        const char* level;
    };
    const Expected expected[] = {
        {"00000", "랭킹판패왕", firstColor, "패왕항우", "90"},
        {"00001", "랭킹판명인", {139 / 255.0f, 213 / 255.0f, 1.0f, 1}, "청룡장군", "85"},
        {"00002", "랭킹판고수", {165 / 255.0f, 189 / 255.0f, 95 / 255.0f, 1}, "백호낭자", "80"},
        {"00003", nullptr, {1, 1, 1, 1}, "[ff0000]X", "70"},
    };
    // Ranks run on across the two replies: the first row of the second reply is third overall. The
    // object name counts from 0 and the rank from 1, so the last row is "00003" and shows 4.
    for (size_t i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        const Expected& e = expected[i];
        RankingItme* row = Row(i);
        EXPECT_EQ(community->rank[i]->name, e.name);
        EXPECT_EQ(row->spr_lanking->gameObject()->activeSelf(), e.badge != nullptr);
        EXPECT_EQ(row->lb_lanking->gameObject()->activeSelf(), e.badge == nullptr);
        if (e.badge) {
            EXPECT_EQ(row->spr_lanking->spriteName, e.badge);
        }
        // The number is filled in for the top three as well, although the badge is shown in its
        // place.
        EXPECT_EQ(row->lb_lanking->text, std::to_string(i + 1));
        // processedText is what the label shows after markup handling. A nickname that looks like
        // a colour tag has to come through whole and must not recolour the row.
        EXPECT_EQ(row->lb_nickname->processedText(), e.nickname);
        EXPECT_EQ(row->lb_level->text, e.level);
        EXPECT_TRUE(SameColor(row->lb_nickname->color, e.color));
        EXPECT_TRUE(SameColor(row->lb_level->color, e.color));
    }

    // Choosing the tab again starts the list over.
    community->OnRanking();
    // Checked before a new reply is delivered: the old rows go when the tab is chosen, so the next
    // answer cannot be appended to them.
    EXPECT_TRUE(community->rank.empty());
}

// Found by the fuzz target: a ranking reply promising 12336 rows with a body of a few bytes built
// every row, empty, in one frame. Rows stop at the body's last whole record.
TEST_F(CommunityTest, ARankingCountPastTheBodyMakesUpNoRows) {
    community->EnablePOP(true);
    community->OnRanking();
    ReplyWriter w("114300");
    // The body holds one whole record of 21 bytes and then a single byte, too little for a second
    // record, while the head promises 12336.
    w.Head(2, 12336).FixedText("청룡장군", 20).Byte(85).FixedText("백", 1);
    Deliver(w.Frame(true));
    ASSERT_EQ(community->rank.size(), 1u);
    EXPECT_TRUE(app.Logged("Level ranking holds 1 whole records of 12336, the rest dropped"));
    // Dropping rows does not upset the end of the list: result 2 still takes the overlay down.
    EXPECT_FALSE(OverlayUp());
}

TEST_F(CommunityTest, RankingDatabaseErrorHidesTheOverlayAndSaysSo) {
    community->EnablePOP(true);
    community->OnRanking();
    // The reply has no rows, only the error result. The overlay must still go, or it would stay
    // over the message.
    Deliver(RankingReply(250, {}));
    EXPECT_FALSE(OverlayUp());
    EXPECT_EQ(ShownMessage(), kDatabaseText);
}

TEST_F(CommunityTest, TabsLightTheChosenOneAndDimTheOthers) {
    community->EnablePOP(true);
    // Both lists use the order notice, update, guide, ranking, and the numbers in chosen index
    // into them.
    const std::vector<eng::ui::TweenAlpha*> alphas = {community->apnotice, community->apupdate,
                                                      community->apguide, community->aprank};
    const std::vector<eng::ui::TweenColor*> colors = {community->tcnotice, community->tcupdate,
                                                      community->tcguide, community->tcprank};
    const char* tabs[] = {"OnRanking", "OnUpdate", "OnEvent", "OnNotice"};
    // The tab in use at the start is notices. As it comes last here, each of the four calls is a
    // real change of tab.
    const size_t chosen[] = {3, 1, 2, 0};
    for (size_t t = 0; t < 4; ++t) {
        SCOPED_TRACE(tabs[t]);
        community->CallByName(tabs[t]);
        // The end values are compared below, so the tweens need time to finish first.
        app.RunSeconds(0.5f);
        for (size_t i = 0; i < 4; ++i) {
            SCOPED_TRACE(i);
            // The two tweens run opposite ways. The chosen tab plays its alpha backward and its
            // colour forward, so it rests at the alpha's from and the colour's to; the other three
            // rest at the reverse.
            EXPECT_EQ(alphas[i]->isForward(), i != chosen[t]);
            EXPECT_EQ(colors[i]->isForward(), i == chosen[t]);
            EXPECT_FLOAT_EQ(alphas[i]->value(), i == chosen[t] ? alphas[i]->from : alphas[i]->to);
            EXPECT_TRUE(SameColor(colors[i]->value(), i == chosen[t] ? colors[i]->to : colors[i]->from));
        }
        EXPECT_EQ(community->objRanking->activeSelf(), chosen[t] == 3);
        EXPECT_EQ(community->objSv->activeSelf(), chosen[t] != 3);
        // Takes this tab's messages off the list so that they do not pile up into the next round.
        SentSinceLast();
    }
}

TEST_F(CommunityTest, OpeningKeepsTheTabAndPutsTheRankingListAboveThePopUp) {
    community->EnablePOP(true);
    community->OnRanking();
    community->Cancel();
    EXPECT_FALSE(Shown(community->P_community));
    community->EnablePOP(true);
    EXPECT_TRUE(community->objRanking->activeSelf());
    // The ranking list has a panel of its own, and it must be deeper by one than the pop-up's
    // panel to be drawn above it.
    EXPECT_EQ(community->ranksv->panel()->depth, community->P_community->depth + 1);
}

// ---- Top-three login ----

TEST_F(CommunityTest, AnotherLordsLoginShowsAtOnceForFiveSeconds) {
    // The rank picks the title word in the text as well as both sprites: rank 2 gives 명인 and the
    // sprite names ending in 2.
    Deliver(TopLogin(0, "2|청룡장군|"));
    EXPECT_TRUE(BannerUp());
    EXPECT_EQ(BannerText(), "명인 청룡장군님이 접속하였습니다.");
    EXPECT_EQ(BannerTitle(), "큰명칭2");
    EXPECT_EQ(community->objlogin[2]->GetComponent<eng::ui::Sprite>()->spriteName, "큰랭킹바2");
    // The two runs fall on either side of the five-second limit, at 4.8 and 5.1 seconds.
    app.RunSeconds(4.8f);
    EXPECT_TRUE(BannerUp());
    app.RunSeconds(0.3f);
    EXPECT_FALSE(BannerUp());
    // Hiding also resets the timer and moves the banner away, so the next one starts from the same
    // state.
    EXPECT_EQ(community->logtimer, 0);
    EXPECT_EQ(community->obj_LoginMent->localPosition, (eng::Vec3{1500, 0, 0}));
}

TEST_F(CommunityTest, BannerSitsWhereItShowsOnScreenWhetherOrNotThePopUpIsOpen) {
    community->SetRankingLogin(1, "패왕항우");
    // The banner moves with the pop-up, so its local position has to cancel the pop-up's: 1500 -
    // 1500 = 0 on screen. With the pop-up open there is no offset and the local position is 0.
    EXPECT_EQ(community->obj_LoginMent->localPosition, (eng::Vec3{-1500, 0, 0}));
    EXPECT_EQ(community->obj_LoginMent->WorldPosition().x, 0);  // the closed pop-up is parked at 1500
    EXPECT_EQ(BannerText(), "패왕 패왕항우님이 접속하였습니다.");
    // The first banner has to run out here; a second one sent while it was up would wait its turn.
    app.RunSeconds(5.1f);

    community->EnablePOP(true);
    community->SetRankingLogin(3, "백호낭자");
    EXPECT_EQ(community->obj_LoginMent->localPosition, (eng::Vec3{0, 0, 0}));
    EXPECT_EQ(community->obj_LoginMent->WorldPosition().x, 0);
    EXPECT_EQ(BannerText(), "고수 백호낭자님이 접속하였습니다.");
    EXPECT_EQ(BannerTitle(), "큰명칭3");
}

TEST_F(CommunityTest, ANicknameWithMarkupShowsLiterally) {
    // The nickname comes from another player, so text that looks like a colour tag must be shown
    // as typed.
    Deliver(TopLogin(0, "1|[ff0000]X|"));
    EXPECT_EQ(community->objlogin[1]->GetComponent<eng::ui::Label>()->processedText(),
              "패왕 [ff0000]X님이 접속하였습니다.");
}

TEST_F(CommunityTest, BannersOneSecondApartShowInTurnNeverOverwritingEachOther) {
    const std::string first = "패왕 패왕항우님이 접속하였습니다.";
    const std::string second = "명인 청룡장군님이 접속하였습니다.";
    const std::string third = "고수 백호낭자님이 접속하였습니다.";
    Deliver(TopLogin(0, "1|패왕항우|"));
    app.RunSeconds(1);
    // Both of these arrive while the first banner is up, so they have to be queued in order and
    // may not change its text.
    Deliver(TopLogin(0, "2|청룡장군|"));
    Deliver(TopLogin(0, "3|백호낭자|"));
    EXPECT_EQ(BannerText(), first);
    // Each stays its whole five seconds, and the next follows at once, in the order they came.
    for (const std::string* next : {&second, &third}) {
        SCOPED_TRACE(*next);
        // Holds the timer as last seen with the old text; it starts again from 0 for each banner.
        float lastUp = 0;
        const bool changed = app.RunUntil(
            [&] {
                // Sampled once per check, so the last value kept is from just before the text
                // changed.
                if (BannerText() != *next) lastUp = community->logtimer;
                return BannerText() == *next;
            },
            600);
        ASSERT_TRUE(changed);
        // The timer is seen only between frames, so the last sample may fall short of the full
        // time; two steps are allowed for that.
        EXPECT_GE(lastUp, P_Community::kBannerSeconds - 2 * testsupport::TestClient::kStep);
        EXPECT_TRUE(BannerUp());
        // The new banner's timer must have started again from zero: after the change it has run
        // for one frame at most, with half a step to spare for rounding.
        EXPECT_LT(community->logtimer, testsupport::TestClient::kStep * 1.5f);
    }
    app.RunSeconds(5.1f);
    EXPECT_FALSE(BannerUp());
}

TEST_F(CommunityTest, TheLordsOwnLoginShowsThreeSecondsLater) {
    // This nickname is the lord's own, which is what puts the banner off; the other names in these
    // tests show at once.
    Deliver(TopLogin(0, "1|모래성주|"));
    EXPECT_FALSE(BannerUp());
    // The raw text is kept while it waits and is made into the banner's sentence only when the
    // time comes.
    EXPECT_EQ(proto->strLoginMent, "1|모래성주|");
    // The checks at 2.8 and 3.1 seconds stand on either side of the three-second delay.
    app.RunSeconds(2.8f);
    EXPECT_FALSE(BannerUp());
    app.RunSeconds(0.3f);
    EXPECT_TRUE(BannerUp());
    EXPECT_EQ(BannerText(), "패왕 모래성주님이 접속하였습니다.");
}

TEST_F(CommunityTest, OutsideTheTownPushesAreDroppedAndTheOwnOneIsNotShown) {
    // Leaves a delayed banner pending when the scene changes.
    Deliver(TopLogin(0, "1|모래성주|"));
    ASSERT_TRUE(eng::SceneManager::LoadScene("AllMap"));
    app.RunFrames(1);
    // A banner of its own, to see that nothing reaches one outside the town.
    P_Community* elsewhere = P_Community::Create(nullptr);
    Deliver(TopLogin(0, "2|청룡장군|"));
    // Longer than the three-second delay, so the pending banner would have come due by now, and
    // shorter than five seconds, so one that had appeared would still be up.
    app.RunSeconds(3.5f);
    EXPECT_FALSE(elsewhere->logt);
    // An empty label shows that no text was ever set. BannerUp() cannot be used here, as it reads
    // the town's pop-up and not this one.
    EXPECT_EQ(BannerTextOf(elsewhere), "");
}

TEST_F(CommunityTest, RefusedOrMalformedPushesShowNoBannerAndLeaveTheOverlayAlone) {
    // The overlay is raised by hand to stand for some other request still waiting. A login push
    // answers no request, so it must not take the overlay down.
    reply::ShowLoading();
    Deliver(TopLogin(250, ""));
    EXPECT_EQ(ShownMessage(), kDatabaseText);
    EXPECT_TRUE(OverlayUp());
    // Closes the message from the refused push, so that the check for an empty message further
    // down has meaning.
    cPopMsg::g_Instance->EnablePOP(false, "", "");
    // The three texts are a rank that is not a number, a rank without a nickname, and nothing at
    // all.
    for (const char* text : {"x|청룡장군|", "2|", ""}) {
        SCOPED_TRACE(text);
        Deliver(TopLogin(0, text));
        EXPECT_FALSE(BannerUp());
    }
    EXPECT_TRUE(app.LoggedContaining("Top-three login without a rank and a nickname"));
    // The text is well formed, so only the result, neither 0 nor 250, keeps the banner away;
    // unlike 250 it brings up no message.
    Deliver(TopLogin(3, "2|청룡장군|"));
    EXPECT_FALSE(BannerUp());
    EXPECT_EQ(ShownMessage(), "");
    EXPECT_TRUE(OverlayUp());
}

}  // namespace
