#pragma once

#include "engine/object/Vec.h"
#include "engine/ui/Element.h"
#include "engine/ui/EventCall.h"
#include "engine/ui/Rect.h"

namespace eng::ui {

class Panel;

// Scrolls the children of its object inside the clip region of the Panel on the same object.
// Dragging moves the object and shifts the panel's clipOffset back, so the region stays put on
// screen while the content follows the pointer. A press on a button inside becomes a drag (and
// no click) once the pointer has moved ui::dragThreshold UI units; a notch of the mouse wheel is a
// short drag of its own. When the drag ends the content springs back inside the region
// (restrictWithinPanel).
class ScrollView : public Cloneable<ScrollView, Element> {
  public:
    enum class Movement { Horizontal, Vertical, Unrestricted };

    ScrollView() : Cloneable(Kind::ScrollView) {}

    Movement movement = Movement::Vertical;
    bool restrictWithinPanel = true;
    bool disableDragIfFits = false;  // content that fits the region does not move
    float springStrength = 13;       // per second, for the spring back

    EventCalls onDragStarted;
    Callbacks onDragStartedCallback;
    EventCalls onDragFinished;
    Callbacks onDragFinishedCallback;

    Panel* panel() const;
    // How far the content has moved since it was built, in the parent's local units.
    Vec2 contentOffset() const { return offset_; }
    // The union of the content's widgets (active, enabled, below this object) in UI units;
    // false when there is none.
    bool ContentBounds(Rect& out) const;
    // Moves the content by delta (parent's local units).
    void MoveRelative(Vec2 delta);
    // The move (parent's local units) that brings the content inside the clip region: content
    // larger than the region covers it; smaller content sits at its top (left) edge.
    Vec2 CalculateConstrainOffset() const;
    // Brings the content back inside now (instant) or by a spring over the next frames;
    // returns whether it was outside.
    bool RestrictWithinBounds(bool instant);
    // Places the content by share of its scrollable range: (0, 0) top left, (1, 1) bottom right.
    void SetDragAmount(float x, float y);
    void ResetPosition() { SetDragAmount(0, 0); }
    bool isDragging() const { return dragging_; }
    bool isSpringing() const { return springing_; }
    // Whether the content is larger than the region along the movement.
    bool ShouldMove() const;

    // Engine side: a drag by the pointer (UI units), and the spring step.
    void BeginDrag();
    void Drag(Vec2 uiDelta);
    void EndDrag();
    void StepSpring(float dt);

  private:
    Vec2 WorldToLocal(Vec2 worldDelta) const;

    Vec2 offset_{};
    bool dragging_ = false;
    bool springing_ = false;
};

}  // namespace eng::ui
