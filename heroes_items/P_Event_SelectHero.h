#pragma once

#include <cstdint>

#include "engine/object/Behaviour.h"

namespace eng {
class GameObject;
}
namespace eng::ui {
class Button;
class Panel;
class Sprite;
}  // namespace eng::ui

// The recruitment event. For now its instance and panel, which the town opens, and the hero slot the hero
// roster's pick fills; the time options, costs and chance come with the event.
class P_Event_SelectHero : public eng::Behaviour {
  public:
    static inline P_Event_SelectHero* g_Instance = nullptr;

    eng::ui::Panel* p_Pop = nullptr;      // object "P_EVENT_SELECTHERO"
    eng::ui::Button* btn_Hero = nullptr;  // the picked hero's portrait, "장수선택창" while none
    eng::ui::Sprite* spr_Plus = nullptr;  // the plus mark of the empty slot
    int64_t nHeroUnique = 0;
    int32_t nKing = 0;     // 1 when the lord was picked
    int32_t nHeroATR = 0;  // the picked hero's charm

    // Builds the screen under parent, parked.
    static P_Event_SelectHero* Create(eng::GameObject* parent);

    // true: brought on top of the pop-up stack; false: taken off it.
    void EnablePOP(bool OnOff);
    // Keeps the picked hero's charm, which the success chance is reckoned from.
    void SetSucPercent(int32_t nATR);

    void Awake() override;
    void OnDestroy() override;
};
