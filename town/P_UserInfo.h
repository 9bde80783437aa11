#pragma once

#include "engine/object/Behaviour.h"

namespace eng {
class GameObject;
}
namespace eng::ui {
class Label;
class Panel;
}  // namespace eng::ui

// Another lord's level and figures, opened by the lord-info reply; the row that asked wrote the
// lord's name first.
class P_UserInfo : public eng::Behaviour {
  public:
    static inline P_UserInfo* g_Instance = nullptr;

    eng::ui::Panel* p_Pop = nullptr;  // object "P_USERINFO"

    eng::ui::Label* lb_Title = nullptr;
    eng::ui::Label* lb_Title_Level = nullptr;
    eng::ui::Label* lb_Title_Attack = nullptr;
    eng::ui::Label* lb_Title_Defense = nullptr;
    eng::ui::Label* lb_Title_HP = nullptr;
    eng::ui::Label* lb_Title_LeaderShip = nullptr;
    eng::ui::Label* lb_Title_Force = nullptr;
    eng::ui::Label* lb_Title_Intellect = nullptr;
    eng::ui::Label* lb_Title_Charm = nullptr;

    eng::ui::Label* lb_Level = nullptr;
    eng::ui::Label* lb_Value_Attack = nullptr;
    eng::ui::Label* lb_Value_Defense = nullptr;
    eng::ui::Label* lb_Value_HP = nullptr;
    eng::ui::Label* lb_Value_Force = nullptr;
    eng::ui::Label* lb_Value_LeaderShip = nullptr;
    eng::ui::Label* lb_Value_Intellect = nullptr;
    eng::ui::Label* lb_Value_Charm = nullptr;
    eng::ui::Label* lb_Name = nullptr;

    // Builds the pop-up under parent, parked.
    static P_UserInfo* Create(eng::GameObject* parent);

    // true: brought on top of the pop-up stack; false: taken off it.
    void EnablePOP(bool OnOff);
    void OnExit();
    // Parks the pop-up: depth -200, local x -1000.
    void AfterAnimation();

    const eng::MethodTable& Methods() const override;
    void Awake() override;
    void Start() override;
    void OnDestroy() override;
};
