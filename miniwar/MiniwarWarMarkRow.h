#pragma once

#include <cstdint>
#include <string>

#include "engine/object/Behaviour.h"

namespace eng {
class GameObject;
}
namespace eng::ui {
class Button;
class Label;
class Sprite;
class WidgetBuilder;
}  // namespace eng::ui

// What the sent and the received war-mark rows share: the lord's level, name and strength, the
// attack countdown and the attack button, locked until the countdown reaches 0, which opens the
// attack setting. The countdown runs every frame, shown or not; its label is rewritten only when
// its minute changes.
class MiniwarWarMarkRow : public eng::Behaviour {
  public:
    static constexpr int kWidth = 640;
    static constexpr int kHeight = 140;
    static constexpr const char* kLocked = "btn10";
    static constexpr const char* kUnlocked = "btn13";
    static constexpr const char* kUnlockedText = "공격시간 : 0일 0시간 0 분";

    eng::ui::Label* lb_level = nullptr;
    eng::ui::Label* lb_nickname = nullptr;
    eng::ui::Label* lb_atk = nullptr;
    eng::ui::Label* lb_attack = nullptr;  // the countdown
    eng::ui::Sprite* bg = nullptr;
    eng::ui::Button* atkbtn = nullptr;  // the attack button (the received row's ATKbtn)
    float times = 0;                    // seconds left

    void SetItem(int32_t level, const std::string& names, int32_t war, float timer);
    // The attack setting over the board in attack placement.
    void OnATTACK();
    // Whether the attack button takes taps.
    bool AttackOpen() const;
    // The countdown's text for whole seconds s.
    static std::string CountdownText(int64_t s);

    const eng::MethodTable& Methods() const override;
    void Start() override;
    void Update() override;

  protected:
    // The row's widgets under obj, built by the derived row's template.
    void Build(const eng::ui::WidgetBuilder& b, eng::GameObject* obj);
    void MapWidgets(const eng::CloneMap& map);

  private:
    bool unlocked_ = false;
    int64_t shownMinute_ = -1;
};
