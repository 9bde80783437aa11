#pragma once

#include "engine/object/Behaviour.h"

namespace eng {
class GameObject;
}
namespace eng::ui {
class Label;
class Panel;
class Sprite;
class TweenScale;
}  // namespace eng::ui

// The army info pop-up: captions for an army's troops, training, morale, loyalty and weapons.
// Nothing in the game opens it or fills its values; it opens and closes with its own clips.
class P_ArmyInfo : public eng::Behaviour {
  public:
    static inline P_ArmyInfo* g_Instance = nullptr;
    static constexpr int kShownDepth = 210;

    eng::ui::Panel* p_Pop = nullptr;        // object "P_ARMYINFO"
    eng::ui::TweenScale* aniPop = nullptr;  // forward the opening clip, back the closing one
    eng::ui::Label* lb_Title = nullptr;
    eng::ui::Label* lb_Title_Army = nullptr;
    eng::ui::Label* lb_Title_Traning = nullptr;
    eng::ui::Label* lb_Title_Fraud = nullptr;
    eng::ui::Label* lb_Title_Loyalty = nullptr;
    eng::ui::Label* lb_Title_Weapon = nullptr;
    eng::ui::Label* lb_Title_Weapon_Sword = nullptr;
    eng::ui::Label* lb_Title_Weapon_Spear = nullptr;
    eng::ui::Label* lb_Title_Weapon_Bow = nullptr;
    eng::ui::Label* lb_Title_Weapon_Horse = nullptr;
    eng::ui::Label* lb_Army_Value = nullptr;
    eng::ui::Label* lb_Traning_Value = nullptr;
    eng::ui::Label* lb_Fraud_Value = nullptr;
    eng::ui::Label* lb_Loyalty_Value = nullptr;
    eng::ui::Label* lb_Weapon_Sword_Value = nullptr;
    eng::ui::Label* lb_Weapon_Spear_Value = nullptr;
    eng::ui::Label* lb_Weapon_Bow_Value = nullptr;
    eng::ui::Label* lb_Weapon_Horse_Value = nullptr;
    eng::ui::Sprite* spr_Traning = nullptr;
    eng::ui::Sprite* spr_Fraud = nullptr;
    eng::ui::Sprite* spr_Loyalty = nullptr;

    // Builds the pop-up under parent, its captions in the chosen language, parked.
    static P_ArmyInfo* Create(eng::GameObject* parent);

    // true: shown at depth 210 with its opening clip; false: the closing clip, which parks it.
    void EnablePOP(bool OnOff);
    void OnExit();
    // Parked: depth -200, x -1000.
    void AfterAnimation();

    const eng::MethodTable& Methods() const override;
    void Awake() override;
    void OnDestroy() override;
};
