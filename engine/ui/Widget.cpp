/*
 * Derives a widget's rect and opacity afresh on each call from its own fields, its object's world
 * transform and the panel found above it, so no result is cached here.
 */
#include "engine/ui/Widget.h"

#include <algorithm>
#include <utility>

#include "engine/object/GameObject.h"
#include "engine/ui/Panel.h"

namespace eng::ui {

Panel* Widget::panel() const {
    return Panel::Find(gameObject());
}

Rect Widget::WorldRect() const {
    const GameObject* o = gameObject();
    if (!o) return {};
    const Vec3 p = o->WorldPosition();
    const Vec3 s = o->WorldScale();
    const float w = static_cast<float>(width) * s.x;
    const float h = static_cast<float>(height) * s.y;
    // Width 100 at x scale 2 with pivot 0.5 on x 10 spans -90 to 110.
    Rect r{p.x - pivot.x * w, p.y - pivot.y * h, 0, 0};
    r.xMax = r.xMin + w;
    r.yMax = r.yMin + h;
    if (r.xMax < r.xMin) std::swap(r.xMin, r.xMax);  // a negative scale mirrors
    if (r.yMax < r.yMin) std::swap(r.yMin, r.yMax);
    return r;
}

float Widget::FinalAlpha() const {
    float a = std::clamp(alpha, 0.0f, 1.0f) * std::clamp(color.a, 0.0f, 1.0f);
    // Without a panel the widget's own alpha stands.
    if (const Panel* p = panel()) a *= p->FinalAlpha();
    return a;
}

bool Widget::IsVisible() const {
    return IsActive() && FinalAlpha() > 0;
}

}  // namespace eng::ui
