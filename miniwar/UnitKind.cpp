/*
 * Keeps the unit kinds' figures, icons and ranges in one constant table and finds a row by its
 * army sprite. Text that matches no sprite ends at the row of none, so a lookup always gives a
 * valid row.
 */
#include "miniwar/UnitKind.h"

namespace {

// Three steps up, down, left and right, stored as 4; the zeros give the diagonals no steps.
constexpr std::array<int32_t, 8> kOrthogonal4{4, 4, 4, 4, 0, 0, 0, 0};
constexpr std::array<int32_t, 8> kOrthogonal3{3, 3, 3, 3, 0, 0, 0, 0};
constexpr std::array<int32_t, 8> kDiagonal3{0, 0, 0, 0, 3, 3, 3, 3};
constexpr std::array<int32_t, 8> kCannonMove{2, 0, 2, 2, 0, 0, 0, 0};
constexpr std::array<int32_t, 8> kHorsesMove{6, 6, 4, 4, 0, 0, 0, 0};
constexpr std::array<int32_t, 8> kAround{2, 2, 2, 2, 2, 2, 2, 2};
// Two steps each way, stored as 3, so the square is 2 + 1 + 2 = 5 tiles across.
constexpr std::array<int32_t, 8> kSquare5{3, 3, 3, 3, 3, 3, 3, 3};
constexpr std::array<int32_t, 8> kSquare7{4, 4, 4, 4, 4, 4, 4, 4};
constexpr std::array<int32_t, 8> kBowsReach{5, 5, 5, 5, 0, 0, 0, 0};
constexpr std::array<int32_t, 8> kCannonReach{6, 0, 0, 0, 0, 0, 0, 0};

}  // namespace

// Rows must stay in enum order, because RowOf uses the kind as the index.
const std::array<UnitKindRow, kUnitKinds> kUnitKindRows{{
    {UnitKind::Swords, "b_item_swords", 4, 1, 2, 1, 10, 2, 1, "검병", "검병", "검병_적", kOrthogonal4,
     kAround},
    {UnitKind::Spears, "b_item_spears", 4, 1, 2, 1, 15, 2, 1, "창병", "창병", "창병_적", kOrthogonal4,
     kSquare5},
    {UnitKind::Bows, "b_item_bows", 4, 2, 1, 1, 10, 1, 3, "궁병", "궁병", "궁병_적", kDiagonal3, kBowsReach},
    {UnitKind::Gun, "b_item_gun", 3, 3, 1, 1, 10, 1, 2, "포수", "포수", "포수_적", kDiagonal3, kSquare7},
    {UnitKind::Horses, "b_item_horses", 4, 2, 2, 2, 20, 2, 1, "기병", "기병", "기병_적", kHorsesMove,
     kAround},
    {UnitKind::Cannon, "b_item_cannon", 4, 4, 0, 1, 8, 3, 4, "총통수", "총통수", "총통수_적", kCannonMove,
     kCannonReach},
    {UnitKind::Shield, "b_item_shield", 1, 1, 4, 1, 15, 1, 1, "방패수", "방패병", "방패병_적", kOrthogonal3,
     kAround},
    {UnitKind::None, nullptr, 1, 0, 0, 0, 0, 1, 1, nullptr, "43", "44", kHorsesMove, kAround},
}};

const UnitKindRow& UnitKindOf(std::string_view sprite) {
    // The null test must come before the comparison, which would otherwise read text through a
    // null pointer.
    for (const UnitKindRow& row : kUnitKindRows)
        if (row.sprite && sprite == row.sprite) return row;
    return RowOf(UnitKind::None);
}
