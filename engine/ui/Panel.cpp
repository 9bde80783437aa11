/*
 * Works out where a panel's clip region lies in UI units, how opaque the panel ends up and which
 * panel an object belongs to. The answers are computed on each call from the object's transform
 * and its parent chain, so they follow a move or a new parent.
 */
#include "engine/ui/Panel.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace eng::ui {

void Panel::SetClipRegion(Vec2 center, Vec2 size) {
    clipping = Clipping::Clip;
    clipCenter = center;
    clipSize = size;
}

Rect Panel::WorldClipRect() const {
    const GameObject* o = gameObject();
    if (!hasClipping() || !o) {
        constexpr float big = std::numeric_limits<float>::max();
        return {-big, -big, big, big};
    }
    const Vec3 p = o->WorldPosition();
    const Vec3 s = o->WorldScale();
    const float cx = p.x + (clipCenter.x + clipOffset.x) * s.x;
    const float cy = p.y + (clipCenter.y + clipOffset.y) * s.y;
    // A mirrored object has a negative scale; abs keeps the half size positive, so min stays below
    // max.
    const float hw = std::abs(clipSize.x * s.x) * 0.5f;
    const float hh = std::abs(clipSize.y * s.y) * 0.5f;
    return {cx - hw, cy - hh, cx + hw, cy + hh};
}

float Panel::FinalAlpha() const {
    if (!IsActive()) return 0;
    float a = 1;
    for (const GameObject* o = gameObject(); o; o = o->parent())
        if (const Panel* p = o->GetComponent<Panel>())
            a *= p->enabled ? std::clamp(p->alpha, 0.0f, 1.0f) : 0.0f;
    return a;
}

Panel* Panel::Find(const GameObject* obj) {
    for (; obj; obj = obj->parent())
        if (Panel* p = obj->GetComponent<Panel>()) return p;
    return nullptr;
}

}  // namespace eng::ui
