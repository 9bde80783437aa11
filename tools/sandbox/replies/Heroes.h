#pragma once

// A lord's heroes, for every file whose answers read or change them (the list, the upgrade, the
// dismissal) and for the tests that move the recruitment's clock.

#include <chrono>
#include <cstdint>
#include <map>
#include <vector>

#include "support/HeroRecord.h"
#include "tools/sandbox/SandboxReplies.h"
#include "tools/sandbox/replies/MerchantGuild.h"

namespace sandbox {

// One hero, field for field as the hero list's record carries it.
using Hero = testsupport::HeroRecord;

// The sample lord's heroes: one of each grade, a hungry hero, one wearing a hero item, one out
// recruiting (kRecruiter), and two copies of the first to upgrade it with. Seven of them lead
// armies, one of each troop type: swords and guns as they stand, bows resting (kResting), horses
// injured, shields trained to the full, and the two copies spears and cannons.
std::vector<Hero> SampleHeroes();
inline constexpr int64_t kRecruiter = 5008;
inline constexpr int64_t kResting = 5003;
inline constexpr uint8_t kRestTask = 15;  // the army rests; 16 once the rest is over

// The sample lord's own army: ten cannons.
Hero SampleLordArmy();

// world.Of<Heroes>(nUniqueID): the lord's heroes. The recruitment ends kRecruitTime after the
// first answer about them, on the sandbox's clock.
struct Heroes {
    using Clock = std::chrono::steady_clock;
    static constexpr std::chrono::seconds kRecruitTime{20};
    static constexpr std::chrono::seconds kSampleRestTime{90};

    // A task that ends on the sandbox's clock: its code under way until endsAt, the next code
    // (finished) from then on, until the one who collects it takes it off. The missions set them,
    // the lord's (id -1) included; gold is what the task cost.
    struct Task {
        uint8_t nState = 0;
        Clock::time_point endsAt;
        int64_t gold = 0;
    };

    std::vector<Hero> list = SampleHeroes();
    std::map<int64_t, Task> tasks{{kRecruiter, {3, Clock::now() + kRecruitTime}},
                                  {kResting, {kRestTask, Clock::now() + kSampleRestTime}}};
    Hero lordArmy = SampleLordArmy();  // its army fields only; the rest of his row is the lord's
};

// The lord's row (id -1, grade 0, his army, his task) and then his heroes, every task as the
// sandbox's clock has it: the list the hero list and the army list send.
std::vector<Hero> HeroRows(World& world, const Lord& lord);

// The code and seconds left a task shows now.
LordTask StateOf(const Heroes::Task& task, Heroes::Clock::time_point now = Heroes::Clock::now());

}  // namespace sandbox
