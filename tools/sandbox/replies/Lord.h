#pragma once

// What a lord carries and wears, for every file whose answers read or change it (the bag and the
// equipment here, the item details, sale and uses in replies/Items.cpp).

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "support/ItemRecord.h"
#include "tools/sandbox/replies/Town.h"

namespace sandbox {

using Item = testsupport::ItemRecord;

inline constexpr uint8_t kEquipment = 1;
inline constexpr uint8_t kUsableStack = 2;
inline constexpr uint8_t kMaterial = 3;

// world.Of<LordItems>(nUniqueID): the sample lord's things. Stacks to merge, a reinforced weapon,
// one at the top reinforcement, one he is too young for, hero items and one of every item with a
// use of its own.
struct LordItems {
    std::vector<Item> bag = {
        {5001, 84, "녹용", kMaterial, 0, 20, 0, 0},
        {5002, 84, "녹용", kMaterial, 0, 15, 0, 0},
        {5003, 86, "강화석", kMaterial, 0, 30, 0, 0},
        {5004, 86, "강화석", kMaterial, 0, 12, 0, 0},
        {5005, 86, "강화석", kMaterial, 0, 5, 0, 0},
        {5006, 108, "청룡도", kEquipment, 1, 1, 3, 0},
        {5007, 183, "흑룡검", kEquipment, 1, 1, 0, 60},
        {5008, 110, "천룡검", kEquipment, 1, 1, 15, 0},
        {5009, 41, "청동 호부", kEquipment, 0, 1, 0, 0},
        {5010, 47, "백옥 호부", kEquipment, 0, 1, 2, 0},
        {5011, 70, "곡옥상자", kUsableStack, 0, 2, 0, 0},
        {5012, 73, "은제 키브 상자", kUsableStack, 0, 1, 0, 0},
        {5013, 76, "가속 부적", kUsableStack, 0, 3, 0, 0},
        {5014, 90, "군주명 변경권", kUsableStack, 0, 1, 0, 0},
        {5015, 210, "맹장 소환패", kUsableStack, 0, 1, 0, 0},
        {5016, 214, "봉인된 키브 상자", kUsableStack, 0, 1, 0, 0},
        {5017, 215, "강화비약", kUsableStack, 0, 2, 0, 0},
        {5018, 1000, "가방확장권", kUsableStack, 0, 1, 0, 0},
    };
    std::vector<Item> worn = {
        {6001, 185, "흑철투구", kEquipment, 2, 1, 0, 0},
        {6002, 189, "흑철갑옷", kEquipment, 3, 1, 0, 0},
        {6003, 187, "흑철각반", kEquipment, 4, 1, 0, 0},
        {6004, 67, "환단(중)", kUsableStack, 5, 12, 0, 0},
    };
    int64_t nextUnique = 5101;  // the id of the next item that comes into the bag
    int32_t rechargesLeft = 3;
};

// What the smithy can reinforce: the lord's equipment below the top level.
inline constexpr uint8_t kTopReinforce = 15;
inline bool Reinforceable(const Item& i) {
    return i.category == kEquipment && i.part != 0 && i.reinforce < kTopReinforce;
}

// One option of an item: its type (5 attack, 6 defence, 7 critical, 8 block, 9 evasion, 12 HP;
// 1 to 4 the hero stats) and its value.
struct Option {
    int32_t type = 0;
    double value = 0;
};

// The lord's equipment gains attack with its reinforcement and has one weak side, hero items raise
// two stats, other items have none.
std::vector<Option> OptionsOf(const Item& i);
// "count|type&value&…|", as the item details carry them.
std::string OptionText(const Item& i);

// The lord's figures as the lord info sends them: his own (the town's) with the options of what
// he wears added, as a server works them out.
struct Figures {
    int32_t attack = 0;
    int32_t defense = 0;
    int32_t maxHp = 0;
    std::string critical, block, evasion;  // percentages, "5.5"
};
Figures FiguresOf(const TownState& town, const LordItems& items);

inline std::vector<Item>::iterator FindItem(std::vector<Item>& items, std::optional<int64_t> unique) {
    return std::find_if(items.begin(), items.end(),
                        [&](const Item& i) { return unique && i.nUnique == *unique; });
}

}  // namespace sandbox
