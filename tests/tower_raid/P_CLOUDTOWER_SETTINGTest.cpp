/*
 * Checks the window in which an army is put together before a tower floor, from its opening to the
 * server's admission. The roster supplies the rows, opening the setup clears the slots and takes
 * in the lord, and picks or direct setspr calls fill the other four. SetEnter then merges the
 * slots into groups by troop kind and hands the director the army text, the cost cut and the sum
 * of the hero weights; an accepted admission starts the floor. The roster must therefore be in
 * place before the setup opens, and SetEnter must run before the merged figures are read.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/object/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/Panel.h"
#include "engine/ui/Sprite.h"
#include "heroes_items/HeroItem.h"
#include "heroes_items/P_Hero.h"
#include "tower_raid/MainClodutower.h"
#include "tower_raid/P_CLOUDTOWER_MAINGAME.h"
#include "tower_raid/P_CLOUDTOWER_SETTING.h"
#include "tower_raid/TowerTest.h"
#include "tower_raid/cloddoor.h"
#include "town/LordState.h"

namespace {

using testsupport::HeroRecord;
using towertest::ArmedLord;
using towertest::Soldier;

// Troop types as the roster has them; the tower's kinds differ from 6 on (6 cannon, 7 shield).
constexpr uint8_t kSwords = 1, kSpears = 2, kBows = 3, kHorses = 4, kGuns = 5, kShields = 6, kCannons = 7;

// The setup's arrays of four hold the hero slots alone, while those of five start with the lord.
// Hero slot n is therefore index n - 2 in the first sort and n - 1 in the second: slot 2 is
// nHeroUnique[0] but armytypes[1].
class TowerSetupTest : public towertest::TowerTest {
  protected:
    // The merge of a setup whose hero slots 2 to 5 take these heroes, the lord bringing his own.
    std::string Merge(const HeroRecord& lord, const std::vector<HeroRecord>& heroes) {
        // The roster comes first because opening the setup takes the lord's army from it. Hero i
        // goes to slot i + 2, slot 1 being the lord's, so at most four heroes fit. The text
        // returned holds five groups of kind, level and a tenth of the troops; an unused group
        // reads 0|1|0.
        Roster(heroes, lord);
        OpenSetup(1);
        for (size_t i = 0; i < heroes.size(); ++i)
            PickInto(static_cast<int32_t>(i) + 2, heroes[i].nUnique);
        setup->SetEnter();
        return director->unitinfo;
    }
};

// ---- Opening ----

TEST_F(TowerSetupTest, OpeningClearsEverySlotAndPutsTheLordsOwnArmyInTheFirst) {
    Roster({Soldier(11, 13, kSwords, 40)}, ArmedLord(kCannons, 30, 1500));
    OpenSetup(4);
    // A slot, the sum and both flags are spoiled on purpose, so that the second opening has
    // something to reset.
    PickInto(2, 11);
    setup->userexp = 9;
    door->bolboos = false;
    door->death = false;
    OpenSetup(4);
    EXPECT_TRUE(Shown(setup->p_Pop));
    EXPECT_EQ(setup->lb_title->text, "충운탑 4층");
    EXPECT_EQ(setup->nHeroUnique, (std::array<int64_t, 4>{}));
    EXPECT_EQ(setup->unitexset, (std::array<int32_t, 4>{}));
    EXPECT_EQ(setup->userexpset, (std::array<int32_t, 7>{}));
    EXPECT_EQ(setup->userexp, 0);
    EXPECT_EQ(setup->nLoyalty, -5);  // every slot's fill adds its morale less one; the lord's counts 0
    EXPECT_TRUE(door->bolboos);
    EXPECT_TRUE(door->death);
    // Index 0 is the lord's slot and is checked further down; 1 to 4 are the heroes' and must look
    // unused.
    for (size_t i = 1; i < 5; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(setup->spr_command[i]->normalSprite, P_CLOUDTOWER_SETTING::kNoHero);
        EXPECT_TRUE(setup->btnplus[i]->enabled);
        EXPECT_EQ(setup->spr_unit[i]->spriteName, "asdw");
        EXPECT_EQ(setup->lb_unit_type[i]->text, "");
        EXPECT_EQ(setup->lb_unit_number[i]->text, "-");
        EXPECT_EQ(setup->armytypes[i], 0);
    }
    EXPECT_EQ(setup->armytypes[0], 6);  // the roster's cannons are the tower's kind 6
    EXPECT_EQ(setup->thisunit[0], 30);
    // The record holds training in hundredths, so 1500 becomes 15.
    EXPECT_EQ(setup->nArmyTraning[0], 15);
    EXPECT_EQ(setup->spr_unit[0]->spriteName, "b_item_cannon");
    EXPECT_EQ(setup->lb_unit_type[0]->text, "총통수");
    EXPECT_EQ(setup->lb_unit_number[0]->text, "30/200");
}

TEST_F(TowerSetupTest, WithTheRosterEmptiedTheLordsSlotStaysEmptyAndIsLogged) {
    Roster({Soldier(11, 13, kSwords, 40)});
    roster->ClearItem();  // as the hero list request leaves it until its reply
    app.ClearLog();
    OpenSetup(2);
    EXPECT_EQ(setup->armytypes[0], 0);
    EXPECT_EQ(setup->lb_unit_number[0]->text, "-");
    EXPECT_TRUE(app.LoggedContaining("without the lord's row"));
    // Entering without an army still writes all five groups, each with kind 0, level 1 and no
    // troops.
    setup->SetEnter();
    EXPECT_EQ(director->unitinfo, "0|1|0|0|1|0|0|1|0|0|1|0|0|1|0");
}

// ---- Filling a slot ----

TEST_F(TowerSetupTest, AHeroSlotTakesPortraitTroopsKindWeightAndGradeBonus) {
    OpenSetup(1);
    // The kind is not passed as a number: it follows from the sprite name, here the shields' kind
    // 7. The troop count comes from the text before the bar.
    setup->setspr3(13, "b_item_shield", "90/120", 4, 35, 777, 60);
    EXPECT_EQ(setup->spr_command[2]->normalSprite, "13");
    EXPECT_FALSE(setup->btnplus[2]->enabled);
    EXPECT_EQ(setup->nHeroUnique[1], 777);
    EXPECT_EQ(setup->unitexset[1], 23);
    EXPECT_EQ(setup->thisunit[2], 90);
    EXPECT_EQ(setup->nArmyTraning[2], 35);
    EXPECT_EQ(setup->armytypes[2], 7);
    // Grade 4 gives 200, stored under the kind less one, so shields of kind 7 use index 6.
    EXPECT_EQ(setup->userexpset[6], 200);
    EXPECT_EQ(setup->spr_unit[2]->spriteName, "b_item_shield");
    EXPECT_EQ(setup->lb_unit_type[2]->text, "방패병");
    EXPECT_EQ(setup->lb_unit_number[2]->text, "90/120");
    EXPECT_EQ(setup->nLoyalty, -5 + 59);
}

TEST_F(TowerSetupTest, HeroWeightAndGradeBonusFollowTheirTables) {
    struct Case {
        int32_t type;
        std::optional<int32_t> weight;
    };
    // Types outside 1 to 41 give an empty optional and not a weight of 0, so a caller has to
    // handle the missing value itself.
    for (const Case& c : {Case{2, 2}, Case{40, 2}, Case{5, 6}, Case{39, 6}, Case{1, 12}, Case{34, 12},
                          Case{13, 23}, Case{41, 23}, Case{42, std::nullopt}, Case{51, std::nullopt},
                          Case{0, std::nullopt}, Case{-1, std::nullopt}}) {
        SCOPED_TRACE(c.type);
        EXPECT_EQ(P_CLOUDTOWER_SETTING::HeroWeight(c.type), c.weight);
    }
    for (int32_t t = 1; t <= 41; ++t)
        EXPECT_TRUE(P_CLOUDTOWER_SETTING::HeroWeight(t).has_value()) << t;
    EXPECT_EQ(P_CLOUDTOWER_SETTING::GradeBonus(1), 0);
    EXPECT_EQ(P_CLOUDTOWER_SETTING::GradeBonus(2), 50);
    EXPECT_EQ(P_CLOUDTOWER_SETTING::GradeBonus(3), 100);
    EXPECT_EQ(P_CLOUDTOWER_SETTING::GradeBonus(4), 200);
    // Grade 5 gets no bonus; the rise from 0 to 200 ends at grade 4.
    EXPECT_EQ(P_CLOUDTOWER_SETTING::GradeBonus(5), 0);
}

TEST_F(TowerSetupTest, AHeroOfType42AddsNoWeight) {
    OpenSetup(1);
    setup->setspr2(42, "b_item_swords", "10/10", 1, 0, 901, 0);
    setup->setspr3(13, "b_item_swords", "10/10", 1, 0, 902, 0);
    setup->SetEnter();
    // The missing weight of type 42 is kept as 0, so SetEnter's sum over the slots is 0 + 23.
    EXPECT_EQ(setup->unitexset, (std::array<int32_t, 4>{0, 23, 0, 0}));
    EXPECT_EQ(director->userexp, 23);
}

TEST_F(TowerSetupTest, ARefilledSlotAddsItsLoyaltyAndBonusAgainAsSpecified) {
    OpenSetup(1);
    setup->setspr2(13, "b_item_swords", "10/10", 3, 0, 901, 80);
    setup->setspr2(5, "b_item_spears", "20/20", 2, 0, 902, 50);
    // The first hero's share is not taken back when his slot is refilled: -5 from the opening, 80
    // - 1 and 50 - 1 make 123. Weight, kind and hero id are overwritten instead.
    EXPECT_EQ(setup->nLoyalty, -5 + 79 + 49);
    EXPECT_EQ(setup->userexpset[0], 100);  // the first hero's bonus stays with its kind
    EXPECT_EQ(setup->userexpset[1], 50);
    EXPECT_EQ(setup->unitexset[0], 6);
    EXPECT_EQ(setup->armytypes[1], 2);
    EXPECT_EQ(setup->nHeroUnique[0], 902);
}

TEST_F(TowerSetupTest, TroopTextsReadTheirCountBeforeTheBar) {
    struct Case {
        const char* text;
        int32_t count;
    };
    // A missing bar is accepted, but a part before the bar that is not a plain number counts as 0.
    // A thousands comma is enough for that: "1,500/2000" gives 0, neither 1 nor 1500.
    for (const Case& c : {Case{"40/60", 40}, Case{"0/48", 0}, Case{"", 0}, Case{"7", 7}, Case{"12/", 12},
                          Case{"x/60", 0}, Case{"1,500/2000", 0}}) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(P_CLOUDTOWER_SETTING::GetArmyCount(c.text), c.count);
    }
}

TEST_F(TowerSetupTest, TheRostersPickGivesTheRowsRecordAndAHeroWithoutTroopsIsRefused) {
    Roster({Soldier(11, 13, kHorses, 55, 2, 3000, 6600), Soldier(12, 4, 0, 0)});
    OpenSetup(1);
    // The row keeps training and loyalty in hundredths: 3000 becomes 30, and 6600 becomes 66,
    // which adds 65 to the sum after the one taken off for the slot.
    PickInto(5, 11);
    EXPECT_EQ(setup->nHeroUnique[3], 11);
    EXPECT_EQ(setup->thisunit[4], 55);
    EXPECT_EQ(setup->nArmyTraning[4], 30);
    EXPECT_EQ(setup->armytypes[4], 4);
    EXPECT_EQ(setup->lb_unit_number[4]->text, "55/200");
    EXPECT_EQ(setup->nLoyalty, -5 + 65);
    EXPECT_FALSE(Shown(roster->p_Pop));
    PickInto(4, 12);
    EXPECT_EQ(BoxText(), HeroItem::kNoTroops);
    // The refused hero leaves the slot at 0, the value an empty slot sends in the entry request.
    EXPECT_EQ(setup->nHeroUnique[2], 0);
}

// ---- The merge ----

TEST_F(TowerSetupTest, SlotsMergeIntoGroupsByKindInSlotOrder) {
    struct Case {
        const char* name;
        HeroRecord lord;
        std::vector<HeroRecord> heroes;
        std::string army;
    };
    // The level comes from t, which adds training and grade bonus to the troops, while the text
    // prints the troops alone. So 40 bows of grade 4 have 200 added, pass 180 and reach level 2,
    // yet print 4. In the last case 123 + 58 = 181 just passes the same bound. Groups stand in the
    // order in which their kinds first appear among the slots.
    const Case cases[] = {
        // 10 + 100 + 50 troops, training 0 + 20 + 10, the grade-2 bonus of 50 once for each slot:
        // t = 160 + 30 + 150 = 340.
        {"one kind three times",
         ArmedLord(kSwords, 10),
         {Soldier(11, 2, kSwords, 100, 2, 2000), Soldier(12, 4, kSwords, 50, 1, 1000)},
         "1|2|16|0|1|0|0|1|0|0|1|0|0|1|0"},
        {"five kinds",
         ArmedLord(kCannons, 10),
         {Soldier(11, 2, kSwords, 20), Soldier(12, 4, kSpears, 30), Soldier(13, 7, kBows, 40, 4),
          Soldier(14, 8, kShields, 181)},
         "6|1|1|1|1|2|2|1|3|3|2|4|7|2|18.1"},
        {"a slot without troops opens no group",
         ArmedLord(kSwords, 0),
         {Soldier(11, 2, kGuns, 30), Soldier(12, 4, kHorses, 25)},
         "5|1|3|4|1|2.5|0|1|0|0|1|0|0|1|0"},
        {"123 troops trained to 58", ArmedLord(kSwords, 123, 5800), {}, "1|2|12.3|0|1|0|0|1|0|0|1|0|0|1|0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Merge(c.lord, c.heroes), c.army);
        director->EnablePOP(false);
    }
}

TEST_F(TowerSetupTest, GroupLevelsChangeAtTheirBounds) {
    struct Case {
        int32_t t, level;
    };
    // Each bound still belongs to the lower level: 180 is level 1 and 181 is level 2. Above 600
    // the level stays at 5.
    for (const Case& c : {Case{0, 1}, Case{180, 1}, Case{181, 2}, Case{360, 2}, Case{361, 3}, Case{480, 3},
                          Case{481, 4}, Case{600, 4}, Case{601, 5}, Case{5000, 5}}) {
        SCOPED_TRACE(c.t);
        EXPECT_EQ(P_CLOUDTOWER_SETTING::GroupLevel(c.t), c.level);
    }
    Roster({}, ArmedLord(kCannons, 10));
    OpenSetup(1);
    // Training 0 and grade 1 add nothing, so t equals the troops written before the bar, and the
    // counts sit on both sides of the bounds.
    setup->setspr2(13, "b_item_bows", "180/200", 1, 0, 901, 0);
    setup->setspr3(2, "b_item_spears", "181/200", 1, 0, 902, 0);
    setup->setspr4(4, "b_item_gun", "600/600", 1, 0, 903, 0);
    setup->setspr5(7, "b_item_horses", "601/601", 1, 0, 904, 0);
    setup->SetEnter();
    EXPECT_EQ(setup->unlevel, (std::array<int32_t, 5>{1, 1, 2, 4, 5}));  // the lord's cannons first
}

TEST_F(TowerSetupTest, WithNoHeroTheArmyIsTheLordsAloneAndTheLoyaltyCutsNothing) {
    Roster({}, ArmedLord(kCannons, 10));
    OpenSetup(1);
    setup->SetEnter();
    EXPECT_EQ(director->unitinfo, "6|1|1|0|1|0|0|1|0|0|1|0|0|1|0");
    // The division drops the fraction, so a slightly negative sum becomes 0 and does not raise the
    // cost, which stays at 40 for cannons.
    EXPECT_EQ(director->nmainLoyalty, 0);  // -5 / 30
    EXPECT_EQ(director->usemp[0], 40);
    EXPECT_EQ(director->userexp, 0);
}

TEST_F(TowerSetupTest, TheLoyaltySumBecomesTheCostCut) {
    Roster({Soldier(11, 13, kSwords, 40, 1, 0, 10000), Soldier(12, 2, kSwords, 40, 1, 0, 10000)},
           ArmedLord(kSwords, 10));
    OpenSetup(1);
    PickInto(2, 11);
    PickInto(3, 12);
    setup->SetEnter();
    EXPECT_EQ(setup->nLoyalty, -5 + 99 + 99);
    // 193 / 30 is 6 with the fraction dropped, which takes the swords' cost from 20 to 14.
    EXPECT_EQ(director->nmainLoyalty, 6);
    EXPECT_EQ(director->usemp[0], 20 - 6);
    // Hero types 13 and 2 weigh 23 and 2; the lord adds no weight.
    EXPECT_EQ(director->userexp, 25);
}

// ---- The entry ----

TEST_F(TowerSetupTest, TheAdmissionWritesTheLordsFiguresAndStartsTheFloorsScript) {
    Roster({}, ArmedLord(kSwords, 10));
    // Goes one past the last entry of kFloors, to cover an admission to a floor that has no
    // script.
    for (int32_t floor = 1; floor <= 11; ++floor) {
        SCOPED_TRACE(floor);
        OpenSetup(floor);
        // Cleared so that a value left from the floor before cannot satisfy the check, and so that
        // floor 11 can be seen to leave it alone.
        door->maxhp = 0;
        Admit(0);
        EXPECT_FLOAT_EQ(director->userATK, 1500);  // the lord window prints it "1,500"
        EXPECT_FLOAT_EQ(director->userDefens, 300);
        EXPECT_FLOAT_EQ(director->maxhp, 6000);
        EXPECT_FLOAT_EQ(director->nowhp, 6000);
        EXPECT_EQ(director->lbstage->text, "충운탑 " + std::to_string(floor) + "층");
        EXPECT_FALSE(door->bCheckGameOver);
        EXPECT_TRUE(BattleShown());
        EXPECT_FALSE(Shown(setup->p_Pop));
        if (floor <= 10) {
            EXPECT_FALSE(door->death);
            EXPECT_FLOAT_EQ(door->maxhp, cloddoor::kFloors[static_cast<size_t>(floor - 1)].hp);
            EXPECT_TRUE(door->IsRunning(cloddoor::kFloors[static_cast<size_t>(floor - 1)].opening));
        } else {
            EXPECT_TRUE(door->death);  // no floor 11: no script
            EXPECT_FLOAT_EQ(door->maxhp, 0);
        }
        // Leaves the battle before the next round, since an admission during a running fight would
        // be ignored.
        director->OnExit();
    }
}

TEST_F(TowerSetupTest, TheEnterButtonAsksWithTheFourHeroesInSlotOrder) {
    Roster({Soldier(11, 13, kSwords, 40), Soldier(12, 2, kBows, 20)});
    OpenSetup(3);
    SentSinceLastCall();
    setup->OnEnter();
    // Picked out of order on purpose: the request lists slots 2 to 5, so hero 12 in slot 2 comes
    // first and hero 11 in slot 4 comes third, with 0 for the empty slots.
    PickInto(4, 11);
    PickInto(2, 12);
    setup->OnEnter();
    EXPECT_EQ(Bodies(SentSinceLastCall(), "1351001"),
              (std::vector<std::string>{"1001|0|0|0|0|", "1001|12|0|11|0|"}));
}

TEST_F(TowerSetupTest, RefusedAdmissionsSayWhyAndKeepTheSetupOpen) {
    struct Case {
        uint8_t result;
        const char* text;
    };
    const Case cases[] = {
        {1, "장수 또는 군주를 찾을 수 없습니다."},
        {2, "장수 또는 군주는 행동불가한 상태입니다."},
        {3, "장수 또는 군주는 다른 임무를 수행중 입니다."},
        {4, "병사가 임무를 수행할 수 없는 상태입니다."},
        {5, "레벨 70이상만 입장할 수 있습니다."},
        {250, herotest::kDatabaseText},
        {7, ""},
    };
    OpenSetup(2);
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.result));
        // Raised so that the check after the reply proves that a refusal takes it down.
        ShowBusy();
        Admit(c.result);
        EXPECT_FALSE(Busy());
        EXPECT_EQ(BoxText(), c.text);
        // Result 7 brings no text. Where a box does open it is pressed away, so that it cannot
        // pass for the next case's.
        if (BoxShown()) {
            EXPECT_EQ(BoxCallback(), "OnExit");
            PressOK();
        }
        EXPECT_TRUE(Shown(setup->p_Pop));
        EXPECT_FALSE(BattleShown());
    }
}

TEST_F(TowerSetupTest, ASecondAdmissionWhileTheFloorIsFoughtIsIgnoredAndLogged) {
    Roster({}, ArmedLord(kSwords, 10));
    OpenSetup(1);
    Admit(0);
    app.RunSeconds(3);
    // The clock has to be well past 0 here: an admission that started the floor over would set it
    // back, and an unchanged value rules that out.
    const float played = director->playtime;
    ASSERT_GT(played, 2.5f);
    app.ClearLog();
    Admit(0);
    EXPECT_TRUE(app.LoggedContaining("Tower admission while a floor is being fought"));
    EXPECT_FLOAT_EQ(director->playtime, played);
    EXPECT_TRUE(BattleShown());
}

// ---- Picking ----

TEST_F(TowerSetupTest, AHeroSlotButtonOpensTheRosterAsItsPickerAndAsksForTheList) {
    OpenSetup(1);
    SentSinceLastCall();
    ASSERT_TRUE(setup->spr_command[1]->Click());
    EXPECT_EQ(setup->nOnBtn, 1);
    EXPECT_TRUE(Shown(roster->p_Pop));
    EXPECT_FALSE(roster->bBtnHero);
    setup->Onbtn4();
    EXPECT_EQ(setup->nOnBtn, 4);
    // Opening the picker asks for the list anew, by click as by direct call, hence two equal
    // requests.
    EXPECT_EQ(Bodies(SentSinceLastCall(), "1150001"), (std::vector<std::string>{"1001|", "1001|"}));
    EXPECT_FALSE(setup->spr_command[0]->Click());  // the lord's own slot picks nothing
}

TEST_F(TowerSetupTest, TheAutoPickTakesMostTroopsFirstAndPassesOverWhatCannotServe) {
    HeroRecord injured = Soldier(21, 13, kSwords, 500), resting = Soldier(22, 2, kSwords, 400),
               hungry = Soldier(23, 4, kSwords, 300);
    // These three have more troops than the heroes fit to serve, so a pick by count alone would
    // take them first.
    injured.nArmyState = 1;
    resting.nArmyState = 2;
    hungry.nUse = 1;
    // The roster's order differs from the order by troops, so the two cannot be confused. Hero 35
    // has the fewest and is the one left over when the slots are full.
    Roster({Soldier(31, 7, kBows, 50), injured, resting, hungry, Soldier(32, 8, kGuns, 80),
            Soldier(33, 9, kSpears, 50), Soldier(34, 10, kHorses, 90), Soldier(35, 15, kSwords, 10)},
           ArmedLord(kSwords, 900));
    OpenSetup(1);
    PickInto(3, 33);  // a slot already filled stays as it is
    // Hero 33 holds slot 3, so three slots are free: 34 with 90 troops goes to slot 2, 32 with 80
    // to slot 4 and 31 with 50 to slot 5. The refused hero uses up no slot.
    setup->OnAuto_setting();
    // 90, 80, then the first of the two fifties in the roster's order; the hungry hero is refused
    // aloud, as a tap would be.
    EXPECT_EQ(setup->nHeroUnique, (std::array<int64_t, 4>{34, 33, 32, 31}));
    EXPECT_EQ(BoxText(), HeroItem::kStarving);
    PressOK();
    setup->OnAuto_setting();  // no slot free: nothing changes
    EXPECT_EQ(setup->nHeroUnique, (std::array<int64_t, 4>{34, 33, 32, 31}));
}

}  // namespace
