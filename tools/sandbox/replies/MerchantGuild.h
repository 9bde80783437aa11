#pragma once

// A lord's relocation, for every file whose answers show it (the lord's row of the hero list).

#include <chrono>
#include <cstdint>

namespace sandbox {

// world.Of<Relocation>(nUniqueID): the relocation under way, if any.
struct Relocation {
    using Clock = std::chrono::steady_clock;
    static constexpr std::chrono::seconds kDuration{30};

    int32_t castle = 0;  // the destination; 0 while none is under way
    Clock::time_point until{};

    bool underWay() const { return castle != 0; }
    bool over(Clock::time_point now) const { return underWay() && now >= until; }
};

// The lord's task as his row of the hero list carries it: relocating (10) with the seconds left,
// relocated and waiting for completion (11) with none, or no task (0).
struct LordTask {
    uint8_t nState = 0;
    int32_t nTime = 0;
};

LordTask TaskOf(const Relocation& relocation, Relocation::Clock::time_point now = Relocation::Clock::now());

}  // namespace sandbox
