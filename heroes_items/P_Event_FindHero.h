#pragma once

#include "heroes_items/HeroMissionPopup.h"

// The fortune search (기연): the lord or a hero goes away for a time and brings back a herb, an item or a new
// hero.
class P_Event_FindHero : public HeroMissionPopup {
  public:
    static inline P_Event_FindHero* g_Instance = nullptr;

    P_Event_FindHero() : HeroMissionPopup(Mission::FindHero) {}

    // Builds the screen under parent, parked; its panel is the object "P_EVENT_FINDHERO".
    static P_Event_FindHero* Create(eng::GameObject* parent);

    // Opened from the town (MainGameUIManager::kScreens).
    void OpenFindHero();

    const eng::MethodTable& Methods() const override;
    void Awake() override;
    void OnDestroy() override;
};
