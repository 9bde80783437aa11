/*
 * Declares the tactical setting screen and the widgets it fills in. The widget pointers are null
 * until Create has run, and the three slot handlers differ only in the number they hand to Pick.
 * The object is reached from other screens through g_Instance, which Awake and OnDestroy maintain.
 */
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "miniwar/CartelScreen.h"

namespace eng::ui {
class Label;
class Sprite;
}  // namespace eng::ui

// The three-hero arena's tactical setting: three hero slots, each opening the hero roster.
class P_CARTEL_TACTICAL_SETTING : public CartelSubScreen {
  public:
    static inline P_CARTEL_TACTICAL_SETTING* g_Instance = nullptr;

    // Sizes both LB_btn and toss, so an index into one is valid in the other.
    static constexpr size_t kSkillButtons = 3;

    eng::ui::Sprite* spr_hero1 = nullptr;
    eng::ui::Sprite* spr_hero2 = nullptr;
    eng::ui::Sprite* spr_hero3 = nullptr;
    eng::ui::Sprite* spr_skil = nullptr;
    eng::ui::Sprite* spr_cm = nullptr;
    eng::ui::Sprite* spr_cr1 = nullptr;
    eng::ui::Sprite* spr_cr2 = nullptr;
    eng::ui::Sprite* spr_cr3 = nullptr;
    eng::ui::Label* lb_atk1 = nullptr;
    eng::ui::Label* lb_hp1 = nullptr;
    eng::ui::Label* lb_atk2 = nullptr;
    eng::ui::Label* lb_hp2 = nullptr;
    eng::ui::Label* lb_atk3 = nullptr;
    eng::ui::Label* lb_hp3 = nullptr;
    eng::ui::Label* lb_sktitle = nullptr;
    eng::ui::Label* lb_sktext = nullptr;
    std::array<eng::ui::Label*, kSkillButtons> LB_btn{};
    std::array<std::string, kSkillButtons> toss{};
    // Stays 0 until a slot has been pressed, so 0 means no choice yet.
    int32_t nnowhero = 0;  // the slot (1 to 3) last chosen
    int64_t nuniq1 = 0;
    int64_t nuniq2 = 0;
    int64_t nuniq3 = 0;

    // Builds the screen under parent, parked.
    static P_CARTEL_TACTICAL_SETTING* Create(eng::GameObject* parent);

    void OnFirst() { Pick(1); }
    void OnCecond() { Pick(2); }
    void OnThird() { Pick(3); }

    const eng::MethodTable& Methods() const override;
    void Awake() override;
    void OnDestroy() override;

  private:
    void Pick(int32_t slot);
};
