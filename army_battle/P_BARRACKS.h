#pragma once

#include "engine/object/Behaviour.h"

namespace eng {
class GameObject;
}
namespace eng::ui {
class Panel;
}

// The barracks. For now its instance and panel, which the town opens; the recruitment form and its sound come
// with the screen.
class P_BARRACKS : public eng::Behaviour {
  public:
    static inline P_BARRACKS* g_Instance = nullptr;

    eng::ui::Panel* p_Pop = nullptr;  // object "P_BARRACKS"

    // Builds the screen under parent, parked.
    static P_BARRACKS* Create(eng::GameObject* parent);

    // true: brought on top of the pop-up stack; false: taken off it.
    void EnablePOP(bool OnOff);

    void Awake() override;
    void OnDestroy() override;
};
