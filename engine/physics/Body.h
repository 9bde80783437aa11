#pragma once

#include <cstdint>

#include "engine/object/Component.h"
#include "engine/object/Vec.h"

namespace eng {

// A simple moving body: each physics pass, before contacts, gravity (Physics::gravity times
// gravityScale) changes its velocity and the velocity moves its object. Both are in the object's
// parent's local units. No collision response: bodies pass through each other and report their
// meetings only through colliders. Like a collider it moves from the frame after it was made.
class Body : public Cloneable<Body> {
  public:
    Vec3 velocity{};  // local units of the parent per second
    float gravityScale = 1;

    Body();
    Body(const Body& other);
    ~Body() override;
    Body& operator=(const Body&) = delete;

    // Stands still from now on: no velocity, no gravity.
    void Stop();

    int64_t bornFrame() const { return bornFrame_; }

  private:
    int64_t bornFrame_ = 0;
};

}  // namespace eng
