#pragma once

#include "engine/object/Behaviour.h"

namespace eng {
class GameObject;
}
namespace eng::ui {
class Panel;
}

// The duel challenge pop-up. For now its instance and panel; the header, the challenge and its fields come
// with the screen.
class P_Fight_MSG : public eng::Behaviour {
  public:
    static inline P_Fight_MSG* g_Instance = nullptr;

    eng::ui::Panel* p_Pop = nullptr;  // object "P_FIGHT_MSG"

    // Builds the pop-up under parent, parked.
    static P_Fight_MSG* Create(eng::GameObject* parent);

    // true: brought on top of the pop-up stack; false: taken off it.
    void EnablePOP(bool OnOff);

    void Awake() override;
    void OnDestroy() override;
};
