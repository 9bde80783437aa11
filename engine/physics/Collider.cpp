#include "engine/physics/Collider.h"

#include <cmath>

#include "engine/object/GameObject.h"
#include "engine/physics/Registry.h"
#include "engine/time/Time.h"

namespace eng {

Collider::Collider() : serial_(physics::Register(this)), bornFrame_(Time::frameCount) {}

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
    if (enabled_ == on) return;
    enabled_ = on;
    if (!on) ++generation_;
}

void Collider::OnHierarchyActive(bool active) {
    if (!active) ++generation_;
}

bool Collider::Participates() const {
    const GameObject* obj = gameObject();
    return enabled_ && IsAlive() && obj && obj->activeInHierarchy();
}

Box Collider::WorldBox() const {
    const GameObject* obj = gameObject();
    if (!obj) return {};
    const Vec3 p = obj->WorldPosition();
    const Vec3 s = obj->WorldScale();
    const float cx = p.x + offset.x * s.x * obj->RightX();
    const float cy = p.y + offset.y * s.y;
    const float hw = std::fabs(size.x * s.x) * 0.5f;
    const float hh = std::fabs(size.y * s.y) * 0.5f;
    return {cx - hw, cy - hh, cx + hw, cy + hh};
}

}  // namespace eng
