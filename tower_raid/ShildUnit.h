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

// The shield group of the tower: it walks right to the first monster or the gate and strikes it once
// an attack cycle. 15 s after it came, and every 17 s from then, it stands on guard for 2 s, immune
// to every hit but stones and ice.
class ShildUnit : public TowerMelee<ShildUnit> {
  public:
    static constexpr int32_t kKind = kShield;

    // skil, NowHP and HP are TowerUnit's; the shield ignores skil.
    eng::ui::Sprite* mainspr = nullptr;  // the root's sprite: the current frame
    eng::ui::Sprite* spr_hpgage = nullptr;
    eng::ui::Sprite* sprbg = nullptr;
    eng::ui::Label* lb_State = nullptr;
    float Dfens = 0;
    float anittime = 0;
    float ATKsp = 2.0f;
    float Speed = 1;
    std::array<eng::GameObject*, 3> effectobj{};
    bool fightOK = true;
    bool bolnomal = false;  // immune
    bool boldoor = false;
    bool bolmonster = false;
    int32_t ATK = 10;
    int32_t Cri = 0;
    int32_t anistate = 0;  // 0 walking, 1 attacking, 2 on guard, 3 fallen
    int32_t ulevel = 1;

    eng::Routine nodamege();

    const eng::MethodTable& Methods() const override;
    void Start() override;
};
