/*
 * Plays a tower floor through its director and checks figures, labels, sprites, the walk, the
 * skills, the units and the result sent at the end. Enter() resets the floor from the figures it
 * is given, so a test sets its own MP, positions or flags only afterwards, then runs frames and
 * looks. The director holds HP, MP, cooldowns, clock and unit list; the gate, door, holds the
 * monsters and the end-of-game flags, and tests set its death flag to keep monsters out. Results()
 * hands over the results sent since it was last called, so it is often called once beforehand to
 * drop older ones.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/object/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/Panel.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Tween.h"
#include "support/CaseName.h"
#include "support/TowerFloor.h"
#include "tower_raid/HorseUNIT.h"
#include "tower_raid/P_CLOUDTOWER_MAINGAME.h"
#include "tower_raid/P_CLOUDTOWER_REWARD.h"
#include "tower_raid/SWORDUNIT.h"
#include "tower_raid/TowerLane.h"
#include "tower_raid/TowerTime.h"
#include "tower_raid/bullet.h"
#include "tower_raid/cloddoor.h"
#include "tower_raid/clodmonster.h"

namespace {

using testsupport::TowerFloor;

// Adds nothing to TowerFloor and only gives these tests a suite name of their own.
class DirectorTest : public TowerFloor {};

// ---- The reset ----

TEST_F(DirectorTest, SkillTierFollowsTheArmyWeight) {
    struct Case {
        int32_t exp;
        int32_t swords, mp, recover;
        float damage;  // with attack 100
    };
    // The tiers begin at 10, 20, 40 and 80, and the cases sit on both sides of each border. A step
    // adds one blade, 10 MP of cost, 20 of recovery and 5 percent of the attack: 30 percent at the
    // bottom, 50 at the top.
    for (const Case& c : {Case{9, 10, 40, 100, 30}, Case{10, 11, 50, 120, 35}, Case{19, 11, 50, 120, 35},
                          Case{20, 12, 60, 140, 40}, Case{39, 12, 60, 140, 40}, Case{40, 13, 70, 160, 45},
                          Case{79, 13, 70, 160, 45}, Case{80, 14, 80, 200, 50}}) {
        SCOPED_TRACE(c.exp);
        Enter({.userATK = 100, .userexp = c.exp});
        EXPECT_EQ(director->swordcount, c.swords);
        EXPECT_EQ(director->skillmp, c.mp);
        EXPECT_EQ(director->recoverint, c.recover);
        EXPECT_FLOAT_EQ(director->sworddmg, c.damage);
        EXPECT_EQ(director->lbsowrdmp->text, std::to_string(c.mp));
        EXPECT_EQ(director->lbrecovermp->text, std::to_string(c.mp));
    }
}

TEST_F(DirectorTest, UserLevelSetChangesTheTierAlone) {
    Enter({.userATK = 200, .userexp = 0});
    // A value other than the full 100, so that a refill by mistake would show.
    director->nowmp = 33;
    director->UserLevelSet(45);
    EXPECT_EQ(director->swordcount, 13);
    EXPECT_EQ(director->skillmp, 70);
    EXPECT_EQ(director->recoverint, 160);
    // 45 falls in the tier from 40 to 79, which gives 45 percent of the attack of 200.
    EXPECT_FLOAT_EQ(director->sworddmg, 90);
    EXPECT_FLOAT_EQ(director->nowmp, 33);
    EXPECT_EQ(director->lbsowrdmp->text, "40");  // the labels are the reset's
}

TEST_F(DirectorTest, ResetFillsTheFiguresAndPlacesTheLordAndField) {
    // Each group is kind, level and skill. Kind 1 at level 3 fills the first button, kind 6 at
    // level 2 the second, and the other three stay empty.
    Enter({.maxhp = 4321, .unitinfo = TowerFloor::Army({{1, 3, 12.3f}, {6, 2, 4}})});
    EXPECT_FLOAT_EQ(director->nowhp, 4321);
    EXPECT_FLOAT_EQ(director->nowmp, director->maxmp);
    EXPECT_EQ(director->lb_hp->text, "4321/4321");
    EXPECT_EQ(director->lb_mp->text, "100/100");
    EXPECT_FLOAT_EQ(director->spr_hpgage->fillAmount, 1);
    EXPECT_EQ(director->grid->localPosition, (eng::Vec3{0.5f, 0, 0}));
    EXPECT_EQ(director->objuser->gameObject()->localPosition, (eng::Vec3{-177, 196, 0}));
    EXPECT_TRUE(director->bolunit);
    EXPECT_FALSE(director->bolice);
    // The blast of a cannon group of level 2, set while the buttons are filled.
    EXPECT_FLOAT_EQ(director->canonoATK, 69);
    EXPECT_EQ(director->unitBtn[0]->spriteName, "item_swords");
    EXPECT_EQ(director->lb_unilevel[0]->text, "LV.3");
    EXPECT_EQ(director->unitBtn[2]->spriteName, "병과판");
}

TEST_F(DirectorTest, LoyaltyCutsEveryCostAndAnEmptyArmyLeavesNoButton) {
    // The division is between integers, so 95 cuts 3 from each cost: 20 becomes 17 for kind 1 and
    // 35 becomes 32 for kind 4.
    Enter({.loyalty = 95, .unitinfo = TowerFloor::Army({{1, 1, 0}, {4, 1, 0}})});  // 95 / 30 = 3
    EXPECT_EQ(director->usemp[0], 17);
    EXPECT_EQ(director->usemp[1], 32);
    EXPECT_EQ(director->lb_usemp[1]->text, "32");
    // Integer division rounds towards zero, so a negative loyalty this small changes no cost. This
    // second entry must also wipe the two buttons set by the first.
    Enter({.loyalty = -5});  // no hero: -5 / 30 = 0
    for (size_t b = 0; b < 5; ++b) {
        EXPECT_EQ(director->unitBtn[b]->spriteName, "병과판");
        EXPECT_EQ(director->unitBtncool[b]->spriteName, "병과판_비활성");
        EXPECT_EQ(director->lb_unilevel[b]->text, "");
        EXPECT_EQ(director->lb_usemp[b]->text, "");
    }
}

TEST_F(DirectorTest, UnreadableArmyStringIsFiveEmptyGroups) {
    // A readable string has exactly fifteen fields, three for each of five groups. These are
    // empty, too short, spoilt by a letter, and one field too long. The second holds one whole
    // group, yet it gives no button either: the string is taken whole or not at all.
    for (const char* army :
         {"", "1|1|0", "1|x|0|0|1|0|0|1|0|0|1|0|0|1|0", "1|1|0|0|1|0|0|1|0|0|1|0|0|1|0|0"}) {
        SCOPED_TRACE(army);
        // Cleared for each case, or the message of the case before would satisfy the check.
        app.ClearLog();
        Enter({.unitinfo = army});
        for (size_t b = 0; b < 5; ++b)
            EXPECT_EQ(director->unitBtn[b]->spriteName, "병과판");
        EXPECT_TRUE(app.LoggedContaining("Tower army string unreadable"));
    }
}

// What BtnSet should leave on a button, with the cost already cut by loyalty.
struct ButtonCase {
    const char* name;
    int32_t kind;
    const char* icon;
    const char* frame;
    int32_t cooltime, cost;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// ButtonCase. Without it a failure would print the raw bytes of the struct.
void PrintTo(const ButtonCase& c, std::ostream* os) {
    *os << c.name;
}

class BtnSetTest : public TowerFloor, public ::testing::WithParamInterface<ButtonCase> {};

TEST_P(BtnSetTest, SetsTheButtonForItsKind) {
    const ButtonCase& c = GetParam();
    Enter({.loyalty = 60});  // a cost cut of 2
    // Entering left this button empty, with cooldown and cost at 0. That is why the unknown kind,
    // which changes neither, is expected to have 0 for both.
    director->BtnSet(1, c.kind, 3);
    EXPECT_EQ(director->unitBtn[1]->spriteName, c.icon);
    EXPECT_EQ(director->unitBtncool[1]->spriteName, c.frame);
    EXPECT_EQ(director->cooltime[1], c.cooltime);
    EXPECT_EQ(director->usemp[1], c.cost);
    // An unknown kind still gets its level text, so it takes the other branch, but its cost label
    // is not checked.
    if (c.kind == 0) {
        EXPECT_EQ(director->lb_unilevel[1]->text, "");
        EXPECT_EQ(director->lb_usemp[1]->text, "");
    } else {
        EXPECT_EQ(director->lb_unilevel[1]->text, "LV.3");
    }
    if (c.kind >= 1 && c.kind <= 7) {
        EXPECT_EQ(director->lb_usemp[1]->text, std::to_string(c.cost));
    }
}

// The costs are those after the cut of 2: kind 1 costs 20 and is listed as 18, kind 6 costs 40 and
// is listed as 38.
INSTANTIATE_TEST_SUITE_P(Kinds, BtnSetTest,
                         ::testing::Values(ButtonCase{"Empty", 0, "병과판", "병과판_비활성", 0, 0},
                                           ButtonCase{"Swords", 1, "item_swords", "병과판_활성", 5, 18},
                                           ButtonCase{"Spears", 2, "item_spears", "병과판_활성", 7, 23},
                                           ButtonCase{"Bows", 3, "item_bows", "병과판_활성", 7, 23},
                                           ButtonCase{"Horses", 4, "item_horses", "병과판_활성", 15, 33},
                                           ButtonCase{"Gun", 5, "포수", "병과판_활성", 15, 28},
                                           ButtonCase{"Cannon", 6, "총통수", "병과판_활성", 25, 38},
                                           ButtonCase{"Shield", 7, "방패병", "병과판_활성", 15, 28},
                                           // Another kind keeps the button's cooldown and cost.
                                           ButtonCase{"Unknown", 8, "asd", "", 0, 0}),
                         testsupport::CaseName());

TEST_F(DirectorTest, CannonBlastByGroupLevel) {
    Enter();
    // The first element names the pair type and the braces after it take that type over. Levels 4
    // and 5 share one blast.
    for (const auto& [level, blast] :
         {std::pair{1, 53.0f}, {2, 69.0f}, {3, 90.0f}, {4, 135.0f}, {5, 135.0f}}) {
        SCOPED_TRACE(level);
        director->BtnSet(0, 6, level);
        EXPECT_FLOAT_EQ(director->canonoATK, blast);
    }
    director->BtnSet(0, 6, 9);  // no such level: the blast stays
    EXPECT_FLOAT_EQ(director->canonoATK, 135);
}

// ---- Buttons and MP ----

TEST_F(DirectorTest, UnitButtonShowsReadyAtItsCostButTakesMore) {
    Enter({.unitinfo = TowerFloor::Army({{1, 2, 3.5f}})});
    director->nowmp = 20;
    Frames(1);
    EXPECT_EQ(director->unitBtncool[0]->spriteName, "병과판_활성");
    EXPECT_TRUE(director->unitmainbtn[0]->enabled);
    // Set again so that MP gained during the frame cannot lift it above the cost.
    director->nowmp = 20;
    // Showing ready needs MP equal to the cost, using the button needs more than the cost: at
    // exactly 20 no unit appears and nothing is spent.
    director->OnUNIT1();
    EXPECT_TRUE(director->Unitlist.empty());
    EXPECT_FLOAT_EQ(director->nowmp, 20);

    director->nowmp = 20.5f;
    director->OnUNIT1();
    ASSERT_EQ(director->Unitlist.size(), 1u);
    const auto* unit = director->Unitlist[0]->GetComponent<SWORDUNIT>();
    ASSERT_NE(unit, nullptr);
    EXPECT_EQ(unit->ulevel, 2);
    EXPECT_FLOAT_EQ(unit->skil, 3.5f);
    EXPECT_FLOAT_EQ(director->nowmp, 0.5f);
    EXPECT_FLOAT_EQ(director->coolmanager1, 5);
    EXPECT_EQ(director->lb_mp->text, "0.5/100");
    Frames(1);
    // One frame has passed and about 4.98 s are left. The label rounds to the nearest second.
    EXPECT_EQ(director->lb_Cool[0]->text, "5");
    EXPECT_FALSE(director->unitmainbtn[0]->enabled);
    EXPECT_EQ(director->unitBtncool[0]->spriteName, "병과판_비활성");
}

TEST_F(DirectorTest, SkillsShowReadyAtTheirCostButTakeMore) {
    Enter({.userexp = 0});  // 40 MP a skill
    // Exactly the cost again: both skills look ready, but neither starts, as the cooldowns left at
    // 0 show.
    director->nowmp = 40;
    Frames(1);
    EXPECT_EQ(director->spr_recover->spriteName, "충운스킬_활성");
    EXPECT_EQ(director->spr_sword->spriteName, "충운스킬_활성");
    director->OnRecovery();
    director->OnSKill();
    EXPECT_FLOAT_EQ(director->coolrecover, 0);
    EXPECT_FLOAT_EQ(director->coolsword, 0);
    director->nowmp = 40.5f;
    director->OnRecovery();
    EXPECT_FLOAT_EQ(director->nowmp, 0.5f);
    EXPECT_FLOAT_EQ(director->coolrecover, 20);
    EXPECT_TRUE(director->colrecover->activeSelf());
    // Just past the half second for which the recovery area is shown. About 19.45 s of the
    // cooldown are left, which rounds to 19.
    RunFor(0.55f);
    EXPECT_FALSE(director->colrecover->activeSelf());
    EXPECT_EQ(director->lb_recover->text, "19");
    EXPECT_EQ(director->spr_recover->spriteName, "충운스킬_비활성");
}

TEST_F(DirectorTest, AttackNeedsSomeMpSpendsNoneAndWaitsTenSeconds) {
    Enter();
    // Without MP the blow does not start at all; with 1 it does, and the 1 is still there
    // afterwards.
    director->nowmp = 0;
    director->Flat();
    EXPECT_FALSE(director->bAni);
    director->nowmp = 1;
    director->Flat();
    EXPECT_TRUE(director->bAni);
    // Either of the two attack animations may be picked, so both are accepted.
    EXPECT_TRUE(director->anistate == 1 || director->anistate == 2);
    EXPECT_FLOAT_EQ(director->coolnoAtk, 10);
    EXPECT_FLOAT_EQ(director->nowmp, 1);
    Frames(1);
    EXPECT_FALSE(director->btnatk->enabled);
    EXPECT_EQ(director->lbNOATK->text, "10");
    RunFor(10);
    EXPECT_TRUE(director->btnatk->enabled);
    EXPECT_EQ(director->SPRNOATK->spriteName, "충운스킬_활성");
}

TEST_F(DirectorTest, MpGrowsAHundredthOfItsMaximumEverySecond) {
    Enter();
    director->nowmp = 50;
    // MP comes in whole steps, one a second at a maximum of 100. The extra hundredth takes the run
    // safely past the third step without reaching a fourth.
    RunFor(3.01f);
    EXPECT_FLOAT_EQ(director->nowmp, 53);
    // A full step would give 100.5, so this shows the cap at the maximum.
    director->nowmp = 99.5f;
    RunFor(1);
    EXPECT_FLOAT_EQ(director->nowmp, 100);
}

TEST_F(DirectorTest, BossBlockDoublesTheCooldownsAndDimsEveryButton) {
    Enter({.unitinfo = TowerFloor::Army({{1, 1, 0}})});
    director->coolmanager1 = 5;
    // While this is false no unit can be called, and the cooldowns run at double speed: one second
    // takes 5 down to 3.
    director->bolunit = false;
    RunFor(1);
    EXPECT_NEAR(director->coolmanager1, 3, 0.05f);
    for (size_t b = 0; b < 5; ++b) {
        EXPECT_FALSE(director->unitmainbtn[b]->enabled);
        EXPECT_EQ(director->unitBtncool[b]->spriteName, "병과판_비활성");
    }
    // Full MP rules out the cost as the reason why no unit appears.
    director->nowmp = 100;
    director->OnUNIT1();
    EXPECT_TRUE(director->Unitlist.empty());
}

// ---- The clock ----

TEST_F(DirectorTest, ClockTextRoundsToHundredthsFirst) {
    // 59.994 rounds to 5999 hundredths and stays below the minute; 59.996 rounds to 6000 and
    // becomes 01 : 00 : 00.
    for (const auto& [seconds, text] : {std::pair{0.0f, "00 : 00 : 00"},
                                        {65.256f, "01 : 05 : 26"},
                                        {59.994f, "00 : 59 : 99"},
                                        {59.996f, "01 : 00 : 00"},
                                        {599.999f, "10 : 00 : 00"},
                                        {7.5f, "00 : 07 : 50"}}) {
        SCOPED_TRACE(seconds);
        EXPECT_EQ(TowerTime::Of(seconds).MinutesText(), text);
    }
}

TEST_F(DirectorTest, ClockRunsWhileTheResultIsParkedAndLosesTheFloorAtTenMinutes) {
    // With this much HP the lord outlives the wait, so only the clock can end the floor.
    Enter({.maxhp = kHugeHP});
    RunFor(2);
    EXPECT_NEAR(director->playtime, 2, 0.02f);
    EXPECT_EQ(director->lb_Time->text, "00 : 02 : 00");
    Results();
    // Skips ahead so that the 0.2 s below cross the limit of 600 s.
    director->playtime = 599.9f;
    door->death = true;  // no monsters to disturb the wait
    RunFor(0.2f);
    const auto results = Results();
    ASSERT_EQ(results.size(), 1u);
    // The second field is "0" for a lost floor, the same as when the lord falls.
    EXPECT_EQ(results[0][1], "0");
    EXPECT_EQ(results[0][2], "1");
    // The result stands: the clock is stopped.
    const float stopped = director->playtime;
    RunFor(1);
    EXPECT_FLOAT_EQ(director->playtime, stopped);
}

TEST_F(DirectorTest, TheClockKeepsUpWithTheFrames) {
    Enter({.maxhp = kHugeHP});
    // With the gate's routines stopped and its death flag set, no monster takes part in the long
    // run.
    door->StopAllRoutines();
    door->death = true;
    director->playtime = 500;
    const double start = eng::Time::timeAsDouble;
    // 100 s are missing from the limit; the extra second keeps a slow clock from ending the run
    // early, so that the check below can measure how late it came.
    ASSERT_TRUE(RunUntil([&] { return director->playtime >= P_CLOUDTOWER_MAINGAME::kMaxPlaytime; }, 101));
    // Summed in single precision, 1/60-s frames came to 600 s two frames late from here, seven
    // from 0.
    EXPECT_LE(eng::Time::timeAsDouble - start, 100 + step * 0.5);
    // Reaching the limit must also bring the result window out of its parked place.
    EXPECT_NE(reward->p_Pop->gameObject()->localPosition.x, P_CLOUDTOWER_REWARD::kParkedX);
}

// ---- Hits on the lord ----

TEST_F(DirectorTest, HitsLoseAttackLessDefenceAtLeastOneAndTheBlowAfterNoHpLoses) {
    Enter({.maxhp = 1000, .userDefens = 50});
    Results();
    // 300 less the defence of 50 takes 250. The next hit of 40 is weaker than the defence and
    // still takes 1, hence 749.
    director->fight(300);
    EXPECT_FLOAT_EQ(director->nowhp, 750);
    director->fight(40);
    EXPECT_FLOAT_EQ(director->nowhp, 749);
    EXPECT_EQ(director->lb_hp->text, "749/1000");
    // 1950 HP go and leave -1201. Defeat is decided when a blow finds no HP left, not when HP runs
    // out, so it takes the weak blow further down to end the floor. The gauge stops at 0
    // meanwhile.
    director->fight(2000);  // below 0: not lost yet
    EXPECT_LT(director->nowhp, 0);
    EXPECT_FALSE(door->bCheckGameOver);
    EXPECT_EQ(director->spr_hpgage->fillAmount, 0);
    director->fight(1);
    EXPECT_TRUE(door->bCheckGameOver);
    EXPECT_TRUE(door->death);
    const auto results = Results();
    ASSERT_EQ(results.size(), 1u);
    EXPECT_EQ(results[0][1], "0");
    EXPECT_EQ(reward->spr_Success->spriteName, "충운도전실패");
}

TEST_F(DirectorTest, AHitFlashesOneEffectForHalfASecond) {
    Enter({.maxhp = 1000});
    director->fight(10);
    // Which effect lights up is left open; the test only counts how many are visible.
    int shown = 0;
    for (eng::GameObject* e : director->effectobj)
        shown += e->activeSelf();
    EXPECT_EQ(shown, 1);
    RunFor(0.55f);
    for (eng::GameObject* e : director->effectobj)
        EXPECT_FALSE(e->activeSelf());
}

TEST_F(DirectorTest, AKnifeHitsTheLordForThreeHundred) {
    Enter({.maxhp = 1000, .userDefens = 0});
    door->death = true;
    eng::GameObject* knife = eng::GameObject::Create("knife", director->grid);
    TowerLane::AddBox(*knife, "emyknife", {60, 24}, TowerLane::kThrown, TowerLane::kThrownMeets);
    // The knife is a child of the field, so it needs the lord's place in field coordinates, not
    // his own local position.
    knife->localPosition = {director->LordFieldX(), 196, 0};
    Frames(2);
    // With no defence the whole 300 comes off.
    EXPECT_FLOAT_EQ(director->nowhp, 700);
}

// ---- The walk ----

TEST_F(DirectorTest, WalkingRightScrollsTheFieldFromSeventyAndStopsAtTheRightEnd) {
    Enter();
    door->death = true;
    eng::GameObject& lord = *director->objuser->gameObject();
    director->btnright->SetPressed(true);
    Frames(1);
    // 3 pixels in a frame of 1/60 s are 180 a second, so one scene unit is 360 pixels here. That
    // is also the factor 6 in the field's steps below: 360 / 60.
    EXPECT_NEAR(lord.localPosition.x, -177 + 3, 0.01f);  // 0.5 scene units a second
    EXPECT_EQ(director->anistate, 4);
    EXPECT_FLOAT_EQ(director->grid->localPosition.x, -2);  // the reset's 0.5 is past the field's end
    // The field scrolls only once the lord has reached 70; up to there he walks across a field
    // that stands still.
    ASSERT_TRUE(RunUntil([&] { return lord.localPosition.x >= 70; }, 5));
    const float before = director->grid->localPosition.x;
    Frames(1);
    // The field moves against the lord by 0.54 units a second, or 3.24 pixels a frame.
    EXPECT_NEAR(director->grid->localPosition.x, before - 0.54f * 6, 0.01f);
    ASSERT_TRUE(RunUntil([&] { return lord.localPosition.x >= 680; }, 10));
    Frames(2);
    EXPECT_EQ(lord.localPosition, (eng::Vec3{680, 196, 0}));
    // The field's resting place depends on where its last step fell, so a range is checked and not
    // one value.
    EXPECT_GT(director->grid->localPosition.x, -720);
    EXPECT_LE(director->grid->localPosition.x, -662 + 0.01f);
    director->btnright->SetPressed(false);
}

TEST_F(DirectorTest, WalkingLeftTurnsTheLordAndStopsAtTheStart) {
    Enter();
    door->death = true;
    eng::GameObject& lord = *director->objuser->gameObject();
    // Starts in mid-field, away from both ends, so that neither limit touches the first steps.
    lord.localPosition.x = 300;
    director->grid->localPosition.x = -300;
    director->btnleft->SetPressed(true);
    Frames(1);
    // The first step is taken along the way the lord faced, then he turns.
    EXPECT_NEAR(lord.localPosition.x, 303, 0.01f);
    EXPECT_FLOAT_EQ(lord.localEulerAngles.y, 180);
    // Leftwards the field moves by 0.57 units a second, or 3.42 pixels a frame, a little faster
    // than on the way right.
    EXPECT_NEAR(director->grid->localPosition.x, -300 + 0.57f * 6, 0.01f);
    Frames(1);
    // Now facing left, he takes the 3 pixels back.
    EXPECT_NEAR(lord.localPosition.x, 300, 0.01f);
    // He may step past the start for a frame; the next one puts him back to -205 and the field to
    // -2.
    ASSERT_TRUE(RunUntil([&] { return lord.localPosition.x <= -206; }, 10));
    Frames(1);
    EXPECT_EQ(lord.localPosition, (eng::Vec3{-205, 196, 0}));
    EXPECT_EQ(director->grid->localPosition, (eng::Vec3{-2, 0, 0}));
    director->btnleft->SetPressed(false);
}

TEST_F(DirectorTest, FieldIsHeldBetweenItsEnds) {
    Enter();
    // Positions beyond either end are pulled back within one frame, to -2 on one side and -718 on
    // the other.
    director->grid->localPosition.x = 5;
    Frames(1);
    EXPECT_FLOAT_EQ(director->grid->localPosition.x, -2);
    director->grid->localPosition.x = -800;
    Frames(1);
    EXPECT_FLOAT_EQ(director->grid->localPosition.x, -718);
}

// ---- The sword skill ----

TEST_F(DirectorTest, SwordSkillDropsItsBladesApartWhereTheLordStands) {
    Enter({.userATK = 100, .userexp = 20});  // 12 blades
    door->death = true;
    director->grid->localPosition.x = -100;
    PlaceLord(300);
    director->nowmp = 100;
    director->OnSKill();
    EXPECT_FLOAT_EQ(director->ranx, 300);
    EXPECT_FLOAT_EQ(director->coolsword, 35);
    // Creation times and places are gathered frame by frame, because early blades are gone before
    // the last ones appear.
    std::vector<float> madeAt;
    std::vector<float> xs;
    // References rather than plain pointers: they turn empty when a blade is destroyed, so a new
    // blade at a reused address is not taken for one already seen.
    std::vector<eng::Ref<eng::GameObject>> seen;
    const auto look = [&] {
        for (const auto& child : director->grid->children()) {
            if (child->name != "objsword" || !child->alive()) continue;
            if (std::find(seen.begin(), seen.end(), eng::Ref<eng::GameObject>(child.get())) != seen.end())
                continue;
            seen.emplace_back(child.get());
            madeAt.push_back(eng::Time::time);
            xs.push_back(child->localPosition.x);
        }
    };
    const float start = eng::Time::time;
    // Twelve blades at 0.2 s apart take 2.4 s. The rest of the 4 s would reveal a thirteenth.
    for (int i = 0; i < 60 * 4; ++i) {
        Frames(1);
        look();
    }
    ASSERT_EQ(madeAt.size(), 12u);
    for (size_t i = 0; i < madeAt.size(); ++i) {
        // The first blade comes after 0.2 s, not at once, and blade i after 0.2 * (i + 1) s.
        EXPECT_NEAR(madeAt[i] - start, 0.2f * static_cast<float>(i + 1), 0.05f) << i;
        // Each blade falls 50 to 149 to the right of the lord's 300.
        EXPECT_GE(xs[i], 350);
        EXPECT_LE(xs[i], 449);
    }
    EXPECT_EQ(director->swordmake, 0);
}

TEST_F(DirectorTest, ABladeFallsInSixTenthsLandsAndGoes) {
    Enter({.userATK = 100});
    door->death = true;
    director->nowmp = 100;
    director->OnSKill();
    // Just after the first blade was made at 0.2 s. It may have fallen for a frame already, hence
    // the wide tolerance on its height.
    RunFor(0.21f);
    eng::GameObject* blade = director->grid->FindChild("objsword");
    ASSERT_NE(blade, nullptr);
    // Turns empty when the blade is destroyed, which the last check relies on; the plain pointer
    // must not be used by then.
    const eng::Ref<eng::GameObject> ref(blade);
    EXPECT_NEAR(blade->localPosition.y, 800, 40);
    RunFor(0.61f);
    EXPECT_FLOAT_EQ(blade->localPosition.y, 141);
    EXPECT_EQ(blade->GetComponent<eng::ui::Sprite>()->spriteName, "스킬칼타격3");
    // A landed blade lies for about a second before it is removed.
    RunFor(1.05f);
    EXPECT_FALSE(ref);
}

TEST_F(DirectorTest, BladesHitTheMonstersTheyFallThrough) {
    Enter({.userATK = 100, .userexp = 0});  // 10 blades of 30
    director->grid->localPosition.x = -400;
    PlaceLord(300);
    clodmonster* m = PlaceMonster(4, 400);  // 900 HP
    ASSERT_NE(m, nullptr);
    // Without speed the monster stays where the blades come down.
    m->Speed = 0;
    m->bolmiss = true;
    director->nowmp = 100;
    director->OnSKill();
    door->death = false;
    // The last of ten blades is made after 2 s and needs 0.6 s to fall, so 3 s cover them all.
    RunFor(3);
    // Every blade lands 50 to 149 to the right of the lord; the monster's box covers them all.
    EXPECT_FLOAT_EQ(m->NowHP, 900 - 10 * 30);
}

// ---- Units ----

TEST_F(DirectorTest, AddUnitMakesOnlyKindsWithATemplate) {
    Enter();
    // The template is taken out for one call and put back, which makes a valid kind look like one
    // without a template.
    eng::GameObject* bows = director->unit[3];
    director->unit[3] = nullptr;
    director->AddUnit(3, 1, 0);  // a kind without a template
    director->unit[3] = bows;
    director->AddUnit(9, 1, 0);  // an "asd" button
    director->AddUnit(-1, 1, 0);
    EXPECT_TRUE(director->Unitlist.empty());
    director->AddUnit(4, 2, 7);
    ASSERT_EQ(director->Unitlist.size(), 1u);
    eng::GameObject* horse = director->Unitlist[0].get();
    EXPECT_EQ(horse->parent(), director->father);
    EXPECT_FLOAT_EQ(horse->localPosition.x, -355);
    // The height is not fixed, so only its range is checked.
    EXPECT_GE(horse->localPosition.y, -20);
    EXPECT_LE(horse->localPosition.y, 26);
    EXPECT_EQ(horse->localScale, (eng::Vec3{1.5f, 1.5f, 1}));
    ASSERT_NE(horse->GetComponent<HorseUNIT>(), nullptr);
    EXPECT_EQ(horse->GetComponent<HorseUNIT>()->ulevel, 2);
    EXPECT_FLOAT_EQ(horse->GetComponent<HorseUNIT>()->skil, 7);
}

TEST_F(DirectorTest, UnitListIsKeptNearestTheGateFirstAndDeadUnitsLeaveIt) {
    Enter();
    door->death = true;
    // Placed out of order, so that the sorted list cannot come from the order of creation.
    auto* a = Place<SWORDUNIT>(100);
    auto* b = Place<SWORDUNIT>(300);
    auto* c = Place<SWORDUNIT>(200);
    ASSERT_TRUE(a && b && c);
    Frames(1);
    ASSERT_EQ(director->Unitlist.size(), 3u);
    EXPECT_EQ(director->Unitlist[0].get(), b->gameObject());
    EXPECT_EQ(director->Unitlist[1].get(), c->gameObject());
    EXPECT_EQ(director->Unitlist[2].get(), a->gameObject());
    // Shows that a unit without HP is destroyed as well, not just dropped from the list.
    const eng::Ref<eng::GameObject> dead(c->gameObject());
    c->NowHP = 0;
    Frames(1);
    EXPECT_EQ(director->Unitlist.size(), 2u);
    EXPECT_FALSE(dead);
    // A unit destroyed from outside, with its HP intact, must leave the list too.
    eng::GameObject::Destroy(a->gameObject());
    Frames(1);
    ASSERT_EQ(director->Unitlist.size(), 1u);
    EXPECT_EQ(director->Unitlist[0].get(), b->gameObject());
}

TEST_F(DirectorTest, RecoveryAreaIsThereForHalfASecond) {
    Enter();
    director->nowmp = 100;
    director->OnRecovery();
    auto* area = director->colrecover->GetComponent<eng::Collider>();
    EXPECT_EQ(director->colrecover->tag, "recover");
    // The collider takes part only while its object is shown, so these checks bracket the half
    // second: still there at 0.45 s, gone at 0.55 s.
    EXPECT_TRUE(area->Participates());
    RunFor(0.45f);
    EXPECT_TRUE(area->Participates());
    RunFor(0.1f);
    EXPECT_FALSE(area->Participates());
}

// ---- Leaving and showing ----

TEST_F(DirectorTest, LeavingResetsStopsTheGateAndHidesWithoutAResult) {
    Enter({.floor = 2});
    RunFor(2);
    // Without monsters here the empty list after leaving would prove nothing.
    ASSERT_FALSE(door->Monsterlist.empty());
    Results();
    director->OnExit();
    EXPECT_TRUE(door->death);
    EXPECT_TRUE(door->Monsterlist.empty());
    EXPECT_FLOAT_EQ(director->gameObject()->localPosition.x, 1500);
    EXPECT_FLOAT_EQ(director->playtime, 0);
    // Gives a late result time to arrive, so that the empty list covers more than the moment of
    // leaving.
    RunFor(1);
    EXPECT_TRUE(Results().empty());
}

TEST_F(DirectorTest, ShowingGivesTheLordTheAtlasOfHisLevel) {
    // The atlas changes at levels 50 and 100; the cases take the level on either side of each
    // border.
    for (const auto& [level, atlas] : {std::pair{49, "Atlas/Battle"},
                                       {50, "Atlas/NewMaster"},
                                       {99, "Atlas/NewMaster"},
                                       {100, "Atlas/Characters1"}}) {
        SCOPED_TRACE(level);
        // Entering again within one test must replace the atlas chosen for the level before.
        Enter({.lordLevel = level});
        EXPECT_EQ(director->objuser->atlas, atlas);
        EXPECT_EQ(director->SV->panel()->depth, director->p_Pop->depth + 1);
    }
}

}  // namespace
