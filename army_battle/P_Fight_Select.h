#pragma once

#include "engine/object/Behaviour.h"

namespace eng {
class GameObject;
}
namespace eng::ui {
class Panel;
}

// The duel card selection. For now its instance and panel, which the pop-up stack and the town
// read; the slots and countdown come with the duel.
class P_Fight_Select : public eng::Behaviour {
  public:
    static inline P_Fight_Select* g_Instance = nullptr;

    eng::ui::Panel* p_Pop = nullptr;  // object "P_FIGHT_SELECT"

    // Builds the screen under parent, parked.
    static P_Fight_Select* Create(eng::GameObject* parent);

    void Awake() override;
    void OnDestroy() override;
};
