#pragma once

// The seven troop types, for every army screen: the name the barracks' list and card show, the
// class word the army list passes around, the icon, the figures of one soldier and what one
// soldier costs to recruit. Army totals are troops times these figures.

#include <array>
#include <cstdint>
#include <span>
#include <string_view>

struct TroopRow {
    int32_t code;  // stHERO.nArmyType; 0 means no troops
    const char* name;
    const char* classWord;
    const char* icon;  // "b_item_" + the class word
    int32_t attack;
    int32_t defense;
    int32_t hp;
    int32_t move;
    int32_t gold;
    int32_t food;
    int32_t seconds;
    const char* description;
};

namespace troops {

inline constexpr std::array<TroopRow, 7> kTroops{{
    {1, "검병", "swords", "b_item_swords", 4, 2, 10, 1, 30, 20, 60,
     "검병은 가장 기본적으로 모집할 수 있는 병종이다. 가장 평균적인 능력치를 가지고 있다."},
    {2, "창병", "spears", "b_item_spears", 4, 2, 15, 1, 35, 25, 62,
     "창병은 기병의 돌진을 저지 시킬 수 있고 검병보다 넓은 범위를 공격할 수 있다."},
    {3, "궁병", "bows", "b_item_bows", 8, 1, 10, 1, 35, 25, 63,
     "궁병은 원거리의 적을 공격할 수 있으며 포수와는 달리 앞에 다른 적이 있어도 뒤에 있는 적을 공격할 수 "
     "있다."},
    {4, "기병", "horses", "b_item_horses", 12, 2, 20, 2, 45, 40, 65,
     "기병은 보다 넓은 범위를 이동하여 공격할 수 있으며 준수한 근접전투 능력을 가지고 있다."},
    {5, "포수", "gun", "b_item_gun", 7, 1, 10, 1, 40, 20, 68,
     "포수는 조총을 이용한 살상력으로 눈 앞의 적을 처치하는데 효과적이다."},
    {6, "방패병", "shield", "b_item_shield", 1, 4, 15, 1, 50, 30, 65,
     "방패병은 주위의 아군들을 보호할 수 있는 능력을 가지고 있는 보병이다."},
    {7, "총통수", "cannon", "b_item_cannon", 16, 0, 8, 0, 60, 40, 70,
     "총통수는 소총통을 끌고다니며 보다 넓은 범위의 적들을 한 번에 공격할 수 있다."},
}};

inline std::span<const TroopRow> Rows() {
    return kTroops;
}

// The row of a code, a name, a class word or an icon; null outside the table.
inline const TroopRow* OfCode(int32_t code) {
    if (code < 1 || code > static_cast<int32_t>(kTroops.size())) return nullptr;
    return &kTroops[static_cast<size_t>(code - 1)];
}

template <class Match>
const TroopRow* Find(Match match) {
    for (const TroopRow& row : kTroops)
        if (match(row)) return &row;
    return nullptr;
}

inline const TroopRow* OfName(std::string_view name) {
    return Find([name](const TroopRow& r) { return name == r.name; });
}

inline const TroopRow* OfClass(std::string_view classWord) {
    return Find([classWord](const TroopRow& r) { return classWord == r.classWord; });
}

inline const TroopRow* OfIcon(std::string_view icon) {
    return Find([icon](const TroopRow& r) { return icon == r.icon; });
}

}  // namespace troops
