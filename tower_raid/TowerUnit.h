#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "engine/object/Behaviour.h"
#include "engine/object/Component.h"

class clodmonster;
enum class SOUNDIDX01 : int32_t;
namespace eng {
class GameObject;
}
namespace eng::ui {
class Label;
class Sprite;
}  // namespace eng::ui

// What the battle director and the monsters ask of a unit of the tower, whatever its kind: the seven
// unit classes derive from it. The director and the monsters find this component on the figure's
// root object and tell the kind from it, never from the sprite's name.
class TowerUnit : public eng::Behaviour {
  public:
    using KindSelf = TowerUnit;
    bool IsKindOf(const void* key) const override {
        return key == &eng::KindKey<TowerUnit>::key || Behaviour::IsKindOf(key);
    }

    // The tower's unit kinds.
    static constexpr int32_t kSword = 1;
    static constexpr int32_t kSpear = 2;
    static constexpr int32_t kArcher = 3;
    static constexpr int32_t kHorse = 4;
    static constexpr int32_t kGun = 5;
    static constexpr int32_t kCannon = 6;
    static constexpr int32_t kShield = 7;

    // The kinds' figures by group level 1 to 5, one row a kind in kind order.
    struct Stats {
        int32_t kind;
        std::array<float, 5> HP;
        std::array<int32_t, 5> ATK;
        std::array<float, 5> Dfens;
        float ATKsp;  // seconds
        float Speed;
        float walk;      // scene units a second, times Speed unless walkFixed
        bool walkFixed;  // the sword walks at its pace whatever its Speed
        int32_t Cri;
    };
    static const std::array<Stats, 7> kStats;
    static const Stats& StatsOf(int32_t kind);

    // A kind's frame names, made once per kind: its unit word (the director's) and the frame's.
    struct Frames {
        std::string walk1, walk2, attack1, attack2, skill1, skill2, fallen, wait1;
    };
    static const Frames& FramesOf(int32_t kind);

    // The gauge's names: "씨" shows nothing until the unit is first hurt.
    static constexpr const char* kGaugeUnhurt = "씨";
    static constexpr const char* kGaugeHurt = "몬스터_체력게이지";
    // What stones, ice and knives cost: a stone or ice 110 to every unit it falls on; a knife 30 to a
    // sword and 100 to any other.
    static constexpr float kStoneHit = 110;
    static constexpr float kKnifeHitSword = 30;
    static constexpr float kKnifeHit = 100;
    // A fallen unit's figure stays this long.
    static constexpr float kFallenSeconds = 0.5f;

    float skil = 0;   // skill chance in percent: the group's troop count × 0.1
    float NowHP = 0;  // current HP
    float HP = 0;     // maximum HP

    // Set-up by group level, right after the director makes the figure.
    virtual void SetMonster(int32_t level) = 0;
    // A hit of colatk points.
    virtual void fight(float colatk) = 0;
    // The blow every unit takes when the deserter general arrives.
    virtual void outskill() = 0;
    // Whether the unit is fighting a monster: what keeps monsters on units (bolmonster of the melee
    // kinds, bolfight of the archer and the cannon, bofighr of the gun).
    virtual bool InCombat() const = 0;

    // ---- What every kind's steps share ----

    // The parts of a figure every kind has, made under parent for a kind's template: the root with
    // its body sprite (the first walking frame), the HP gauge and its background, the state label
    // and three hidden hit flashes.
    struct Figure {
        eng::GameObject* root;
        eng::ui::Sprite* body;
        eng::ui::Sprite* gauge;
        eng::ui::Sprite* background;
        eng::ui::Label* state;
        std::array<eng::GameObject*, 3> effects;
    };
    static Figure BuildFigure(eng::GameObject* parent, int32_t kind);

    // The gate's monster i (0 the front one) when it can be read.
    static clodmonster* Monster(size_t i = 0);
    // How many monsters the gate lists.
    static size_t MonsterCount();
    // The gate's HP, or 1 (standing) without a gate.
    static float GateHP();
    // The battle panel is parked: every unit goes.
    static bool BattleClosed();
    // A sound of the unit on channel 0, at once.
    static void Play(SOUNDIDX01 idx);
    // One of the three strike sounds, by an even draw.
    static void PlayStrike();
    // The lord's recovery area, as far as the maximum.
    static float RecoverAmount();
    // A stone or ice caught: it stops falling and breaks where it is.
    static void Break(eng::GameObject& thrown);
    // Tidies the director's list of dead units.
    static void ClearDead();

    // A hit of the unit's: the gate takes it at the gate, else the front monster when it can be
    // read. Whether anything took it.
    bool Strike(bool atGate, float amount);
    // A copy of a shot's template under the muzzle point, at the muzzle's own local position.
    void Shoot(const eng::GameObject* shot, eng::GameObject* muzzle) const;
    // Leaves the director's list; a unit that is not first removes itself, not the first one.
    void LeaveList();
    // Tells the lane's witness that this unit acts (hits, or makes a shot).
    void Acted() const;
};
