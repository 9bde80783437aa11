/*
 * Keeps each box registered for its lifetime and answers what the physics pass asks of it: whether
 * it takes part, where it stands and whether it has dropped out since.
 */
#include "engine/physics/Collider.h"

#include <cmath>

#include "engine/object/GameObject.h"
#include "engine/physics/Registry.h"
#include "engine/time/Time.h"

namespace eng {

Collider::Collider() : serial_(physics::Register(this)), bornFrame_(Time::frameCount) {}

// generation_ and sweepHint are not copied, and the serial is new, so a copy inherits no contacts.
Collider::Collider(const Collider& other)
    : Cloneable(other),
      size(other.size),
      offset(other.offset),
      layer(other.layer),
      mask(other.mask),
      enabled_(other.enabled_),
      serial_(physics::Register(this)),
      bornFrame_(Time::frameCount) {}

Collider::~Collider() {
    physics::Unregister(this);
}

void Collider::SetEnabled(bool on) {
    // Switching off twice must raise the count just once.
    if (enabled_ == on) return;
    enabled_ = on;
    if (!on) ++generation_;
}

void Collider::OnActiveChanged(bool active) {
    if (!active) ++generation_;
}

bool Collider::Participates() const {
    const GameObject* obj = gameObject();
    return enabled_ && IsAlive() && obj && obj->activeInHierarchy();
}

Box Collider::WorldBox() const {
    const GameObject* obj = gameObject();
    if (!obj) return {};
    // One walk up the parents for the world position, scale and turn.
    Vec3 p = obj->localPosition;
    Vec3 s = obj->localScale;
    bool turned = obj->localEulerAngles.y != 0;
    for (const GameObject* q = obj->parent(); q; q = q->parent()) {
        // Scaled first, then shifted: a local x of 10 under a parent at 100 with scale 2 gives
        // 120.
        p = {p.x * q->localScale.x + q->localPosition.x, p.y * q->localScale.y + q->localPosition.y,
             p.z * q->localScale.z + q->localPosition.z};
        s = {s.x * q->localScale.x, s.y * q->localScale.y, s.z * q->localScale.z};
        turned = turned || q->localEulerAngles.y != 0;
    }
    const float right = turned ? obj->RightX() : 1.0f;
    const float cx = p.x + offset.x * s.x * right;
    const float cy = p.y + offset.y * s.y;
    // A mirrored object has a negative scale; without fabs the box's minimum and maximum would
    // swap. Size 100 at scale -2 gives a half width of 100.
    const float hw = std::fabs(size.x * s.x) * 0.5f;
    const float hh = std::fabs(size.y * s.y) * 0.5f;
    return {cx - hw, cy - hh, cx + hw, cy + hh};
}

}  // namespace eng
