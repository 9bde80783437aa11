#pragma once

#include <cstdint>

#include "engine/object/Behaviour.h"

namespace eng {
class GameObject;
}
namespace eng::ui {
class Button;
class Label;
class Sprite;
}  // namespace eng::ui

// One expedition row of the command post. For now what the hero roster's pick writes: the leader
// and the preview of his army; the target, the troop count and the departure come with the screen.
class PF_DUNGEON_LIST : public eng::Behaviour {
  public:
    int32_t nDungeonIndex = 0;  // 1 to 6, the row's place in the command post
    eng::ui::Button* btn_Hero = nullptr;
    eng::ui::Sprite* spr_Plus = nullptr;
    int64_t nHeroUnique = 0;                       // -1 the lord
    eng::ui::Sprite* spr_ani_change_bg = nullptr;  // shown while a leader is set
    eng::ui::Label* lb_atk = nullptr;
    eng::ui::Label* lb_hp = nullptr;
    eng::ui::Label* lb_def = nullptr;
    eng::ui::Label* lb_unittype1 = nullptr;  // the troop name

    // Row nDungeonIndex under parent, at height y.
    static PF_DUNGEON_LIST* Create(eng::GameObject* parent, int32_t nDungeonIndex, float y);
};
