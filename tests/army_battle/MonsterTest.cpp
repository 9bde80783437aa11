/*
 * Drives whole fights on the field through simulated frames and checks HP, floating texts,
 * animation states, outgoing messages and sounds. Fight puts a monster against the lord with the
 * given stats, and the lord strikes first; animations step every 0.3 s, a plain blow lands on the
 * second step at 0.6 s, and after a plain attack the monster's turn comes at 0.8 s. Block, evasion
 * and critical chances are mostly set to 0 or 100 so that the rolls cannot vary. Drain hands over
 * the messages sent since the last drain, so many tests drain first to count only what follows.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "army_battle/BattleSpot.h"
#include "core/AnimationItem.h"
#include "core/Config.h"
#include "core/PANEL_Loading.h"
#include "core/PopupManager.h"
#include "core/SOUND01.h"
#include "engine/audio/Audio.h"
#include "engine/audio/AudioBackend.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/Panel.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Tween.h"
#include "engine/ui/UISystem.h"
#include "heroes_items/P_DrugStore.h"
#include "support/CaseName.h"
#include "tests/army_battle/FieldTest.h"

namespace {

using namespace fieldtest;

// HP far above what any tested fight takes away, so a fighter holding it survives and the damage
// reads as kHuge minus the HP left.
constexpr int32_t kHuge = 100000;

// ---- Damage ----

struct DamageCase {
    // Becomes the test's name through testsupport::CaseName and is what PrintTo shows when a case
    // fails.
    const char* name;
    int32_t A, D, skill;
    bool blocked, critical;
    int32_t lost;       // HP the monster loses over the skill's damage ticks
    const char* label;  // the floating text after the last of them
    float after;        // seconds from the turn to just past its last damage tick
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// DamageCase. Without it a failing case would be printed as raw bytes.
void PrintTo(const DamageCase& c, std::ostream* os) {
    *os << c.name;
}

class MonsterDamageTest : public FieldTest, public ::testing::WithParamInterface<DamageCase> {};

// Each case is one turn of the lord. Both sides start with kHuge HP so that no death cuts the
// skill short, and the run ends after the last damage tick, while the label still holds that
// tick's text.
TEST_P(MonsterDamageTest, TakesTheBlowOfTheLordsSkillOnItsDamageTicks) {
    const DamageCase c = GetParam();
    // The skill must be chosen before Fight, because the lord's first turn and the timing of the
    // monster's answer are settled as the fight starts.
    town->nSkillType = c.skill;
    // The lord evades everything, so the monster's turns change nothing.
    Monster* m = Fight({.hp = kHuge, .attack = c.A, .evasion = 100, .critical = c.critical ? 100.0f : 0.0f},
                       {.hp = kHuge, .defense = c.D, .block = c.blocked ? 100.0f : 0.0f});
    ASSERT_NE(m, nullptr);
    // The times follow the 0.3 s step: a plain blow at 0.6 s is read at 0.7 s, the second tick of
    // skill 1 at 0.9 s is read at 1.0 s, and the last of skill 5, step 11 at 3.3 s, is read at 3.4
    // s.
    app.RunSeconds(c.after);
    EXPECT_EQ(kHuge - m->nNowHP, c.lost);
    EXPECT_EQ(m->lb_State->text, c.label);
}

// Plain damage is attack less defence, at least 1; a block keeps a third, cut to a whole number
// and again at least 1, and a critical doubles that last: 7 blocked is 2, critical 4, and 10
// against 10 blocked and critical is 2. Skills 2, 4 and 5 keep fractions until the HP is set: 11 *
// 1.2 - 3 = 10.2 takes 10, three ticks of 10 * 1.3 - 3 = 10 take 30, and 2 * 10 - 4 = 16 blocked
// and critical is 10.67, so 11 on each of five ticks makes 55.
INSTANTIATE_TEST_SUITE_P(
    Blows, MonsterDamageTest,
    ::testing::Values(DamageCase{"PlainClean", 17, 10, 0, false, false, 7, "7", 0.7f},
                      DamageCase{"PlainCritical", 17, 10, 0, false, true, 14, "14", 0.7f},
                      DamageCase{"PlainBlockedTruncates", 17, 10, 0, true, false, 2, "막기", 0.7f},
                      DamageCase{"PlainBlockedCritical", 17, 10, 0, true, true, 4, "막기", 0.7f},
                      DamageCase{"AttackBelowDefenceStillHurts", 5, 10, 0, false, false, 1, "1", 0.7f},
                      DamageCase{"AttackBelowDefenceCritical", 5, 10, 0, false, true, 2, "2", 0.7f},
                      DamageCase{"AttackAtDefenceBlocked", 10, 10, 0, true, false, 1, "막기", 0.7f},
                      DamageCase{"AttackAtDefenceBlockedCritical", 10, 10, 0, true, true, 2, "막기", 0.7f},
                      DamageCase{"SkillOneTwoTicks", 17, 10, 1, false, false, 14, "7", 1.0f},
                      DamageCase{"SkillTwoFloatingPoint", 11, 3, 2, false, false, 10, "10", 0.7f},
                      DamageCase{"SkillTwoBlockedExact", 11, 3, 2, true, false, 3, "막기", 0.7f},
                      DamageCase{"SkillFourThreeTicks", 10, 3, 4, false, false, 30, "10", 2.2f},
                      DamageCase{"SkillFourBlocked", 10, 3, 4, true, false, 9, "막기", 2.2f},
                      DamageCase{"SkillFiveClean", 10, 4, 5, false, false, 80, "16", 3.4f},
                      DamageCase{"SkillFiveBlocked", 10, 4, 5, true, false, 25, "막기", 3.4f},
                      DamageCase{"SkillFiveBlockedCritical", 10, 4, 5, true, true, 55, "막기", 3.4f}),
    testsupport::CaseName());

// Damage and the block text do not keep the same rhythm in skill 5, so the test watches every step
// up to the twelfth instead of only the end result.
TEST_F(FieldTest, SkillFiveAgainstABlockerHurtsOnOddTicksAndShowsTheBlockOnEveryTickFromTheSecond) {
    town->nSkillType = 5;
    Monster* m =
        Fight({.hp = kHuge, .attack = 10, .evasion = 100}, {.hp = kHuge, .defense = 4, .block = 100});
    ASSERT_NE(m, nullptr);
    std::vector<int32_t> hurt, blockShown;
    int32_t hp = m->nNowHP, tick = 0;
    while (tick < 12) {
        // Cleared before every frame, so a text found afterwards was written in that very frame.
        // Otherwise the label of an earlier tick would be counted again for the next one.
        m->lb_State->text.clear();
        app.RunFrames(1);
        // Several frames pass between two animation steps; only the frame in which the step number
        // changes is examined.
        if (m->nFrame_Characters == tick) continue;
        tick = m->nFrame_Characters;
        if (m->nNowHP != hp) hurt.push_back(tick);
        if (m->lb_State->text == "막기") blockShown.push_back(tick);
        hp = m->nNowHP;
    }
    EXPECT_EQ(hurt, (std::vector<int32_t>{3, 5, 7, 9, 11}));
    EXPECT_EQ(blockShown, (std::vector<int32_t>{2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}));
    EXPECT_EQ(kHuge - m->nNowHP, 5 * 5);  // (2 * 10 - 4) / 3 = 5.33 each
}

// Each blow costs the lord 5 HP and sends one HP report, so the plain turn gives 5 HP and one
// report and the boss skill 4 * 5 = 20 HP and four reports.
TEST_F(FieldTest, TheLordTakesOneBlowInAPlainTurnAndFourInABossSkill) {
    for (const bool boss : {false, true}) {
        SCOPED_TRACE(boss ? "boss skill" : "plain attack");
        // The second round reuses the same lord and field. The old monster is removed and the lord
        // put back to standing so that nothing of the first fight carries over.
        field->ClearItem();
        lord->SetAni(Enum_BattleAni::STAY);
        // The lord's blows are evaded, so every turn passes to the monster.
        Monster* m =
            Fight({.hp = kHuge, .defense = 0}, {.hp = kHuge, .attack = 5, .evasion = 100}, 30, boss ? 1 : 0);
        ASSERT_NE(m, nullptr);
        // A full gauge makes the boss choose its skill when its turn comes, so it has to be filled
        // before the 0.8 s mark.
        if (boss) m->spr_SkillGage->fillAmount = 1;
        app.RunSeconds(0.82f);  // the monster's turn
        if (boss)
            ASSERT_EQ(m->ani_State, SKILL);
        else
            ASSERT_TRUE(m->ani_State == ATTACK1 || m->ani_State == ATTACK2);
        // Drops whatever was sent before the monster's turn, so the reports counted below belong
        // to its blows alone.
        Drain();
        app.RunSeconds(boss ? 1.65f : 0.75f);  // the lord stays struck until his next turn
        EXPECT_EQ(kHuge - lord->nNowHP, boss ? 20 : 5);
        EXPECT_EQ(Drain("131500").size(), boss ? 4u : 1u);
        // Cancels the turns still scheduled, which would otherwise go off in the next round's
        // fight.
        field->StopTurns();
    }
}

// The cases build on each other: 100 - 2.5 = 97.5 leaves 98, 98 - 3.5 = 94.5 leaves 94, 94 - 0.5 =
// 93.5 leaves 94, 94 - 1.5 = 92.5 leaves 92, and 92 - 2.49 = 89.51 leaves 90. Reordering them
// changes the expected values.
TEST_F(FieldTest, SetHPTakesTheNearestWholeNumberHalvesToEven) {
    Monster* m = Fight({.hp = kHuge, .evasion = 100}, {.hp = 100, .evasion = 100});
    ASSERT_NE(m, nullptr);
    // With the turns stopped, the direct calls to SetHP are the only thing that changes the
    // monster's HP or sends reports.
    field->StopTurns();
    Drain();
    const struct {
        float damage;
        int32_t left;
    } cases[] = {{2.5f, 98}, {3.5f, 94}, {0.5f, 94}, {1.5f, 92}, {2.49f, 90}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.damage);
        m->SetHP(c.damage);
        EXPECT_EQ(m->nNowHP, c.left);
        EXPECT_FLOAT_EQ(m->spr_HPNowGage->fillAmount, c.left / 100.0f);
    }
    const std::vector<Sent> reports = Drain("131500");
    // Five calls give five reports, so the 0.5 case is reported too although it leaves the HP at
    // 94.
    ASSERT_EQ(reports.size(), 5u);
    EXPECT_EQ(reports.back(), (Sent{"131500", {"1001", "100000", "90"}}));
}

// The stored HP may go below zero: 50 - 60 = -10. Only the report and the bars stop at 0, while
// the town's label shows the negative number as it is. In the report the lord's HP comes before
// the monster's.
TEST_F(FieldTest, EveryBlowReportsBothHPValuesAndNegativeHPGoesOutAsZero) {
    Monster* m = Fight({.hp = 2000, .attack = 60, .evasion = 100}, {.hp = 50, .defense = 0});
    ASSERT_NE(m, nullptr);
    Drain();
    app.RunSeconds(0.7f);
    EXPECT_EQ(m->nNowHP, -10);
    EXPECT_EQ(Drain("131500"), (std::vector<Sent>{{"131500", {"1001", "2000", "0"}}}));

    // The lord's damage goes through the same SetHP, which also refreshes the town's display: 2000
    // - 1234 = 766, then 766 - 800 = -34.
    lord->SetHP(1234);
    EXPECT_EQ(town->lb_HP->text, "766 / 2,000");
    EXPECT_FLOAT_EQ(town->spr_HP->fillAmount, 766.0f / 2000);
    lord->SetHP(800);
    EXPECT_EQ(town->lb_HP->text, "-34 / 2,000");
    EXPECT_FLOAT_EQ(town->spr_HP->fillAmount, 0);
    EXPECT_FLOAT_EQ(lord->spr_HPNowGage->fillAmount, 0);
    EXPECT_EQ(Drain("131500").back(), (Sent{"131500", {"1001", "0", "0"}}));
}

// With a maximum of 0 the share of HP cannot be computed by division. Both the bar over the lord
// and the one in the town must then be empty, even though 10 HP are left.
TEST_F(FieldTest, AMaximumHPOfZeroDrawsAnEmptyBar) {
    lord->nHP = 0;
    lord->nNowHP = 10;
    lord->DrawHP();
    EXPECT_FLOAT_EQ(lord->spr_HPNowGage->fillAmount, 0);
    Monster::ShowTownHP(*lord);
    EXPECT_FLOAT_EQ(town->spr_HP->fillAmount, 0);
}

// DrawHP moves the front bar to 0.9 at once, while the trailing bar starts at 1 and loses 0.01 a
// frame: 0.95 after five frames, about 0.9 after ten more.
TEST_F(FieldTest, TheTrailingBarFollowsTheHPBarByOneHundredthAFrame) {
    lord->nHP = 100;
    lord->nNowHP = 100;
    lord->DrawHP();
    lord->spr_HPPastGage->fillAmount = 1;
    lord->nNowHP = 90;
    lord->DrawHP();
    app.RunFrames(5);
    EXPECT_NEAR(lord->spr_HPPastGage->fillAmount, 0.95f, 1e-4f);
    app.RunFrames(10);
    // The tolerance is just over one step of 0.01, because summed float steps may stop one step
    // away from the target. What matters is that the bar then stays still, which the last check
    // confirms.
    EXPECT_NEAR(lord->spr_HPPastGage->fillAmount, 0.9f, 0.011f);
    const float settled = lord->spr_HPPastGage->fillAmount;
    app.RunFrames(10);
    EXPECT_FLOAT_EQ(lord->spr_HPPastGage->fillAmount, settled);
}

// ---- Floating text ----

TEST_F(FieldTest, FloatingTextShowsDamageGroupedAndZeroAsOneHundred) {
    // A text that reads as a number is parsed with its commas removed and grouped anew, whatever
    // the style: "1,0" becomes 10 and "12345" becomes 12,345. Values of zero or less come out as
    // 100, and words such as the evasion and block texts pass unchanged.
    const struct {
        int32_t style;
        const char* text;
        const char* shown;
    } cases[] = {{1, "0", "100"},     {0, "-3", "100"},    {1, "1,234", "1,234"}, {0, "12345", "12,345"},
                 {2, "회피", "회피"}, {3, "막기", "막기"}, {3, "1,0", "10"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        lord->SetLabelState(c.style, c.text);
        EXPECT_EQ(lord->lb_State->text, c.shown);
    }
}

TEST_F(FieldTest, FloatingTextTakesTheLookOfItsStyleAndPlaysFromTheStart) {
    auto rgb = [](int r, int g, int b) { return eng::Color{r / 255.0f, g / 255.0f, b / 255.0f, 1}; };
    const eng::Color white{1, 1, 1, 1};
    const struct {
        int32_t style;
        int fontSize;
        eng::Color color, top, bottom;
    } cases[] = {{0, 32, white, rgb(255, 150, 0), rgb(237, 0, 0)},
                 {1, 28, white, rgb(255, 247, 126), rgb(255, 162, 0)},
                 {2, 22, rgb(206, 251, 255), white, white},
                 {3, 22, rgb(243, 243, 243), white, white}};
    eng::ui::Label* label = lord->lb_State;
    auto* rise = label->gameObject()->GetComponent<eng::ui::TweenPosition>();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.style);
        // Lets the previous text rise and fade for a while. Only then do a tween factor of 0 and
        // an alpha of 1 prove that the next call restarted the animation.
        app.RunFrames(20);
        lord->SetLabelState(c.style, "5");
        EXPECT_EQ(label->fontSize, c.fontSize);
        EXPECT_EQ(label->color, c.color);
        EXPECT_EQ(label->gradientTop, c.top);
        EXPECT_EQ(label->gradientBottom, c.bottom);
        EXPECT_TRUE(rise->enabled);
        EXPECT_FLOAT_EQ(rise->tweenFactor, 0);
        EXPECT_FLOAT_EQ(label->alpha, 1);
    }
    lord->SetLabelState(7, "x");  // another style keeps the look
    EXPECT_EQ(label->fontSize, 22);
    EXPECT_EQ(label->text, "x");
    // Once the animation has run out, the tween has switched itself off and the text is fully
    // transparent.
    app.RunSeconds(1);
    EXPECT_FALSE(rise->enabled);
    EXPECT_FLOAT_EQ(label->alpha, 0);
}

// ---- Rolls ----

TEST_F(FieldTest, ChancesOfZeroNeverHoldAndOfOneHundredAlways) {
    for (int i = 0; i < 200; ++i) {
        lord->nEvasion = 0;
        lord->nDefensePer = 0;
        EXPECT_FALSE(lord->bCheckEvasion());
        EXPECT_FALSE(lord->bCheckDefense());
        lord->nEvasion = 100;
        lord->nDefensePer = 100;
        EXPECT_TRUE(lord->bCheckEvasion());
        EXPECT_TRUE(lord->bCheckDefense());
    }
}

TEST_F(FieldTest, TheGuardAddsFifteenToTheLordsBlockForThreeRollsOnly) {
    // 85 + 15 reaches exactly 100, so all three guarded rolls must succeed; without the bonus a
    // roll could fail.
    lord->nDefensePer = 85;  // with the guard 100: always
    field->nSkill4DefensCount = 3;
    field->nSkill4DefensUp = 15;
    int blocked = 0;
    for (int roll = 0; roll < 3; ++roll)
        blocked += lord->bCheckDefense();
    EXPECT_EQ(blocked, 3);
    // The counter is used up, yet the bonus amount stays in place until the next roll finds the
    // counter at 0.
    EXPECT_EQ(field->nSkill4DefensCount, 0);
    EXPECT_EQ(field->nSkill4DefensUp, 15);
    // With his own chance at 0 the lord could only block through a leftover bonus. The fourth roll
    // sets the counter to -1 and the bonus to 0, and later rolls leave the counter at -1 instead
    // of counting on.
    lord->nDefensePer = 0;
    EXPECT_FALSE(lord->bCheckDefense());  // the fourth roll clears it
    EXPECT_EQ(field->nSkill4DefensCount, -1);
    EXPECT_EQ(field->nSkill4DefensUp, 0);
    EXPECT_FALSE(lord->bCheckDefense());
    EXPECT_EQ(field->nSkill4DefensCount, -1);

    // A monster's block knows no guard.
    Monster* m = Spawn(1, 10);
    ASSERT_NE(m, nullptr);
    m->nDefensePer = 0;
    field->nSkill4DefensCount = 3;
    field->nSkill4DefensUp = 15;
    EXPECT_FALSE(m->bCheckDefense());
    EXPECT_EQ(field->nSkill4DefensCount, 3);
}

// ---- Taps ----

// A tap through the whole input path; the busy overlay of the town's start-up is lifted first, as
// its replies would.
void TapOn(const eng::ui::Widget* w) {
    // The overlay may not exist, hence the check. The tap itself is only queued here, so callers
    // run a frame before looking at its effect.
    if (PANEL_Loading* overlay = PANEL_Loading::GetInstance()) overlay->StopLoading();
    eng::Input::InjectTap(eng::ui::UIToScreen(w->WorldRect().center()));
}

// The button sits on the same object as the widget that gives the tap area its place and size, so
// the centre of that widget is a point the button answers to.
eng::ui::Widget* TapWidget(const Monster& m) {
    return m.btn_Figure->gameObject()->GetComponent<eng::ui::Widget>();
}

TEST_F(FieldTest, ATapOnAMonsterAsksForItsFightOnlyWithTheHuntOff) {
    Monster* m = Spawn(4242, 10);
    ASSERT_NE(m, nullptr);
    m->twPos->enabled = false;  // stand still to be tapped
    SetAutoHunt(true);
    TapOn(TapWidget(*m));
    app.RunFrames(1);
    EXPECT_TRUE(Drain("131100").empty());

    SetAutoHunt(false);
    TapOn(TapWidget(*m));
    app.RunFrames(1);
    // The request carries the monster's own number, 4242. The monster is also kept in tempMonster
    // and bCheckMonsterStart is set, so the field still knows which fight was asked for while the
    // reply is awaited.
    EXPECT_EQ(Drain("131100"), (std::vector<Sent>{{"131100", {"1001", "4242"}}}));
    EXPECT_EQ(field->tempMonster.get(), m);
    EXPECT_TRUE(proto->bCheckMonsterStart);

    // Its tap area is off until its next walk.
    TapOn(TapWidget(*m));
    app.RunFrames(1);
    EXPECT_TRUE(Drain("131100").empty());
    // Walking again turns the tap area back on. It also starts the position tween, which is
    // stopped once more so that the tap hits the spot where the monster stands.
    field->lBattleSpot[static_cast<size_t>(m->nSpot)]->MoveMonster();
    m->twPos->enabled = false;
    TapOn(TapWidget(*m));
    app.RunFrames(1);
    EXPECT_EQ(Drain("131100").size(), 1u);
}

// The same tap is tried with bBattle off and then on: only in a fight does it send the message to
// leave, which names no monster.
TEST_F(FieldTest, ATapOnTheLordLeavesTheFightAndDoesNothingOutOfOne) {
    lord->gameObject()->localPosition = {565, 730, 0};
    TapOn(TapWidget(*lord));
    app.RunFrames(1);
    EXPECT_TRUE(Drain("131800").empty());
    lord->bBattle = true;
    TapOn(TapWidget(*lord));
    app.RunFrames(1);
    EXPECT_EQ(Drain("131800"), (std::vector<Sent>{{"131800", {"1001"}}}));
}

TEST_F(FieldTest, TheResurrectionIconOpensTheDrugStoreOnItsHealingTab) {
    // Gives the lord a fixed place so that the icon, which hangs on him, has a definite point to
    // tap.
    lord->gameObject()->localPosition = {565, 730, 0};
    lord->Ani_Die->gameObject()->SetActive(true);
    P_DrugStore* store = P_DrugStore::g_Instance;
    ASSERT_NE(store, nullptr);
    TapOn(lord->Ani_Die->spr_Item);
    app.RunFrames(1);
    EXPECT_EQ(store->p_Pop->gameObject()->localPosition.x, PopupManager::kShownX);
    EXPECT_TRUE(store->obj_Resurrection->activeSelf());
    EXPECT_FALSE(store->obj_SmallPotion->activeSelf());
    EXPECT_FALSE(store->obj_Hurbmaking->activeSelf());
    // The chosen tab is recognised by its own sprite being off while the other tab's sprite is on.
    EXPECT_FALSE(store->spr_Resurrection->enabled);
    EXPECT_TRUE(store->spr_SmallPotion->enabled);
    // The opening asks for the material counts; the healing tab itself sends nothing.
    EXPECT_EQ(Drain(), (std::vector<Sent>{{"116800", {"1001"}}}));
}

// ---- Automatic potion ----

TEST_F(FieldTest, TheAutomaticPotionIsAskedForAtOrBelowTheStoredShareWhileTheLordLives) {
    const struct {
        const char* name;
        int32_t setting, potions;
        float damage;
        bool potioning, asks;
    } cases[] = {
        {"at fifty of fifty", 50, 1, 50, false, true},
        {"above", 50, 1, 49, false, false},
        {"below", 50, 2, 80, false, true},
        {"no potion", 50, 0, 80, false, false},
        {"waiting for a reply", 50, 1, 80, true, false},
        {"dead", 50, 1, 100, false, false},
        {"stored share", 30, 1, 69, false, false},
        {"stored share reached", 30, 1, 70, false, true},
    };
    Monster* m = Fight({.hp = 100, .evasion = 100}, {.hp = kHuge, .evasion = 100});
    ASSERT_NE(m, nullptr);
    field->StopTurns();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Config::setInt(CONFIGIDX::AUTO_POTION, c.setting);
        // HP, potion count and waiting flag are set afresh for each case, because a request leaves
        // bPotioning on and would silence the cases after it.
        lord->nNowHP = 100;
        lord->nPotionCount = c.potions;
        lord->bPotioning = c.potioning;
        lord->SetHP(c.damage);
        app.RunSeconds(0.45f);
        // The request goes out half a second after the damage: nothing is sent at 0.45 s, and it
        // is there at 0.55 s.
        EXPECT_TRUE(Drain("133100").empty());
        app.RunSeconds(0.1f);
        EXPECT_EQ(Drain("133100").size(), c.asks ? 1u : 0u);
        // Asking sets the waiting flag; a flag that was already set stays set.
        EXPECT_EQ(lord->bPotioning, c.asks || c.potioning);
    }
}

// ---- Deaths ----

TEST_F(FieldTest, AKilledMonsterStandsTheLordDownAndIsRemovedFiveOrSevenSecondsLater) {
    for (const bool blocked : {true, false}) {
        SCOPED_TRACE(blocked ? "blocked" : "clean");
        Monster* m = Fight({.hp = kHuge, .attack = 40}, {.hp = 5, .block = blocked ? 100.0f : 0.0f});
        ASSERT_NE(m, nullptr);
        // The spot number is copied and the body held through a Ref, because m must not be used
        // once the monster has been removed. The Ref then tests false.
        const int32_t spot = m->nSpot;
        const eng::Ref<Monster> body = m;
        app.RunSeconds(0.62f);
        ASSERT_EQ(m->ani_State, Enum_BattleAni::DIE);
        EXPECT_EQ(lord->ani_State, Enum_BattleAni::STAY);
        EXPECT_FALSE(lord->bBattle);
        EXPECT_FALSE(TurnPending());
        app.RunSeconds(blocked ? 4.9f : 6.9f);
        EXPECT_TRUE(body);
        app.RunSeconds(0.15f);
        EXPECT_FALSE(body);
        EXPECT_FALSE(field->lBattleSpot[static_cast<size_t>(spot)]->Monster_Info);
        EXPECT_TRUE(field->lItem.empty());
        EXPECT_FALSE(field->Monster_Battle);
    }
}

TEST_F(FieldTest, AMonstersDeathTickReportsTheKillOnceAndANamedDeathLowersTheCountOnce) {
    Monster* m = Fight({.hp = kHuge, .attack = 40}, {.hp = 5}, 50, 1);
    ASSERT_NE(m, nullptr);
    ASSERT_EQ(field->nNamedMonsterCount, 1);
    // This value becomes the last field of the kill report.
    m->nUseAuto = 0;
    // Long enough for several death ticks, so a report or a count repeated on each tick would show
    // up, yet shorter than the wait before the body is removed, so m can still be read.
    app.RunSeconds(3);
    EXPECT_EQ(Drain("131700"), (std::vector<Sent>{{"131700", {"1001", "3001", "0"}}}));
    EXPECT_EQ(field->nNamedMonsterCount, 0);
    EXPECT_EQ(field->Monster_Kill.get(), m);
    EXPECT_EQ(m->spr_Characters->spriteName, "백호왕_쓰러짐");
    EXPECT_FALSE(m->btn_Figure->enabled);
}

TEST_F(FieldTest, AFallenLordSwitchesTheHuntOffAndShowsTheResurrectionIcon) {
    SetAutoHunt(true);
    // Starts from the text for automatic hunting, so that the later check proves the label was
    // changed.
    town->lb_AutoBattle->text = "자동사냥";
    Monster* m = Fight({.hp = 5}, {.hp = kHuge, .attack = 40, .evasion = 100});
    ASSERT_NE(m, nullptr);
    app.RunSeconds(0.8f + 0.62f);
    ASSERT_EQ(lord->ani_State, Enum_BattleAni::DIE);
    EXPECT_EQ(m->ani_State, Enum_BattleAni::STAY);  // the hunt was on
    EXPECT_TRUE(lord->bBattle);
    EXPECT_EQ(field->Monster_Battle.get(), m);
    // The fall itself only changes the state. The fallen sprite, the switch to manual hunting and
    // the looping icon follow on the first death tick, 0.3 s later.
    app.RunSeconds(0.3f);
    EXPECT_EQ(lord->spr_Characters->spriteName, "군주_쓰러짐");
    EXPECT_EQ(town->btn_AutoBattle->normalSprite, "수동사냥");
    EXPECT_EQ(town->lb_AutoBattle->text, "수동사냥");
    EXPECT_TRUE(lord->Ani_Die->gameObject()->activeSelf());
    EXPECT_TRUE(lord->Ani_Die->bStartAni);
    EXPECT_EQ(lord->Ani_Die->str_Frame, "부활아이콘");
    EXPECT_TRUE(lord->Ani_Die->bLoop);
}

TEST_F(FieldTest, AFallenLordInTheHealingBedLeavesTheHuntAndTheIconAlone) {
    SetAutoHunt(true);
    // With this flag set the death tick leaves the hunt button as it was and keeps the icon
    // hidden. Three seconds cover that tick with room to spare.
    P_DrugStore::g_Instance->bResurrection = true;
    Monster* m = Fight({.hp = 5}, {.hp = kHuge, .attack = 40, .evasion = 100});
    ASSERT_NE(m, nullptr);
    app.RunSeconds(3);
    ASSERT_EQ(lord->ani_State, Enum_BattleAni::DIE);
    EXPECT_EQ(town->btn_AutoBattle->normalSprite, "자동사냥");
    EXPECT_FALSE(lord->Ani_Die->gameObject()->activeSelf());
}

// The counterpart of the case with the hunt on, where the monster stays standing before the fallen
// lord. Here it walks again and its tap area is back on, so it can be challenged anew.
TEST_F(FieldTest, AFallenLordSendsASpotMonsterBackToWanderingWithTheHuntOff) {
    Monster* m = Fight({.hp = 5}, {.hp = kHuge, .attack = 40, .evasion = 100});
    ASSERT_NE(m, nullptr);
    app.RunSeconds(0.8f + 0.62f);
    ASSERT_EQ(lord->ani_State, Enum_BattleAni::DIE);
    EXPECT_EQ(m->ani_State, Enum_BattleAni::WALK);
    EXPECT_TRUE(m->twPos->enabled);
    EXPECT_TRUE(m->btn_Figure->enabled);
}

TEST_F(FieldTest, FightersFreezeOutsideStayAndWalkWhileNoBattleMonsterExists) {
    lord->SetAni(Enum_BattleAni::HIT);
    lord->spr_Characters->spriteName = "군주_맞기";
    app.RunSeconds(2);
    EXPECT_EQ(lord->nFrame_Characters, 0);
    EXPECT_EQ(lord->spr_Characters->spriteName, "군주_맞기");
    // Standing is animated without any battle monster: the two standing sprites alternate every
    // 0.3 s.
    lord->SetAni(Enum_BattleAni::STAY);
    app.RunSeconds(0.31f);
    EXPECT_EQ(lord->spr_Characters->spriteName, "군주_대기1");
    app.RunSeconds(0.3f);
    EXPECT_EQ(lord->spr_Characters->spriteName, "군주_대기2");
    app.RunSeconds(0.3f);
    EXPECT_EQ(lord->spr_Characters->spriteName, "군주_대기1");

    // The frozen tick comes on the first frame a battle monster exists again.
    lord->SetAni(Enum_BattleAni::EVASION);
    app.RunSeconds(1);
    Monster* m = Spawn(7, 10);
    ASSERT_NE(m, nullptr);
    field->Monster_Battle = m;
    app.RunFrames(1);
    EXPECT_EQ(lord->nFrame_Characters, 1);
    EXPECT_EQ(lord->spr_Characters->spriteName, "군주_대기1");
}

// ---- Faults mended ----

// A critical blow kills a lord predicted to live: his turn is already due. He stays down, and
// neither fighter strikes again.
TEST_F(FieldTest, ALordKilledByABlowHeWasPredictedToSurviveFightsNoMore) {
    // The prediction counts the plain 2 damage, which would leave 1 of 3 HP, but the critical blow
    // takes 4 and leaves -1.
    Monster* m = Fight({.hp = 3}, {.hp = kHuge, .attack = 2, .evasion = 100, .critical = 100});
    ASSERT_NE(m, nullptr);
    app.RunSeconds(0.8f + 0.62f);
    ASSERT_EQ(lord->nNowHP, -1);
    Drain();
    // Checked on every frame and not only at the end, so that even one frame in an attacking or
    // standing state fails the test.
    for (int i = 0; i < 5 * 60; ++i) {
        app.RunFrames(1);
        ASSERT_EQ(lord->ani_State, Enum_BattleAni::DIE);
    }
    EXPECT_FALSE(TurnPending());
    EXPECT_TRUE(Drain("131500").empty());
    EXPECT_TRUE(lord->Ani_Die->gameObject()->activeSelf());
}

// Skill 4 against 4 HP with 1.4 a tick: each tick takes 1, so the monster lives on with 1 HP and the
// fight must go on to the monster's turn.
TEST_F(FieldTest, SkillFourPredictsWithTheRoundedDamageOfEachTick) {
    town->nSkillType = 4;
    Monster* m = Fight({.hp = kHuge, .attack = 8, .evasion = 100}, {.hp = 4, .defense = 9});
    ASSERT_NE(m, nullptr);
    // Adding up the unrounded damage would give 3 * 1.4 = 4.2, more than the 4 HP, and predict a
    // death, so no monster turn would be scheduled. Rounded, the ticks take 3 and the turn is set
    // up as soon as the fight starts.
    EXPECT_TRUE(field->IsInvoking("MonsterAttackTurn"));
    app.RunSeconds(2.2f);
    EXPECT_EQ(m->nNowHP, 1);
    const float next = SecondsUntil([&] { return m->ani_State != Enum_BattleAni::HIT; }, 2);
    EXPECT_NEAR(next, 0.4f, 0.02f);  // the monster's turn at 2.6 s
    ASSERT_TRUE(app.RunUntil([&] { return m->ani_State == Enum_BattleAni::DIE; }, 600));
}

// Two HP and 1.6 damage: the rounded blow leaves 0 HP, which is death, and the bar shows it.
TEST_F(FieldTest, AMonsterLeftAtZeroHPByARoundedBlowDies) {
    town->nSkillType = 2;
    Monster* m = Fight({.hp = kHuge, .attack = 3, .evasion = 100}, {.hp = 2, .defense = 2});
    ASSERT_NE(m, nullptr);
    app.RunSeconds(0.62f);
    EXPECT_EQ(m->nNowHP, 0);
    EXPECT_FLOAT_EQ(m->spr_HPNowGage->fillAmount, 0);
    EXPECT_EQ(m->ani_State, Enum_BattleAni::DIE);
    EXPECT_FALSE(lord->bBattle);
    EXPECT_FALSE(TurnPending());
}

// A new fight begins within the 0.3 s before the dead monster's first death tick: the kill report
// names the dead monster, not the new battle monster.
TEST_F(FieldTest, TheKillReportNamesTheDyingMonsterEvenWhenAnotherFightHasBegun) {
    Monster* dying = Fight({.hp = kHuge, .attack = 40, .evasion = 100}, {.hp = 5});
    ASSERT_NE(dying, nullptr);
    dying->nUseAuto = 1;
    app.RunSeconds(0.62f);
    ASSERT_EQ(dying->ani_State, Enum_BattleAni::DIE);
    Monster* next = Spawn(3002, 10);
    ASSERT_NE(next, nullptr);
    // Replaces the battle monster while the first one is still falling, so reading the current
    // opponent at the death tick would report 3002 instead of 3001.
    testsupport::StartFight(*next, {.hp = kHuge, .evasion = 100});
    app.RunSeconds(0.35f);
    EXPECT_EQ(Drain("131700"), (std::vector<Sent>{{"131700", {"1001", "3001", "1"}}}));
    EXPECT_EQ(field->Monster_Kill.get(), dying);
    EXPECT_EQ(field->Monster_Battle.get(), next);
}

}  // namespace

namespace {

using namespace fieldtest;

// ---- Sounds ----

std::string ClipOf(SOUNDIDX01 idx) {
    // Keeps what follows the first slash, since the audio events carry the clip name without its
    // folder. A path with no slash comes back whole, because npos + 1 wraps to 0.
    const std::string path = SOUND01::ResourceOf(idx);
    return path.substr(path.find('/') + 1);
}

// Adds the sound object to the field and records what is played. The recording backend is
// installed by the member initializer of rec, which runs before SetUp, so it is already in place
// when the sound object is created.
class FieldSoundTest : public FieldTest {
  protected:
    void SetUp() override {
        FieldTest::SetUp();
        eng::GameObject::Create("SOUND01")->AddComponent<SOUND01>();
    }

    // What was heard since the last call, by clip.
    std::vector<std::string> Heard() {
        std::vector<std::string> clips;
        for (const eng::AudioEvent& e : rec.Heard())
            clips.push_back(e.clipName);
        rec.Clear();
        return clips;
    }

    // Counts all three attack clips together, so a test does not depend on which of them was
    // played.
    size_t AttackSounds(const std::vector<std::string>& clips) const {
        size_t n = 0;
        for (const std::string& c : clips)
            for (SOUNDIDX01 idx :
                 {SOUNDIDX01::USER_ATTACK, SOUNDIDX01::USER_ATTACK2, SOUNDIDX01::USER_ATTACK3})
                n += c == ClipOf(idx);
        return n;
    }

    eng::NullAudioBackend& rec = eng::Audio::UseNullBackend();
};

TEST_F(FieldSoundTest, ALandedLordBlowSoundsTwiceAndTheLordsBlockAndEvasionHaveTheirOwn) {
    Monster* m = Fight({.hp = kHuge, .attack = 5, .block = 100}, {.hp = kHuge, .attack = 5});
    ASSERT_NE(m, nullptr);
    Heard();
    app.RunSeconds(0.65f);  // the lord's blow lands at his second tick
    EXPECT_EQ(AttackSounds(Heard()), 2u);
    // The monster's turn at 0.8 s lands its blow at 1.4 s, inside this stretch, which ends at 1.45
    // s.
    app.RunSeconds(0.8f);  // the monster strikes, the lord blocks
    const std::vector<std::string> block = Heard();
    EXPECT_EQ(std::count(block.begin(), block.end(), ClipOf(SOUNDIDX01::USER_DEFENSE)), 1);
    EXPECT_EQ(AttackSounds(block), 1u);  // the monster's own blow

    // Block is turned off and evasion fully on, so the next blow against the lord can only be
    // evaded.
    lord->nDefensePer = 0;
    lord->nEvasion = 100;
    ASSERT_TRUE(app.RunUntil([&] { return lord->ani_State == EVASION; }, 120));
    // Discards what was played on the way to the evasion, so the count covers the evaded blow
    // alone.
    Heard();
    app.RunSeconds(0.65f);
    const std::vector<std::string> evaded = Heard();
    EXPECT_EQ(std::count(evaded.begin(), evaded.end(), ClipOf(SOUNDIDX01::USER_FEE)), 1);
}

}  // namespace
