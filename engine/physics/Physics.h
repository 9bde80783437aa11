#pragma once

#include <cstddef>

#include "engine/object/Vec.h"

namespace eng {

class Collider;

// The physics pass of the frame (after timed calls and routines, before tweens): bodies move, then
// the boxes that touch are paired and their contacts delivered: every exit, then every enter, then
// every stay. Pairs go in the order of (older box, newer box), the older side's behaviours first.
// Tags and everything else are read when an event is delivered; a box switched off, hidden or
// destroyed by a handler gets no later event of the pass.
class Physics {
  public:
    // Gravity on bodies, in their parents' local units per second squared: 9.81 scene units (metres),
    // a scene unit being 360 UI units as under a UI root 720 units high.
    static constexpr float kUnitsPerMetre = 360;
    static constexpr Vec3 kDefaultGravity{0, -9.81f * kUnitsPerMetre, 0};
    static inline Vec3 gravity = kDefaultGravity;

    static void Step(float dt);
    // Forgets the contacts (the boxes themselves go with their objects). Application::Reset.
    static void Reset();

    // Contacts standing after the last pass, for tests and benches.
    static size_t ContactCount();
    static bool Touching(const Collider& a, const Collider& b);
};

}  // namespace eng
