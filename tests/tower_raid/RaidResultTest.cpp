/*
 * Checks the raid's end: the result window, its timed sequence, the bonus and the final report. A
 * finished or abandoned raid asks for a bonus, the reply opens the result with rewards picked by
 * the kill count, and the sequence reveals items, counts figures up and spins to the bonus item.
 * Taking the reward sends kills and EXP, closes both windows, and the server's answer refreshes
 * the lord. The order matters: a bonus reply counts only after it was asked for, and the tests set
 * kills and EXP before the reply that displays them.
 */
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "core/ReplyCommon.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "tests/tower_raid/RaidTest.h"
#include "town/P_LevelUP.h"

namespace {

using namespace raidtest;

class RaidResultTest : public RaidTest {
  protected:
    // Gathers the five item labels in display order, so a whole reward row can be compared at
    // once.
    std::array<std::string, 5> ItemTexts() const {
        return {result->lb_itme1->text, result->lb_itme2->text, result->lb_itme3->text,
                result->lb_itme4->text, result->lb_itme5->text};
    }
    bool RewardButtonShown() const { return result->btn_Reward->gameObject()->activeSelf(); }
    // The whole sequence: three steps half a second apart, then three seconds of spin.
    void RunSequence() { Run(1.5f + P_HAOMOON_RESULT::kSpinSeconds + 0.2f); }
};

// The kills pick the row: 4 still give nothing, 5 reach the first paying row and 49 the last.
// Money and food grow by 75 and 15 a kill apart from the rows, 49 kills making 3675 and 735.
TEST_F(RaidResultTest, TheKillsPickTheRewardRowAndTheLastRowShowsTheWholeRaidsEXP) {
    struct Case {
        int32_t kills;
        std::array<std::string, 5> items;
        int32_t exp;
    };
    const std::vector<Case> cases = {
        {4, {"0", "0", "0", "0", "0"}, 5000},
        {5, {"5", "0", "0", "0", "1"}, 5000},
        {48, {"20", "9", "4", "0", "17"}, 5000},
        {49, {"20", "9", "4", "1", "22"}, 1673743},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kills);
        raid->EnablePOP(false);
        Open();
        raid->stage = 17;
        raid->kill = c.kills;
        raid->EXP = 5000;
        raid->AddReward();
        EXPECT_TRUE(result->IsShown());
        EXPECT_EQ(result->lb_step->text, "17단계 클리어");
        EXPECT_EQ(ItemTexts(), c.items);
        EXPECT_EQ(result->nResultMoney, 75 * c.kills);
        EXPECT_EQ(result->nResultFood, 15 * c.kills);
        EXPECT_EQ(result->nResultExp, c.exp);
        EXPECT_TRUE(raid->monster.empty());
        EXPECT_FALSE(raid->bolfin);
        EXPECT_EQ(lord->aniset, "d");
        // The report carries the raid's own EXP whatever the row shows.
        SentSinceLastCall();
        result->OnReward();
        EXPECT_EQ(BodiesOf("1340201"),
                  (std::vector<std::string>{"1001|" + std::to_string(c.kills) + "|5000|"}));
        EXPECT_FALSE(result->IsShown());
        EXPECT_FALSE(raid->IsOpen());
    }
}

// Small targets step by 2, because a whole-number hundredth of 45 would be 0; larger ones step by
// a hundredth. 45 takes 22 steps to 44 and one more cut to the target. 1673743 takes 100 steps of
// 16737 and a last one of 43.
TEST_F(RaidResultTest, CountUpsStepByTwoOrAHundredthAndEndOnTheTarget) {
    struct Case {
        int32_t target;
        int32_t step;
        int frames;
    };
    for (const Case& c : std::vector<Case>{{45, 2, 23}, {150, 1, 150}, {1673743, 16737, 101}}) {
        SCOPED_TRACE(c.target);
        std::vector<int32_t> shown = {0};
        // The size limit ends the loop should a step ever be 0, so the test fails instead of
        // hanging.
        while (shown.back() < c.target && shown.size() < 1000)
            shown.push_back(P_HAOMOON_RESULT::CountUp(shown.back(), c.target));
        EXPECT_EQ(shown.back(), c.target);
        EXPECT_EQ(static_cast<int>(shown.size()) - 1, c.frames);
        EXPECT_EQ(shown[1], c.step);
        EXPECT_EQ(P_HAOMOON_RESULT::CountUp(c.target, c.target), c.target);
    }
    EXPECT_EQ(P_HAOMOON_RESULT::CountUp(0, 0), 0);
}

// Three kills give 225 money and 45 food. The label lb_amount_of_money carries the food and
// lb_good the money, whatever the first name suggests.
TEST_F(RaidResultTest, TheSequenceShowsItemsThenCountsThenSpinsToTheBonus) {
    Open();
    raid->kill = 3;
    raid->EXP = 1497;
    raid->AskBonus();
    DeliverText("134030", 0, "73|5|");
    ASSERT_TRUE(result->IsShown());
    // The icon starts at "86" although the bonus is 73; the bonus item appears only when the spin
    // has ended.
    EXPECT_EQ(result->spr_AddItem->spriteName, "86");
    EXPECT_EQ(result->lb_good->text, "0");
    EXPECT_FALSE(result->obj_Ani1->activeSelf());
    Run(0.55f);
    EXPECT_TRUE(result->obj_Ani1->activeSelf());
    EXPECT_FALSE(result->obj_Ani2->activeSelf());
    ASSERT_TRUE(RunUntil([this] { return result->bNumberAni; }, 1));
    EXPECT_TRUE(result->obj_Ani2->activeSelf());
    // Frame by frame until the spin ends: the food counted by two, the icon stepped through its
    // cycle every half turn.
    std::vector<std::string> food;
    std::vector<std::string> icons;
    // Thirty frames cover the food's 23 steps and a few at rest, and the loop goes on while the
    // spin lasts; 400 frames bound it. An icon is noted only when it changes, which gives the
    // cycle without repeats.
    for (int frame = 0; frame < 400 && (food.size() < 30 || result->bAddRewardAni); ++frame) {
        food.push_back(result->lb_amount_of_money->text);
        if (result->bAddRewardAni && (icons.empty() || icons.back() != result->spr_AddItem->spriteName))
            icons.push_back(result->spr_AddItem->spriteName);
        Run(testsupport::TestClient::kStep);
    }
    EXPECT_EQ(food[0], "0");
    EXPECT_EQ(food[1], "2");
    EXPECT_EQ(food[22], "44");
    EXPECT_EQ(food[23], "45");
    EXPECT_EQ(food[29], "45");
    EXPECT_EQ(result->lb_good->text, "225");
    EXPECT_EQ(result->lb_exp->text, "1,497");
    EXPECT_TRUE(result->obj_Ani3->activeSelf());
    ASSERT_GE(icons.size(), 8u);
    // The seven icons come in a fixed cycle and "86" returns as the eighth.
    EXPECT_EQ(std::vector<std::string>(icons.begin(), icons.begin() + 8),
              (std::vector<std::string>{"86", "69", "70", "71", "72", "73", "74", "86"}));
    EXPECT_FALSE(result->bAddRewardAni);
    EXPECT_TRUE(RewardButtonShown());
    EXPECT_EQ(result->spr_AddItem->spriteName, "73");
    EXPECT_EQ(result->lb_AddItemValue->text, "5");
    EXPECT_EQ(result->spr_AddItem->gameObject()->localEulerAngles.y, 0);
}

// A cleared raid can show its result before the bonus arrives, and the reply then opens it again.
// That must hide the steps already shown and set the counters back to 0.
TEST_F(RaidResultTest, OpeningTheResultAgainStartsItsSequenceOver) {
    Open();
    raid->stage = P_HAOMOON::kLastStage;
    raid->ready = 0;
    raid->kill = 50;
    raid->AddReward();
    Run(1.2f);
    EXPECT_TRUE(result->obj_Ani2->activeSelf());
    raid->endsall();
    DeliverText("134030", 0, "70|1|");
    EXPECT_FALSE(result->obj_Ani1->activeSelf());
    EXPECT_FALSE(result->obj_Ani2->activeSelf());
    EXPECT_FALSE(result->bNumberAni);
    EXPECT_EQ(result->lb_good->text, "0");
    // The steps of the first opening are gone: the second comes 0.5 s after the second opening.
    Run(0.45f);
    EXPECT_FALSE(result->obj_Ani1->activeSelf());
    RunSequence();
    EXPECT_EQ(result->spr_AddItem->spriteName, "70");
    EXPECT_EQ(result->lb_good->text, "3,750");
}

// The same button has two meanings. During the fight it puts up the quit question, whose OK asks
// for the bonus; with the result on screen it sends the report and closes the raid, which goes
// back to stage 1 and no kills.
TEST_F(RaidResultTest, QuittingAsksForTheBonusAndTheQuitButtonReportsWhileTheResultIsShown) {
    Open();
    raid->OnCancel();
    ASSERT_TRUE(BoxShown());
    EXPECT_EQ(BoxText(), "정말 하오문 전투를 중단하시겠습니까?");
    EXPECT_EQ(BoxCallback(), "OnHaoFin");
    SentSinceLastCall();
    cPopMsg::g_Instance->OnHaoFin();
    EXPECT_EQ(BodiesOf("1340301"), (std::vector<std::string>{"1001|"}));
    EXPECT_FALSE(BoxShown());
    raid->kill = 2;
    raid->EXP = 998;
    DeliverText("134030", 0, "86|2|");
    ASSERT_TRUE(result->IsShown());
    raid->OnCancel();
    EXPECT_EQ(BodiesOf("1340201"), (std::vector<std::string>{"1001|2|998|"}));
    EXPECT_FALSE(result->IsShown());
    EXPECT_FALSE(raid->IsOpen());
    EXPECT_EQ(raid->kill, 0);
    EXPECT_EQ(raid->stage, 1);
}

// The field says whether the lord rose a level: "1|" opens the level window, "0|" does not. Both
// successes send the same two requests, while a refusal shows its text and sends nothing, even
// with "1|" in its body.
TEST_F(RaidResultTest, TheReportRefreshesTheLordAndAnnouncesALevel) {
    LordState::g_Instance->figures.nLevel = 55;
    P_Inventory::g_Instance->lglock->SetActive(true);
    DeliverText("134020", 0, "1|");
    EXPECT_TRUE(Shown(P_LevelUP::g_Instance->p_Pop));
    EXPECT_FALSE(P_Inventory::g_Instance->lglock->activeSelf());
    const SentList sent = SentSinceLastCall();
    EXPECT_EQ(sent, (SentList{{"1171001", "1001|"}, {"1140001", "1001|"}}));

    // Closed by hand, so that the reply without a new level is seen not to open it.
    P_LevelUP::g_Instance->EnablePOP(false);
    DeliverText("134020", 0, "0|");
    EXPECT_FALSE(Shown(P_LevelUP::g_Instance->p_Pop));
    EXPECT_EQ(SentSinceLastCall(), (SentList{{"1171001", "1001|"}, {"1140001", "1001|"}}));

    struct Case {
        uint8_t result;
        const char* text;
    };
    for (const Case& c : std::vector<Case>{{1, "군주를 찾을 수 없습니다."}, {250, reply::kDatabaseText}}) {
        SCOPED_TRACE(static_cast<int>(c.result));
        CloseBox();
        DeliverText("134020", c.result, "1|");
        EXPECT_EQ(BoxText(), c.text);
        EXPECT_EQ(BoxCallback(), "OnExit");
        EXPECT_FALSE(Shown(P_LevelUP::g_Instance->p_Pop));
        EXPECT_TRUE(SentSinceLastCall().empty());
    }
}

// Neither a refusal nor a body with a field too few may leave the player stuck: the raid stays
// open, and quitting once more sends a new request whose full answer opens the result.
TEST_F(RaidResultTest, ARefusedBonusOpensNothingAndLeavesTheQuitToAskAgain) {
    Open();
    cPopMsg::g_Instance->OnHaoFin();
    DeliverHead("134030", 250);
    EXPECT_EQ(BoxText(), reply::kDatabaseText);
    EXPECT_FALSE(result->IsShown());
    CloseBox();
    DeliverText("134030", 0, "73|");  // one field short
    EXPECT_FALSE(result->IsShown());
    SentSinceLastCall();
    raid->OnCancel();
    cPopMsg::g_Instance->OnHaoFin();
    EXPECT_EQ(BodiesOf("1340301"), (std::vector<std::string>{"1001|"}));
    DeliverText("134030", 0, "73|5|");
    EXPECT_TRUE(result->IsShown());
}

}  // namespace
