#pragma once

#include "engine/object/Behaviour.h"

namespace eng {
class GameObject;
}
namespace eng::ui {
class Panel;
}

// The hero details pop-up. For now its instance and panel; the hero's figures, item and actions
// come with the screen.
class HeroInfo : public eng::Behaviour {
  public:
    static inline HeroInfo* g_Instance = nullptr;

    eng::ui::Panel* p_Pop = nullptr;  // object "HEROINFO"

    // Builds the pop-up under parent, parked.
    static HeroInfo* Create(eng::GameObject* parent);

    // true: brought on top of the pop-up stack; false: taken off it.
    void EnablePOP(bool OnOff);

    void Awake() override;
    void OnDestroy() override;
};
