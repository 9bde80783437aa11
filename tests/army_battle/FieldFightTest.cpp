#include <gtest/gtest.h>

#include <random>
#include <string>

#include "core/AnimationItem.h"
#include "engine/time/Random.h"
#include "engine/ui/Sprite.h"
#include "heroes_items/P_DrugStore.h"
#include "support/CaseName.h"
#include "tests/army_battle/FieldTest.h"

namespace {

using namespace fieldtest;

struct StepCase {
    const char* name;
    float step;
};

void PrintTo(const StepCase& c, std::ostream* os) {
    *os << c.name;
}

class RandomFightTest : public FieldTest, public ::testing::WithParamInterface<StepCase> {
  protected:
    // Back to a lord out of a fight, the field empty; the buffs stay, as they do between fights.
    void Reset() {
        field->ClearItem();
        field->StopTurns();
        field->nNamedMonsterCount = 0;
        lord->SetAni(Enum_BattleAni::STAY);
        lord->bBattle = false;
        lord->bPotioning = false;
        lord->Ani_Die->gameObject()->SetActive(false);
        town->nSkillType = 0;
        app.RunFrames(1);
        mainServer.ClearRequests();
    }

    bool Dead(const Monster& m) const { return m.ani_State == Enum_BattleAni::DIE; }
};

// Figures drawn for the test itself, apart from the game's own draws.
FightFigures Draw(std::mt19937& rng) {
    auto in = [&rng](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
    FightFigures f;
    f.hp = in(30, 400);
    f.defense = in(0, 30);
    f.attack = f.defense + in(5, 60);  // against the other's defence it may still barely scratch
    f.evasion = static_cast<float>(in(0, 40));
    f.block = static_cast<float>(in(0, 40));
    f.critical = static_cast<float>(in(0, 40)) + 0.5f;
    return f;
}

TEST_P(RandomFightTest, SeededFightsAlwaysEndInADeathAndTheFallenLordNeverActs) {
    const float step = GetParam().step;
    constexpr float kLongest = 240;  // seconds; the slowest fights here take well under a minute
    for (uint32_t seed = 1; seed <= 40; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        Reset();
        eng::Random::InitState(seed);
        std::mt19937 rng(seed);
        const int32_t level = std::uniform_int_distribution<int>(1, 100)(rng);
        const int32_t type = std::uniform_int_distribution<int>(0, 3)(rng) == 0 ? 1 : 0;
        lord->nPotionCount = std::uniform_int_distribution<int>(0, 1)(rng);
        const FightFigures lordFigures = Draw(rng);
        const FightFigures monsterFigures = Draw(rng);
        Monster* m = Fight(lordFigures, monsterFigures, level, type);
        ASSERT_NE(m, nullptr);
        const eng::Ref<Monster> body = m;

        // Now and then the player picks a skill, as the skill buttons do.
        const float ended = SecondsUntil(
            [&] {
                if (town->nSkillType == 0 && std::uniform_int_distribution<int>(0, 150)(rng) == 0)
                    town->nSkillType = std::uniform_int_distribution<int>(1, 5)(rng);
                return Dead(*lord) || Dead(*m);
            },
            kLongest, step);
        ASSERT_GE(ended, 0) << "no one died: lord " << lord->nNowHP << ", monster " << m->nNowHP;
        ASSERT_FALSE(Dead(*lord) && Dead(*m));
        EXPECT_FALSE(TurnPending());

        // Whoever fell, the fight is over: no turn comes, and a fallen lord stays down.
        const bool lordFell = Dead(*lord);
        for (float t = 0; t < 4.5f; t += step) {  // the body is removed 5 s after a death at the soonest
            eng::Application::RunFrame(step);
            if (lordFell) {
                ASSERT_EQ(lord->ani_State, Enum_BattleAni::DIE) << "at " << t << " s after the fall";
                ASSERT_LE(lord->nNowHP, 0);
            } else {
                ASSERT_TRUE(lord->ani_State == Enum_BattleAni::STAY ||
                            lord->ani_State == Enum_BattleAni::WALK);
                ASSERT_FALSE(lord->bBattle);
            }
            ASSERT_FALSE(TurnPending());
        }
        ASSERT_TRUE(body);
        if (lordFell) {
            EXPECT_GT(m->nNowHP, 0);
            EXPECT_TRUE(lord->Ani_Die->gameObject()->activeSelf());
        } else {
            EXPECT_LE(m->nNowHP, 0);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Steps, RandomFightTest,
                         ::testing::Values(StepCase{"SixtiethOfASecond", 1.0f / 60.0f},
                                           StepCase{"TwentiethOfASecond", 1.0f / 20.0f}),
                         testsupport::CaseName());

}  // namespace
