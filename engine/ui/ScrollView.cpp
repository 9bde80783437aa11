/*
 * Scrolls by moving the panel's own object while shifting its clip region back by the same amount.
 * Limits come from comparing the bounds of the widgets below with the clip rectangle, both in UI
 * units, and the correction is converted to local units before MoveRelative applies it. A drag
 * runs from BeginDrag through Drag to EndDrag, which may start a spring that StepSpring then
 * advances step by step.
 */
#include "engine/ui/ScrollView.h"

#include <algorithm>
#include <cmath>

#include "engine/object/GameObject.h"
#include "engine/ui/Panel.h"
#include "engine/ui/Widget.h"

namespace eng::ui {
namespace {

// Grows bounds over the live, enabled widgets below obj, leaving out those on obj itself. An
// inactive child drops its whole subtree, while a disabled widget drops only itself. The any flag
// makes the first rectangle replace bounds, so the origin is not drawn in.
void AddBounds(const GameObject* obj, Rect& bounds, bool& any) {
    for (const auto& child : obj->children()) {
        if (!child->alive() || !child->activeInHierarchy()) continue;
        for (const auto& c : child->components()) {
            const auto* w = dynamic_cast<const Widget*>(c.get());
            if (!w || !w->IsAlive() || !w->enabled) continue;
            const Rect r = w->WorldRect();
            bounds = any ? bounds.Union(r) : r;
            any = true;
        }
        AddBounds(child.get(), bounds, any);
    }
}

// Keeps content that is larger than the region covering it, and smaller content at its start.
float ConstrainTowardsMin(float bMin, float bMax, float cMin, float cMax) {
    // Returns the shift to apply. Against a region of 0 to 50, content at 10 to 110 gives -10 and
    // content at -80 to 20 gives +30.
    if (bMax - bMin <= cMax - cMin || bMin > cMin) return cMin - bMin;
    if (bMax < cMax) return cMax - bMax;
    return 0;
}

// The mirror image, for the vertical axis: y points up, so content starts at the max edge.
float ConstrainTowardsMax(float bMin, float bMax, float cMin, float cMax) {
    if (bMax - bMin <= cMax - cMin || bMax < cMax) return cMax - bMax;
    if (bMin > cMin) return cMin - bMin;
    return 0;
}

constexpr float kSettled = 0.5f;  // UI units: close enough to stop springing

}  // namespace

Panel* ScrollView::panel() const {
    return gameObject() ? gameObject()->GetComponent<Panel>() : nullptr;
}

bool ScrollView::ContentBounds(Rect& out) const {
    bool any = false;
    if (const GameObject* o = gameObject()) AddBounds(o, out, any);
    return any;
}

Vec2 ScrollView::WorldToLocal(Vec2 d) const {
    const GameObject* o = gameObject();
    const GameObject* p = o ? o->parent() : nullptr;
    if (!p) return d;
    // A local position is measured in the parent's units: under a parent scaled by 2, a UI
    // distance of 10 becomes 5.
    const Vec3 s = p->WorldScale();
    return {s.x != 0 ? d.x / s.x : 0, s.y != 0 ? d.y / s.y : 0};
}

void ScrollView::MoveRelative(Vec2 delta) {
    GameObject* o = gameObject();
    if (!o) return;
    o->localPosition.x += delta.x;
    o->localPosition.y += delta.y;
    offset_ = offset_ + delta;
    if (Panel* p = panel()) {
        // clipOffset is in the object's own units, one scale further in than delta. With a local
        // scale of 0.5, a move of 10 needs an offset of -20 to hold the region still.
        const Vec3 s = o->localScale;
        p->clipOffset.x -= s.x != 0 ? delta.x / s.x : 0;
        p->clipOffset.y -= s.y != 0 ? delta.y / s.y : 0;
    }
}

Vec2 ScrollView::CalculateConstrainOffset() const {
    const Panel* p = panel();
    Rect b;
    if (!p || !p->hasClipping() || !ContentBounds(b)) return {};
    const Rect c = p->WorldClipRect();
    Vec2 d{};
    if (movement != Movement::Vertical) d.x = ConstrainTowardsMin(b.xMin, b.xMax, c.xMin, c.xMax);
    if (movement != Movement::Horizontal) d.y = ConstrainTowardsMax(b.yMin, b.yMax, c.yMin, c.yMax);
    return WorldToLocal(d);
}

// Returns whether the content was out of place, even if it has just been put right. Without
// instant nothing moves yet; the spring is only armed for StepSpring.
bool ScrollView::RestrictWithinBounds(bool instant) {
    const Vec2 d = CalculateConstrainOffset();
    if (std::abs(d.x) < 0.001f && std::abs(d.y) < 0.001f) {
        springing_ = false;
        return false;
    }
    if (instant) {
        MoveRelative(d);
        springing_ = false;
    } else {
        springing_ = true;
    }
    return true;
}

void ScrollView::SetDragAmount(float x, float y) {
    const Panel* p = panel();
    Rect b;
    if (!p || !p->hasClipping() || !ContentBounds(b)) return;
    // std::clamp would let NaN through, so non-finite amounts become 0 first.
    x = std::clamp(std::isfinite(x) ? x : 0.0f, 0.0f, 1.0f);
    y = std::clamp(std::isfinite(y) ? y : 0.0f, 0.0f, 1.0f);
    const Rect c = p->WorldClipRect();
    Vec2 d{};
    if (movement != Movement::Vertical) {
        const float extra = b.width() - c.width();
        // An amount of 0 shows the left edge and 1 the right. Content 300 wide in a region of 100
        // has 200 to spare, so 0.5 puts its left edge 100 before the region's.
        d.x = (extra > 0 ? c.xMin - x * extra : c.xMin) - b.xMin;
    }
    if (movement != Movement::Horizontal) {
        const float extra = b.height() - c.height();
        // Vertically 0 shows the top, and larger amounts raise the content to reveal what lies
        // below.
        d.y = (extra > 0 ? c.yMax + y * extra : c.yMax) - b.yMax;
    }
    springing_ = false;
    MoveRelative(WorldToLocal(d));
}

bool ScrollView::ShouldMove() const {
    const Panel* p = panel();
    Rect b;
    if (!p || !p->hasClipping() || !ContentBounds(b)) return false;
    const Rect c = p->WorldClipRect();
    // The small margin keeps float rounding from making content that just fits count as
    // scrollable.
    const bool wider = b.width() > c.width() + 0.001f;
    const bool taller = b.height() > c.height() + 0.001f;
    if (movement == Movement::Horizontal) return wider;
    if (movement == Movement::Vertical) return taller;
    return wider || taller;
}

void ScrollView::BeginDrag() {
    dragging_ = true;
    springing_ = false;
    Fire(onDragStarted, onDragStartedCallback);
}

void ScrollView::Drag(Vec2 uiDelta) {
    if (!dragging_) return;
    Vec2 d = WorldToLocal(uiDelta);
    if (movement == Movement::Horizontal) d.y = 0;
    if (movement == Movement::Vertical) d.x = 0;
    MoveRelative(d);
}

void ScrollView::EndDrag() {
    if (!dragging_) return;
    dragging_ = false;
    // The spring is armed before the event fires, so a handler that moves the content with
    // SetDragAmount can still cancel it.
    if (restrictWithinPanel) RestrictWithinBounds(false);
    Fire(onDragFinished, onDragFinishedCallback);
}

void ScrollView::StepSpring(float dt) {
    if (!springing_ || dragging_) return;
    // Measured afresh each step, so the spring follows content that changes size on the way.
    const Vec2 d = CalculateConstrainOffset();
    // The easing below only ever covers part of the distance, so the last stretch is taken in one
    // move to end it.
    if (std::abs(d.x) < kSettled && std::abs(d.y) < kSettled) {
        MoveRelative(d);
        springing_ = false;
        return;
    }
    // Covers a share of the remaining distance that depends on elapsed time, not on frame count:
    // strength 8 over 0.1 s covers about 55%, and two steps of 0.05 s cover the same. A negative
    // strength or dt counts as 0 and moves nothing.
    const float k = 1.0f - std::exp(-std::max(0.0f, springStrength) * std::max(0.0f, dt));
    MoveRelative(d * k);
}

}  // namespace eng::ui
