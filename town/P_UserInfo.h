#pragma once

#include "engine/object/Behaviour.h"

namespace eng {
class GameObject;
}
namespace eng::ui {
class Panel;
}

// Another lord's figures. For now its instance and panel; the captions and figures come with the screen.
class P_UserInfo : public eng::Behaviour {
  public:
    static inline P_UserInfo* g_Instance = nullptr;

    eng::ui::Panel* p_Pop = nullptr;  // object "P_USERINFO"

    // Builds the pop-up under parent, parked.
    static P_UserInfo* Create(eng::GameObject* parent);

    // true: brought on top of the pop-up stack; false: taken off it.
    void EnablePOP(bool OnOff);

    void Awake() override;
    void OnDestroy() override;
};
