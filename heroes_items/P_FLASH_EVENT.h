#pragma once

#include "engine/object/Behaviour.h"

namespace eng {
class GameObject;
}
namespace eng::ui {
class Panel;
}

// The city events. For now its instance and panel, which the town opens; the event towns, hours and buffs
// come with the screen.
class P_FLASH_EVENT : public eng::Behaviour {
  public:
    static inline P_FLASH_EVENT* g_Instance = nullptr;

    eng::ui::Panel* p_Pop = nullptr;  // object "P_FLASH_EVENT"

    // Builds the screen under parent, parked.
    static P_FLASH_EVENT* Create(eng::GameObject* parent);

    // true: brought on top of the pop-up stack; false: taken off it.
    void EnablePOP(bool OnOff);

    void Awake() override;
    void OnDestroy() override;
};
