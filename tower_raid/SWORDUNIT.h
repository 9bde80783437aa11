#pragma once

#include <array>
#include <cstdint>

#include "tower_raid/TowerUnitSteps.h"

namespace eng {
class GameObject;
}
namespace eng::ui {
class Label;
class Sprite;
}  // namespace eng::ui

// The sword group of the tower: it walks right to the first monster or the gate and strikes it once
// an attack cycle; its skill state shows the skill frames and deals nothing.
class SWORDUNIT : public TowerMelee<SWORDUNIT> {
  public:
    static constexpr int32_t kKind = kSword;

    // skil, NowHP and HP are TowerUnit's.
    eng::ui::Sprite* mainspr = nullptr;  // the root's sprite: the current frame
    eng::ui::Sprite* spr_hpgage = nullptr;
    eng::ui::Sprite* spbg = nullptr;
    eng::ui::Label* lb_State = nullptr;
    std::array<eng::GameObject*, 3> effectobj{};
    float Dfens = 0;
    float anittime = 0;
    float ATKsp = 1.5f;
    float Speed = 1;
    bool fightOK = true;
    bool boldoor = false;
    bool bolmonster = false;
    int32_t ATK = 30;
    int32_t Cri = 0;
    int32_t anistate = 0;  // 0 walking, 1 attacking, 2 skill, 3 fallen
    int32_t ulevel = 1;

    // The sword's skill state deals nothing.
    void Ativskil() {}
};
