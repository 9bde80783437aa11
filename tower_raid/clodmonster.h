#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/object/Behaviour.h"
#include "engine/object/Component.h"
#include "engine/object/Vec.h"

namespace eng {
class Collider;
class GameObject;
}  // namespace eng
namespace eng::ui {
class Sprite;
}

// Every enemy figure of the tower's lane: the eleven monster kinds (levels 1 to 11), the translucent
// clone (12) and the ten floor bosses (20 to 29). Made by the gate from its one template and set up
// by level, it walks left towards the lord, strikes the lord or the front unit once an attack cycle,
// is hurt by the lord, the blades, the blasts, the units and the spears, and falls.
class clodmonster : public eng::Cloneable<clodmonster, eng::Behaviour> {
  public:
    // The kinds by level.
    struct Kind {
        int32_t level;
        const char* strmain;
        const char* atlas;
        int32_t ATK;
        int32_t Speed;
        float ATKsp;
        float HP;
        int32_t Cri;
        bool boss;
    };
    static const std::array<Kind, 22> kKinds;
    static const Kind* KindOf(int32_t level);

    // Where a monster past the lord leaves the lane (a boss that gets there loses the floor), and
    // where the female bandit boss stops to throw.
    static constexpr float kOutX = -1395;
    static constexpr float kBanditStopX = -160;

    eng::ui::Sprite* mainspr = nullptr;  // the sprite of the monster's own object
    eng::ui::Sprite* spr_hpgage = nullptr;
    eng::ui::Sprite* hpbg = nullptr;
    eng::GameObject* ston = nullptr;
    eng::GameObject* dropdown = nullptr;  // the stone template, kept hidden
    eng::GameObject* knifeobj = nullptr;  // the knife template, kept hidden
    eng::GameObject* objShadow = nullptr;
    eng::GameObject* objskill = nullptr;
    std::array<eng::GameObject*, 3> effectobj{};
    float anittime = 0;
    float ATKsp = 0;
    float HP = 0;
    float NowHP = 0;
    int32_t ATK = 0;
    int32_t Speed = 0;
    int32_t Cri = 0;
    int32_t anistate = 0;  // 0 walk, 1 first attack, 2 second attack, 3 fallen, 4 stunned
    bool fightOK = true;
    bool boluser = false;
    bool bolani = false;
    bool bolunit = false;
    bool bolboss = false;
    bool bolskil = true;
    bool bolmiss = false;
    std::string strmain;

    // Builds the monster template under parent (hidden by its parent): the figure with its box
    // (tag "monster"), bars, stun mark, shadow, skill effect, flashes and the stone and knife
    // templates.
    static clodmonster* CreateTemplate(eng::GameObject* parent);

    void SetMonster(int32_t level);
    void fight(float colatk);
    void hitspear(int32_t atk);
    void Attack();

    eng::Routine offef();
    eng::Routine bossheal();
    eng::Routine tigeradd();
    eng::Routine samuraiskill();
    eng::Routine GIantskill();

    const eng::MethodTable& Methods() const override;
    void Start() override;
    void Update() override;
    void OnTriggerEnter(eng::Collider* other) override;
    void OnTriggerStay(eng::Collider* other) override;
    void OnTriggerExit(eng::Collider* other) override;
    void OnCloned(const eng::CloneMap& map) override;

  private:
    bool Alive() const { return NowHP > 0; }
    bool Is(std::string_view kind) const { return strmain == kind; }
    void Pose(std::string_view suffix);
    void AttackPose(std::string_view windUp, std::string_view blow);
    eng::GameObject* Throw(eng::GameObject* original, eng::GameObject* parent, eng::Vec3 pos, float scale,
                           float life);
    void Killed();
    void SetBars(const char* sprite);
    void FillBar();
};
