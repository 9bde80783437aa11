#pragma once

#include "engine/object/Behaviour.h"

namespace eng {
class GameObject;
}
namespace eng::ui {
class Panel;
}

// The smithy. For now its instance and panel, which the town opens; the reinforcement slot, stones and sound
// come with the smithy.
class P_Smithy : public eng::Behaviour {
  public:
    static inline P_Smithy* g_Instance = nullptr;

    eng::ui::Panel* p_Pop = nullptr;  // object "P_SMITHY"

    // Builds the screen under parent, parked.
    static P_Smithy* Create(eng::GameObject* parent);

    // true: brought on top of the pop-up stack; false: taken off it.
    void EnablePOP(bool OnOff);

    void Awake() override;
    void OnDestroy() override;
};
