#pragma once

#include <string>

#include "engine/object/Ref.h"
#include "engine/ui/Element.h"
#include "engine/ui/EventCall.h"
#include "engine/ui/Sprite.h"

namespace eng::ui {

// A tappable area. Its touch area is the widget on its own object (a Sprite, a Label or a plain
// Widget). A tap that goes down and up on it calls onClick by name, then onClickCallback. A pointer
// going down on it calls onPress; a press let go over it calls onDrop when the press began on
// something else or was a drag (moved farther than ui::dragThreshold): a drag and drop. While
// isEnabled is off it still covers what lies below it (a disabled button takes the tap and does
// nothing), whereas enabled = false removes it from hit testing altogether.
class Button : public Cloneable<Button, Element> {
  public:
    enum class State { Normal, Hover, Pressed, Disabled };

    Button() : Cloneable(Kind::Button) {}

    bool isEnabled = true;
    // Sprite names shown on targetSprite per state; an empty name keeps the normal one. An empty
    // normalSprite takes the target's sprite name the first time the button is shown.
    std::string normalSprite;
    std::string hoverSprite;
    std::string pressedSprite;
    std::string disabledSprite;
    Ref<Sprite> targetSprite;  // null: the Sprite on this object

    EventCalls onClick;
    Callbacks onClickCallback;
    EventCalls onPress;
    EventCalls onDrop;

    // The button whose click handlers are running.
    static inline Button* current = nullptr;

    void SetOnClick(Behaviour* target, std::string_view method) { SetCall(onClick, target, method); }
    bool AddOnClick(Behaviour* target, std::string_view method) { return AddCall(onClick, target, method); }
    // Renames the method of the first onClick entry; false when there is none.
    bool ReplaceFirstMethod(std::string_view method);
    // Runs the click handlers unless the button is disabled; returns whether it did.
    bool Click();
    // The same for the press and the drop handlers.
    bool Press();
    bool Drop();

    State state() const;
    bool isPressed() const { return pressed_; }

    void OnCloned(const CloneMap& map) override;

    // Engine side: pointer press state, and the sprite swap (done when the state or
    // normalSprite changed, so a sprite name set by game code is not overwritten every frame).
    void SetPressed(bool pressed);
    void SyncVisual();

  private:
    const std::string& SpriteFor(State s) const;
    // Fires the calls with this button as the current one.
    void Run(EventCalls& calls, const Callbacks& callbacks);

    bool pressed_ = false;
    bool targetResolved_ = false;
    bool shown_ = false;
    State shownState_ = State::Normal;
    std::string shownNormal_;
};

}  // namespace eng::ui
