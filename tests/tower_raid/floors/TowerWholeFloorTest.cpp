// Whole floors of the tower, each played to its end by a scripted player: every floor, three seeds,
// at 60 and at 20 frames a second. Each floor reports exactly one result within its ten minutes; no
// unit or monster at 0 HP or below deals a hit or makes anything; nothing fails in a frame.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "engine/object/GameObject.h"
#include "engine/time/Random.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Panel.h"
#include "engine/ui/Sprite.h"
#include "support/TowerFloor.h"
#include "tower_raid/P_CLOUDTOWER_MAINGAME.h"
#include "tower_raid/P_CLOUDTOWER_REWARD.h"
#include "tower_raid/TowerWitness.h"
#include "tower_raid/cloddoor.h"

namespace {

using testsupport::TowerFloor;

struct FloorCase {
    int32_t floor;
    unsigned seed;
    float step;
};

std::string NameOf(const FloorCase& c) {
    return "Floor" + std::to_string(c.floor) + "Seed" + std::to_string(c.seed) +
           (c.step > 0.03f ? "At20fps" : "At60fps");
}

void PrintTo(const FloorCase& c, std::ostream* os) {
    *os << NameOf(c);
}

std::vector<FloorCase> AllFloors() {
    std::vector<FloorCase> cases;
    for (float step : {1.0f / 60, 1.0f / 20})
        for (int32_t floor = 1; floor <= 10; ++floor)
            for (unsigned seed = 1; seed <= 3; ++seed)
                cases.push_back({floor, seed, step});
    return cases;
}

// Five of the seven kinds, a different five for each seed, at levels 1 to 5.
std::string ArmyOf(unsigned seed) {
    static constexpr std::array<std::array<int, 5>, 3> kKinds = {
        {{1, 2, 3, 4, 5}, {3, 4, 5, 6, 7}, {6, 7, 1, 2, 3}}};
    const auto& kinds = kKinds[(seed - 1) % 3];
    return testsupport::TowerArmy({{static_cast<float>(kinds[0]), 5, 20},
                                   {static_cast<float>(kinds[1]), 4, 12.5f},
                                   {static_cast<float>(kinds[2]), 3, 30},
                                   {static_cast<float>(kinds[3]), 2, 8},
                                   {static_cast<float>(kinds[4]), 1, 0}});
}

class TowerWholeFloor : public TowerFloor,
                        public ::testing::WithParamInterface<FloorCase>,
                        public TowerWitness {
  protected:
    void SetUp() override {
        TowerFloor::SetUp();
        step = GetParam().step;
        TowerWitness::g_Instance = this;
    }
    void TearDown() override {
        TowerWitness::g_Instance = nullptr;
        TowerFloor::TearDown();
    }

    void Acted(const eng::GameObject& figure, float hp) override {
        ++acts_;
        if (!(hp > 0)) deadActs_.push_back(figure.name + " at " + std::to_string(hp));
    }

    // The player: every unit group bought as soon as its button is ready, both skills used when
    // they are, the lord walking up behind his front unit and striking whenever he may.
    void Play() {
        static constexpr std::array<const char*, 5> kUnitButtons = {"OnUNIT1", "OnUNIT2", "OnUNIT3",
                                                                    "OnUNIT4", "OnUNIT5"};
        for (size_t b = 0; b < kUnitButtons.size(); ++b)
            if (director->unitmainbtn[b]->enabled) director->CallByName(kUnitButtons[b]);
        if (director->btnrecover->enabled) director->OnRecovery();
        if (director->btnsword->enabled) director->OnSKill();
        const bool striking = director->anistate == 1 || director->anistate == 2;
        float target = 100;
        if (!director->Unitlist.empty() && director->Unitlist.front())
            target = director->Unitlist.front()->localPosition.x + director->father->localPosition.x - 60;
        director->btnright->SetPressed(!striking && director->LordFieldX() < std::min(target, 1200.0f));
        if (!striking && director->btnatk->enabled) director->Flat();
    }

    bool ResultShown() const {
        return reward->p_Pop->gameObject()->localPosition.x != P_CLOUDTOWER_REWARD::kParkedX;
    }

    int64_t acts_ = 0;
    std::vector<std::string> deadActs_;
};

TEST_P(TowerWholeFloor, EndsOnceWithinItsTenMinutesAndNothingFallenActs) {
    const FloorCase& c = GetParam();
    Enter({.floor = c.floor,
           .maxhp = 20000,
           .userATK = 400,
           .userDefens = 110,
           .loyalty = 60,
           .unitinfo = ArmyOf(c.seed),
           .userexp = 45});
    eng::Random::InitState(c.seed);
    Results();
    app.ClearLog();
    const double start = eng::Time::timeAsDouble;
    const double end = start + P_CLOUDTOWER_MAINGAME::kMaxPlaytime + c.step * 1.5;
    while (!ResultShown() && eng::Time::timeAsDouble < end) {
        Play();
        Frames(1);
    }
    ASSERT_TRUE(ResultShown()) << "no result after " << eng::Time::timeAsDouble - start << " s";
    director->btnright->SetPressed(false);
    RunFor(2);  // nothing more is reported
    const auto results = Results();
    ASSERT_EQ(results.size(), 1u);
    ASSERT_EQ(results[0].size(), 4u);
    EXPECT_EQ(results[0][2], std::to_string(c.floor));
    EXPECT_GT(acts_, 0);
    EXPECT_TRUE(deadActs_.empty()) << deadActs_.size() << " acts at no HP, the first " << deadActs_.front();
    EXPECT_FALSE(app.LoggedContaining(" failed"));
    // What a reader of the log sees of how the floor went.
    std::printf("%s: %s after %.1f s, gate at %.0f HP, %lld acts\n", NameOf(c).c_str(),
                results[0][1] == "1" ? "won" : "lost", eng::Time::timeAsDouble - start - 2, door->HP,
                static_cast<long long>(acts_));
}

INSTANTIATE_TEST_SUITE_P(Floors, TowerWholeFloor, ::testing::ValuesIn(AllFloors()),
                         [](const ::testing::TestParamInfo<FloorCase>& info) { return NameOf(info.param); });

}  // namespace
