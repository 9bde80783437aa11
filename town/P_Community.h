#pragma once

#include "engine/object/Behaviour.h"

namespace eng {
class GameObject;
}
namespace eng::ui {
class Panel;
}

// The community boards. For now its instance and panel, which the town opens; the tabs, board rows and
// ranking come with the screen.
class P_Community : public eng::Behaviour {
  public:
    static inline P_Community* g_Instance = nullptr;

    eng::ui::Panel* P_community = nullptr;  // object "P_COMMUNITY"

    // Builds the screen under parent, parked.
    static P_Community* Create(eng::GameObject* parent);

    // true: brought on top of the pop-up stack; false: taken off it.
    void EnablePOP(bool OnOff);

    void Awake() override;
    void OnDestroy() override;
};
