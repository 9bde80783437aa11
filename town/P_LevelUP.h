#pragma once

#include "engine/object/Behaviour.h"

class AnimationItem;
namespace eng {
class GameObject;
}
namespace eng::ui {
class Label;
class Panel;
class Sprite;
}  // namespace eng::ui

// The level-up pop-up: the level just reached and the lord's figures, opened by the field hunt and
// the raid when the lord gains a level, before the new figures arrive.
class P_LevelUP : public eng::Behaviour {
  public:
    static inline P_LevelUP* g_Instance = nullptr;

    eng::ui::Panel* p_Pop = nullptr;  // object "P_LEVELUP"
    eng::ui::Label* lb_Level = nullptr;
    eng::ui::Label* lb_Attack = nullptr;
    eng::ui::Label* lb_Defense = nullptr;
    eng::ui::Label* lb_HP = nullptr;
    eng::ui::Label* lb_STR = nullptr;
    eng::ui::Label* lb_LEAD = nullptr;
    eng::ui::Label* lb_INT = nullptr;
    eng::ui::Label* lb_ATR = nullptr;
    // Beside the figures; nothing sets them, so they stay hidden.
    eng::ui::Sprite* spr_UpDown_Attack = nullptr;
    eng::ui::Sprite* spr_UpDown_Defense = nullptr;
    eng::ui::Sprite* spr_UpDown_HP = nullptr;
    eng::ui::Sprite* spr_UpDown_Critical = nullptr;
    eng::ui::Sprite* spr_UpDown_BlockingShield = nullptr;
    eng::ui::Sprite* spr_UpDown_Evasion = nullptr;
    AnimationItem* ani_Light = nullptr;

    // Builds the pop-up under parent, parked.
    static P_LevelUP* Create(eng::GameObject* parent);

    // true: the light plays, the lord's figures as they stand and the level after the present one
    // are shown with the level-up sound; false: the light stops and the pop-up closes.
    void EnablePOP(bool OnOff);
    void OnExit();
    void AfterAnimation();

    const eng::MethodTable& Methods() const override;
    void Awake() override;
    void Start() override;
    void OnDestroy() override;
};
