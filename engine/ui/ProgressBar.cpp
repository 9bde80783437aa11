/*
 * Keeps a bar's value, its sprite fill and its thumb in agreement. Set snaps the value, records it
 * as shown, moves the visuals through Apply and then fires the change event; Sync sends a value
 * written straight to the field down the same path. Slider runs the geometry backwards, from a
 * pointer position to a value, and hands the result to Set.
 */
#include "engine/ui/ProgressBar.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/Widget.h"

namespace eng::ui {

float ProgressBar::Snap(float v) const {
    if (!(v >= 0)) v = 0;  // NaN too
    v = std::min(v, 1.0f);
    if (numberOfSteps > 1) {
        // N stops leave N - 1 gaps: with 5 steps, 0.6 becomes round(2.4) / 4 = 0.5.
        const auto stops = static_cast<float>(numberOfSteps - 1);
        v = std::round(v * stops) / stops;
    }
    return v;
}

void ProgressBar::Set(float v, bool notify) {
    v = Snap(v);
    // The first Set only establishes the shown value, so it never counts as a change.
    const bool changed = applied_ && v != shownValue_;
    value = v;
    shownValue_ = v;
    applied_ = true;
    Apply();
    if (!changed || !notify) return;
    // Saved and restored because a handler may call Set on another bar; the outer handler then
    // still finds its own bar in current.
    ProgressBar* previous = current;
    current = this;
    Fire(onChange, onChangeCallback);
    current = previous;
}

void ProgressBar::Sync() {
    if (!applied_ || value != shownValue_) Set(value, applied_);
}

Rect ProgressBar::BarRect() const {
    if (const Sprite* fg = foreground.get()) return fg->WorldRect();
    if (const GameObject* o = gameObject())
        if (const Widget* w = o->GetComponent<Widget>()) return w->WorldRect();
    return {};
}

void ProgressBar::Apply() {
    if (Sprite* fg = foreground.get()) fg->fillAmount = value;
    GameObject* t = thumb.get();
    if (!t) return;
    const Rect r = BarRect();
    const bool reversed = direction == Direction::RightToLeft || direction == Direction::TopToBottom;
    // The share is measured from the left or bottom edge, so a RightToLeft value of 0.25 puts the
    // thumb at 0.75 of the width.
    const float share = reversed ? 1 - value : value;
    const Vec2 c = r.center();
    Vec2 world = c;
    if (direction == Direction::LeftToRight || direction == Direction::RightToLeft)
        world.x = r.xMin + share * r.width();
    else
        world.y = r.yMin + share * r.height();
    // Into the thumb's parent space.
    Vec3 origin{}, scale{1, 1, 1};
    if (const GameObject* p = t->parent()) origin = p->WorldPosition(), scale = p->WorldScale();
    // An axis with zero scale cannot be converted back, so the thumb keeps its old coordinate
    // there.
    if (scale.x != 0) t->localPosition.x = (world.x - origin.x) / scale.x;
    if (scale.y != 0) t->localPosition.y = (world.y - origin.y) / scale.y;
}

void ProgressBar::OnCloned(const CloneMap& map) {
    foreground = MapComponent(map, foreground.get());
    thumb = map.Map(thumb.get());
    RemapCalls(onChange, map);
}

// Inverse of the thumb placement in Apply. On a bar from 100 to 300, a pointer at 150 gives 0.25,
// or 0.75 when reversed; points beyond the ends are clamped to them.
float Slider::ValueAt(Vec2 ui) const {
    const Rect r = BarRect();
    float share = 0;
    if (direction == Direction::LeftToRight || direction == Direction::RightToLeft)
        share = r.width() > 0 ? (ui.x - r.xMin) / r.width() : 0;
    else
        share = r.height() > 0 ? (ui.y - r.yMin) / r.height() : 0;
    share = std::clamp(share, 0.0f, 1.0f);
    const bool reversed = direction == Direction::RightToLeft || direction == Direction::TopToBottom;
    return reversed ? 1 - share : share;
}

}  // namespace eng::ui
