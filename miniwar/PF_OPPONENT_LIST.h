#pragma once

#include <string>

#include "engine/object/Behaviour.h"
#include "engine/object/Component.h"

namespace eng {
class GameObject;
}
namespace eng::ui {
class Label;
class Sprite;
}  // namespace eng::ui

// An opponent of the arena's main screen; nothing fills it. Its challenge opens the battle screen.
class PF_OPPONENT_LIST : public eng::Cloneable<PF_OPPONENT_LIST, eng::Behaviour> {
  public:
    static constexpr int kWidth = 640;
    static constexpr int kHeight = 150;

    eng::ui::Sprite* spr_hero1 = nullptr;
    eng::ui::Sprite* spr_hero2 = nullptr;
    eng::ui::Sprite* spr_hero3 = nullptr;
    eng::ui::Label* lb_nubmer = nullptr;
    eng::ui::Label* lb_user_Atk = nullptr;
    eng::ui::Label* lb_hero1atk = nullptr;
    eng::ui::Label* lb_hero2atk = nullptr;
    eng::ui::Label* lb_hero3atk = nullptr;
    eng::ui::Label* lb_hero1hp = nullptr;
    eng::ui::Label* lb_hero2hp = nullptr;
    eng::ui::Label* lb_hero3hp = nullptr;
    eng::ui::Label* lb_nickname = nullptr;

    // A row under parent, active.
    static PF_OPPONENT_LIST* Create(eng::GameObject* parent, const std::string& name);

    void OnChallenge();

    const eng::MethodTable& Methods() const override;
    void OnCloned(const eng::CloneMap& map) override;
};
