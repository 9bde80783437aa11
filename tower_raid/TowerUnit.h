#pragma once

#include <cstdint>

#include "engine/object/Behaviour.h"
#include "engine/object/Component.h"

// What the battle director and the monsters ask of a unit of the tower, whatever its kind: the seven
// unit classes derive from it. The director tells a unit's kind by the word its sprite name begins
// with, and finds this component on the figure's root object.
class TowerUnit : public eng::Behaviour {
  public:
    using KindSelf = TowerUnit;
    bool IsKindOf(const void* key) const override {
        return key == &eng::KindKey<TowerUnit>::key || Behaviour::IsKindOf(key);
    }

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
};
