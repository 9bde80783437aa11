#pragma once

#include <array>
#include <cstdint>
#include <string_view>

// The seven kinds of unit a hero leads on the board, keyed by the troop sprite of his army, and
// the row every other text falls to (a hero without troops, "병력없음", or anything unknown).
enum class UnitKind : uint8_t { Swords, Spears, Bows, Gun, Horses, Cannon, Shield, None };

// One kind: its figures, its names and pictures, and its ranges. The figures of a unit are
//   attack  = attackScale × (strength + training + attackTroops × troops)
//   defence = strength / 10 + defenceTroops × troops
//   HP      = 2 × strength + 5 × training + hpPerSoldier × troops
// and a unit of no kind has attack = strength, defence = strength / 10, move 0, HP = 2 × strength.
// Ranges are the eight direction arguments of the markers, each the step count plus one, in the
// order up, down, left, right, up-left, up-right, down-left, down-right.
struct UnitKindRow {
    UnitKind kind;
    const char* sprite;  // the army sprite that names the kind; null for none
    int32_t attackScale;
    int32_t attackTroops;
    int32_t defenceTroops;
    int32_t move;
    int32_t hpPerSoldier;   // also what a living count is worked back from; 0 for none
    int32_t barricadeLoss;  // what one hit of this kind takes off a barricade
    int32_t effect;         // the attacker's hit animation
    const char* title;      // the kind's name in the unit panels; null leaves the name as it was
    const char* iconOwn;    // troop icons of the player's side and of the opponent's
    const char* iconEnemy;
    std::array<int32_t, 8> moveRange;
    std::array<int32_t, 8> attackRange;
};

inline constexpr int32_t kUnitKinds = 8;
// Rows in the order the figure table gives them, none last.
extern const std::array<UnitKindRow, kUnitKinds> kUnitKindRows;

// The row of an army sprite; any text outside the seven kinds gives the row of none.
const UnitKindRow& UnitKindOf(std::string_view sprite);
inline const UnitKindRow& RowOf(UnitKind kind) {
    return kUnitKindRows[static_cast<size_t>(kind)];
}
