#pragma once

#include "engine/object/Behaviour.h"

namespace eng {
class GameObject;
}
namespace eng::ui {
class Panel;
}

// The raid result pop-up. For now its instance and panel, which the pop-up stack reads; the
// rewards come with the raid.
class P_HAOMOON_RESULT : public eng::Behaviour {
  public:
    static inline P_HAOMOON_RESULT* g_Instance = nullptr;

    eng::ui::Panel* p_Pop = nullptr;  // object "P_HAOMOON_RESULT"

    // Builds the screen under parent, parked.
    static P_HAOMOON_RESULT* Create(eng::GameObject* parent);

    void Awake() override;
    void OnDestroy() override;
};
