#pragma once

// A lord's heroes, for every file whose answers read or change them (the list, the upgrade, the
// dismissal) and for the tests that move the recruitment's clock.

#include <chrono>
#include <cstdint>
#include <map>
#include <vector>

#include "tools/sandbox/replies/MerchantGuild.h"

namespace sandbox {

// One hero, field for field as the hero list's record carries it.
struct Hero {
    int64_t nUnique = 0;
    int32_t nHeroType = 0;
    uint8_t nLevel = 1;
    uint8_t nGrade = 1;
    int16_t nSTR = 0, nLEAD = 0, nINT = 0, nATR = 0;
    int32_t nItemType = 0;
    uint8_t nState = 0;
    int32_t nTime = 0;
    int32_t nUse = 0;
    uint8_t nArmyType = 0;
    int16_t nArmyCount = 0, nArmyFaith = 0, nArmyTraining = 0, nArmyMorale = 0;
    uint8_t nArmyState = 0;
    int32_t nArmyStateTime = 0;
};

// The sample lord's heroes: one of each grade, an army of swords, a hungry hero, one wearing a
// hero item, one out recruiting (kRecruiter), and two copies of the first to upgrade it with.
std::vector<Hero> SampleHeroes();
inline constexpr int64_t kRecruiter = 5008;

// world.Of<Heroes>(nUniqueID): the lord's heroes. The recruitment ends kRecruitTime after the
// first answer about them, on the sandbox's clock.
struct Heroes {
    using Clock = std::chrono::steady_clock;
    static constexpr std::chrono::seconds kRecruitTime{20};

    // A task that ends on the sandbox's clock: its code under way until endsAt, the next code
    // (finished) from then on, until the one who collects it takes it off. The missions set them,
    // the lord's (id -1) included; gold is what the task cost.
    struct Task {
        uint8_t nState = 0;
        Clock::time_point endsAt;
        int64_t gold = 0;
    };

    std::vector<Hero> list = SampleHeroes();
    std::map<int64_t, Task> tasks{{kRecruiter, {3, Clock::now() + kRecruitTime}}};
};

// The code and seconds left a task shows now.
LordTask StateOf(const Heroes::Task& task, Heroes::Clock::time_point now = Heroes::Clock::now());

}  // namespace sandbox
