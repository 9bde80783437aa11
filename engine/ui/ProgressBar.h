#pragma once

#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "engine/ui/Element.h"
#include "engine/ui/EventCall.h"
#include "engine/ui/Rect.h"
#include "engine/ui/Sprite.h"

namespace eng::ui {

class Widget;

// A value 0..1 shown as the fill of its foreground sprite, and by the position of an optional
// thumb along the foreground. A value written to the field directly shows at the end of the
// frame; Set shows it at once.
class ProgressBar : public Cloneable<ProgressBar, Element> {
  public:
    enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

    ProgressBar() : Cloneable(Kind::ProgressBar) {}

    float value = 1;
    int numberOfSteps = 0;  // 2 or more: the value snaps to that many evenly spaced stops
    Direction direction = Direction::LeftToRight;
    Ref<Sprite> foreground;
    Ref<GameObject> thumb;

    EventCalls onChange;
    Callbacks onChangeCallback;

    static inline ProgressBar* current = nullptr;

    // Clamps and snaps, shows the value, and runs onChange when it changed and notify is set.
    void Set(float v, bool notify = true);
    float Snap(float v) const;
    // The rect the value runs along: the foreground's, or the widget on this object.
    Rect BarRect() const;
    // Pointer input reaches only sliders.
    virtual bool Draggable() const { return false; }

    void OnCloned(const CloneMap& map) override;

    // Engine side: shows a value written to the field.
    void Sync();

  protected:
    void Apply();

  private:
    bool applied_ = false;
    float shownValue_ = 0;
};

// A progress bar the player drags: a press on its area or its thumb sets the value under the
// pointer, and the value follows the pointer until release.
class Slider : public Cloneable<Slider, ProgressBar> {
  public:
    bool Draggable() const override { return true; }
    // The value at a point in UI units.
    float ValueAt(Vec2 ui) const;
    void DragTo(Vec2 ui) { Set(ValueAt(ui)); }
};

}  // namespace eng::ui
