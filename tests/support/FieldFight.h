#pragma once

#include <cstdint>

class Monster;

namespace testsupport {

// A fighter's figures as the lord-info reply or the fight-start reply write them.
struct FightFigures {
    int32_t hp = 100;
    int32_t attack = 10;
    int32_t defense = 0;
    float evasion = 0;  // percent; 0 never, 100 always
    float block = 0;
    float critical = 0;
};

// The figures, HP full and both HP bars full.
void SetFigures(Monster& fighter, const FightFigures& figures);

// The fight with a monster begins as the fight-start reply begins it: the town in battle mode, the
// lord fighting, the monster the battle monster with its figures, standing and facing left, the lord
// placed beside it, and the lord's first turn at once.
void StartFight(Monster& monster, const FightFigures& figures);

}  // namespace testsupport
