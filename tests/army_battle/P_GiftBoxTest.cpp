/*
 * Plays the chest screen that follows a won duel: a scripted server reply opens it, frames run
 * until the nine boxes take taps, and each tap is checked against the request it sends and the
 * prize reply that comes back. Control goes from a button or handler, through the queue in
 * proto->lOpenBox, to the reply, which opens the box at the head of that queue and uses up a key.
 * The cases share one fixture, whose Open has to come first wherever a box is to be tapped. The
 * later cases cover extra keys, a refused payment, reopening, the falling lights and failed
 * answers.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <numbers>
#include <string>
#include <vector>

#include "army_battle/GiftBox_Line.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollView.h"
#include "heroes_items/P_Inventory.h"
#include "tests/army_battle/DuelTest.h"

namespace {

using namespace dueltest;

// One step of the test client, so that tolerances can be given in frames.
constexpr float kFrame = testsupport::TestClient::kStep;

class P_GiftBoxTest : public DuelTest {
  protected:
    // The chests after the won duel's answer, their keys in and the boxes tappable.
    void Open() {
        // This reply is what brings the chests up; no test code opens the window here.
        DeliverText("120300", 0, "1001|1|");
        ASSERT_TRUE(Shown(chests->p_Pop));
        // The boxes take no tap before the drop-in has run to its last step, so frames are run
        // until then, for 3 s at most.
        ASSERT_GT(SecondsUntil([&] { return chests->nFrame >= P_GiftBox::kLastStep; }, 3), 0);
        // The result is dropped on purpose: it empties the record, so a test sees only the
        // requests sent after this.
        SentSinceLastCall();
    }
    // Box numbers count from 1, as in the requests, and the list from 0: number 4 is lBox[3].
    // Number 0 would wrap round to a huge index.
    GiftBoxItem* Box(size_t number) const { return chests->lBox[number - 1]; }
    bool Tappable(size_t number) const { return Box(number)->btn_Box->isEnabled; }
    // Adds up Tappable with each true counting 1, so nine unlocked boxes give 9 and one locked
    // among them leaves 8.
    size_t TappableCount() const {
        size_t n = 0;
        for (size_t i = 1; i <= P_GiftBox::kBoxes; ++i)
            n += Tappable(i);
        return n;
    }
    // In the cases below the exit and the cover change places: the cover is there while the exit
    // is hidden, and goes once the third key is used.
    bool ExitShown() const { return chests->btn_Exit->gameObject()->activeSelf(); }
    bool CoverShown() const { return chests->spr_Bottom_BG->gameObject()->activeSelf(); }
    // A tap on the box and the server's prize for it.
    void OpenBox(size_t number, const std::string& prize) {
        // Click answers false on a locked box, so this also shows that the box was free before its
        // prize arrives.
        EXPECT_TRUE(Box(number)->btn_Box->Click());
        // The prize text names no box. It goes to the box waiting in proto->lOpenBox, which is why
        // the tap must come first.
        DeliverText("121000", 0, prize);
    }
};

TEST_F(P_GiftBoxTest, TheBoxesDropInRowByRowThenTheKeysComeAndTheBoxesTakeTaps) {
    // Opened beforehand so that the last check can show the arena's window staying up while the
    // chests come in.
    arena->EnablePOP(true);
    DeliverText("120300", 0, "1001|1|");
    EXPECT_TRUE(Shown(chests->p_Pop));
    EXPECT_TRUE(Shown(chests->p_Pop_BG));
    EXPECT_TRUE(Shown(chests->scrollview->panel()));
    // The depths must rise from p_Pop_BG through the scroll view's panel to p_Pop.
    EXPECT_LT(chests->scrollview->panel()->depth, chests->p_Pop->depth);
    EXPECT_LT(chests->p_Pop_BG->depth, chests->scrollview->panel()->depth);
    EXPECT_EQ(chests->KeyCount(), 0);
    EXPECT_FALSE(ExitShown());
    EXPECT_TRUE(CoverShown());
    // Rows at 0.2, 0.4 and 0.6 s, the keys at 1.0, 1.2 and 1.4 s.
    const std::vector<std::pair<float, std::function<bool()>>> steps = {
        {0.2f, [&] { return Box(1)->gameObject()->activeSelf() && !Box(4)->gameObject()->activeSelf(); }},
        {0.4f, [&] { return Box(6)->gameObject()->activeSelf() && !Box(7)->gameObject()->activeSelf(); }},
        {0.6f, [&] { return Box(9)->gameObject()->activeSelf(); }},
        {1.0f, [&] { return chests->KeyCount() == 1; }},
        {1.2f, [&] { return chests->KeyCount() == 2; }},
        {1.4f, [&] { return chests->KeyCount() == 3 && TappableCount() == 9; }},
    };
    // Sum of the waits since the reply. Each wait begins where the last one ended, so the steps
    // have to be listed in order of time.
    float clock = 0;
    for (const auto& [at, reached] : steps) {
        SCOPED_TRACE(at);
        const float took = SecondsUntil(reached, 1);
        // A step that is not reached ends the test here, because the sum would mean nothing for
        // the steps after it.
        ASSERT_GE(took, 0);
        clock += took;
        // A wait ends on a whole frame, so the sum can lie a little beside the listed time; three
        // frames either way are allowed.
        EXPECT_NEAR(clock, at, 3 * kFrame);
        // The last step itself unlocks the boxes. Before it they must all stay locked, even with
        // one or two keys already in.
        if (at < 1.4f) {
            EXPECT_EQ(TappableCount(), 0u);
        }
    }
    // A box falls from the top into its place.
    app.RunSeconds(0.3f);
    EXPECT_EQ(Box(5)->gameObject()->localPosition, Box(5)->vOri);
    EXPECT_TRUE(Shown(arena->p_Pop));
}

TEST_F(P_GiftBoxTest, ATapAsksForThatBoxOnceAndLocksEveryBoxUntilTheAnswer) {
    Open();
    ASSERT_TRUE(Box(4)->btn_Box->Click());
    // The lock is there as soon as the tap returns, with no frame run in between, and covers the
    // tapped box too.
    EXPECT_EQ(TappableCount(), 0u);
    // The refused tap must leave no trace: the record below holds box 4 alone.
    EXPECT_FALSE(Box(5)->btn_Box->Click());
    const SentList sent = SentSinceLastCall();
    EXPECT_EQ(sent, (SentList{{"1210001", "1001|4|"}}));
    EXPECT_EQ(proto->lOpenBox, (std::vector<int32_t>{4}));
}

TEST_F(P_GiftBoxTest, APrizeShowsWhenTheTurningIconIsEdgeOnAndAsksOnceForTheMoney) {
    Open();
    OpenBox(4, "1|500|");
    // The answer has taken box 4 off the queue; left there, it would receive the next prize as
    // well.
    EXPECT_TRUE(proto->lOpenBox.empty());
    EXPECT_EQ(chests->KeyCount(), 2);
    // Keys are used from the front of the list, so the first opening hides lKey[0].
    EXPECT_FALSE(chests->lKey[0]->gameObject()->activeSelf());
    GiftBoxItem* box = Box(4);
    EXPECT_TRUE(box->bOpen);
    EXPECT_EQ(box->btn_Box->normalSprite, "item_box02");
    // The eight closed boxes are unlocked again by the answer, while the opened one stays locked.
    EXPECT_EQ(TappableCount(), 8u);
    EXPECT_FALSE(Tappable(4));
    ASSERT_GT(SecondsUntil([&] { return box->bTurnItem; }, 1), 0);
    EXPECT_TRUE(box->obj_Item->activeSelf());
    EXPECT_EQ(box->spr_Item->spriteName, "item00");
    EXPECT_FALSE(box->lb_Value->enabled);
    // 26 frames to 260 degrees, the 27th to 270.
    app.RunFrames(25);
    // The icon turns 10 degrees a frame and has made its first step when bTurnItem is seen, so 25
    // frames more bring it to 260, just short of edge-on.
    EXPECT_FALSE(box->lb_Value->enabled);
    // Two more frames pass 270, where sprite and text change, and end at 280, the angle used for
    // the width below.
    app.RunFrames(2);
    EXPECT_TRUE(box->lb_Value->enabled);
    EXPECT_EQ(box->lb_Value->text, "+500");
    EXPECT_EQ(box->spr_Item->spriteName, "87");
    // Drawn, the icon is as wide as its turn shows it: a sliver just past edge-on.
    EXPECT_NEAR(box->spr_Item->gameObject()->localScale.x, std::cos(280 * std::numbers::pi / 180), 1e-4);
    // Once the turn is over no angle may be left, or the icon would stay narrowed; at 0 degrees
    // its width is 1.
    ASSERT_GT(SecondsUntil([&] { return !box->bTurnItem; }, 1), 0);
    EXPECT_EQ(box->spr_Item->gameObject()->localEulerAngles.y, 0);
    EXPECT_FLOAT_EQ(box->spr_Item->gameObject()->localScale.x, 1);
    // The extra second gives a repeated money request time to show up in the record.
    app.RunSeconds(1);
    EXPECT_EQ(SentSinceLastCall(), (SentList{{"1210001", "1001|4|"}, {"1140001", "1001|"}}));
    // Only the ten letters of the prefix are compared, so the light may be on any of its sprites.
    EXPECT_EQ(box->spr_Light->spriteName.substr(0, 10), "item_light");
}

TEST_F(P_GiftBoxTest, TheThirdKeyShowsTheWayOutAndTheExitClosesTheChestsAndTheArena) {
    // The arena's window must be up, or its closing by OnExit would prove nothing.
    arena->EnablePOP(true);
    Open();
    OpenBox(1, "1|500|");
    OpenBox(2, "2|300|");
    EXPECT_FALSE(ExitShown());
    OpenBox(3, "3|5|");
    EXPECT_EQ(chests->KeyCount(), 0);
    EXPECT_TRUE(ExitShown());
    EXPECT_FALSE(CoverShown());
    SentSinceLastCall();
    // The handler is called directly, so a locked button cannot be what holds the request back.
    Box(9)->OnBox();  // no key left
    app.RunSeconds(1);
    SentList sent = SentSinceLastCall();
    // Other requests may still go out in that second, so only the one for a box is counted.
    EXPECT_EQ(std::count_if(sent.begin(), sent.end(), [](const Sent& s) { return s.code == "1210001"; }), 0);
    chests->OnExit();
    EXPECT_FALSE(Shown(chests->p_Pop));
    EXPECT_FALSE(Shown(chests->p_Pop_BG));
    EXPECT_FALSE(Shown(arena->p_Pop));
}

TEST_F(P_GiftBoxTest, AnAdvertGivesTheThirdKeyAgainAndGemsTheSecondAndThird) {
    Open();
    for (size_t b : {1, 2, 3})
        OpenBox(b, "1|10|");
    // The advert's key needs no answer from the server. It can be had once: the button locks and
    // its sprite comes up over the same call.
    chests->OnFreeAD();
    EXPECT_FALSE(chests->btn_FreeAD->isEnabled);
    EXPECT_TRUE(chests->spr_FreeAD->gameObject()->activeSelf());
    EXPECT_TRUE(CoverShown());
    EXPECT_FALSE(ExitShown());
    EXPECT_EQ(TappableCount(), 0u);
    // All nine count again, the three boxes opened before included, so a new key starts a new
    // round of closed boxes.
    ASSERT_GT(SecondsUntil([&] { return TappableCount() == 9; }, 1), 0);
    EXPECT_EQ(chests->KeyCount(), 1);
    // It is the third key that returns, so one opening uses up the round and brings the exit back.
    EXPECT_TRUE(chests->lKey[2]->gameObject()->activeSelf());
    OpenBox(4, "2|20|");
    EXPECT_TRUE(ExitShown());

    SentSinceLastCall();
    // Gems are different from the advert: the boxes lock and a request goes out, but the keys wait
    // for the server's answer.
    chests->OnGameMoney();
    EXPECT_EQ(TappableCount(), 0u);
    EXPECT_EQ(SentSinceLastCall(), (SentList{{"1204001", "1001|"}}));
    DeliverHead("120400", 0);
    EXPECT_FALSE(chests->btn_GameMoney->isEnabled);
    EXPECT_TRUE(chests->spr_GameMoney->gameObject()->activeSelf());
    // The paid answer makes the client ask for the money anew, as a prize does.
    EXPECT_EQ(SentSinceLastCall(), (SentList{{"1140001", "1001|"}}));
    ASSERT_GT(SecondsUntil([&] { return TappableCount() == 9; }, 1), 0);
    EXPECT_EQ(chests->KeyCount(), 2);
    EXPECT_FALSE(ExitShown());
}

TEST_F(P_GiftBoxTest, TheGemsRefusedKeepTheBoxesLockedAndSayWhy) {
    Open();
    for (size_t b : {1, 2, 3})
        OpenBox(b, "1|10|");
    chests->OnGameMoney();
    // Result 1 gets its own message, that the gems are not enough, and brings no key; 250 below
    // gets the general database text.
    DeliverHead("120400", 1);
    EXPECT_TRUE(BoxShown());
    EXPECT_EQ(BoxText(), "곡옥이 부족합니다.");
    EXPECT_EQ(chests->KeyCount(), 0);
    EXPECT_TRUE(ExitShown());
    // Closed first, so that the text read next belongs to the second answer.
    CloseBox();
    DeliverHead("120400", 250);
    EXPECT_EQ(BoxText(), kDatabaseText);
}

TEST_F(P_GiftBoxTest, OpeningAgainStartsFromNineHiddenClosedBoxesWithoutKeysOrLines) {
    Open();
    OpenBox(2, "1|500|");
    app.RunSeconds(1);
    // Makes sure that there is something to clear: with no lines out, the check for an empty list
    // below would pass by itself.
    EXPECT_GT(chests->lItem.size(), 40u);
    chests->EnablePOP(false);
    // No frame runs between this and the checks, so they see the state just as the opening leaves
    // it, with nFrame still 0.
    chests->EnablePOP(true);
    EXPECT_EQ(chests->KeyCount(), 0);
    EXPECT_TRUE(chests->lItem.empty());
    EXPECT_EQ(chests->nFrame, 0);
    EXPECT_TRUE(chests->bStart);
    for (size_t b = 1; b <= P_GiftBox::kBoxes; ++b) {
        SCOPED_TRACE(b);
        EXPECT_FALSE(Box(b)->gameObject()->activeSelf());
        EXPECT_FALSE(Box(b)->bOpen);
        EXPECT_EQ(Box(b)->btn_Box->normalSprite, "item_box01");
        EXPECT_FALSE(Box(b)->obj_Item->activeSelf());
        EXPECT_EQ(Box(b)->spr_Item->spriteName, "item00");
    }
    EXPECT_TRUE(chests->btn_FreeAD->isEnabled);
    EXPECT_FALSE(chests->spr_FreeAD->gameObject()->activeSelf());
}

TEST_F(P_GiftBoxTest, LinesFallScatteredAtFirstThenFromTheTopAndNoMoreThanFiftyOneAtOnce) {
    Open();
    for (int i = 0; i < 400; ++i) {
        // One frame at a time, because a limit passed for a moment would not show at the end of
        // the run.
        app.RunFrames(1);
        ASSERT_LE(chests->lItem.size(), P_GiftBox::kMaxLines + 1);
    }
    EXPECT_FALSE(chests->bStart);
    EXPECT_GT(chests->nStartItem, 51);
    // Each line still held must exist and keep a speed from 5 to 10, both ends included.
    for (const eng::Ref<GiftBox_Line>& line : chests->lItem) {
        ASSERT_TRUE(line);
        EXPECT_GE(line->fSpeed, 5);
        EXPECT_LE(line->fSpeed, 10);
    }
}

// Fault: a light that reached the bottom took out the other screen's light of the same id.
TEST_F(P_GiftBoxTest, ALightTakesOnlyItselfOutOfItsOwnScreensLights) {
    Open();
    app.RunFrames(2);
    ASSERT_FALSE(chests->lItem.empty());
    GiftBox_Line* chestLine = chests->lItem.front().get();
    // It hangs in the same scroll view but is never put into chests->lItem, so it plays the light
    // of another screen.
    GiftBox_Line* stranger = GiftBox_Line::CreateTemplate(chests->scrollview->gameObject());
    stranger->gameObject()->SetActive(true);
    stranger->nID = chestLine->nID;
    // At this speed one frame takes it from -530 past -540, the height at which a light of the
    // chests would be removed.
    stranger->fSpeed = 20;
    stranger->gameObject()->localPosition = {0, -530, 0};
    // Well above the bottom, so nothing but a mix-up of the equal ids could remove it in this
    // frame.
    chestLine->gameObject()->localPosition.y = 0;
    app.RunFrames(1);
    EXPECT_TRUE(stranger->gameObject()->activeSelf());
    EXPECT_LT(stranger->gameObject()->localPosition.y, -540);
    EXPECT_TRUE(chestLine->gameObject()->activeSelf());
    EXPECT_NE(std::find_if(chests->lItem.begin(), chests->lItem.end(),
                           [&](const eng::Ref<GiftBox_Line>& l) { return l.get() == chestLine; }),
              chests->lItem.end());

    // While the lord window is shown a chest light goes on falling past its bottom.
    P_Inventory* lord = P_Inventory::g_Instance;
    ASSERT_TRUE(lord);
    lord->EnablePOP(true);
    chestLine->fSpeed = 20;
    chestLine->gameObject()->localPosition.y = -330;
    app.RunFrames(1);
    EXPECT_TRUE(chestLine->gameObject()->activeSelf());
    // With the lord window closed again, the same light is hidden as soon as it passes the chests'
    // own bottom, from -535 in one frame.
    lord->EnablePOP(false);
    chestLine->gameObject()->localPosition.y = -535;
    app.RunFrames(1);
    EXPECT_FALSE(chestLine->gameObject()->activeSelf());
}

// Fault: a failed answer left its box at the head of the queue, and every box locked.
TEST_F(P_GiftBoxTest, AFailedOpeningFreesTheClosedBoxesAndTheNextAnswerOpensTheNextBox) {
    Open();
    OpenBox(1, "1|500|");
    ASSERT_TRUE(Box(5)->btn_Box->Click());
    DeliverHead("121000", 250);
    EXPECT_EQ(BoxText(), kDatabaseText);
    // The failed answer has to empty the queue just as a prize does.
    EXPECT_TRUE(proto->lOpenBox.empty());
    // Box 1 is open and stays locked; box 5 is free again, which makes 9 - 1 = 8.
    EXPECT_EQ(TappableCount(), 8u);
    EXPECT_FALSE(Box(5)->bOpen);
    // A failure costs no key: of three, only the one for box 1 is gone.
    EXPECT_EQ(chests->KeyCount(), 2);
    // Were 5 still at the head of the queue, this prize would open box 5 instead of box 7.
    OpenBox(7, "2|300|");
    EXPECT_TRUE(Box(7)->bOpen);
    EXPECT_FALSE(Box(5)->bOpen);
    EXPECT_EQ(chests->KeyCount(), 1);
    // An answer nobody asked for opens nothing.
    DeliverText("121000", 0, "1|999|");
    EXPECT_EQ(chests->KeyCount(), 1);
    EXPECT_TRUE(app.LoggedContaining("without a box asked for"));
}

}  // namespace
