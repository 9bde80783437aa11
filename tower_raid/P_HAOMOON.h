#pragma once

#include <cstdint>

#include "engine/object/Behaviour.h"

namespace eng {
class GameObject;
}
namespace eng::ui {
class Panel;
}

// The raid panel. For now its instance and panel, which the pop-up stack and the town read; the
// raid itself comes later.
class P_HAOMOON : public eng::Behaviour {
  public:
    static inline P_HAOMOON* g_Instance = nullptr;

    eng::ui::Panel* p_Pop = nullptr;  // object "P_HAOMOON"
    int32_t count = 3;                // raid entries left today; the raid-count reply writes it

    // Builds the screen under parent, parked.
    static P_HAOMOON* Create(eng::GameObject* parent);

    void Awake() override;
    void OnDestroy() override;
};
