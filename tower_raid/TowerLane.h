#pragma once

#include <cstdint>

#include "engine/object/Vec.h"

namespace eng {
class Collider;
class GameObject;
}  // namespace eng

// What the figures of the tower's lane share: its units of length, the layers of their trigger
// boxes and the tags those boxes carry.
//
// The lane is the battle screen's field `grid` and its containers; the lord stands beside it in the
// same frame. Speeds are given in scene units, and a scene unit is 360 units of the lane's frame.
struct TowerLane {
    static constexpr float kLocalPerSceneUnit = 360;

    // Contact layers: which boxes meet. Figures of one side never meet each other, so two monsters
    // walking through each other start no fight.
    static constexpr uint32_t kLord = 1u << 0;     // "user": the lord's figure
    static constexpr uint32_t kStrike = 1u << 1;   // "useratk": the lord's strike
    static constexpr uint32_t kUnit = 1u << 2;     // "unit", and the ranged units' sensors
    static constexpr uint32_t kMonster = 1u << 3;  // "monster", "dead"
    static constexpr uint32_t kGate = 1u << 4;     // "Door"
    static constexpr uint32_t kShot = 1u << 5;     // "boom", "sword" and the units' shots
    static constexpr uint32_t kThrown = 1u << 6;   // "dropston", "dropice", "emyknife"
    static constexpr uint32_t kRecover = 1u << 7;  // "recover"

    static constexpr uint32_t kLordMeets = kMonster | kGate | kThrown;
    static constexpr uint32_t kStrikeMeets = kMonster | kGate;
    static constexpr uint32_t kUnitMeets = kMonster | kGate | kThrown | kRecover;
    static constexpr uint32_t kMonsterMeets = kLord | kStrike | kUnit | kShot;
    static constexpr uint32_t kGateMeets = kLord | kStrike | kUnit | kShot;
    static constexpr uint32_t kShotMeets = kMonster | kGate;
    static constexpr uint32_t kThrownMeets = kLord | kUnit;
    static constexpr uint32_t kRecoverMeets = kUnit;

    // Gives a figure its tag and its trigger box (size and offset in the figure's units).
    static eng::Collider* AddBox(eng::GameObject& figure, const char* tag, eng::Vec2 size, uint32_t layer,
                                 uint32_t meets, eng::Vec2 offset = {});

    // Moves a figure along its own right axis (left while it is turned about y) by a distance in scene
    // units. The lane's figures stand in frames of the lane's own scale.
    static void Walk(eng::GameObject& figure, float sceneUnits);
};
