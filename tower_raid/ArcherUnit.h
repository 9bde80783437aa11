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

// The bow group of the tower: it stops where its own area reaches the first monster or the gate,
// 450 ahead, and shoots once a cycle; its skill is a fire arrow of 1.5 times its attack.
class ArcherUnit : public TowerRanged<ArcherUnit> {
  public:
    static constexpr int32_t kKind = kArcher;
    static constexpr float kReach = 450;

    // skil, NowHP and HP are TowerUnit's.
    eng::ui::Sprite* mainspr = nullptr;  // the root's sprite: the current frame
    eng::ui::Sprite* spr_hpgage = nullptr;
    eng::ui::Sprite* spbg = nullptr;
    eng::ui::Label* lb_State = nullptr;
    float Dfens = 0;
    float anittime = 0;
    float ATKsp = 1.7f;
    float Speed = 8;
    bool fightOK = true;
    bool boldoor = false;
    bool bolmonster = false;
    bool bolfight = false;                 // engaged: a monster has touched the sensor
    eng::GameObject* arrowtr = nullptr;    // the muzzle point
    eng::GameObject* arrow = nullptr;      // the plain shot's template
    eng::GameObject* firearrow = nullptr;  // the skill shot's template
    eng::GameObject* unitcol = nullptr;    // the contact object
    std::array<eng::GameObject*, 3> effectobj{};
    int32_t ATK = 41;
    int32_t Cri = 10;
    int32_t anistate = 0;  // 0 walking, 1 attacking, 3 fallen
    int32_t ulevel = 1;

    // The template under parent, hidden by its parent, with its muzzle and its two shots.
    static ArcherUnit* CreateTemplate(eng::GameObject* parent);

    // The shot of a cycle, once: a fire arrow on the front monster when the skill draw wins (always
    // at the gate, where it hurts only a monster), else an arrow, double on a draw at or under Cri.
    void Attack();
    // The attack cycle: the wind-up to 0.5 s, the shot until ATKsp.
    void Cycle();

    void OnCloned(const eng::CloneMap& map) override;
};
