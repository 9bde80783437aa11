#pragma once

#include "engine/object/Behaviour.h"
#include "engine/object/Component.h"

namespace eng {
class GameObject;
}
namespace eng::ui {
class Label;
class Sprite;
}  // namespace eng::ui

// A row of the arena's attack list; nothing fills it.
class PF_ATK_LIST : public eng::Cloneable<PF_ATK_LIST, eng::Behaviour> {
  public:
    static constexpr int kWidth = 640;
    static constexpr int kHeight = 120;

    eng::ui::Label* lb_day = nullptr;
    eng::ui::Label* lb_atk = nullptr;
    eng::ui::Label* lb_nickname = nullptr;
    eng::ui::Sprite* spr_bg = nullptr;
    eng::ui::Sprite* spr_hero1 = nullptr;
    eng::ui::Sprite* spr_hero2 = nullptr;
    eng::ui::Sprite* spr_hero3 = nullptr;

    // The row template: inactive, under parent.
    static PF_ATK_LIST* CreateTemplate(eng::GameObject* parent);

    void OnCloned(const eng::CloneMap& map) override;
};
