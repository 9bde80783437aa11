/*
 * Turns each frame's raw step into scaled and unscaled clocks; Advance sums them in doubles and
 * copies those totals to the floats.
 */
#include "engine/time/Time.h"

namespace eng {

void Time::Advance(float dt) {
    unscaledDeltaTime = dt;
    deltaTime = dt * timeScale;
    // The first frame seeds the average; later ones move it a fifth of the way, so 0.02 followed
    // by 0.03 gives 0.022.
    smoothDeltaTime = frameCount == 0 ? deltaTime : smoothDeltaTime + (deltaTime - smoothDeltaTime) * 0.2f;
    timeAsDouble += deltaTime;
    unscaledTimeAsDouble += dt;
    time = static_cast<float>(timeAsDouble);
    unscaledTime = static_cast<float>(unscaledTimeAsDouble);
    realtimeSinceStartup = unscaledTime;
    ++frameCount;
}

void Time::Reset() {
    deltaTime = unscaledDeltaTime = smoothDeltaTime = 0;
    time = unscaledTime = realtimeSinceStartup = 0;
    timeAsDouble = unscaledTimeAsDouble = 0;
    timeScale = 1;
    frameCount = 0;
}

}  // namespace eng
