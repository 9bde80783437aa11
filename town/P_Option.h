#pragma once

#include "engine/object/Behaviour.h"

namespace eng {
class GameObject;
}
namespace eng::ui {
class Panel;
}

// The options. For now its instance and panel, which the town opens; the switches, language buttons and
// potion slider come with the screen.
class P_Option : public eng::Behaviour {
  public:
    static inline P_Option* g_Instance = nullptr;

    eng::ui::Panel* p_Pop = nullptr;  // object "P_OPTION"

    // Builds the screen under parent, parked.
    static P_Option* Create(eng::GameObject* parent);

    // true: brought on top of the pop-up stack; false: taken off it.
    void EnablePOP(bool OnOff);

    void Awake() override;
    void OnDestroy() override;
};
