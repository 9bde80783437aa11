#pragma once

#include "engine/object/Behaviour.h"

namespace eng {
class GameObject;
}
namespace eng::ui {
class Panel;
}

// The world map pop-up of the town. For now its instance and panel; the map, its castle buttons and the
// castle bubble come with the screen.
class P_MAP : public eng::Behaviour {
  public:
    static inline P_MAP* g_Instance = nullptr;

    eng::ui::Panel* p_Pop = nullptr;  // object "P_MAP"

    // Builds the pop-up under parent, parked.
    static P_MAP* Create(eng::GameObject* parent);

    // true: brought on top of the pop-up stack; false: taken off it.
    void EnablePOP(bool OnOff);

    void Awake() override;
    void OnDestroy() override;
};
