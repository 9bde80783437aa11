#pragma once

// The farm and the mine of a lord and the rewards of his heroes' missions, for the tests that move
// the harvest's clock.

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <optional>

namespace sandbox {

// world.Of<Harvests>(nUniqueID): a harvest is ready again kRegrowth after it was collected, and
// every third one of each brings a bonus item.
struct Harvests {
    using Clock = std::chrono::steady_clock;
    static constexpr std::chrono::seconds kRegrowth{60};
    static constexpr int32_t kBonusEvery = 3;

    struct Field {
        std::optional<Clock::time_point> collectedAt;  // never: ready
        int32_t collects = 0;
        bool ready(Clock::time_point now = Clock::now()) const {
            return !collectedAt || now - *collectedAt >= kRegrowth;
        }
    };
    Field farm;
    Field mine;
};

// world.Of<MissionRewards>(nUniqueID): what the next collected mission brings, each mission going
// round its own outcomes.
struct MissionRewards {
    size_t findHero = 0;
    size_t selectHero = 0;
};

}  // namespace sandbox
