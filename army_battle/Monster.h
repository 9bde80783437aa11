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

// Animation states of a fighter.
enum Enum_BattleAni : int32_t {
    STAY = 0,
    WALK = 1,
    ATTACK1 = 2,
    ATTACK2 = 3,
    SKILL = 4,
    DEFENSE = 5,
    EVASION = 6,
    HIT = 7,
    DIE = 8,
    SKILL1 = 9,
    SKILL2 = 10,
    SKILL3 = 11,
    SKILL4 = 12,
    SKILL5 = 13,
};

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
    eng::ui::Sprite* spr_SkillGage = nullptr;  // on the lord: the mana bar

    int32_t ani_State = STAY;
    int32_t nFrame_Characters = 0;
    float fTime_Characters = 0;

    // Builds a fighter named name under parent with its HP gauges, skill gauge and level label.
    static Monster* Create(const char* name, eng::GameObject* parent);

    // A new animation state, its ticks counted again from 0.
    void SetAni(int32_t AniType);
};
