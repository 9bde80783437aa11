/*
 * Keeps each body in the physics registry from construction to destruction.
 */
#include "engine/physics/Body.h"

#include "engine/physics/Registry.h"
#include "engine/time/Time.h"

namespace eng {

Body::Body() : bornFrame_(Time::frameCount) {
    physics::Register(this);
}

// A copy takes the current frame as its birth, so it waits like a new body.
Body::Body(const Body& other)
    : Cloneable(other),
      velocity(other.velocity),
      gravityScale(other.gravityScale),
      bornFrame_(Time::frameCount) {
    physics::Register(this);
}

Body::~Body() {
    physics::Unregister(this);
}

void Body::Stop() {
    velocity = {};
    gravityScale = 0;
}

}  // namespace eng
