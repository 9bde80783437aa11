#pragma once

#include <cstdint>

#include "engine/object/Behaviour.h"

namespace eng {
class GameObject;
}
namespace eng::ui {
class Label;
class Sprite;
}  // namespace eng::ui

// A fighter of the field hunt. For now the figures and gauges that the town reads and the lord-info
// reply writes; moves, animations and blows come with the field battle.
class Monster : public eng::Behaviour {
  public:
    // Scene values until the lord-info reply writes the lord's own.
    int32_t nHP = 100;
    int32_t nNowHP = 100;
    int32_t nAttack = 0;
    int32_t nDefense = 0;
    float nEvasion = 0;
    float nDefensePer = 0;
    float nCritical = 0;
    bool bBattle = false;  // fighting now

    eng::ui::Sprite* spr_HPNowGage = nullptr;
    eng::ui::Sprite* spr_HPPastGage = nullptr;
    eng::ui::Label* lb_Level = nullptr;

    // Builds a fighter named name under parent with its two gauges and level label.
    static Monster* Create(const char* name, eng::GameObject* parent);
};
