#include "engine/input/Input.h"

#include <array>

namespace eng {
namespace {

constexpr size_t kKeys = static_cast<size_t>(KeyCode::Count);

struct InputState {
    std::array<bool, kKeys> held{}, down{}, up{};
    bool mouseHeld = false, mouseDown = false, mouseUp = false;
    Vec2 mouse;
    std::vector<PointerEvent> pointers, queuedPointers;
    std::vector<std::pair<KeyCode, bool>> queuedKeys, laterKeys;
    std::string text, queuedText;
};

InputState& S() {
    static InputState s;
    return s;
}

size_t Index(KeyCode k) {
    const auto i = static_cast<size_t>(k);
    return i < kKeys ? i : 0;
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
const std::vector<PointerEvent>& Input::pointerEvents() {
    return S().pointers;
}
const std::string& Input::inputString() {
    return S().text;
}

void Input::InjectKey(KeyCode key, bool down) {
    S().queuedKeys.emplace_back(key, down);
}

void Input::InjectKeyPress(KeyCode key) {
    S().queuedKeys.emplace_back(key, true);
    S().laterKeys.emplace_back(key, false);
}

void Input::InjectPointer(PointerPhase phase, Vec2 position, int id) {
    S().queuedPointers.push_back(PointerEvent{id, phase, position});
}

void Input::InjectTap(Vec2 position) {
    InjectPointer(PointerPhase::Down, position);
    InjectPointer(PointerPhase::Up, position);
}

void Input::InjectText(const std::string& utf8) {
    S().queuedText += utf8;
}

void Input::BeginFrame() {
    InputState& s = S();
    s.down.fill(false);
    s.up.fill(false);
    s.mouseDown = s.mouseUp = false;
    for (auto [key, isDown] : s.queuedKeys) {
        const size_t i = Index(key);
        if (isDown && !s.held[i]) s.down[i] = true;
        if (!isDown && s.held[i]) s.up[i] = true;
        s.held[i] = isDown;
    }
    s.queuedKeys.swap(s.laterKeys);
    s.laterKeys.clear();
    s.pointers.swap(s.queuedPointers);
    s.queuedPointers.clear();
    for (const PointerEvent& e : s.pointers) {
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
    s.text.swap(s.queuedText);
    s.queuedText.clear();
}

void Input::Reset() {
    S() = InputState{};
}

}  // namespace eng
