// Whole raids, seeded, for a weak, a middle and a strong lord at two frame rates: the player presses
// every skill the moment it is ready and drinks a potion under 30 % HP, the fake main server answers
// the potions, the bonus and the report. Every raid ends once, cleared or with the lord fallen, and
// nothing acts once it has fallen.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/object/Ref.h"
#include "support/CaseName.h"
#include "support/FakeServer.h"
#include "support/ReplyWriter.h"
#include "tests/tower_raid/RaidTest.h"

namespace {

using namespace raidtest;
using testsupport::ReplyWriter;

struct SimCase {
    const char* name;
    LordFigures lord;
    float step;
    uint32_t firstSeed;
    uint32_t lastSeed;
};

void PrintTo(const SimCase& c, std::ostream* os) {
    *os << c.name;
}

// The weak lord falls in the first stages, the middle one in the last ones among several monsters,
// the strong one clears the raid.
constexpr LordFigures kWeak{
    .level = 50, .attack = 150, .defense = 60, .maxHp = 1500, .critical = 5, .block = 5, .evasion = 5};
constexpr LordFigures kMiddle{
    .level = 70, .attack = 320, .defense = 120, .maxHp = 7000, .critical = 10, .block = 10, .evasion = 10};
constexpr LordFigures kStrong{
    .level = 99, .attack = 3000, .defense = 400, .maxHp = 100000, .critical = 30, .block = 20, .evasion = 15};
constexpr float kLongest = 600;  // seconds of game time
constexpr float kPotionPause = 2;

// What one monster figure did, kept past its destroy.
struct Seen {
    eng::Ref<Haomoonmonster> figure;
    std::string kind;
    bool fallen = false;
};

class RaidSimulationTest : public RaidTest, public ::testing::WithParamInterface<SimCase> {
  protected:
    void SetUp() override {
        RaidTest::SetUp();
        if (HasFatalFailure()) return;
        mainServer.OnReply("1332001", ReplyWriter("133200").Head(0, 0).Frame());
        mainServer.OnReply("1340301", ReplyWriter("134030").Head(0, 0).Text("73|5|").Frame());
        mainServer.OnReply("1340201", ReplyWriter("134020").Head(0, 0).Text("0|").Frame());
    }

    // Takes in every request the server has had up to now (a marker request shows that all those
    // before it have arrived) and counts those of a code since the raid began.
    size_t Received(const std::string& code7) {
        for (Sent& s : SentSinceLastCall())
            sent_.push_back(std::move(s));
        return static_cast<size_t>(
            std::count_if(sent_.begin(), sent_.end(), [&](const Sent& s) { return s.code == code7; }));
    }

    // A frame of the player's: every skill pressed, a potion under 30 % now and then.
    void Play(float& sincePotion) {
        raid->OnUlti();
        raid->OnSplsh();
        raid->OnUseAwakening();
        raid->OnSmite();
        sincePotion += GetParam().step;
        if (raid->potion > 0 && lord->nmaxHP > 0 && lord->nmaxHP < 0.3f * lord->nmaxhpbar &&
            sincePotion > kPotionPause) {
            raid->OnUseHp();
            sincePotion = 0;
        }
    }

    // Frames of the case's step until pred holds, waiting for the fake server's answers with a
    // generous wall-clock deadline (a fast build runs many frames before an answer is in).
    bool RunUntilReply(const std::function<bool()>& pred) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (std::chrono::steady_clock::now() < deadline) {
            if (pred()) return true;
            eng::Application::RunFrame(GetParam().step);
        }
        return pred();
    }

    void RunRaid(uint32_t seed);

    SentList sent_;  // since the raid began
};

void RaidSimulationTest::RunRaid(uint32_t seed) {
    const float step = GetParam().step;
    eng::Random::InitState(seed);
    SetLord(GetParam().lord);
    WearPotion(67, 12);
    result->nAddItem = P_HAOMOON_RESULT::kFirstIcon;
    SentSinceLastCall();
    sent_.clear();
    Open();
    ASSERT_EQ(raid->monster.size(), 1u);

    std::vector<Seen> seen;
    float elapsed = 0;
    float sincePotion = kPotionPause;
    float fallenHP = 0;
    bool lordFell = false;
    const auto track = [&] {
        for (const eng::Ref<Haomoonmonster>& m : raid->monster) {
            if (!m) continue;
            Seen* s = nullptr;
            for (Seen& each : seen)
                if (each.figure.get() == m.get()) s = &each;
            if (!s) {
                seen.push_back({m, m->name, false});
                s = &seen.back();
            }
            if (m->Fallen()) s->fallen = true;
        }
        // Nothing acts once fallen: a fallen monster runs no attack loop, the fallen lord keeps his HP.
        for (const Seen& s : seen) {
            if (s.fallen && s.figure) {
                ASSERT_FALSE(s.figure->IsRunning("reset")) << s.kind;
            }
        }
        if (lordFell) {
            ASSERT_FLOAT_EQ(lord->nmaxHP, fallenHP);
        }
        if (!lordFell && lord->aniset == HaomoonBattle::kDie) {
            lordFell = true;
            fallenHP = lord->nmaxHP;
            ASSERT_LE(fallenHP, 0);
        }
    };
    while (!result->IsShown() && elapsed < kLongest) {
        Play(sincePotion);
        eng::Application::RunFrame(step);
        elapsed += step;
        track();
        if (HasFatalFailure()) return;
    }
    ASSERT_TRUE(RunUntilReply([&] { return result->IsShown(); }))
        << "no result after " << elapsed << " s, stage " << raid->stage << ", kills " << raid->kill;
    const bool cleared = !lordFell;
    if (cleared) {
        EXPECT_EQ(raid->kill, P_HAOMOON::kMonsters);
        EXPECT_EQ(lord->aniset, HaomoonBattle::kResult);
    }
    // The bonus in (at a clear it opens the result again), the sequence to its end, and the fall's
    // second bonus ask and its answer in.
    ASSERT_TRUE(RunUntilReply([&] { return result->nAddItem == 73; }));
    ASSERT_TRUE(RunUntilReply([&] { return result->btn_Reward->gameObject()->activeSelf(); }));
    for (int i = 0; i < static_cast<int>(1.5f / step); ++i) {
        eng::Application::RunFrame(step);
        track();
    }
    if (HasFatalFailure()) return;
    EXPECT_EQ(result->spr_AddItem->spriteName, "73");

    int32_t exp = 0;
    int32_t fallen = 0;
    for (const Seen& s : seen) {
        if (!s.fallen) continue;
        ++fallen;
        if (const P_HAOMOON::Kind* kind = P_HAOMOON::FindKind(s.kind)) exp += kind->exp;
    }
    EXPECT_EQ(raid->EXP, exp);
    EXPECT_LE(raid->kill, fallen);
    EXPECT_LE(seen.size(), static_cast<size_t>(P_HAOMOON::kMonsters));
    // The bonus is asked for once at a clear, at once and a second later at a fall.
    EXPECT_EQ(Received("1340301"), cleared ? 1u : 2u);

    const int32_t kills = raid->kill;
    const int32_t earned = raid->EXP;
    result->OnReward();
    ASSERT_EQ(Received("1340201"), 1u);
    EXPECT_EQ(sent_.back(),
              (Sent{"1340201", "1001|" + std::to_string(kills) + "|" + std::to_string(earned) + "|"}));
    EXPECT_FALSE(raid->IsOpen());
    EXPECT_FALSE(result->IsShown());
    EXPECT_TRUE(raid->monster.empty());
    eng::Application::RunFrame(step);
    EXPECT_EQ(raid->father->childCount(), 1u);  // the template alone
    EXPECT_EQ(Received("1340301"), cleared ? 1u : 2u);
    EXPECT_EQ(Received("1340201"), 1u);
}

TEST_P(RaidSimulationTest, EveryRaidEndsOnceAndNothingActsOnceFallen) {
#if defined(__SANITIZE_THREAD__)
    // Under the race checker a raid costs many times over: the first seed of each case keeps it
    // within its time, and the other builds play every seed.
    const uint32_t lastSeed = GetParam().firstSeed;
#else
    const uint32_t lastSeed = GetParam().lastSeed;
#endif
    for (uint32_t seed = GetParam().firstSeed; seed <= lastSeed; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        RunRaid(seed);
        if (HasFatalFailure()) return;
        // The next raid starts with one monster of stage 1.
        Open();
        EXPECT_EQ(raid->monster.size(), 1u);
        EXPECT_EQ(raid->stage, 1);
        raid->EnablePOP(false);
    }
}

// Seeds 1 to 8 of each lord and frame rate, in two runs of four so that each stays short.
INSTANTIATE_TEST_SUITE_P(Lords, RaidSimulationTest,
                         ::testing::Values(SimCase{"weak_at_60_seeds_1_to_4", kWeak, 1.0f / 60, 1, 4},
                                           SimCase{"weak_at_60_seeds_5_to_8", kWeak, 1.0f / 60, 5, 8},
                                           SimCase{"weak_at_20_seeds_1_to_8", kWeak, 1.0f / 20, 1, 8},
                                           SimCase{"middle_at_60_seeds_1_to_4", kMiddle, 1.0f / 60, 1, 4},
                                           SimCase{"middle_at_60_seeds_5_to_8", kMiddle, 1.0f / 60, 5, 8},
                                           SimCase{"middle_at_20_seeds_1_to_8", kMiddle, 1.0f / 20, 1, 8},
                                           SimCase{"strong_at_60_seeds_1_to_4", kStrong, 1.0f / 60, 1, 4},
                                           SimCase{"strong_at_60_seeds_5_to_8", kStrong, 1.0f / 60, 5, 8},
                                           SimCase{"strong_at_20_seeds_1_to_8", kStrong, 1.0f / 20, 1, 8}),
                         testsupport::CaseName());

}  // namespace
