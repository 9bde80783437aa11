#pragma once

// The client's fixed knowledge of items, for every screen that shows one: the grade and slot kind
// of each item number, the names of the option types, the colours of the grades, the descriptions
// of the items whose use the options do not tell, and what an item's count label shows. The
// server tells everything else about an item (name, count, reinforcement, price, options).

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/object/Vec.h"
#include "heroes_items/stItemInfo.h"

namespace eng::ui {
class Button;
}

namespace items {

// Grade and slot kind of an item number; both empty outside the table.
stItemInfo Info(int32_t nItemType);

// The name of option type 1 to 14; empty for any other.
const char* OptionName(int32_t nOptionType);
// The option types whose values are percentages (printed with "%").
bool IsPercentOption(int32_t nOptionType);

// One option of an option text "type&value&type&value…": its two texts.
struct OptionPair {
    std::string_view type;
    std::string_view value;
};
// The first count options of the text in order. Only whole pairs count: a count beyond the text
// ends at the last pair present, and an empty text is no pair.
std::vector<OptionPair> OptionPairs(std::string_view text, int32_t count);

// The colour of names and grade labels of a grade text; nullopt for any other text, which leaves
// the labels' colours as they are.
std::optional<eng::Color> GradeColor(std::string_view strGrade);

// The fixed description of items 208 to 216; null for any other item.
const char* Description(int32_t nItemType);

// Uses with a fixed meaning in the client.
inline bool IsSpeedUp(int32_t n) {
    return n >= 75 && n <= 81;
}
inline bool IsSummonCard(int32_t n) {
    return n >= 208 && n <= 212;
}

// Item pictures are named by item number in this atlas.
inline constexpr const char* kItemAtlas = "Atlas/Item";

// Puts a picture on an item button: the item number's icon, or a placeholder.
void SetPicture(eng::ui::Button* button, std::string_view sprite);
// The item's name, as the server tells it, for its icon where the window has no picture of it.
void NameIcon(int32_t nItemType, std::string_view name);

// What an item's count label shows: nothing (a single item), the count of a stack, or "+" and the
// level of a reinforced item. The details' hand-overs act on it.
struct ItemAmount {
    enum class Kind : uint8_t { None, Count, Reinforce };

    Kind kind = Kind::None;
    int32_t value = 0;

    // A bag cell or an equipment slot: a count above 1, else the reinforcement.
    static ItemAmount OfCell(int32_t nItemCount, int32_t nReinforce);
    // An item-picker row: the reinforcement, else any count but 1.
    static ItemAmount OfPickerRow(int32_t nItemCount, int32_t nReinforce);

    std::string Text() const;
    bool operator==(const ItemAmount&) const = default;
};

}  // namespace items
