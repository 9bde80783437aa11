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

// The gun group of the tower: it stops where its own area reaches the first monster or the gate, 350
// ahead, and fires once a cycle; its skill is a big bullet on the two front monsters.
class GunUnit : public TowerRanged<GunUnit> {
  public:
    static constexpr int32_t kKind = kGun;
    static constexpr float kReach = 350;

    // skil, NowHP and HP are TowerUnit's.
    eng::ui::Sprite* mainspr = nullptr;  // the root's sprite: the current frame
    eng::ui::Sprite* spr_hpgage = nullptr;
    eng::ui::Sprite* sprbg = nullptr;
    eng::ui::Label* lb_State = nullptr;
    float Dfens = 0;
    float anittime = 0;
    float ATKsp = 2.1f;
    float Speed = 8;
    bool fightOK = true;
    bool boldoor = false;
    bool bolmonster = false;
    bool bofighr = false;                  // engaged: a monster has touched the sensor
    eng::GameObject* nullet = nullptr;     // the plain shot's template
    eng::GameObject* bigbullet = nullptr;  // the skill shot's template
    eng::GameObject* fater = nullptr;      // the muzzle point
    eng::GameObject* unitcol = nullptr;    // the contact object
    std::array<eng::GameObject*, 3> effectobj{};
    int32_t ATK = 45;
    int32_t Cri = 20;
    int32_t anistate = 0;  // 0 walking, 1 attacking, 3 fallen
    int32_t ulevel = 1;
    bool bCheckSound = true;  // the cycle's shot sound is still to come

    // The template under parent, hidden by its parent, with its muzzle and its two shots.
    static GunUnit* CreateTemplate(eng::GameObject* parent);

    // The shot of a cycle, once: a big bullet on the two front monsters when the skill draw wins
    // (always at the gate, where it hurts only monsters), else a bullet; double on a draw at or under
    // Cri. The sound is the cycle's.
    void Attack();
    // The attack cycle: the wind-up and its sound to 0.5 s, the shot to 0.8 s, the rest to ATKsp.
    void Cycle();

    void OnCloned(const eng::CloneMap& map) override;
};
