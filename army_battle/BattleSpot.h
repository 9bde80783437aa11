#pragma once

#include <cstdint>

#include "engine/object/Behaviour.h"
#include "engine/object/Ref.h"
#include "engine/object/Vec.h"

class Monster;

// A place of the hunting field where one monster wanders: it walks for 5 s to a random point of the
// spot's rectangle, stands for 1 to 4 s and walks again, until it is fought.
class BattleSpot : public eng::Behaviour {
  public:
    static constexpr float kWalkSeconds = 5;

    eng::Vec3 vLeftPos{};  // corners of the wandering rectangle, in the field's coordinates
    eng::Vec3 vRightPos{};
    eng::Ref<Monster> Monster_Info;  // the occupant
    int32_t nSpotNumber = 0;         // the spot's index in BattleManager.lBattleSpot
    eng::Vec3 vMovePos{};            // the walking target, or where the occupant stands

    // The occupant walks to a random point of the rectangle, and stands when it gets there.
    void MoveMonster();
    void StayMonster();
    // Takes the occupant out of the spawned monsters, destroys it and frees the spot.
    void ClearMonster();

    const eng::MethodTable& Methods() const override;
};
