#pragma once

#include <cstdint>

#include "engine/object/Component.h"
#include "engine/object/Vec.h"

namespace eng {

// An axis-aligned box in world units.
struct Box {
    float xMin = 0, yMin = 0, xMax = 0, yMax = 0;
    bool Overlaps(const Box& o) const {
        return xMin < o.xMax && o.xMin < xMax && yMin < o.yMax && o.yMin < yMax;
    }
    friend bool operator==(const Box&, const Box&) = default;
};

// A trigger area: an axis-aligned box around its object that reports the boxes it touches to the
// behaviours on its object (OnTriggerEnter, OnTriggerStay, OnTriggerExit, once per frame in the
// physics pass). Boxes meet when each one's layer is in the other's mask. A box takes part while it
// is live, switched on and on an object active in the hierarchy, from the frame after it was made;
// switching it off, hiding its object or destroying it ends its contacts without an exit, and
// switching it on again over another box begins a new contact.
class Collider : public Cloneable<Collider> {
  public:
    Vec2 size{100, 100};  // local units, before the objects' scales
    Vec2 offset{};        // the centre from the object's position, local units; x turns with the figure
    uint32_t layer = 1;
    uint32_t mask = ~0u;

    Collider();
    Collider(const Collider& other);
    ~Collider() override;
    Collider& operator=(const Collider&) = delete;

    bool enabled() const { return enabled_; }
    void SetEnabled(bool on);
    // Live, switched on and on an active object: a box the pass looks at (if it is old enough).
    bool Participates() const;
    // The box in world units: the object's world position and scale, the offset mirrored while the
    // figure is turned about y.
    Box WorldBox() const;
    bool Meets(const Collider& other) const { return (layer & other.mask) && (other.layer & mask); }

    // Engine side: creation order across all boxes, the frame it was made in, and a count that moves
    // whenever the box stops taking part (switched off, hidden, destroyed), so that a contact seen
    // before does not carry over: a contact stands while both boxes keep the counts it was seen with.
    uint64_t serial() const { return serial_; }
    int64_t bornFrame() const { return bornFrame_; }
    uint32_t generation() const { return generation_; }
    void OnActiveChanged(bool active) override;
    // Where the box stood among the others in the last pass's order along x.
    uint32_t sweepHint = ~0u;

  private:
    bool enabled_ = true;
    uint64_t serial_ = 0;
    int64_t bornFrame_ = 0;
    uint32_t generation_ = 0;
};

}  // namespace eng
