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

// The horse group of the tower, made at 1.5 times the size: it walks right to the first monster or
// the gate and strikes it once an attack cycle; its skill stuns the front monster with a blow of 1.5
// times its attack.
class HorseUNIT : public TowerMelee<HorseUNIT> {
  public:
    static constexpr int32_t kKind = kHorse;

    // skil, NowHP and HP are TowerUnit's.
    eng::ui::Sprite* mainspr = nullptr;  // the root's sprite: the current frame
    eng::ui::Sprite* spr_hpgage = nullptr;
    eng::ui::Sprite* sprbg = nullptr;
    eng::ui::Label* lb_State = nullptr;
    float Dfens = 0;
    float anittime = 0;
    float ATKsp = 1.7f;
    float Speed = 2;
    bool fightOK = true;
    bool boldoor = false;
    bool bolmonster = false;
    bool bolices = false;  // never used
    std::array<eng::GameObject*, 3> effectobj{};
    int32_t ATK = 38;
    int32_t Cri = 0;
    int32_t anistate = 0;  // 0 walking, 1 attacking, 2 skill, 3 fallen
    int32_t ulevel = 1;

    void Ativskil();
};
