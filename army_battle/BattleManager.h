#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/object/Behaviour.h"
#include "engine/object/Ref.h"
#include "engine/object/Vec.h"

namespace eng {
class GameObject;
}
class BattleSpot;
class Monster;

// The field hunt around the town: the lord's fighter and the battle monster, the battle spots
// where monsters wander and the queues of monsters waiting for a spot, the lord's mana and the
// short-lived skill buffs. A fight runs as two turns that call each other by name after a delay:
// UserAttackTurn (the lord strikes) and MonsterAttackTurn (the battle monster strikes).
class BattleManager : public eng::Behaviour {
  public:
    static inline BattleManager* g_Instance = nullptr;

    // Spots are found by their index, which is their number; 10 is the place beside the lord.
    static constexpr size_t kMaxSpots = 10;
    static constexpr int32_t kLordSpot = 10;
    static constexpr size_t kNormalQueue = 1;
    // Where the lord waits off the field while he neither fights nor hunts by himself.
    static constexpr eng::Vec3 kLordParked{-2000, 730, 0};
    static constexpr size_t kNamedQueue = 2;
    // Where the lord stands to hunt by himself.
    static constexpr eng::Vec3 kHuntPlace{565, 730, 0};
    // The lord's mana without what his figures add.
    static constexpr float kBaseMaxMp = 100;
    static constexpr float kBaseUpMp = 2;

    std::vector<BattleSpot*> lBattleSpot;
    eng::GameObject* pf_Item = nullptr;            // the monster template, kept hidden
    std::vector<eng::Ref<eng::GameObject>> lItem;  // spawned monsters, in spawn order
    Monster* Monster_User = nullptr;               // the lord's fighter, object "군주"
    eng::Ref<Monster> Monster_Battle;              // the monster of the current or last fight
    std::vector<std::string> lStayNormalMonster;   // "id|level|type|"
    std::vector<std::string> lStayNamedMonster;
    eng::Ref<Monster> tempMonster;   // the monster whose fight start was asked for
    eng::Ref<Monster> Monster_Kill;  // the monster whose kill report awaits its reply
    int32_t nMonsterUnique = 0;
    int32_t nNamedMonsterCount = 0;
    int32_t nPowerUpCount = 0;       // damage ticks left of the awakening (skill 3)
    int32_t nPowerUpCri = 0;         // critical bonus of this lord turn: 0, 25 or 100
    int32_t nSkill4DefensCount = 0;  // block rolls left of the guard (skill 4), down to -1
    int32_t nSkill4DefensUp = 0;     // block bonus while the guard lasts
    bool bSkill5 = false;            // the next lord turn strikes with +100 critical
    float nMaxMp = 100;
    float nNowMp = 0;
    float nUpMP = 2;

    // Builds the field under parent: the lord's fighter, the monster template and the spots.
    static BattleManager* Create(eng::GameObject* parent);
    // A monster's distance from the lord when one is placed beside the other.
    static int32_t DistanceFromLord(std::string_view name);

    // The turns, by name.
    void UserAttackTurn();
    void MonsterAttackTurn();
    // Adds change to the lord's mana (capped at nMaxMp, no floor) and redraws it.
    void SetMp(float change);

    // What the town tells the field (LordState::kViews): the lord-info reply's figures for the
    // fighter and the mana; the auto-hunt switch; the pending lord skill's mana; the end of a fallen
    // lord's rest. ReportField writes the fighter and the mana into the LordState it is handed.
    void OnLordInfo();
    void OnHuntStart();
    void OnHuntStop();
    void OnLordSkill();
    void OnKingHealEnd();
    void ReportField(eng::Component& lord);

    // Places, queues or drops one monster the server made appear (type 0 ordinary, else named).
    void Setitem(int32_t id, int32_t level, int32_t type);
    // Destroys every spawned monster.
    void ClearItem();
    // Takes a spawned monster out of lItem (its first entry) and destroys it.
    void RemoveItem(Monster* monster);
    // Places one queued monster, a named one first.
    void PlaceQueued();

    // Both fighters alive and fighting: what a turn needs to run.
    bool FightGoesOn() const;
    // A death ends the fight: neither turn still pending may run.
    void StopTurns();

    const eng::MethodTable& Methods() const override;
    void Awake() override;
    void OnDestroy() override;

  private:
    void Queue(int32_t id, int32_t level, int32_t type);
    void Dress(Monster& m, int32_t level, int32_t type);
    void Place(Monster& m);
};
