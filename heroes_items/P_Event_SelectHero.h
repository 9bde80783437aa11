#pragma once

#include "heroes_items/HeroMissionPopup.h"

// The recruitment (등용): the lord or a hero goes away for a time and brings back a new hero, or nothing.
class P_Event_SelectHero : public HeroMissionPopup {
  public:
    static inline P_Event_SelectHero* g_Instance = nullptr;

    P_Event_SelectHero() : HeroMissionPopup(Mission::SelectHero) {}

    // Builds the screen under parent, parked; its panel is the object "P_EVENT_SELECTHERO".
    static P_Event_SelectHero* Create(eng::GameObject* parent);

    // Opened from the town (MainGameUIManager::kScreens).
    void OpenSelectHero();

    const eng::MethodTable& Methods() const override;
    void Awake() override;
    void OnDestroy() override;
};
