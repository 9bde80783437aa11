/*
 * Holds the state of the duel screen: a pointer for each widget of the two sides, paired by "_r"
 * and "_b" or by red and blue in the names. Create fills the widget pointers, which are null
 * before that, and the plain numbers start at zero. Other code reaches the live screen through
 * g_Instance.
 */
#pragma once

#include <cstdint>
#include <string_view>

#include "miniwar/CartelScreen.h"

namespace eng {
class GameObject;
}
namespace eng::ui {
class Label;
class Sprite;
}  // namespace eng::ui

// The three-hero arena's battle screen, red side above, blue below; its cancel only asks, and the
// question's OK does nothing.
class P_CARTEL_BATTLE : public CartelScreen {
  public:
    // Null while no screen is awake, so callers test it first, as the opponent row's challenge
    // does.
    static inline P_CARTEL_BATTLE* g_Instance = nullptr;

    static constexpr std::string_view kLeave = "지금 나가면 패배처리됩니다.\n\n그래도 나가시겠습니까?";

    eng::ui::Label* lb_nickname_r = nullptr;
    eng::ui::Label* lb_hp_r = nullptr;
    eng::ui::Label* lb_atk_r = nullptr;
    eng::ui::Label* lb_nickname_b = nullptr;
    eng::ui::Label* lb_hp_b = nullptr;
    eng::ui::Label* lb_atk_b = nullptr;
    eng::ui::Label* lb_speech_bubble_next_r = nullptr;
    eng::ui::Label* lb_speech_bubble_next_b = nullptr;
    // Numbered from left to right on the screen, as are the death sprites below: first belongs to
    // hero 1.
    eng::ui::Sprite* spr_hero1_r = nullptr;
    eng::ui::Sprite* spr_hero2_r = nullptr;
    eng::ui::Sprite* spr_hero3_r = nullptr;
    eng::ui::Sprite* spr_hero1_b = nullptr;
    eng::ui::Sprite* spr_hero2_b = nullptr;
    eng::ui::Sprite* spr_hero3_b = nullptr;
    eng::ui::Sprite* spr_hpbg_r = nullptr;
    eng::ui::Sprite* spr_hpbg_b = nullptr;
    eng::ui::Sprite* spr_herorank_r = nullptr;
    eng::ui::Sprite* spr_herorank_b = nullptr;
    eng::ui::Sprite* spr_redhero = nullptr;
    eng::ui::Sprite* spr_bluehero = nullptr;
    eng::ui::Sprite* spr_redskil = nullptr;
    eng::ui::Sprite* spr_blueskil = nullptr;
    eng::ui::Sprite* spr_herodie_first_r = nullptr;
    eng::ui::Sprite* spr_herodie_second_r = nullptr;
    eng::ui::Sprite* spr_herodie_third_r = nullptr;
    eng::ui::Sprite* spr_herodie_first_b = nullptr;
    eng::ui::Sprite* spr_herodie_second_b = nullptr;
    eng::ui::Sprite* spr_herodie_third_b = nullptr;
    // Shares its place and size with spr_redhero, one depth setting apart, so it can cover it;
    // spr_white_b does the same for spr_bluehero.
    eng::ui::Sprite* spr_white_r = nullptr;
    eng::ui::Sprite* spr_white_b = nullptr;
    int32_t red = 0;
    int32_t blue = 0;
    float redbar = 0;
    float bluebar = 0;
    float redspeed = 0;
    float bluespeed = 0;
    // These four are empty groups made by the builder, hence game objects and not sprites.
    eng::GameObject* atkred = nullptr;
    eng::GameObject* atkblue = nullptr;
    eng::GameObject* deathblue = nullptr;
    eng::GameObject* deathtred = nullptr;

    // Builds the screen under parent, parked.
    static P_CARTEL_BATTLE* Create(eng::GameObject* parent);

    // Called by its name as text, so a rename must also change the button in Create and the entry
    // in Methods.
    void OnCancel();

    const eng::MethodTable& Methods() const override;
    void Awake() override;
    void OnDestroy() override;
};
