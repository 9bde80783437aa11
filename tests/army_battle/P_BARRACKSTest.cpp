/*
 * Drives the recruiting pop-up through its own widgets and compares the labels, the message box
 * and the requests it sends. A typed count and a chosen troop type give the totals; a hero picked
 * in the roster adds a limit and may force the type; OnRecruitment then refuses, stays silent or
 * sends the figures. Server replies are delivered by code and result, and a result of 0 means
 * success. SentSinceLastCall hands over what was sent since its previous call, so each test has to
 * empty it before the step it wants to measure.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "army_battle/P_BARRACKS.h"
#include "core/SOUND01.h"
#include "core/cPopMsg.h"
#include "engine/audio/Audio.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Label.h"
#include "engine/ui/Panel.h"
#include "engine/ui/PopupList.h"
#include "engine/ui/Sprite.h"
#include "heroes_items/HeroItem.h"
#include "heroes_items/P_Hero.h"
#include "tests/army_battle/ArmyTest.h"
#include "town/MainGameUIManager.h"

namespace {

using armytest::Army;
using testsupport::HeroRecord;
using testsupport::SentList;

constexpr int64_t kHeroId = 8;

class P_BARRACKSTest : public armytest::ArmyTest {
  protected:
    void SetUp() override {
        ArmyTest::SetUp();
        // A failed ASSERT in the base SetUp only leaves that function, so without this check the
        // lines below would run on a half-built fixture.
        if (HasFatalFailure()) return;
        MainGameUIManager::g_Instance->OnArmyCreate();
        // Drops the requests of the start and the opening, so that a test sees just its own.
        SentSinceLastCall();
    }

    void Count(const std::string& text) { barracks->ipcount->Set(text); }
    void Choose(const char* name) { barracks->pl_unittype->Select(name); }
    // The three totals are compared as displayed text, thousands separators and clock format
    // included.
    struct Totals {
        std::string gold, food, time;
        friend bool operator==(const Totals&, const Totals&) = default;
    };
    Totals Shown() const {
        return {barracks->lb_good->text, barracks->lb_rice->text, barracks->lb_time->text};
    }

    // The hero picked through the roster, as the hero button opens it.
    void PickHero(const HeroRecord& h) {
        barracks->OnHerochoice();
        // Opening the roster has to ask the server for the heroes; ShowHeroes then supplies the
        // list with one hero, which is why row 0 is the one to press.
        EXPECT_EQ(SentSinceLastCall(), (SentList{{"1150001", "1001|"}}));
        ShowHeroes({h});
        Row(0)->OnHero();
        // Whatever the pick itself sent is dropped, so the recruiting tests can compare complete
        // lists.
        SentSinceLastCall();
    }
    // A hero may lead as many soldiers as his leadership, so the room left is leadership minus
    // count: Leader(1, 40, 100) can take 60 more.
    HeroRecord Leader(uint8_t type, int16_t count, int16_t leadership) {
        HeroRecord h = Army(kHeroId, type, count);
        h.nLEAD = leadership;
        return h;
    }
};

// ---- Costs ----

TEST_F(P_BARRACKSTest, TheTotalsAreTheCountTimesOneSoldiersCostsOfTheChosenType) {
    struct Case {
        const char* type;
        const char* count;
        Totals totals;
    };
    // Texts that are empty or just a sign or a comma count as zero. One 방패병 costs 50 gold, 30 rice
    // and 65 seconds, so 99999 of them take 6,499,935 seconds, shown as 1805:32:15: the hours run
    // on past 24 and past two digits.
    const Case cases[] = {
        {"검병", "", {"0", "0", "00:00:00"}},
        {"검병", "-", {"0", "0", "00:00:00"}},
        {"검병", ",", {"0", "0", "00:00:00"}},
        {"검병", "10", {"300", "200", "00:10:00"}},
        {"검병", "60", {"1,800", "1,200", "01:00:00"}},
        {"총통수", "7", {"420", "280", "00:08:10"}},
        {"기병", "40", {"1,800", "1,600", "00:43:20"}},
        {"방패병", "99999", {"4,999,950", "2,999,970", "1805:32:15"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.type) + " x " + c.count);
        Choose(c.type);
        Count(c.count);
        EXPECT_EQ(Shown(), c.totals);
    }
}

TEST_F(P_BARRACKSTest, ATextThatIsNoCountOrANegativeOneLeavesTheTotalsAsTheyWere) {
    Count("10");
    // Set does not strip characters as typing does: "-5" cut down to 5 would have changed the
    // totals to 150 and 100. A grouped number such as "1,000" is not read as a count either.
    for (const char* text : {"abc", "-5", "1,000"}) {
        SCOPED_TRACE(text);
        Count(text);
        EXPECT_EQ(Shown(), (Totals{"300", "200", "00:10:00"}));
        EXPECT_EQ(barracks->nTime, 600);
    }
}

TEST_F(P_BARRACKSTest, TheCountFieldTakesFiveDigitsAndNothingElse) {
    barracks->ipcount->Set("", false);
    // Letters, signs, commas and spaces are dropped first and the limit of five applies to the
    // digits left, so 1234567 ends as 12345.
    barracks->ipcount->Insert("1a-2,3 4567");
    EXPECT_EQ(barracks->ipcount->value, "12345");
}

TEST_F(P_BARRACKSTest, TheCardShowsOneSoldierOfTheChosenType) {
    Choose("궁병");
    EXPECT_EQ(barracks->spr_typeicon->spriteName, "b_item_bows");
    EXPECT_EQ(barracks->lb_unittype->text, "궁병");
    EXPECT_EQ(barracks->lb_atk->text, "8");
    EXPECT_EQ(barracks->lb_def->text, "1");
    EXPECT_EQ(barracks->lb_hp->text, "10");
    EXPECT_EQ(barracks->lb_move->text, "1");
    EXPECT_EQ(barracks->lb_maintaingood->text, "35");
    EXPECT_EQ(barracks->lb_maintainrice->text, "25");
    EXPECT_EQ(
        barracks->lb_unittypecontent->text,
        "궁병은 원거리의 적을 공격할 수 있으며 포수와는 달리 앞에 다른 적이 있어도 뒤에 있는 적을 공격할 수 "
        "있다.");
    // A value of zero is written as "0" and not left blank.
    Choose("총통수");
    EXPECT_EQ(barracks->lb_def->text, "0");
    EXPECT_EQ(barracks->lb_move->text, "0");
}

// ---- Opening and closing ----

TEST_F(P_BARRACKSTest, OpeningResetsTheFormKeepsTheTypeAndLoopsTheBarracksSound) {
    PickHero(Leader(0, 0, 100));
    Choose("창병");
    Count("30");
    barracks->Cancel();
    EXPECT_FALSE(HeroTest::Shown(barracks->p_Pop));

    MainGameUIManager::g_Instance->OnArmyCreate();
    EXPECT_TRUE(HeroTest::Shown(barracks->p_Pop));
    EXPECT_TRUE(barracks->spr_Plus->enabled);
    EXPECT_EQ(barracks->btn_Hero->normalSprite, HeroItem::kNoHeroSprite);
    EXPECT_EQ(barracks->lb_Title_Ment->text, "모집인원");
    EXPECT_FALSE(barracks->pl_unittype->locked());
    EXPECT_EQ(barracks->pl_unittype->value, "창병");
    // The reset clears the hero's picture and troop figures but keeps his id, so nHeroUnique alone
    // does not tell whether a hero is picked.
    EXPECT_EQ(barracks->nHeroUnique, kHeroId);
    EXPECT_EQ(barracks->nMaxArmy, 0);
    EXPECT_EQ(barracks->nNowArmy, 0);
    EXPECT_EQ(barracks->ipcount->value, "1");
    // The count of 1 set by the reset is priced at once for the kept type: 35 gold, 25 rice and 62
    // seconds.
    EXPECT_EQ(Shown(), (Totals{"35", "25", "00:01:02"}));
    eng::AudioSource& loop = *SOUND01::Instance->chSound[2].get();
    ASSERT_TRUE(loop.clip);
    EXPECT_EQ(loop.clip->name, "병영");
    EXPECT_TRUE(loop.loop && loop.isPlaying());

    barracks->Cancel();
    EXPECT_FALSE(loop.isPlaying());
}

TEST_F(P_BARRACKSTest, TheHeroButtonOpensTheRosterAsThePickerAndAHeroWithTroopsLocksTheirType) {
    Choose("검병");
    // Type 4 is 기병. With 20 soldiers already led, the list jumps from 검병 to that type and is
    // locked.
    PickHero(Leader(4, 20, 100));
    EXPECT_FALSE(HeroTest::Shown(roster->p_Pop));
    EXPECT_EQ(barracks->lb_Title_Ment->text, "모집인원(20/100)");
    EXPECT_TRUE(barracks->pl_unittype->locked());
    EXPECT_EQ(barracks->pl_unittype->value, "기병");
    EXPECT_EQ(barracks->lb_unittype->text, "기병");
    // The totals follow the type the hero leads.
    EXPECT_EQ(Shown(), (Totals{"45", "40", "00:01:05"}));
}

// ---- Recruiting ----

TEST_F(P_BARRACKSTest, WithoutAHeroTheRecruitButtonRefusesWhateverTheCount) {
    // The missing hero is reported before the count is looked at, so a valid count, zero and an
    // empty field give the same message.
    for (const char* count : {"1", "0", ""}) {
        SCOPED_TRACE(count);
        Count(count);
        barracks->OnRecruitment();
        EXPECT_EQ(BoxText(), "장수를 선택해주세요.");
        EXPECT_EQ(BoxCallback(), "OnExit");
        CloseBox();
    }
    EXPECT_EQ(SentSinceLastCall(), SentList{});
}

TEST_F(P_BARRACKSTest, AHeroMayRecruitUpToHisFreeLeadershipAndTheDisplayedCostsGoOut) {
    PickHero(Leader(1, 40, 100));
    struct Case {
        const char* count;
        const char* refusal;  // null: sent
        SentList sent;
    };
    // With 40 of 100 led, 60 is the last count that fits and 61 is refused. Zero still goes out
    // with zero costs, while a text that gives no count ends without a box and without a request.
    const Case cases[] = {
        {"60", nullptr, {{"1260101", "1001|8|1|60|1800|1200|3600|"}}},
        {"0", nullptr, {{"1260101", "1001|8|1|0|0|0|0|"}}},
        {"61", "통솔력이 부족하여 군사를 모집할 수 없습니다.", {}},
        {"abc", nullptr, {}},
        {"-5", nullptr, {}},
        {"", nullptr, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.count);
        Count(c.count);
        barracks->OnRecruitment();
        EXPECT_EQ(BoxText(), c.refusal ? c.refusal : "");
        EXPECT_EQ(SentSinceLastCall(), c.sent);
        CloseBox();
    }
}

TEST_F(P_BARRACKSTest, AHeroOfAnotherTypeThanTheListShowedSendsTheCostsOfHisOwn) {
    Choose("검병");
    Count("10");
    PickHero(Leader(7, 5, 100));
    barracks->OnRecruitment();
    // The list showed 검병 at 300, 200 and 600 for ten soldiers, but type 7 costs 60 gold, 40 rice
    // and 70 seconds each, so 600, 400 and 700 are sent.
    EXPECT_EQ(SentSinceLastCall(), (SentList{{"1260101", "1001|8|7|10|600|400|700|"}}));
}

TEST_F(P_BARRACKSTest, TheLordRecruitsUnderTheIdMinusOne) {
    HeroRecord lord = Leader(0, 0, 30);
    lord.nUnique = -1;
    lord.nGrade = 0;
    PickHero(lord);
    Count("3");
    barracks->OnRecruitment();
    // A leader without troops has type 0, so the type sent is the one chosen in the list, here 1.
    EXPECT_EQ(SentSinceLastCall(), (SentList{{"1260101", "1001|-1|1|3|90|60|180|"}}));
}

// ---- Replies ----

TEST_F(P_BARRACKSTest, AStartedRecruitmentResetsTheFormAndRefreshesTheMoney) {
    PickHero(Leader(1, 40, 100));
    Count("20");
    barracks->pl_unittype->Lock(true);
    ShowBusy();
    DeliverHead("126010", 0);
    EXPECT_FALSE(Busy());
    EXPECT_EQ(BoxText(), "병력모집을 시작합니다.");
    EXPECT_TRUE(HeroTest::Shown(barracks->p_Pop));
    EXPECT_EQ(barracks->lb_Title_Ment->text, "모집인원");
    EXPECT_TRUE(barracks->spr_Plus->enabled);
    EXPECT_EQ(barracks->ipcount->value, "1");
    EXPECT_FALSE(barracks->pl_unittype->locked());
    EXPECT_EQ(SentSinceLastCall(), (SentList{{"1140001", "1001|"}}));
    // Picked again before a new recruitment.
    CloseBox();
    // The reset form counts as having no hero, although one was picked before the reply.
    barracks->OnRecruitment();
    EXPECT_EQ(BoxText(), "장수를 선택해주세요.");
}

TEST_F(P_BARRACKSTest, TheRecruitmentRepliesRefuseByResult) {
    // Each reply is also tried with a result beyond its listed ones, given a null text, and with
    // 250, which brings the same database text for the three codes.
    const armytest::Refusal cases[] = {
        {"126010", 1, armytest::kNoHero},
        {"126010", 2, "장수 또는 군주는 행동불가한 상태입니다."},
        {"126010", 3, "장수 또는 군주는 다른 임무를 수행할 수 없습니다."},
        {"126010", 4, "모집에 필요한 금이 부족합니다."},
        {"126010", 5, "모집에 필요한 군량이 부족합니다."},
        {"126010", 6, "편성 가능한 병과가 아닙니다."},
        {"126010", 7, nullptr},
        {"126010", 250, herotest::kDatabaseText},
        {"126020", 1, armytest::kNoHero},
        {"126020", 2, "병력모집중이 아닙니다."},
        {"126020", 3, nullptr},
        {"126020", 250, herotest::kDatabaseText},
        {"126030", 1, armytest::kNoHero},
        {"126030", 2, "병력모집중이 아닙니다."},
        {"126030", 9, nullptr},
        {"126030", 250, herotest::kDatabaseText},
    };
    ExpectRefusals(cases);
}

TEST_F(P_BARRACKSTest, ACancelledRecruitmentClosesTheBoxAndACollectedOneShowsItsNotice) {
    // The box is opened with the cancel callback as if the player had been asked, so that the
    // successful reply has something to close.
    cPopMsg::g_Instance->EnablePOP(true, "모집을 정말 취소하시겠습니까?", "OnArmyCreateCancel");
    DeliverHead("126020", 0);
    EXPECT_FALSE(BoxShown());
    EXPECT_EQ(SentSinceLastCall(), (SentList{{"1150001", "1001|"}}));

    DeliverHead("126030", 0);
    EXPECT_EQ(NoticeText(), "병력모집을 완료하였습니다.");
    EXPECT_EQ(NoticeIcon(), "모병완료");
    EXPECT_EQ(SentSinceLastCall(), (SentList{{"1150001", "1001|"}}));
}

}  // namespace
