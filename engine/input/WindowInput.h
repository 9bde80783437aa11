#pragma once

#include <SDL.h>

#include <array>
#include <string>

#include "engine/input/Input.h"
#include "engine/object/Vec.h"

namespace eng {

// Turns SDL's events into eng::Input injections, so the window reaches the widgets exactly as the
// tests do: mouse and fingers become pointer events in screen pixels (origin at the bottom left),
// keys become KeyCodes, committed text becomes typed text.
class WindowInput {
  public:
    // Window coordinates are points; Screen is in drawable pixels (larger on a high-density display).
    void SetPixelScale(float x, float y) {
        scaleX_ = x;
        scaleY_ = y;
    }
    // Returns whether the event was input.
    bool Handle(const SDL_Event& e);

    // Text the input method is composing and has not committed yet.
    const std::string& composition() const { return composition_; }

    // KeyCode::None for keys the game does not read. The phone's back key is Escape, as is the
    // phone back key SDL reports (AC_BACK).
    static KeyCode MapKey(SDL_Keycode key);
    // A window point (origin at the top left) in screen pixels (origin at the bottom left).
    Vec2 ToScreen(float x, float y) const;

  private:
    int PointerFor(SDL_FingerID finger, bool add);

    static constexpr int kFingers = 10;
    float scaleX_ = 1, scaleY_ = 1;
    std::array<SDL_FingerID, kFingers> fingers_{};
    std::array<bool, kFingers> fingerDown_{};
    std::string composition_;
};

}  // namespace eng
