#pragma once

#include <vector>

#include "engine/object/Ref.h"
#include "miniwar/CartelScreen.h"

class PF_RANKING_LIST;
namespace eng::ui {
class Grid;
class Label;
class ScrollView;
}  // namespace eng::ui

// The three-hero arena's ranking.
class P_CARTEL_RANKING : public CartelSubScreen {
  public:
    static inline P_CARTEL_RANKING* g_Instance = nullptr;

    eng::ui::ScrollView* SV = nullptr;
    eng::ui::Grid* Grid = nullptr;
    eng::ui::Label* lb_now_ranking = nullptr;
    eng::ui::Label* lb_force_score = nullptr;
    PF_RANKING_LIST* rankobj = nullptr;  // the row template
    std::vector<eng::Ref<eng::GameObject>> ranking;

    // Builds the screen under parent, parked.
    static P_CARTEL_RANKING* Create(eng::GameObject* parent);

    void Awake() override;
    void OnDestroy() override;
};
