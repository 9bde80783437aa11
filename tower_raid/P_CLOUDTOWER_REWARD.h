#pragma once

#include <string>

#include "engine/object/Behaviour.h"

namespace eng {
class GameObject;
}
namespace eng::ui {
class Label;
class Panel;
class Sprite;
}  // namespace eng::ui

// The tower's result pop-up, which ends every floor won or lost: opening it reports the outcome at
// once, then it shows the floor, the play time and whether that time is a new best; its confirm
// button closes it and the battle. Not on the pop-up stack: it is shown by moving its panel to
// (0, 0, 0) and parked at (1500, 0, 0); the battle's clock runs only while it is parked.
class P_CLOUDTOWER_REWARD : public eng::Behaviour {
  public:
    static inline P_CLOUDTOWER_REWARD* g_Instance = nullptr;

    static constexpr const char* kSuccess = "충운도전성공";
    static constexpr const char* kFailure = "충운도전실패";
    static constexpr float kParkedX = 1500;
    static constexpr int kDepth = 400;  // above every pop-up of the stack

    eng::ui::Panel* p_Pop = nullptr;  // object "P_CLOUDTOWER_REWARD"
    eng::ui::Sprite* spr_Success = nullptr;
    eng::ui::Label* lb_layer_Number = nullptr;
    eng::ui::Label* lb_time = nullptr;
    eng::ui::Label* lb_A_New_Record = nullptr;  // shown for a new best

    // Builds the pop-up under parent, parked.
    static P_CLOUDTOWER_REWARD* Create(eng::GameObject* parent);

    // true: clears the gate's boss flag, shows the outcome `rewards` (kSuccess or kFailure), reports
    // it with the floor and the play time and shows the time and the record; false: parks the pop-up.
    void EnablePOP(bool OnOff, const std::string& rewards);
    // The time, the floor and the new-record mark.
    void recod(float playtime, bool newrecod);
    // Parks the pop-up and closes the battle, which resets it and empties the gate.
    void OnConfirm();

    const eng::MethodTable& Methods() const override;
    void Awake() override;
    void OnDestroy() override;
};
