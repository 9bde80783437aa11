#pragma once

#include "miniwar/CartelScreen.h"

class PF_ATK_LIST;
namespace eng::ui {
class Grid;
class ScrollView;
}  // namespace eng::ui

// The three-hero arena's attack list.
class P_CARTEL_ATK_LIST : public CartelSubScreen {
  public:
    static inline P_CARTEL_ATK_LIST* g_Instance = nullptr;

    PF_ATK_LIST* pfobj = nullptr;  // the row template
    eng::ui::ScrollView* SV = nullptr;
    eng::ui::Grid* Grid = nullptr;

    // Builds the screen under parent, parked.
    static P_CARTEL_ATK_LIST* Create(eng::GameObject* parent);

    void Awake() override;
    void OnDestroy() override;
};
