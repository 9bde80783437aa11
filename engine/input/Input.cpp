/*
 * Collects input between frames and presents it as a fixed state for one frame. The Inject
 * functions only append to queues; BeginFrame drains them in arrival order into the held state,
 * the one-frame down and up flags, the text and the touch list that the getters read. Input
 * injected after BeginFrame is therefore seen from the next one on. All of it lives in a single
 * shared InputState.
 */
#include "engine/input/Input.h"

#include <algorithm>
#include <array>

namespace eng {
namespace {

constexpr size_t kKeys = static_cast<size_t>(KeyCode::Count);

// A key or text event waiting for the next frame, kept in arrival order with the others.
struct QueuedKey {
    enum class Kind { Down, Up, Repeat, Text };
    Kind kind = Kind::Down;
    KeyCode key = KeyCode::None;
    std::string text;
};

// held, mouseHeld, mouse and touches carry over from frame to frame; the down and up flags,
// keystrokes, text and the pointer and wheel lists are rebuilt by each BeginFrame.
struct InputState {
    std::array<bool, kKeys> held{}, down{}, up{};
    bool mouseHeld = false, mouseDown = false, mouseUp = false;
    Vec2 mouse;
    std::vector<PointerEvent> pointers, queuedPointers;
    std::vector<WheelEvent> wheels, queuedWheels;
    std::vector<Touch> touches;
    std::vector<QueuedKey> queuedKeys, laterKeys;
    std::vector<Keystroke> keystrokes;
    std::string text;
};

InputState& S() {
    static InputState s;
    return s;
}

// Out-of-range codes, Count included, share slot 0, so the arrays are never indexed past their
// end.
size_t Index(KeyCode k) {
    const auto i = static_cast<size_t>(k);
    return i < kKeys ? i : 0;
}

// Keeps the held pointers in press order: a press adds one (or moves one pressed again), a move
// follows it, a release drops it.
void HoldTouch(std::vector<Touch>& touches, const PointerEvent& e) {
    auto it =
        std::find_if(touches.begin(), touches.end(), [&](const Touch& t) { return t.fingerId == e.id; });
    if (e.phase == PointerPhase::Up) {
        if (it != touches.end()) touches.erase(it);
        return;
    }
    // A pointer pressed again keeps its place in the order. A move of a pointer that is not held
    // falls through and adds nothing.
    if (it != touches.end()) {
        it->position = e.position;
        return;
    }
    if (e.phase == PointerPhase::Down) touches.push_back({e.id, e.position});
}

}  // namespace

bool Input::GetKeyDown(KeyCode key) {
    return S().down[Index(key)];
}
bool Input::GetKey(KeyCode key) {
    return S().held[Index(key)];
}
bool Input::GetKeyUp(KeyCode key) {
    return S().up[Index(key)];
}
// Only button 0 exists here; it is driven by the pointer with id 0.
bool Input::GetMouseButtonDown(int button) {
    return button == 0 && S().mouseDown;
}
bool Input::GetMouseButton(int button) {
    return button == 0 && S().mouseHeld;
}
bool Input::GetMouseButtonUp(int button) {
    return button == 0 && S().mouseUp;
}
Vec2 Input::mousePosition() {
    return S().mouse;
}
// The reference stays usable, but BeginFrame and Reset replace what it shows.
const std::vector<PointerEvent>& Input::pointerEvents() {
    return S().pointers;
}
const std::vector<WheelEvent>& Input::wheelEvents() {
    return S().wheels;
}
int Input::touchCount() {
    return static_cast<int>(S().touches.size());
}
Touch Input::GetTouch(int index) {
    const std::vector<Touch>& t = S().touches;
    // An index out of range gives a default Touch, so a caller may hold an index from before a
    // release.
    if (index < 0 || static_cast<size_t>(index) >= t.size()) return {};
    return t[static_cast<size_t>(index)];
}
const std::string& Input::inputString() {
    return S().text;
}
const std::vector<Keystroke>& Input::keystrokes() {
    return S().keystrokes;
}

void Input::InjectKey(KeyCode key, bool down) {
    S().queuedKeys.push_back({down ? QueuedKey::Kind::Down : QueuedKey::Kind::Up, key, {}});
}

void Input::InjectKeyPress(KeyCode key) {
    S().queuedKeys.push_back({QueuedKey::Kind::Down, key, {}});
    // The release waits in laterKeys for one more BeginFrame, so GetKey is true for a whole frame
    // and GetKeyUp follows in the next.
    S().laterKeys.push_back({QueuedKey::Kind::Up, key, {}});
}

void Input::InjectKeyRepeat(KeyCode key) {
    S().queuedKeys.push_back({QueuedKey::Kind::Repeat, key, {}});
}

void Input::InjectPointer(PointerPhase phase, Vec2 position, int id) {
    S().queuedPointers.push_back(PointerEvent{id, phase, position});
}

// Both phases arrive in the same frame: for pointer 0, down and up are both true while held ends
// false.
void Input::InjectTap(Vec2 position) {
    InjectPointer(PointerPhase::Down, position);
    InjectPointer(PointerPhase::Up, position);
}

void Input::InjectWheel(Vec2 position, float notches) {
    S().queuedWheels.push_back(WheelEvent{position, notches});
}

void Input::InjectText(const std::string& utf8) {
    if (!utf8.empty()) S().queuedKeys.push_back({QueuedKey::Kind::Text, KeyCode::None, utf8});
}

void Input::BeginFrame() {
    InputState& s = S();
    s.down.fill(false);
    s.up.fill(false);
    s.mouseDown = s.mouseUp = false;
    s.keystrokes.clear();
    s.text.clear();
    for (QueuedKey& e : s.queuedKeys) {
        const size_t i = Index(e.key);
        switch (e.kind) {
            case QueuedKey::Kind::Down:
                // A second Down without an Up between is ignored: it sets no new down flag and
                // adds no keystroke.
                if (s.held[i]) break;
                s.held[i] = s.down[i] = true;
                s.keystrokes.push_back({e.key, {}});
                break;
            case QueuedKey::Kind::Up:
                // Down and Up in one batch leave both flags set and held false, so a very short
                // press is still noticed. An Up for a key that was not held sets no flag.
                if (s.held[i]) s.up[i] = true;
                s.held[i] = false;
                break;
            case QueuedKey::Kind::Repeat:
                // A repeat raises the down flag again although the key is already held, so code
                // polling GetKeyDown also reacts to auto-repeat.
                s.held[i] = s.down[i] = true;
                s.keystrokes.push_back({e.key, {}});
                break;
            case QueuedKey::Kind::Text:
                s.text += e.text;
                // Text also joins the keystroke list, which keeps its order relative to keys such
                // as an Enter typed between two letters. It was appended above, before this move
                // empties it.
                s.keystrokes.push_back({KeyCode::None, std::move(e.text)});
                break;
        }
    }
    // The delayed releases become the start of the next queue, ahead of anything injected later.
    // The clear then discards the events just handled.
    s.queuedKeys.swap(s.laterKeys);
    s.laterKeys.clear();
    s.pointers.swap(s.queuedPointers);
    s.queuedPointers.clear();
    s.wheels.swap(s.queuedWheels);
    s.queuedWheels.clear();
    for (const PointerEvent& e : s.pointers) {
        HoldTouch(s.touches, e);
        // Every pointer updates the touch list, but only id 0 moves the mouse and its button.
        if (e.id != 0) continue;
        s.mouse = e.position;
        if (e.phase == PointerPhase::Down) {
            s.mouseDown = true;
            s.mouseHeld = true;
        } else if (e.phase == PointerPhase::Up) {
            s.mouseUp = true;
            s.mouseHeld = false;
        }
    }
}

void Input::Reset() {
    // Drops queued events and held keys alike, with no up flags for the keys that were down.
    S() = InputState{};
}

}  // namespace eng
