#pragma once

#include "engine/object/Behaviour.h"

namespace eng {
class GameObject;
}
namespace eng::ui {
class Panel;
}

// The command post. For now its instance and panel, which the town opens; the expedition rows come with the
// screen.
class P_COMMAND_POST : public eng::Behaviour {
  public:
    static inline P_COMMAND_POST* g_Instance = nullptr;

    eng::ui::Panel* p_Pop = nullptr;  // object "P_COMMAND_POST"

    // Builds the screen under parent, parked.
    static P_COMMAND_POST* Create(eng::GameObject* parent);

    // true: brought on top of the pop-up stack; false: taken off it.
    void EnablePOP(bool OnOff);

    void Awake() override;
    void OnDestroy() override;
};
