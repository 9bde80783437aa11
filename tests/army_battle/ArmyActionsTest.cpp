/*
 * Puts one army or a short list on show in the army management and follows an action through its
 * stages: the question or refusal that a button puts in the message box, the request that OK
 * sends, and what the reply does to the box, the notice, the list and the selection. A test may
 * start at a later stage, delivering a reply without pressing a button first. A reply's code is
 * the first six digits of its request's, so 1261501 is answered by 126150, and result 0 means
 * success. The box and the notice outlive a case, so the loops close them before the next one.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "army_battle/P_BARRACKS_MANAGEMENT.h"
#include "army_battle/armyset.h"
#include "core/cPopMsg.h"
#include "tests/army_battle/ArmyTest.h"

namespace {

using armytest::Army;
using armytest::kHeroBusy;
using armytest::kNoHero;
using testsupport::HeroRecord;
using testsupport::SentList;

// Not 0, which is what the selection holds when there is no army; it comes back as the second
// field of the requests, "1001|21|".
constexpr int64_t kId = 21;

using Button = void (P_BARRACKS_MANAGEMENT::*)();
// Pairs a button's handler with a name for the failure trace, so the tables can run different
// buttons through the same loop.
struct Action {
    const char* name;
    Button button;
};
const Action kTraining{"training", &P_BARRACKS_MANAGEMENT::OnTraining};
// Asks the same question as kTraining and meets the same maximum, as the first table below shows.
const Action kHero{"hero", &P_BARRACKS_MANAGEMENT::OnHero};
const Action kRest{"rest", &P_BARRACKS_MANAGEMENT::OnRest};
const Action kCooking{"cooking", &P_BARRACKS_MANAGEMENT::OnCooking};
const Action kCure{"cure", &P_BARRACKS_MANAGEMENT::OnCure};
const Action kPrize{"prize", &P_BARRACKS_MANAGEMENT::OnPrize};
const Action kDissolution{"dissolution", &P_BARRACKS_MANAGEMENT::OnDissolution};
const Action kAll[] = {kTraining, kHero, kRest, kCooking, kCure, kPrize, kDissolution};

class ArmyActionsTest : public armytest::ArmyTest {
  protected:
    // The management showing this one army, selected.
    void Select(const HeroRecord& h) {
        // Opening the list also drops the requests it sent, so a later SentSinceLastCall holds
        // just what the action itself sent. A failed assertion leaves this helper but not the test
        // that called it.
        ShowArmies({h});
        ASSERT_EQ(army->nHeroUnique, h.nUnique);
    }
    void Press(const Action& a) {
        P_BARRACKS_MANAGEMENT* pop = army;
        (pop->*(a.button))();
    }
};

TEST_F(ArmyActionsTest, WithNoArmySelectedEveryButtonDoesNothing) {
    // An empty list leaves nHeroUnique at 0, the state in which the buttons must stay silent.
    ShowArmies({});
    for (const Action& a : kAll) {
        SCOPED_TRACE(a.name);
        Press(a);
        EXPECT_FALSE(BoxShown());
    }
}

// The army has 40 soldiers, so training asks 40 gold and 40 food (one each), cooking 80 food and
// the prize 80 gold (two each), and the cure 20 herbs (one for two). A refusal comes with the
// callback "OnExit", a question with the name of the action that OK will start.
TEST_F(ArmyActionsTest, EachButtonTestsTheStateFirstThenTheMaximumThenAsks) {
    constexpr const char* kTrainingAsk =
        "해당 병력을 훈련시키겠습니까?\n훈련비용 : 금 40 / 군량 40\n(훈련도 +5)";
    constexpr const char* kRestAsk = "해당 병력을 휴식 시키겠습니까?\n(사기 +5 & 충성도 +5)";
    constexpr const char* kCookingAsk = "해당 병력에 군량을 보급하시겠습니까?\n취사비용 : 군량 80\n(사기 +5)";
    constexpr const char* kCureAsk = "부상을 입은 군사들을 치료하시겠습니까?\n약초 20개 필요";
    constexpr const char* kPrizeAsk =
        "해당 부대에 포상을 지급하시겠습니까?\n포상금 지불 : 금 80\n(충성도 +5)";
    constexpr const char* kFreeAsk = "해당 병력을 정말 해산하시겠습니까?";
    constexpr const char* kNoTraining = "병력이 훈련을 받을 상태가 아닙니다.";
    constexpr const char* kNoRest = "병력이 휴식을 할 수 있는 상태가 아닙니다.";
    constexpr const char* kNoCooking = "병력이 취사를 받을 상태가 아닙니다.";
    constexpr const char* kNoCure = "병력이 치료를 받을 상태가 아닙니다.";
    constexpr const char* kNoPrize = "병력이 포상을 받을 상태가 아닙니다.";
    struct Case {
        const char* name;
        uint8_t state;
        // In hundredths of a point: 8000 is 80 points and 10000 the maximum of 100.
        int16_t faith, training, morale;
        Action action;
        const char* text;
        const char* callback;
    };
    // State 0 is normal, 1 injured and 2 resting. The maximum is met by 10000 exactly: 9999 still
    // asks for training, and 10050 still asks for the prize. "injured and trained" would fail both
    // tests and gets the state's text, which proves the order. Full morale stops cooking but not
    // rest, and disbanding is asked for in all three states.
    const Case cases[] = {
        {"normal", 0, 8000, 6000, 7000, kTraining, kTrainingAsk, "OnArmyTraning"},
        {"normal", 0, 8000, 6000, 7000, kHero, kTrainingAsk, "OnArmyTraning"},
        {"normal", 0, 8000, 6000, 7000, kRest, kRestAsk, "OnArmyRest"},
        {"normal", 0, 8000, 6000, 7000, kCooking, kCookingAsk, "OnArmyFood"},
        {"normal", 0, 8000, 6000, 7000, kCure, kNoCure, "OnExit"},
        {"normal", 0, 8000, 6000, 7000, kPrize, kPrizeAsk, "OnArmyReward"},
        {"normal", 0, 8000, 6000, 7000, kDissolution, kFreeAsk, "OnArmyFree"},
        {"trained", 0, 8000, 10000, 7000, kTraining, "병력의 훈련도가 최대치입니다.", "OnExit"},
        {"trained", 0, 8000, 10000, 7000, kHero, "병력의 훈련도가 최대치입니다.", "OnExit"},
        {"keen", 0, 8000, 6000, 10000, kCooking, "병력의 사기가 최대치입니다.", "OnExit"},
        {"keen", 0, 8000, 6000, 10000, kRest, kRestAsk, "OnArmyRest"},
        {"loyal", 0, 10000, 6000, 7000, kPrize, "병력의 충성도가 최대치입니다.", "OnExit"},
        {"almost", 0, 9999, 9999, 9999, kTraining, kTrainingAsk, "OnArmyTraning"},
        {"beyond", 0, 10050, 10050, 10050, kPrize, kPrizeAsk, "OnArmyReward"},
        {"injured and trained", 1, 10000, 10000, 10000, kTraining, kNoTraining, "OnExit"},
        {"injured", 1, 8000, 6000, 7000, kRest, kNoRest, "OnExit"},
        {"injured", 1, 8000, 6000, 7000, kCooking, kNoCooking, "OnExit"},
        {"injured", 1, 8000, 6000, 7000, kCure, kCureAsk, "OnArmyHeal"},
        {"injured", 1, 8000, 6000, 7000, kPrize, kNoPrize, "OnExit"},
        {"injured", 1, 8000, 6000, 7000, kDissolution, kFreeAsk, "OnArmyFree"},
        {"resting", 2, 8000, 6000, 7000, kTraining, kNoTraining, "OnExit"},
        {"resting", 2, 8000, 6000, 7000, kRest, kNoRest, "OnExit"},
        {"resting", 2, 8000, 6000, 7000, kCooking, kNoCooking, "OnExit"},
        {"resting", 2, 8000, 6000, 7000, kCure, kNoCure, "OnExit"},
        {"resting", 2, 8000, 6000, 7000, kPrize, kNoPrize, "OnExit"},
        {"resting", 2, 8000, 6000, 7000, kDissolution, kFreeAsk, "OnArmyFree"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + ", " + c.action.name);
        Select(Army(kId, 1, 40, c.faith, c.training, c.morale, c.state));
        Press(c.action);
        EXPECT_EQ(BoxText(), c.text);
        EXPECT_EQ(BoxCallback(), c.callback);
        // Without this a button that showed nothing would be judged by the text of the case
        // before.
        CloseBox();
    }
}

// Herbs are half the soldiers rounded up: 7 and 8 soldiers both need 4, and a single one needs 1.
// With 1200 soldiers the amounts pass a thousand and must carry the comma, 1,200 at one each and
// 2,400 at two each.
TEST_F(ArmyActionsTest, TheCostsAskedForAreGroupedAndHealingTakesAHerbForEveryTwoStartedSoldiers) {
    const struct {
        int16_t troops;
        // Chosen so that the button asks instead of refusing: 1 for the cure, 0 for the others.
        uint8_t state;
        Action action;
        const char* text;
    } cases[] = {
        {7, 1, kCure, "부상을 입은 군사들을 치료하시겠습니까?\n약초 4개 필요"},
        {8, 1, kCure, "부상을 입은 군사들을 치료하시겠습니까?\n약초 4개 필요"},
        {1, 1, kCure, "부상을 입은 군사들을 치료하시겠습니까?\n약초 1개 필요"},
        {1200, 0, kTraining, "해당 병력을 훈련시키겠습니까?\n훈련비용 : 금 1,200 / 군량 1,200\n(훈련도 +5)"},
        {1200, 0, kCooking, "해당 병력에 군량을 보급하시겠습니까?\n취사비용 : 군량 2,400\n(사기 +5)"},
        {1200, 0, kPrize, "해당 부대에 포상을 지급하시겠습니까?\n포상금 지불 : 금 2,400\n(충성도 +5)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.troops) + " " + c.action.name);
        Select(Army(kId, 2, c.troops, 8000, 6000, 7000, c.state));
        Press(c.action);
        EXPECT_EQ(BoxText(), c.text);
        CloseBox();
    }
}

// The request carries the lord's number and the hero's, and the action is told by the code alone.
// The box stays open because it is the reply that closes it, as the next test shows.
TEST_F(ArmyActionsTest, OkSendsTheActionForTheSelectedArmyAndLeavesTheBoxOpen) {
    const struct {
        // Again a state in which the button asks; a refusal's OK would run "OnExit" and not the
        // action.
        uint8_t state;
        Action action;
        const char* code;
    } cases[] = {
        {0, kTraining, "1261501"}, {0, kRest, "1261701"},  {0, kCooking, "1261401"},
        {1, kCure, "1261601"},     {0, kPrize, "1261301"}, {2, kDissolution, "1261001"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.action.name);
        Select(Army(kId, 3, 30, 8000, 6000, 7000, c.state));
        Press(c.action);
        PressOK();
        EXPECT_TRUE(BoxShown());
        EXPECT_EQ(SentSinceLastCall(), (SentList{{c.code, "1001|21|"}}));
        CloseBox();
    }
}

// Besides the list (1260501), a success asks for 1140001 or 1150001 where the action calls for it.
// Two replies differ from the rest: 126170 puts its text in the box instead of a notice, and
// 126190 asks for 1150001 alone and shows nothing.
TEST_F(ArmyActionsTest, ARepliedActionRefreshesTheListShowsItsNoticeAndClosesTheBox) {
    const SentList kList = {{"1260501", "1001|"}};
    const SentList kListMoney = {{"1260501", "1001|"}, {"1140001", "1001|"}};
    const SentList kListHeroes = {{"1260501", "1001|"}, {"1150001", "1001|"}};
    struct Case {
        const char* code;
        SentList sent;
        const char* notice;  // null: none
        const char* icon;
        const char* box;  // what the box shows after; null: closed
    };
    const Case cases[] = {
        {"126100", kList, "병력 해산을 완료하였습니다.", "해산", nullptr},
        {"126130", kListMoney, "병력에게 포상 지급을 완료하였습니다.", "포상", nullptr},
        {"126140", kListMoney, "병력에게 취사 보급을 완료하였습니다.", "취사", nullptr},
        {"126150", kListMoney, "병력 훈련을 완료하였습니다.", "창병훈련", nullptr},
        {"126160", kListHeroes, "병력 치료를 완료하였습니다.", "치료", nullptr},
        {"126170", kList, nullptr, nullptr, "병력이 휴식을 시작하였습니다."},
        {"126180", kListHeroes, "병력이 휴식을 완료하였습니다.", "휴식", nullptr},
        {"126190", {{"1150001", "1001|"}}, nullptr, nullptr, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        // Type 2 matters to the 126150 case, whose notice takes its icon from the selected troop
        // type.
        Select(Army(kId, 2, 30));
        // Opens the box with a text none of the cases expects, so an empty or changed text
        // afterwards is the reply's doing.
        cPopMsg::g_Instance->EnablePOP(true, "?", "OnArmyTraning");
        ShowBusy();
        DeliverHead(c.code, 0);
        EXPECT_EQ(NoticeText(), c.notice ? c.notice : "");
        EXPECT_EQ(NoticeIcon(), c.icon ? c.icon : "");
        EXPECT_EQ(BoxText(), c.box ? c.box : "");
        if (c.box) {
            EXPECT_EQ(BoxCallback(), "OnExit");
        }
        EXPECT_EQ(SentSinceLastCall(), c.sent);
        CloseNotice();
        CloseBox();
    }
}

// A null text marks a result the action does not list: the overlay goes and nothing else appears.
// The lists differ in length, so 4 has a text for 126180 but none for 126170. Result 250 is the
// database refusal and is tried on two of the codes.
TEST_F(ArmyActionsTest, ARefusedActionShowsItsTextAndAResultNotListedOnlyLiftsTheOverlay) {
    const armytest::Refusal cases[] = {
        {"126100", 1, kNoHero},
        {"126100", 2, kHeroBusy},
        {"126100", 3, nullptr},
        {"126130", 2, kHeroBusy},
        {"126130", 3, "병력이 포상을 받을 상태가 아닙니다."},
        {"126130", 4, "포상금이 부족합니다."},
        {"126140", 1, kNoHero},
        {"126140", 3, "병력이 취사를 받을 상태가 아닙니다."},
        {"126140", 4, "취사에 필요한 군량이 부족합니다."},
        {"126150", 3, "병력이 훈련을 받을 상태가 아닙니다."},
        {"126150", 4, "훈련에 필요한 금이 부족합니다."},
        {"126150", 5, "훈련에 필요한 군량이 부족합니다."},
        {"126150", 6, nullptr},
        {"126160", 3, "병력이 치료를 받을 상태가 아닙니다."},
        {"126160", 4, "치료에 필요한 약초가 부족합니다."},
        {"126170", 2, kHeroBusy},
        {"126170", 3, "병력이 휴식을 할 수 있는 상태가 아닙니다."},
        {"126170", 4, nullptr},
        {"126180", 3, "병력이 휴식 상태가 아닙니다."},
        {"126180", 4, "병력 휴식 시간이 끝나지 않았습니다."},
        {"126190", 1, kNoHero},
        {"126190", 2, "병력이 휴식 중이 아닙니다."},
        {"126190", 3, nullptr},
        {"126190", 250, herotest::kDatabaseText},
        {"126160", 250, herotest::kDatabaseText},
    };
    // Selected once for the whole table, so the check at the end covers the refusals together.
    Select(Army(kId, 2, 30));
    ExpectRefusals(cases);
    EXPECT_EQ(army->nHeroUnique, kId) << "the selection stays";
}

TEST_F(ArmyActionsTest, AfterADisbandTheFirstRowIsSelectedAndAfterAnyOtherActionTheSameRow) {
    const std::vector<HeroRecord> heroes = {Army(1, 1, 10), Army(2, 2, 20), Army(3, 3, 30)};
    ShowArmies(heroes);
    ArmyRow(2)->Onsclick();
    // The prize leaves the cursor alone, so the list that follows selects the third row again.
    DeliverHead("126130", 0);
    DeliverArmies(2, heroes);
    EXPECT_EQ(army->nHeroUnique, 3);

    DeliverHead("126100", 0);
    // The cursor goes back at the reply itself, before the new list arrives.
    EXPECT_EQ(army->nCursor, 0);
    DeliverArmies(2, {Army(1, 1, 10), Army(2, 2, 20)});
    EXPECT_EQ(army->nHeroUnique, 1);
    EXPECT_TRUE(ArmyRow(0)->CurserShown());
    // The third row is empty in the new list of two, and its mark must go with the army it stood
    // for.
    EXPECT_FALSE(ArmyRow(2)->CurserShown());
}

TEST_F(ArmyActionsTest, TheTrainingNoticeShowsTheIconOfTheSelectedTroopType) {
    const char* kIcons[] = {"검병훈련", "창병훈련", "궁병훈련",  "기병훈련",
                            "포수훈련", "방패훈련", "총통수훈련"};
    // Types run from 1 to 7 while the table starts at 0, hence type - 1 below.
    for (uint8_t type = 1; type <= 7; ++type) {
        // Without the cast the trace would print the number as a character.
        SCOPED_TRACE(int(type));
        Select(Army(kId, type, 30));
        DeliverHead("126150", 0);
        EXPECT_EQ(NoticeIcon(), kIcons[type - 1]);
        EXPECT_EQ(NoticeText(), "병력 훈련을 완료하였습니다.");
        CloseNotice();
    }
    // A type the table does not know: no notice, the rest as ever.
    army->nArmyType = 0;
    // Drops what the last reply of the loop asked for, so only the reply below is counted.
    SentSinceLastCall();
    DeliverHead("126150", 0);
    EXPECT_FALSE(NoticeShown());
    EXPECT_EQ(SentSinceLastCall(), (SentList{{"1260501", "1001|"}, {"1140001", "1001|"}}));
}

}  // namespace
