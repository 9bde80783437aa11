#pragma once

#include "engine/object/Behaviour.h"

namespace eng {
class GameObject;
}
namespace eng::ui {
class Panel;
}

// The duel arena. For now its instance and panel, which the pop-up stack and the town read; the
// arena itself comes with the duel.
class P_Fight : public eng::Behaviour {
  public:
    static inline P_Fight* g_Instance = nullptr;

    eng::ui::Panel* p_Pop = nullptr;  // object "P_FIGHT"

    // Builds the screen under parent, parked.
    static P_Fight* Create(eng::GameObject* parent);

    void Awake() override;
    void OnDestroy() override;
};
