/*
 * Gates pointer events on the button's condition, fires the matching call list and keeps the
 * target sprite's name in step with the button's state. Click, Press and Drop apply the same test
 * and go through Run, which marks the button as current while the handlers run. SyncVisual
 * remembers what it last showed and writes to the sprite only when that changes.
 */
#include "engine/ui/Button.h"

#include "engine/object/GameObject.h"
#include "engine/ui/ClickSound.h"

namespace eng::ui {

bool Button::ReplaceFirstMethod(std::string_view method) {
    if (onClick.empty()) return false;
    onClick.front().method = std::string(method);
    return true;
}

bool Button::Click() {
    if (!IsAlive() || !enabled || !isEnabled) return false;
    if (const ClickSound* sound = gameObject() ? gameObject()->GetComponent<ClickSound>() : nullptr)
        sound->Play();
    Run(onClick, onClickCallback);
    return true;
}

bool Button::Press() {
    if (!IsAlive() || !enabled || !isEnabled) return false;
    Run(onPress, {});
    return true;
}

bool Button::Drop() {
    if (!IsAlive() || !enabled || !isEnabled) return false;
    Run(onDrop, {});
    return true;
}

void Button::Run(EventCalls& calls, const Callbacks& callbacks) {
    // Put back afterwards, so that a click fired inside another button's handler leaves the outer
    // one current. Nothing after Fire reads a member, because a handler may destroy this button.
    Button* previous = current;
    current = this;
    Fire(calls, callbacks);
    current = previous;
}

Button::State Button::state() const {
    if (!isEnabled) return State::Disabled;
    return pressed_ ? State::Pressed : State::Normal;
}

void Button::OnCloned(const CloneMap& map) {
    targetSprite = MapComponent(map, targetSprite.get());
    RemapCalls(onClick, map);
    RemapCalls(onPress, map);
    RemapCalls(onDrop, map);
    // A copy made in the middle of a press must not start out pressed.
    pressed_ = false;
}

void Button::SetPressed(bool pressed) {
    if (pressed_ == pressed) return;
    pressed_ = pressed;
    SyncVisual();
}

const std::string& Button::SpriteFor(State s) const {
    const std::string* name = &normalSprite;
    if (s == State::Hover) name = &hoverSprite;
    if (s == State::Pressed) name = &pressedSprite;
    if (s == State::Disabled) name = &disabledSprite;
    // The fallback returns normalSprite itself, not a copy: SyncVisual compares addresses to learn
    // whether the normal name is the one shown.
    return name->empty() ? normalSprite : *name;
}

void Button::SyncVisual() {
    if (!targetResolved_) {
        // Set even if the search finds nothing, so it is not repeated every frame.
        targetResolved_ = true;
        if (!targetSprite && gameObject()) targetSprite = gameObject()->GetComponent<Sprite>();
    }
    Sprite* sprite = targetSprite.get();
    if (!sprite) return;
    if (!shown_ && normalSprite.empty()) normalSprite = sprite->spriteName;
    const State s = state();
    if (shown_ && s == shownState_ && normalSprite == shownNormal_) return;
    const bool stateChanged = !shown_ || s != shownState_;
    // A new normalSprite shows at once wherever it is the one shown.
    if (stateChanged || &SpriteFor(s) == &normalSprite) {
        const std::string& name = SpriteFor(s);
        if (!name.empty() && sprite->spriteName != name) sprite->spriteName = name;
    }
    shown_ = true;
    shownState_ = s;
    if (shownNormal_ != normalSprite) shownNormal_ = normalSprite;
}

}  // namespace eng::ui
