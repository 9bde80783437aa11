/*
 * Plays fights between the lord and one monster frame by frame and checks who strikes next, when,
 * and for how much. The fixture's Fight takes the lord's figures and then the monster's, and
 * returns with the lord's first turn already played, so skills and buffs must be set before it.
 * Turns hand over through delayed calls looked up by name with IsInvoking, and StopTurns drops
 * them when a turn is to be called by hand. Buffs, mana and the chosen skill live in the shared
 * field and town objects and carry over from one fight to the next within a test.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "tests/army_battle/FieldTest.h"

namespace {

using namespace fieldtest;

// HP that the blows here cannot use up, so a fight ends only where a test gives a fighter few HP.
constexpr int32_t kHuge = 100000;

// Skill animations do not count, so a wait on this skips a skill that is still playing and ends at
// a plain blow.
bool Attacking(const Monster& m) {
    return m.ani_State == Enum_BattleAni::ATTACK1 || m.ani_State == Enum_BattleAni::ATTACK2;
}

// ---- The lord's turn: predictions, next calls and delays ----

struct SkillRow {
    int32_t skill;
    int32_t cleanLoss, blockedLoss;  // A 20 against D 5 over the skill's damage ticks
    const char* next;
    // Seconds from the lord's turn to the first frame of the next plain blow, whoever strikes it.
    float delay;
};

// The prediction is probed on both sides of its edge. For skill 0 unblocked the loss is 15, so the
// monster gets 14, 15 and 16 HP, and only with 16 may a next call be pending. Exactly 0 HP left
// counts as dead.
TEST_F(FieldTest, ALordTurnSchedulesItsNextCallOnlyWhenTheMonsterIsExpectedToLive) {
    const SkillRow rows[] = {
        {0, 15, 5, "MonsterAttackTurn", 0.8f},    // 15, 15 / 3 = 5
        {1, 30, 10, "MonsterAttackTurn", 1.3f},   // two ticks
        {2, 19, 6, "UserAttackTurn", 1.3f},       // 20 * 1.2 - 5 = 19, 19 / 3 = 6.33
        {4, 63, 21, "MonsterAttackTurn", 2.6f},   // three ticks of 21, of 7
        {5, 175, 60, "MonsterAttackTurn", 4.0f},  // five ticks of 35, of 11.67 rounded to 12
    };
    for (const SkillRow& r : rows)
        for (const bool blocked : {false, true})
            for (const int32_t spare : {-1, 0, 1}) {
                SCOPED_TRACE("skill " + std::to_string(r.skill) + (blocked ? " blocked" : " clean") +
                             " spare " + std::to_string(spare));
                field->ClearItem();
                // A call left over from the previous round would make IsInvoking true for the
                // wrong fight.
                field->StopTurns();
                field->bSkill5 = false;  // the buffs outlive a fight
                // -1 is the spent state of the guard, which the row for skill 4 would otherwise
                // leave running in later rounds.
                field->nSkill4DefensCount = -1;
                lord->SetAni(Enum_BattleAni::STAY);
                // Must come before Fight, since the lord's turn inside it uses the skill up.
                town->nSkillType = r.skill;
                const int32_t hp = (blocked ? r.blockedLoss : r.cleanLoss) + spare;
                Monster* m = Fight({.hp = kHuge, .attack = 20, .evasion = 100},
                                   {.hp = hp, .defense = 5, .block = blocked ? 100.0f : 0.0f});
                ASSERT_NE(m, nullptr);
                const bool lives = spare > 0;
                EXPECT_EQ(field->IsInvoking(r.next), lives);
                EXPECT_EQ(TurnPending(), lives);
                // A blocked blow still takes a third of the damage but does not count as a
                // success.
                EXPECT_EQ(lord->bAttackSuc, !blocked);
                if (!lives) {
                    // With no call pending, the ticks already under way must still bring the
                    // monster down.
                    EXPECT_TRUE(app.RunUntil([&] { return m->ani_State == Enum_BattleAni::DIE; }, 600));
                    continue;
                }
                // Skill 2 gives the turn back to the lord, so there the lord's next plain blow is
                // timed instead of the monster's.
                const bool lordNext = std::string(r.next) == "UserAttackTurn";
                const float took = SecondsUntil([&] { return Attacking(lordNext ? *lord : *m); }, 5);
                EXPECT_NEAR(took, r.delay, 0.02f);
                // The ticks really took what was predicted: 16 HP less 15 for a clean plain blow,
                // or 7 less 6 for a blocked skill 2.
                EXPECT_EQ(m->nNowHP, 1);
            }
}

// Any damage from an attack of 1000 would kill a monster with 1 HP, so the prediction has to take
// the evasion into account or the fight would stop here.
TEST_F(FieldTest, ABlowTheMonsterEvadesAlwaysPassesTheTurn) {
    Monster* m = Fight({.hp = kHuge, .attack = 1000}, {.hp = 1, .evasion = 100});
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->ani_State, Enum_BattleAni::EVASION);
    EXPECT_FALSE(lord->bAttackSuc);
    EXPECT_TRUE(field->IsInvoking("MonsterAttackTurn"));
    // Long enough for the blow's label to appear, yet short of the 0.8 seconds after which a plain
    // blow's next turn comes in the table above.
    app.RunSeconds(0.7f);
    EXPECT_EQ(m->lb_State->text, "회피");
    EXPECT_EQ(m->nNowHP, 1);
}

TEST_F(FieldTest, TurnsDoNothingWithoutABattleMonsterAFightOrALivingFighter) {
    Monster* m = Fight({.hp = kHuge}, {.hp = kHuge, .evasion = 100});
    ASSERT_NE(m, nullptr);
    // Removes the call that Fight left, so that a pending turn found below could come only from
    // the two calls in the loop.
    field->StopTurns();
    // Each case breaks one condition and then restores it, so the next case again differs from a
    // sound fight in a single point.
    const struct {
        const char* name;
        std::function<void()> spoil, mend;
    } cases[] = {
        {"no fight", [&] { lord->bBattle = false; }, [&] { lord->bBattle = true; }},
        {"no battle monster", [&] { field->Monster_Battle = nullptr; }, [&] { field->Monster_Battle = m; }},
        {"fallen lord", [&] { lord->nNowHP = 0; }, [&] { lord->nNowHP = kHuge; }},
        {"dead monster", [&] { m->nNowHP = 0; }, [&] { m->nNowHP = kHuge; }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        c.spoil();
        lord->SetAni(Enum_BattleAni::STAY);
        m->SetAni(Enum_BattleAni::STAY);
        field->UserAttackTurn();
        field->MonsterAttackTurn();
        EXPECT_EQ(lord->ani_State, Enum_BattleAni::STAY);
        EXPECT_EQ(m->ani_State, Enum_BattleAni::STAY);
        EXPECT_FALSE(TurnPending());
        c.mend();
    }
}

// ---- Buffs ----

// The damage ticks a monster takes from now until pred holds: each one changes its HP.
int32_t HitsUntil(const Monster& m, const std::function<bool()>& pred, int maxFrames) {
    // The condition is checked before each frame, so the tick that makes it true is still counted.
    // Several changes within one frame count as one hit, and a tick that takes nothing is not
    // seen.
    int32_t hp = m.nNowHP, hits = 0;
    for (int i = 0; i < maxFrames && !pred(); ++i) {
        eng::Application::RunFrame(testsupport::TestClient::kStep);
        if (m.nNowHP != hp) ++hits;
        hp = m.nNowHP;
    }
    return hits;
}

// A plain blow takes 15 - 5 = 10, or 20 when critical, so the first monster with 50 HP falls after
// three to five ticks. Seven to nine ticks of the awakening are then left for the second fight,
// and both counts must add up to 12.
TEST_F(FieldTest, TheAwakeningMakesThisTurnAPlainBlowAndLastsTwelveDamageTicksAcrossFights) {
    town->nSkillType = 3;
    // A few blows kill the first monster.
    Monster* first = Fight({.hp = kHuge, .attack = 15, .evasion = 100}, {.hp = 50, .defense = 5});
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(lord->spr_PowerUp->gameObject()->activeSelf());
    EXPECT_EQ(field->nPowerUpCount, 12);
    EXPECT_EQ(field->nPowerUpCri, 25);
    EXPECT_EQ(town->nSkillType, 0);
    EXPECT_TRUE(Attacking(*lord));
    EXPECT_EQ(first->nSkillType, 0);
    const int32_t firstHits = HitsUntil(
        *first, [&] { return first->ani_State == Enum_BattleAni::DIE; }, 60 * 20);
    ASSERT_EQ(first->ani_State, Enum_BattleAni::DIE);
    EXPECT_EQ(field->nPowerUpCount, 12 - firstHits);

    Monster* second = Spawn(3002, 10);
    ASSERT_NE(second, nullptr);
    // Only the monster gets figures here; the lord goes on with his HP and his attack of 15 from
    // the first fight.
    testsupport::StartFight(*second, {.hp = kHuge, .defense = 5});
    EXPECT_EQ(field->nPowerUpCri, 25);
    const int32_t secondHits = HitsUntil(
        *second, [&] { return field->nPowerUpCount == 0; }, 60 * 30);
    EXPECT_EQ(firstHits + secondHits, 12);
    EXPECT_FALSE(lord->spr_PowerUp->gameObject()->activeSelf());
    EXPECT_EQ(field->nPowerUpCri, 0);
    // Frame 0 picks the start of a new blow and not the rest of the one that used the twelfth
    // tick, which shows that a new turn does not bring the bonus back.
    ASSERT_TRUE(app.RunUntil([&] { return Attacking(*lord) && lord->nFrame_Characters == 0; }, 120));
    EXPECT_EQ(field->nPowerUpCri, 0);
}

TEST_F(FieldTest, SkillFiveMakesTheNextLordTurnCriticalReplacingTheAwakeningBonus) {
    // Enough ticks to outlast the five of skill 5, so that the 25 can return at the end.
    field->nPowerUpCount = 20;
    town->nSkillType = 5;
    Monster* m = Fight({.hp = kHuge, .attack = 15, .evasion = 100}, {.hp = kHuge, .defense = 5});
    ASSERT_NE(m, nullptr);
    EXPECT_TRUE(field->bSkill5);
    EXPECT_EQ(field->nPowerUpCri, 25);
    ASSERT_TRUE(app.RunUntil([&] { return Attacking(*lord); }, 60 * 6));
    // The bonus is set to 100 in place of the 25, not added to it, and the flag is used up as this
    // turn starts.
    EXPECT_EQ(field->nPowerUpCri, 100);
    EXPECT_FALSE(field->bSkill5);
    const int32_t before = m->nNowHP;
    app.RunSeconds(0.65f);
    EXPECT_EQ(before - m->nNowHP, 20);  // 2 * (15 - 5)
    EXPECT_EQ(m->lb_State->fontSize, 32);
    ASSERT_TRUE(app.RunUntil([&] { return Attacking(*lord) && lord->nFrame_Characters == 0; }, 120));
    EXPECT_EQ(field->nPowerUpCri, 25);
}

TEST_F(FieldTest, TheGuardOfSkillFourCountsBlockRollsNotMonsterTurns) {
    town->nSkillType = 4;
    Monster* m = Fight({.hp = kHuge, .attack = 15, .evasion = 100}, {.hp = kHuge, .defense = 5});
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(field->nSkill4DefensCount, 3);
    EXPECT_EQ(field->nSkill4DefensUp, 15);
    ASSERT_TRUE(app.RunUntil([&] { return Attacking(*m); }, 60 * 3));
    // An evaded attack never gets as far as the block roll, so the count stays at 3.
    EXPECT_EQ(lord->ani_State, Enum_BattleAni::EVASION);
    EXPECT_EQ(field->nSkill4DefensCount, 3);

    // From here on each monster attack reaches the block roll and takes one off the count. The
    // bonus of 15 holds at 2, 1 and 0 and goes with the fourth roll, at -1.
    lord->nEvasion = 0;
    for (const int32_t left : {2, 1, 0, -1}) {
        SCOPED_TRACE(left);
        // Waiting for the lord's blow first keeps the next wait from ending on the monster attack
        // that has just been checked.
        ASSERT_TRUE(app.RunUntil([&] { return Attacking(*lord); }, 60 * 3));
        ASSERT_TRUE(app.RunUntil([&] { return Attacking(*m); }, 60 * 3));
        EXPECT_EQ(field->nSkill4DefensCount, left);
        EXPECT_EQ(field->nSkill4DefensUp, left >= 0 ? 15 : 0);
    }
}

// ---- The named boss ----

TEST_F(FieldTest, ANamedBossUsesItsSkillOnEveryFifthAttack) {
    // Full evasion puts the boss into EVASION at each of the lord's blows. That separates two
    // plain attacks in a row, which would otherwise show no change of state.
    Monster* m = Fight({.hp = kHuge, .attack = 1}, {.hp = kHuge, .attack = 1, .evasion = 100}, 40, 1);
    ASSERT_NE(m, nullptr);
    ASSERT_EQ(m->nType, Monster::kNamed);
    ASSERT_FLOAT_EQ(m->spr_SkillGage->fillAmount, 0);
    std::vector<Enum_BattleAni> attacks;
    Enum_BattleAni last = m->ani_State;
    while (attacks.size() < 10) {
        ASSERT_TRUE(app.RunUntil([&] { return m->ani_State != last; }, 60 * 3));
        last = m->ani_State;
        // Any change other than to EVASION is recorded as an attack, and ATTACK2 is folded into
        // ATTACK1 because the choice between them does not matter here.
        if (last != Enum_BattleAni::EVASION)
            attacks.push_back(last == Enum_BattleAni::SKILL ? last : Enum_BattleAni::ATTACK1);
    }
    const auto A = Enum_BattleAni::ATTACK1, S = Enum_BattleAni::SKILL;
    // Four plain attacks fill the gauge from 0, and the next turn spends it on the skill.
    EXPECT_EQ(attacks, (std::vector<Enum_BattleAni>{A, A, A, A, S, A, A, A, A, S}));
}

TEST_F(FieldTest, AnEvadedBossSkillGivesTheLordHisTurnAfterOnePointSevenSeconds) {
    Monster* m = Fight({.hp = kHuge, .evasion = 100}, {.hp = kHuge, .evasion = 100}, 40, 1);
    ASSERT_NE(m, nullptr);
    field->StopTurns();
    // A full gauge makes the very next monster turn a skill, and that same call empties it again.
    m->spr_SkillGage->fillAmount = 1;
    field->MonsterAttackTurn();
    EXPECT_EQ(m->ani_State, Enum_BattleAni::SKILL);
    EXPECT_EQ(lord->ani_State, Enum_BattleAni::EVASION);
    EXPECT_FLOAT_EQ(m->spr_SkillGage->fillAmount, 0);
    EXPECT_NEAR(SecondsUntil([&] { return Attacking(*lord); }, 3), 1.7f, 0.02f);
}

TEST_F(FieldTest, ABossSkillExpectedToKillStopsUnlessTheLordHoldsAPotion) {
    for (const int32_t potions : {0, 1}) {
        SCOPED_TRACE(potions);
        field->ClearItem();
        field->StopTurns();
        lord->SetAni(Enum_BattleAni::STAY);
        lord->nPotionCount = potions;
        lord->bPotioning = true;  // the potion itself is not this test's
        Monster* m = Fight({.hp = 40}, {.hp = kHuge, .attack = 10, .evasion = 100}, 40, 1);
        ASSERT_NE(m, nullptr);
        // Fight leaves a call pending, which would hide whether the boss's turn schedules one
        // itself.
        field->StopTurns();
        m->spr_SkillGage->fillAmount = 1;
        field->MonsterAttackTurn();  // four blows of 10 against 40 HP
        // Four times 10 is exactly the lord's 40 HP, so the skill is expected to kill; one potion
        // is enough to keep the fight going.
        EXPECT_EQ(field->IsInvoking("UserAttackTurn"), potions == 1);
    }
}

// ---- Mana ----

TEST_F(FieldTest, SetMpCapsAtTheMaximumHasNoFloorAndDrawsPlainDecimals) {
    field->nMaxMp = 112.5f;
    field->nNowMp = 100;
    // The changes add up from 100: 110, then 120 cut to 112.5, then 12.5, then -37.5. The mana
    // itself may go below zero while the gauge stops at 0.
    const struct {
        float change;
        const char* shown;
        float fill;
    } cases[] = {{10, "110 / 112.5", 110 / 112.5f},
                 {10, "112.5 / 112.5", 1},
                 {-100, "12.5 / 112.5", 12.5f / 112.5f},
                 {-50, "-37.5 / 112.5", 0},
                 {0, "-37.5 / 112.5", 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.change);
        field->SetMp(c.change);
        EXPECT_EQ(town->lb_MP->text, c.shown);
        EXPECT_FLOAT_EQ(lord->spr_SkillGage->fillAmount, c.fill);
    }
    // A maximum of 0 gives no usable ratio, and the gauge must still read 0.
    field->nMaxMp = 0;
    field->SetMp(0);
    EXPECT_FLOAT_EQ(lord->spr_SkillGage->fillAmount, 0);
}

TEST_F(FieldTest, TheLordGainsManaOnEachPlainBlowAndNoneFromSkills) {
    field->nMaxMp = 100;
    field->nNowMp = 0;
    field->nUpMP = 2.5f;
    // The monster evades everything, so the mana comes from striking and not from hitting.
    Monster* m = Fight({.hp = kHuge, .attack = 1, .evasion = 100}, {.hp = kHuge, .evasion = 100});
    ASSERT_NE(m, nullptr);
    app.RunSeconds(0.65f);
    EXPECT_FLOAT_EQ(field->nNowMp, 2.5f);
    EXPECT_EQ(town->lb_MP->text, "2.5 / 100");
    EXPECT_FLOAT_EQ(lord->spr_SkillGage->fillAmount, 0.025f);
    ASSERT_TRUE(app.RunUntil([&] { return Attacking(*lord) && lord->nFrame_Characters == 0; }, 120));
    app.RunSeconds(0.65f);
    EXPECT_FLOAT_EQ(field->nNowMp, 5);

    // A skill chosen in mid-fight waits for the lord's next turn, hence the wait for its
    // animation. The 1.25 seconds after it stay just inside the skill's 1.3 second turn.
    town->nSkillType = 1;
    ASSERT_TRUE(app.RunUntil([&] { return lord->ani_State == Enum_BattleAni::SKILL1; }, 120));
    app.RunSeconds(1.25f);
    EXPECT_FLOAT_EQ(field->nNowMp, 5);
}

}  // namespace
