#pragma once

#include "miniwar/CartelScreen.h"

namespace eng::ui {
class Label;
}

// The three-hero arena's result screen; nothing opens it but the scene.
class P_CARTEL_WIN_DEFEAT : public CartelScreen {
  public:
    static inline P_CARTEL_WIN_DEFEAT* g_Instance = nullptr;

    eng::ui::Label* lb_first_w = nullptr;
    eng::ui::Label* lb_second_w = nullptr;
    eng::ui::Label* lb_third_w = nullptr;
    eng::ui::Label* lb_damage1_w = nullptr;
    eng::ui::Label* lb_damage2_w = nullptr;
    eng::ui::Label* lb_damage3_w = nullptr;
    eng::ui::Label* lb_battle_score_number_w = nullptr;
    eng::ui::Label* lb_ranking_score_number_w = nullptr;

    // Builds the screen under parent, parked.
    static P_CARTEL_WIN_DEFEAT* Create(eng::GameObject* parent);

    void OnOk_w() { EnablePOP(false); }

    const eng::MethodTable& Methods() const override;
    void Awake() override;
    void OnDestroy() override;
};
