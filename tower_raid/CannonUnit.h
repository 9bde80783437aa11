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

// The cannon group of the tower: it stops where its own area reaches the first monster or the gate,
// 650 ahead, and fires once a cycle; its blast, over the front monster or the gate, hurts every
// monster it covers and the gate by the director's canonoATK.
class CannonUnit : public TowerRanged<CannonUnit> {
  public:
    static constexpr int32_t kKind = kCannon;
    static constexpr float kReach = 650;
    static constexpr const char* kBlastAtRest = "ㅁㄴㅇ";  // shows nothing

    // skil (ignored), NowHP and HP are TowerUnit's.
    eng::ui::Sprite* mainspr = nullptr;  // the root's sprite: the current frame
    eng::ui::Sprite* spr_hpgage = nullptr;
    eng::ui::Sprite* sprboom = nullptr;  // the blast, its box tagged "boom"
    eng::ui::Sprite* sprbg = nullptr;
    eng::GameObject* uncol = nullptr;  // the contact object
    eng::ui::Label* lb_State = nullptr;
    float Dfens = 0;
    float anittime = 0;
    float ATKsp = 3.5f;
    float boomx = 0;  // where the blast goes, in the cannon's frame: the front monster
    float Speed = 2;
    bool fightOK = true;
    bool bolmonster = false;
    bool boldoor = false;
    bool bolfight = false;  // engaged: a monster has touched the sensor
    std::array<eng::GameObject*, 3> effectobj{};
    int32_t ATK = 35;
    int32_t Cri = 0;
    int32_t anistate = 0;  // 0 walking, 1 attacking, 3 fallen
    int32_t ulevel = 1;
    bool bCheckSound = true;  // the cycle's shot sound is still to come

    // The template under parent, hidden by its parent, with its blast at rest.
    static CannonUnit* CreateTemplate(eng::GameObject* parent);

    // A hit of ATK on the front monster, double on a draw at or under Cri: no part of the cycle.
    void Attack();
    // The attack cycle and its blast, by the table of its steps.
    void Cycle();
    // boomx follows the front monster; with none it keeps the last place.
    void Aim();
    void ShowBlast(const char* picture);
    // The blast's box is on only in the attack state from 0.5 s to 0.7 s of the cycle.
    bool Armed() const { return anistate == 1 && anittime >= 0.5f && anittime < 0.7f; }
    void ArmBlast(bool on);

    void Start() override;
    void OnCloned(const eng::CloneMap& map) override;

  private:
    // A figure's x in the cannon's own frame.
    float Ahead(const eng::GameObject& target) const;
    // The gate's picture's, or the last aim without a gate.
    float GateAhead() const;
};
