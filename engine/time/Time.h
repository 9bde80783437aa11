/*
 * Holds the frame clocks as static fields, readable without an instance and rewritten by Advance
 * and Reset.
 */
#pragma once

#include <cstdint>

namespace eng {

// Frame time, advanced only by Application::RunFrame.
struct Time {
    static inline float deltaTime = 0;
    static inline float unscaledDeltaTime = 0;
    static inline float smoothDeltaTime = 0;
    static inline float time = 0;
    // The running sum is a double, since a growing float total would lose small steps.
    static inline double timeAsDouble = 0;
    static inline float unscaledTime = 0;
    static inline double unscaledTimeAsDouble = 0;
    static inline float realtimeSinceStartup = 0;
    static inline float timeScale = 1;
    static inline int64_t frameCount = 0;
    static constexpr float fixedDeltaTime = 0.02f;

    static void Advance(float dt);
    static void Reset();
};

}  // namespace eng
