#pragma once

#include <string>

#include "engine/object/Behaviour.h"

namespace eng {
class GameObject;
}
namespace eng::ui {
class Panel;
class Sprite;
}  // namespace eng::ui

// The tower's result pop-up. Not on the pop-up stack: it is shown by moving its panel to (0, 0, 0)
// and parked at (1500, 0, 0); the battle's clock runs only while it is parked. For now showing it
// reports the outcome; the time, the floor, the record and the confirm button come with the screen.
class P_CLOUDTOWER_REWARD : public eng::Behaviour {
  public:
    static inline P_CLOUDTOWER_REWARD* g_Instance = nullptr;

    static constexpr const char* kSuccess = "충운도전성공";
    static constexpr const char* kFailure = "충운도전실패";
    static constexpr float kParkedX = 1500;
    static constexpr int kDepth = 400;  // above every pop-up of the stack

    eng::ui::Panel* p_Pop = nullptr;  // object "P_CLOUDTOWER_REWARD"
    eng::ui::Sprite* spr_Success = nullptr;

    // Builds the pop-up under parent, parked.
    static P_CLOUDTOWER_REWARD* Create(eng::GameObject* parent);

    // true: clears the gate's boss flag, shows the outcome `rewards` (kSuccess or kFailure) and reports
    // it with the floor and the play time; false: parks the pop-up.
    void EnablePOP(bool OnOff, const std::string& rewards);

    void Awake() override;
    void OnDestroy() override;
};
