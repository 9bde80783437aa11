#pragma once

#include <array>
#include <cstdint>
#include <initializer_list>
#include <string>

namespace testsupport {

// What the tower's army setup hands the battle when the server admits an army to a floor.
struct TowerEntry {
    int32_t floor = 1;
    float maxhp = 5000;
    float userATK = 100;
    float userDefens = 0;
    int32_t loyalty = -5;  // the setup's loyalty sum with no hero picked
    std::string unitinfo = "0|1|0|0|1|0|0|1|0|0|1|0|0|1|0";
    int32_t userexp = 0;
    int32_t lordLevel = 80;
};

// The army string of up to five groups (kind, level, skill value); the rest empty.
std::string TowerArmy(std::initializer_list<std::array<float, 3>> groups);

// A floor of the town's tower started as the setup starts it: the setup opens for the floor (the
// gate's boss due again, its monsters and the units gone), then on the admission the gate's
// game-over flag is cleared, the director's inputs written, the reset run, the battle shown and the
// gate's script for the floor begun. False when the town has no tower.
bool StartTowerFloor(const TowerEntry& e);

}  // namespace testsupport
