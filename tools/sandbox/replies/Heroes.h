#pragma once

// A lord's heroes, for every file whose answers read or change them (the list, the upgrade, the
// dismissal) and for the tests that move the recruitment's clock.

#include <chrono>
#include <cstdint>
#include <vector>

#include "support/HeroRecord.h"

namespace sandbox {

// One hero, field for field as the hero list's record carries it.
using Hero = testsupport::HeroRecord;

// The sample lord's heroes: one of each grade, an army of swords, a hungry hero, one wearing a
// hero item, one out recruiting (kRecruiter), and two copies of the first to upgrade it with.
std::vector<Hero> SampleHeroes();
inline constexpr int64_t kRecruiter = 5008;

// world.Of<Heroes>(nUniqueID): the lord's heroes. The recruitment ends kRecruitTime after the
// first answer about them, on the sandbox's clock.
struct Heroes {
    using Clock = std::chrono::steady_clock;
    static constexpr std::chrono::seconds kRecruitTime{20};

    std::vector<Hero> list = SampleHeroes();
    Clock::time_point recruitedAt = Clock::now() + kRecruitTime;
};

}  // namespace sandbox
