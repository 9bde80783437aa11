#pragma once

#include <string>
#include <vector>

#include "engine/object/Vec.h"

namespace eng {

enum class KeyCode {
    None,
    Escape,  // the phone's back key
    Tab,
    Return,
    Backspace,
    Space,
    LeftArrow,
    RightArrow,
    UpArrow,
    DownArrow,
    Delete,
    Home,
    End,
    A,
    C,
    F5,
    Count
};

enum class PointerPhase { Down, Move, Up };

// One pointer (mouse or finger) event of this frame, in screen pixels, origin at the bottom left.
struct PointerEvent {
    int id = 0;
    PointerPhase phase = PointerPhase::Down;
    Vec2 position;
};

// A turn of the mouse wheel this frame: where the mouse was, in screen pixels (origin at the bottom
// left), and by how many notches, positive away from the user (up the page).
struct WheelEvent {
    Vec2 position;
    float notches = 0;
};

// A pointer held down at the end of this frame's events, where it was last seen.
struct Touch {
    int fingerId = 0;
    Vec2 position;
};

// One entry of what the keyboard did this frame, in the order it happened: a key pressed (a key's
// auto-repeat included) or committed text.
struct Keystroke {
    KeyCode key = KeyCode::None;  // None: text
    std::string text;             // UTF-8, for text
};

// Per-frame input. The window front end and tests inject events; they take effect at the start
// of the next frame, so every behaviour of a frame sees the same input.
class Input {
  public:
    static bool GetKeyDown(KeyCode key);
    static bool GetKey(KeyCode key);
    static bool GetKeyUp(KeyCode key);
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButton(int button);
    static bool GetMouseButtonUp(int button);
    static Vec2 mousePosition();
    static const std::vector<PointerEvent>& pointerEvents();
    static const std::vector<WheelEvent>& wheelEvents();
    // The pointers held down this frame, in the order they went down; a pointer released this
    // frame is no longer one of them.
    static int touchCount();
    // The index-th held pointer; a default Touch for an index out of range.
    static Touch GetTouch(int index);
    static const std::string& inputString();  // text typed this frame, UTF-8
    // Every press and every piece of text of this frame, in order: several presses of one key
    // within a frame are each listed, where GetKeyDown only says there was one.
    static const std::vector<Keystroke>& keystrokes();

    static void InjectKey(KeyCode key, bool down);
    static void InjectKeyPress(KeyCode key);  // down in one frame, up in the next
    // The key held down pressed again by the keyboard's auto-repeat: a key-down and a keystroke.
    static void InjectKeyRepeat(KeyCode key);
    static void InjectPointer(PointerPhase phase, Vec2 position, int id = 0);
    static void InjectTap(Vec2 position);  // down and up in the same frame
    static void InjectWheel(Vec2 position, float notches);
    static void InjectText(const std::string& utf8);

    static void BeginFrame();
    static void Reset();
};

}  // namespace eng
