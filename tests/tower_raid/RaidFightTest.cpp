/*
 * Checks the fight at two levels: first the rule that turns a blow and its three draws into a
 * style and a damage, then the running battle frame by frame. In the battle a monster walks in,
 * becomes ready and trades blows with the lord, while the stage schedule brings more, and skills,
 * potions and kills change the shared counters. The battle tests mostly set chances to 0 or 100,
 * which leaves the draws no influence and makes the HP lost exact. Monsters must have arrived
 * before they can be struck, so most tests wait for that first.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/Config.h"
#include "core/cGlobalInfos.h"
#include "engine/app/Settings.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "support/CaseName.h"
#include "tests/tower_raid/RaidTest.h"
#include "tower_raid/RaidHit.h"

namespace {

using namespace raidtest;

// ---- One blow by its three draws ----

struct HitCase {
    const char* name;
    // The attack less the defence, so it may be 0 or negative.
    float force;
    // Chances in percent.
    float evasion, block, critical;
    // Draws from 0 to 999 for evasion, block and critical, in that order. A draw succeeds when it
    // is below ten times the percentage, so 5 % needs 49 or less.
    int r1, r2, r3;
    int32_t style;
    float damage;
};

// Found by GoogleTest through the type's namespace; a failing case is then reported by its name
// instead of its raw bytes.
void PrintTo(const HitCase& c, std::ostream* os) {
    *os << c.name;
}

class RaidHitTest : public ::testing::TestWithParam<HitCase> {};

TEST_P(RaidHitTest, TheDrawsDecideEvasionBlockAndCritical) {
    const HitCase& c = GetParam();
    const RaidHit hit = RaidHit::Resolve(c.force, c.evasion, c.block, c.critical, c.r1, c.r2, c.r3);
    EXPECT_EQ(hit.style, c.style);
    EXPECT_FLOAT_EQ(hit.damage, c.damage);
}

// Evasion is settled first and ends the blow. At 10 % a draw of 99 evades and 100 does not. A
// block leaves 30 %, 200 becoming 60, and a critical doubles, giving 400 or, on a blocked blow,
// 120 with the style still kBlocked. A force of 0 or less counts as 1, so a critical takes 2 and a
// block still takes 1. The pairs 199/200 and 49/50 sit on the two sides of their limits.
INSTANTIATE_TEST_SUITE_P(
    Draws, RaidHitTest,
    ::testing::Values(
        HitCase{"evaded_below_the_chance", 200, 10, 50, 50, 99, 0, 0, RaidHit::kEvaded, 0},
        HitCase{"not_evaded_at_the_chance", 200, 10, 0, 0, 100, 0, 999, RaidHit::kDamage, 200},
        HitCase{"always_evaded_at_100", 200, 100, 0, 0, 999, 0, 0, RaidHit::kEvaded, 0},
        HitCase{"never_evaded_at_0", 200, 0, 0, 0, 0, 999, 999, RaidHit::kDamage, 200},
        HitCase{"blocked", 200, 0, 20, 5, 0, 199, 50, RaidHit::kBlocked, 60},
        HitCase{"blocked_critical", 200, 0, 20, 5, 0, 199, 49, RaidHit::kBlocked, 120},
        HitCase{"critical", 200, 0, 20, 5, 0, 200, 49, RaidHit::kCritical, 400},
        HitCase{"plain", 200, 0, 20, 5, 0, 200, 50, RaidHit::kDamage, 200},
        HitCase{"defence_above_the_attack_blocked", -40, 0, 100, 0, 0, 0, 0, RaidHit::kBlocked, 1},
        HitCase{"defence_above_the_attack_critical", -40, 0, 0, 100, 0, 0, 0, RaidHit::kCritical, 2},
        HitCase{"defence_equal_to_the_attack", 0, 0, 0, 0, 0, 0, 0, RaidHit::kDamage, 1}),
    testsupport::CaseName());

// ---- The lord and the monsters ----

using RaidFightTest = RaidTest;

// The defence of 500 is far above the monster's attack, so the least damage applies. A plain blow
// and a critical print their number in different sizes, while a block prints its word even though
// it takes 1 HP.
TEST_F(RaidFightTest, WithADefenceAboveTheAttackEveryBlowTakesOneHPTwoOnACritical) {
    SetLord({.defense = 500, .maxHp = 100, .critical = 0, .block = 0, .evasion = 0});
    Haomoonmonster* m = OpenWithStandingMonster();
    ASSERT_NE(m, nullptr);
    struct Case {
        const char* name;
        float monsterCritical;
        float lordBlock;
        float lost;
        const char* text;
        int fontSize;
    };
    for (const Case& c : std::vector<Case>{{"plain", 0, 0, 1, "1", 28},
                                           {"critical", 100, 0, 2, "2", 32},
                                           {"blocked", 0, 100, 1, "방어", 22}}) {
        SCOPED_TRACE(c.name);
        // Each case sets both chances afresh to 0 or 100, so the draws cannot change the outcome
        // and nothing carries over from the case before.
        m->ncri = c.monsterCritical;
        lord->Defens = c.lordBlock;
        const float before = lord->nmaxHP;
        lord->fight(m->nattack);
        EXPECT_FLOAT_EQ(before - lord->nmaxHP, c.lost);
        EXPECT_EQ(lord->lb_State->text, c.text);
        EXPECT_EQ(lord->lb_State->fontSize, c.fontSize);
    }
    // 100 % gives a limit of 1000, above the highest draw of 999, so the blow misses for certain.
    lord->miss = 100;
    const float before = lord->nmaxHP;
    lord->fight(m->nattack);
    EXPECT_FLOAT_EQ(lord->nmaxHP, before);
    EXPECT_EQ(lord->lb_State->text, "회피");
    EXPECT_EQ(lord->effect->spriteName, "회피표시1");
    EXPECT_TRUE(lord->effect->gameObject()->activeSelf());
    Run(HaomoonBattle::kFlashSeconds + 0.1f);
    EXPECT_FALSE(lord->effect->gameObject()->activeSelf());
}

// A monster still walking in keeps its 711 HP. Once it stands, 300 leaves 411; with a certain
// block and a certain critical the next blow takes 300 x 0.3 x 2 = 180 and leaves 231, and the
// label shows the block rather than the number.
TEST_F(RaidFightTest, TheLordsBlowsTakeTheMonstersHPByTheDrawsAndNoneWhileItWalks) {
    SetLord({.attack = 300, .critical = 0});
    Open();
    Haomoonmonster* walking = Monster(0);
    ASSERT_NE(walking, nullptr);
    walking->fight(300);
    EXPECT_FLOAT_EQ(walking->nmaxHP, 711);
    ASSERT_TRUE(ArriveFirst());
    Haomoonmonster* m = Monster(0);
    Freeze(*m);
    m->miss = 0;
    m->Defens = 0;
    m->fight(300);
    EXPECT_FLOAT_EQ(m->nmaxHP, 411);
    EXPECT_EQ(m->lb_State->text, "300");
    EXPECT_FLOAT_EQ(m->hpbar->fillAmount, 411.0f / 711.0f);
    m->Defens = 100;
    lord->ncri = 100;
    m->fight(300);
    EXPECT_FLOAT_EQ(m->nmaxHP, 411 - 180);
    EXPECT_EQ(m->lb_State->text, "방어");
}

TEST_F(RaidFightTest, TheLordStrikesTheFirstMonsterOnceASecondAfterItHasWalkedIn) {
    SetLord({.attack = 100, .critical = 0});
    Open();
    EXPECT_EQ(lord->aniset, "stay");
    ASSERT_TRUE(ArriveFirst());
    Haomoonmonster* m = Monster(0);
    m->miss = 0;
    m->Defens = 0;
    EXPECT_EQ(raid->ready, 1);
    EXPECT_TRUE(lord->bolfight);
    EXPECT_TRUE(lord->aniset == "atk1" || lord->aniset == "atk2") << lord->aniset;
    // Starts the strike cycle afresh, so the 3.5 s below hold exactly three whole seconds and the
    // partial cycle since the arrival does not count.
    lord->anitime = 0;
    const float before = m->nmaxHP;
    Run(3.5f);
    // Three whole cycles of a second, each ending in a blow.
    EXPECT_FLOAT_EQ(before - m->nmaxHP, 300);
}

// After the blow on arrival the next come at 1.5, 3.0 and 4.5 s. The run stops at 4.4 s to find
// two and at 4.6 s to find the third; with defence and chances at 0 each takes the full 123.
TEST_F(RaidFightTest, AMonsterStrikesEveryOneAndAHalfSeconds) {
    SetLord({.defense = 0, .maxHp = 100000, .block = 0, .evasion = 0});
    Open();
    ASSERT_TRUE(ArriveFirst());
    lord->nattack = 0;  // the monster stays
    Monster(0)->ncri = 0;
    const float arrived = lord->nmaxHP;
    EXPECT_FLOAT_EQ(lord->nmaxhpbar - arrived, 123);  // its first blow comes as it arrives
    Run(4.4f);
    EXPECT_FLOAT_EQ(arrived - lord->nmaxHP, 2 * 123);
    Run(0.2f);
    EXPECT_FLOAT_EQ(arrived - lord->nmaxHP, 3 * 123);
}

// The spawns per stage are 1 for stages 1 to 12, 2 for 13 to 18, 3 for 19 to 23, 5 for 24 and 6
// for 25: 12 + 12 + 15 + 5 + 6 = 50. The lord's huge defence and HP keep him standing for the
// whole schedule.
TEST_F(RaidFightTest, TheStageScheduleBringsFiftyMonstersOfTheirStagesKindsAndStopsAtStage25) {
    SetLord({.defense = 100000, .maxHp = 1000000});
    Open();
    lord->nattack = 0;  // one HP a blow: nobody falls
    std::vector<size_t> atStageStart;
    int32_t stage = 1;
    for (int frame = 0; frame < 60 * 300; ++frame) {
        eng::Application::RunFrame(testsupport::TestClient::kStep);
        // The size is taken in the frame in which the stage changes, so it already includes the
        // new stage's first monster: stage 2 begins with 2.
        if (raid->stage != stage) {
            stage = raid->stage;
            atStageStart.push_back(raid->monster.size());
        }
    }
    EXPECT_EQ(raid->stage, 25);
    EXPECT_EQ(raid->lbstage->text, "단계 25");
    ASSERT_EQ(raid->monster.size(), 50u);
    ASSERT_EQ(atStageStart.size(), 24u);
    // Each stage's first spawn comes at its start, the rest 3 s apart; stage 24's fifth comes two
    // seconds into stage 25.
    const std::vector<size_t> expected = {2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13,
                                          15, 17, 19, 21, 23, 25, 28, 31, 34, 37, 40, 44};
    EXPECT_EQ(atStageStart, expected);
    std::vector<std::string> kinds;
    for (const auto& m : raid->monster)
        kinds.push_back(m->name);
    EXPECT_EQ(std::count(kinds.begin(), kinds.end(), "백호"), 3);
    EXPECT_EQ(std::count(kinds.begin(), kinds.end(), "평민좀비"), 4);
    EXPECT_EQ(std::count(kinds.begin(), kinds.end(), "차력사"), 7);
    EXPECT_EQ(kinds[43], "차력사");  // stage 24's fifth, spawned after stage 25 began
    EXPECT_EQ(Monster(43)->charter->atlas, "Atlas/Battle2");
    EXPECT_EQ(Monster(0)->charter->atlas, "Atlas/Battle");
    EXPECT_EQ(P_HAOMOON::FullRaidExp(), 1673743);
}

// The label shows 5 less the remainder of the kills by five: kill 4 gives "1", kill 5 starts again
// at "5". The lord's attack of 0 keeps his own blows from killing out of turn.
TEST_F(RaidFightTest, TheNextKillLabelCountsDownToEachFifthKill) {
    SetLord({.attack = 0, .defense = 100000, .maxHp = 1000000});
    Open();
    for (int i = 0; i < 6; ++i)
        raid->AddMonster();
    ASSERT_TRUE(RunUntil([this] { return raid->ready == 7; }, 4));
    std::vector<std::string> nextKills;
    for (int i = 0; i < 7; ++i) {
        Haomoonmonster* m = Monster(0);
        // Evasion alone could spoil the kill; even a blocked blow of 100000 takes 30000, far above
        // 711 HP.
        m->miss = 0;
        m->fight(100000);
        // One frame removes the fallen figure, so the next monster moves up to index 0 for the
        // following round.
        Run(testsupport::TestClient::kStep);
        nextKills.push_back(raid->lb_next_kill_number->text);
    }
    EXPECT_EQ(nextKills, (std::vector<std::string>{"4", "3", "2", "1", "5", "4", "3"}));
    EXPECT_EQ(raid->kill, 7);
    EXPECT_EQ(raid->lb_kill_number->text, "7");
    EXPECT_EQ(raid->ready, 0);
    EXPECT_EQ(raid->EXP, 7 * 499);
}

// With three ready the first two lose 100 and the last keeps its 700. After failed() has emptied
// the field, the splash is tried with no monster and with a single one, which keeps its full 711.
TEST_F(RaidFightTest, TheSplashSparesTheLastMonsterAndHitsNothingBelowTwo) {
    Open();
    raid->AddMonster();
    raid->AddMonster();
    ASSERT_TRUE(RunUntil([this] { return raid->ready == 3; }, 4));
    for (const auto& m : raid->monster) {
        Freeze(*m);
        m->miss = m->Defens = 0;
        m->nmaxHP = 700;
    }
    lord->ncri = 0;
    raid->OnSPlash(100);
    EXPECT_FLOAT_EQ(Monster(0)->nmaxHP, 600);
    EXPECT_FLOAT_EQ(Monster(1)->nmaxHP, 600);
    EXPECT_FLOAT_EQ(Monster(2)->nmaxHP, 700);
    raid->failed();
    raid->OnSPlash(100);
    raid->AddMonster();
    raid->OnSPlash(100);
    EXPECT_FLOAT_EQ(Monster(0)->nmaxHP, 711);
}

// The cooldown is 80 s: after 10 s the label reads "70" and the fill stands at 10/80. A press in
// between changes nothing.
TEST_F(RaidFightTest, ASkillWorksOnlyOnceItHasCooledDown) {
    Haomoonmonster* m = OpenWithStandingMonster();
    ASSERT_NE(m, nullptr);
    raid->OnSplsh();
    EXPECT_EQ(lord->aniset, "skil2");
    EXPECT_TRUE(raid->bolun);
    EXPECT_FLOAT_EQ(raid->spr_skill2->fillAmount, 0);
    EXPECT_TRUE(raid->lb_cooltime_splsh->gameObject()->activeSelf());
    Run(10);
    EXPECT_EQ(raid->lb_cooltime_splsh->text, "70");
    EXPECT_NEAR(raid->spr_skill2->fillAmount, 10.0f / 80.0f, 0.01f);
    // Puts the lord back at rest by hand, so that a skill taking effect would show in aniset.
    lord->aniset = HaomoonBattle::kStay;
    raid->OnSplsh();
    EXPECT_EQ(lord->aniset, "stay");
    Run(70.1f);
    EXPECT_FALSE(raid->bolun);
    EXPECT_FALSE(raid->lb_cooltime_splsh->gameObject()->activeSelf());
    lord->aniset = HaomoonBattle::kStay;
    raid->OnSplsh();
    EXPECT_EQ(lord->aniset, "skil2");
}

// One strike has landed by 0.6 s and all three by 1.45 s. The total of exactly 300 also shows that
// no ordinary blow slips in while the skill runs.
TEST_F(RaidFightTest, TheUltimateStrikesTheFirstMonsterThreeTimesHalfASecondApart) {
    SetLord({.attack = 100, .critical = 0});
    Haomoonmonster* m = OpenWithStandingMonster();
    ASSERT_NE(m, nullptr);
    m->miss = m->Defens = 0;
    m->nmaxHP = m->nmaxhpbar = 10000;
    raid->OnUlti();
    EXPECT_EQ(lord->aniset, "skil1");
    Run(0.6f);
    EXPECT_FLOAT_EQ(m->nmaxHP, 10000 - 100);
    Run(0.85f);
    EXPECT_FLOAT_EQ(m->nmaxHP, 10000 - 300);
}

// The blow of 2 x 100 lands by 1.05 s, and the stun begins with it. While stunned the monster does
// not fight; when the 3 s are over its marker goes and the reset routine is running.
TEST_F(RaidFightTest, TheSmiteStrikesTwiceTheAttackAndStunsTheMonsterForThreeSeconds) {
    SetLord({.attack = 100, .critical = 0});
    Haomoonmonster* m = OpenWithStandingMonster();
    ASSERT_NE(m, nullptr);
    m->miss = m->Defens = 0;
    m->nmaxHP = m->nmaxhpbar = 10000;
    lord->anitime = 0;
    raid->OnSmite();
    EXPECT_EQ(lord->aniset, "skil3");
    Run(1.05f);
    EXPECT_FLOAT_EQ(m->nmaxHP, 10000 - 200);
    EXPECT_TRUE(m->ston->gameObject()->activeSelf());
    EXPECT_EQ(m->charter->spriteName, "백호_맞기");
    EXPECT_FALSE(m->bolfight);
    Run(3);
    EXPECT_FALSE(m->ston->gameObject()->activeSelf());
    EXPECT_TRUE(m->bolfight);
    EXPECT_TRUE(m->IsRunning("reset"));
}

// The waits are longer than the two skills need for their blows in the tests above, so the strikes
// have come due and found no target. The lord must return to "stay" by himself.
TEST_F(RaidFightTest, SkillsStrikeNothingWhileNoMonsterHasWalkedIn) {
    Open();
    Haomoonmonster* walking = Monster(0);
    raid->OnSmite();
    Run(1.1f);
    raid->OnUlti();
    Run(1.6f);
    EXPECT_FLOAT_EQ(walking->nmaxHP, 711);
    EXPECT_FALSE(walking->ston->gameObject()->activeSelf());
    EXPECT_EQ(lord->aniset, "stay");
}

// The chance goes from 15 to 30 and has to come back to exactly 15; the checks at 11.9 and 12.1 s
// close in on the end.
TEST_F(RaidFightTest, AwakeningDoublesTheCriticalChanceForTwelveSeconds) {
    SetLord({.critical = 15});
    Open();
    raid->OnUseAwakening();
    EXPECT_FLOAT_EQ(lord->ncri, 30);
    EXPECT_TRUE(lord->fire->activeSelf());
    Run(11.9f);
    EXPECT_FLOAT_EQ(lord->ncri, 30);
    Run(0.2f);
    EXPECT_FLOAT_EQ(lord->ncri, 15);
    EXPECT_FALSE(lord->fire->activeSelf());
}

// Kinds 0, 1 and 2 heal 20, 40 and 10 % of the maximum, so the order of kinds is not the order of
// strength, and an unknown kind heals nothing. From 90 %, kind 1 reaches 130 %: HP may pass the
// maximum while the bar stops at full.
TEST_F(RaidFightTest, PotionsHealAShareOfTheMaximumUncappedAndTheDeveloperToTheMaximum) {
    Open();
    struct Case {
        const char* name;
        int32_t kind;
        bool developer;
        float healed;  // of the maximum, from 90 %
    };
    for (const Case& c : std::vector<Case>{{"kind_0", 0, false, 1.1f},
                                           {"kind_1", 1, false, 1.3f},
                                           {"kind_2", 2, false, 1},
                                           {"another_kind", 5, false, 0.9f},
                                           {"developer", 0, true, 1}}) {
        SCOPED_TRACE(c.name);
        // The developer is known by the login id matching this setting, so an empty one makes
        // "dev01" an ordinary player. It is cleared at the end because the settings outlive the
        // test.
        eng::Settings::Current().developer_account_id = c.developer ? "dev01" : "";
        Config::setString(CONFIGIDX::LOGIN_ID, "dev01");
        lord->nmaxHP = 0.9f * lord->nmaxhpbar;
        lord->DrawHP();
        lord->heal(c.kind);
        EXPECT_FLOAT_EQ(lord->nmaxHP, c.healed * lord->nmaxhpbar);
        EXPECT_FLOAT_EQ(lord->hp->fillAmount, std::min(c.healed, 1.0f));
    }
    eng::Settings::Current().developer_account_id.clear();
}

}  // namespace
