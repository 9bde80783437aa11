/*
 * Translates one SDL event at a time into a call on Input and returns true when it counted as
 * input. Handle switches on the event type, puts mouse points through ToScreen, scales finger
 * positions itself and looks keys up with MapKey. Between events it remembers which slot each held
 * finger occupies and the text still being composed. A finger's slot number is the pointer id that
 * Input receives, so the id stays the same from down to up.
 */
#include "engine/input/WindowInput.h"

#include "engine/app/Screen.h"

namespace eng {
namespace {

struct KeyRow {
    SDL_Keycode sdl;
    KeyCode key;
};

// Two SDL keys may share a KeyCode, as Return and the keypad's Enter do; MapKey takes the first
// row that matches.
constexpr KeyRow kKeys[] = {
    {SDLK_ESCAPE, KeyCode::Escape}, {SDLK_AC_BACK, KeyCode::Escape},  {SDLK_TAB, KeyCode::Tab},
    {SDLK_RETURN, KeyCode::Return}, {SDLK_KP_ENTER, KeyCode::Return}, {SDLK_BACKSPACE, KeyCode::Backspace},
    {SDLK_SPACE, KeyCode::Space},   {SDLK_LEFT, KeyCode::LeftArrow},  {SDLK_RIGHT, KeyCode::RightArrow},
    {SDLK_UP, KeyCode::UpArrow},    {SDLK_DOWN, KeyCode::DownArrow},  {SDLK_DELETE, KeyCode::Delete},
    {SDLK_HOME, KeyCode::Home},     {SDLK_END, KeyCode::End},         {SDLK_a, KeyCode::A},
    {SDLK_c, KeyCode::C},           {SDLK_F5, KeyCode::F5},
};

// Keys whose auto-repeat acts again (held Backspace keeps erasing); the others act once per press.
bool Repeats(KeyCode k) {
    return k == KeyCode::Backspace || k == KeyCode::Delete || k == KeyCode::LeftArrow ||
           k == KeyCode::RightArrow || k == KeyCode::UpArrow || k == KeyCode::DownArrow;
}

}  // namespace

KeyCode WindowInput::MapKey(SDL_Keycode key) {
    for (const KeyRow& row : kKeys)
        if (row.sdl == key) return row.key;
    return KeyCode::None;
}

// With a scale of 2 and a Screen height of 1000, window point (30, 100) becomes (60, 800). Here y
// is scaled before the flip, because Screen::height is already in drawable pixels.
Vec2 WindowInput::ToScreen(float x, float y) const {
    return {x * scaleX_, static_cast<float>(Screen::height) - y * scaleY_};
}

// Finds the slot of a held finger or, with add, claims the lowest free one. The result is -1 for a
// finger not known to be down, and for an eleventh while ten are held.
int WindowInput::PointerFor(SDL_FingerID finger, bool add) {
    for (int i = 0; i < kFingers; ++i)
        if (fingerDown_[i] && fingers_[i] == finger) return i;
    if (!add) return -1;
    for (int i = 0; i < kFingers; ++i)
        if (!fingerDown_[i]) {
            fingerDown_[i] = true;
            fingers_[i] = finger;
            return i;
        }
    return -1;
}

bool WindowInput::Handle(const SDL_Event& e) {
    switch (e.type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            // Touches arrive as finger events too; their mouse copies would press twice.
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) return false;
            Input::InjectPointer(e.type == SDL_MOUSEBUTTONDOWN ? PointerPhase::Down : PointerPhase::Up,
                                 ToScreen(static_cast<float>(e.button.x), static_cast<float>(e.button.y)));
            return true;
        case SDL_MOUSEMOTION:
            // Motion counts only as a drag with the left button held; hovering injects nothing.
            if (e.motion.which == SDL_TOUCH_MOUSEID || !(e.motion.state & SDL_BUTTON_LMASK)) return false;
            Input::InjectPointer(PointerPhase::Move,
                                 ToScreen(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)));
            return true;
        case SDL_MOUSEWHEEL: {
            if (e.wheel.which == SDL_TOUCH_MOUSEID || e.wheel.y == 0) return false;
            int x = 0, y = 0;
            SDL_GetMouseState(&x, &y);
            // A flipped wheel reports the opposite sign, so a y of -1 then becomes 1 notch.
            const float notches =
                static_cast<float>(e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -e.wheel.y : e.wheel.y);
            Input::InjectWheel(ToScreen(static_cast<float>(x), static_cast<float>(y)), notches);
            return true;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            // Only a down event may claim a slot, so the later moves and lift of a finger that got
            // none are ignored too.
            const int id = PointerFor(e.tfinger.fingerId, e.type == SDL_FINGERDOWN);
            if (id < 0) return false;
            // Finger positions are shares of the window, 0..1.
            const Vec2 at{e.tfinger.x * static_cast<float>(Screen::width),
                          (1 - e.tfinger.y) * static_cast<float>(Screen::height)};
            const PointerPhase phase = e.type == SDL_FINGERDOWN ? PointerPhase::Down
                                       : e.type == SDL_FINGERUP ? PointerPhase::Up
                                                                : PointerPhase::Move;
            // The slot is free for the next finger from here, while id still names this one for
            // the Up injected below.
            if (phase == PointerPhase::Up) fingerDown_[id] = false;
            Input::InjectPointer(phase, at, id);
            return true;
        }
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            const KeyCode key = MapKey(e.key.keysym.sym);
            if (key == KeyCode::None) return false;
            const bool down = e.type == SDL_KEYDOWN;
            // A repeat of a key that acts once injects nothing, yet still counts as input.
            if (down && e.key.repeat) {
                if (Repeats(key)) Input::InjectKeyRepeat(key);
                return true;
            }
            Input::InjectKey(key, down);
            return true;
        }
        case SDL_TEXTINPUT:
            // Committed text ends the composition, so the pending text must not linger beside it.
            composition_.clear();
            Input::InjectText(e.text.text);
            return true;
        case SDL_TEXTEDITING:
            composition_ = e.edit.text;
            return true;
        default:
            return false;
    }
}

}  // namespace eng
