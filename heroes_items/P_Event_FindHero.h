#pragma once

#include "engine/object/Behaviour.h"

namespace eng {
class GameObject;
}
namespace eng::ui {
class Panel;
}

// The find-fortune event. For now its instance and panel, which the town opens; the hero slot, time options
// and costs come with the event.
class P_Event_FindHero : public eng::Behaviour {
  public:
    static inline P_Event_FindHero* g_Instance = nullptr;

    eng::ui::Panel* p_Pop = nullptr;  // object "P_EVENT_FINDHERO"

    // Builds the screen under parent, parked.
    static P_Event_FindHero* Create(eng::GameObject* parent);

    // true: brought on top of the pop-up stack; false: taken off it.
    void EnablePOP(bool OnOff);

    void Awake() override;
    void OnDestroy() override;
};
