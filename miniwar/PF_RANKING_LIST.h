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

// A row of the arena's ranking; nothing fills it.
class PF_RANKING_LIST : public eng::Cloneable<PF_RANKING_LIST, eng::Behaviour> {
  public:
    static constexpr int kWidth = 640;
    static constexpr int kHeight = 64;

    eng::ui::Label* lb_ranking = nullptr;
    eng::ui::Label* lb_nickname = nullptr;
    eng::ui::Label* lb_atk = nullptr;
    eng::ui::Sprite* spr_bg = nullptr;
    eng::ui::Sprite* spr_my_Rankingbg = nullptr;

    // The row template: inactive, under parent.
    static PF_RANKING_LIST* CreateTemplate(eng::GameObject* parent);

    void OnCloned(const eng::CloneMap& map) override;
};
