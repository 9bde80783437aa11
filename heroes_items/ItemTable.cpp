/*
 * Answers questions about an item number or a grade text from constant tables, and applies
 * pictures, icon names and amount texts to the interface. Info finds the run of numbers that holds
 * an item and derives slot kind and grade from the position inside it. Options and descriptions
 * are looked up by index, colours by comparing text. The tables do not change at run time, so the
 * lookups need no set-up call and the text pointers they return stay valid.
 */
#include "heroes_items/ItemTable.h"

#include <algorithm>
#include <array>
#include <span>
#include <string>

#include "engine/object/GameObject.h"
#include "engine/text/Concat.h"
#include "engine/ui/Button.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/SpriteCaptions.h"

namespace items {
namespace {

// ---- The item table ----

constexpr const char* kNormal = "일반";
constexpr const char* kAdvanced = "고급";
constexpr const char* kRare = "명품";
constexpr const char* kRelic = "유물";
constexpr const char* kMyth = "신화";

constexpr const char* kWeapon = "무기";
constexpr const char* kHead = "모자";
constexpr const char* kTop = "상의";
constexpr const char* kBottom = "하의";
constexpr const char* kHeroItem = "장수전용";
constexpr const char* kConsumable = "소모품";
constexpr const char* kMaterial = "재료";
constexpr const char* kRing = "반지";
constexpr const char* kNecklace = "목걸이";

// Both ends belong to the run, so {1, 5} holds five numbers.
struct Run {
    int32_t first;
    int32_t last;
};

// The numbers of each run take the slot kinds one after the other, and the grades one after the
// other every gradeStep numbers, starting again where a list ends.
struct Row {
    // The spans only point at the arrays below, which must therefore live as long as the table; a
    // temporary list here would dangle.
    std::span<const Run> runs;
    std::span<const char* const> slots;
    std::span<const char* const> grades;
    int32_t gradeStep;
};

// The order is the meaning: Info picks an entry by position, so moving one changes the grade of
// every item in the rows that use this list.
constexpr std::array<const char*, 5> kGradesInTurn = {kNormal, kAdvanced, kRare, kRelic, kMyth};
constexpr std::array<const char*, 3> kArmourInTurn = {kHead, kTop, kBottom};
constexpr std::array kWeaponSlot = {kWeapon};
constexpr std::array kHeroSlot = {kHeroItem};
constexpr std::array kConsumableSlot = {kConsumable};
constexpr std::array kMaterialSlot = {kMaterial};
constexpr std::array kRingSlot = {kRing};
constexpr std::array kNecklaceSlot = {kNecklace};
constexpr std::array kNormalGrade = {kNormal};
constexpr std::array kAdvancedGrade = {kAdvanced};
constexpr std::array kRareGrade = {kRare};
constexpr std::array kRelicGrade = {kRelic};
constexpr std::array kMythGrade = {kMyth};

constexpr Run One(int32_t n) {
    return {n, n};
}

constexpr std::array<Run, 4> kWeapons = {{{1, 5}, {6, 10}, {106, 110}, {111, 115}}};
constexpr std::array<Run, 4> kRelicWeapons = {{One(181), One(183), One(217), One(219)}};
constexpr std::array<Run, 4> kMythWeapons = {{One(182), One(184), One(218), One(220)}};
// Each run holds 15 numbers, three slot kinds times five grades. With a gradeStep of 3, numbers 11
// to 13 are a hat, a top and a bottom of the first grade, and 14 to 16 the same three of the
// second.
constexpr std::array<Run, 4> kArmour = {{{11, 25}, {26, 40}, {116, 130}, {131, 145}}};
constexpr std::array<Run, 4> kRelicArmour = {{{185, 187}, {191, 193}, {221, 223}, {227, 229}}};
constexpr std::array<Run, 4> kMythArmour = {{{188, 190}, {194, 196}, {224, 226}, {230, 232}}};
constexpr std::array<Run, 5> kHeroItems = {{{41, 45}, {46, 50}, {51, 55}, {56, 60}, {61, 65}}};
constexpr std::array<Run, 5> kNormalConsumables = {{One(66), One(69), One(72), One(212), One(214)}};
constexpr std::array<Run, 7> kAdvancedConsumables = {
    {One(67), One(70), One(73), One(75), One(76), One(77), One(208)}};
constexpr std::array<Run, 7> kRareConsumables = {
    {One(68), One(71), One(74), One(78), One(79), One(80), One(209)}};
constexpr std::array<Run, 4> kRelicConsumables = {{One(81), One(210), One(215), One(1000)}};
constexpr std::array<Run, 3> kMythConsumables = {{One(90), One(211), One(216)}};
constexpr std::array<Run, 1> kNormalMaterials = {{One(82)}};
constexpr std::array<Run, 1> kAdvancedMaterials = {{One(83)}};
constexpr std::array<Run, 2> kRareMaterials = {{One(84), One(86)}};
constexpr std::array<Run, 2> kRelicMaterials = {{One(85), One(213)}};
constexpr std::array<Run, 6> kRings = {{{91, 95}, {96, 100}, {101, 105}, {146, 150}, {151, 155}, {156, 160}}};
constexpr std::array<Run, 5> kRelicRings = {{One(197), One(199), One(201), One(233), One(235)}};
constexpr std::array<Run, 5> kMythRings = {{One(198), One(200), One(202), One(234), One(236)}};
constexpr std::array<Run, 4> kNecklaces = {{{161, 165}, {166, 170}, {171, 175}, {176, 180}}};
constexpr std::array<Run, 5> kRelicNecklaces = {{One(203), One(205), One(207), One(237), One(239)}};
constexpr std::array<Run, 4> kMythNecklaces = {{One(204), One(206), One(238), One(240)}};

// Info takes the first run that contains the number. No two runs overlap now, so the order of the
// rows does not matter; a new run that overlapped an old one would make it matter. Numbers between
// runs, such as 87 to 89, are in no row.
const std::array<Row, 22> kItemTable = {{
    {kWeapons, kWeaponSlot, kGradesInTurn, 1},
    {kRelicWeapons, kWeaponSlot, kRelicGrade, 1},
    {kMythWeapons, kWeaponSlot, kMythGrade, 1},
    {kArmour, kArmourInTurn, kGradesInTurn, 3},
    {kRelicArmour, kArmourInTurn, kRelicGrade, 1},
    {kMythArmour, kArmourInTurn, kMythGrade, 1},
    {kHeroItems, kHeroSlot, kGradesInTurn, 1},
    {kNormalConsumables, kConsumableSlot, kNormalGrade, 1},
    {kAdvancedConsumables, kConsumableSlot, kAdvancedGrade, 1},
    {kRareConsumables, kConsumableSlot, kRareGrade, 1},
    {kRelicConsumables, kConsumableSlot, kRelicGrade, 1},
    {kMythConsumables, kConsumableSlot, kMythGrade, 1},
    {kNormalMaterials, kMaterialSlot, kNormalGrade, 1},
    {kAdvancedMaterials, kMaterialSlot, kAdvancedGrade, 1},
    {kRareMaterials, kMaterialSlot, kRareGrade, 1},
    {kRelicMaterials, kMaterialSlot, kRelicGrade, 1},
    {kRings, kRingSlot, kGradesInTurn, 1},
    {kRelicRings, kRingSlot, kRelicGrade, 1},
    {kMythRings, kRingSlot, kMythGrade, 1},
    {kNecklaces, kNecklaceSlot, kGradesInTurn, 1},
    {kRelicNecklaces, kNecklaceSlot, kRelicGrade, 1},
    {kMythNecklaces, kNecklaceSlot, kMythGrade, 1},
}};

// ---- Options, grades and descriptions ----

constexpr std::array<const char*, 14> kOptionNames = {
    "무력",          "통솔력", "매력",          "지력",      "공격력", "방어력",      "치명타 확률",
    "공격방어 확률", "회피율", "분당 HP회복량", "HP 회복량", "HP",     "내력 회복량", "내력",
};
// These are option types, which count from 1: type 7 is the name at index 6 of the list above.
constexpr std::array<int32_t, 4> kPercentOptions = {7, 8, 9, 11};

struct GradeColour {
    const char* grade;
    eng::Color colour;
};
// Colour channels run from 0 to 1; dividing by this lets the table be written in steps of 0 to
// 255.
constexpr float kByte = 255.0f;
constexpr std::array<GradeColour, 5> kGradeColours = {{
    {kNormal, {255 / kByte, 255 / kByte, 255 / kByte, 1}},
    {kAdvanced, {175 / kByte, 234 / kByte, 105 / kByte, 1}},
    {kRare, {97 / kByte, 168 / kByte, 241 / kByte, 1}},
    {kRelic, {242 / kByte, 142 / kByte, 241 / kByte, 1}},
    {kMyth, {252 / kByte, 175 / kByte, 40 / kByte, 1}},
}};

// Index 0 belongs to this item and each later entry to the next number, so nine entries reach 216.
// An entry inserted in the middle would shift all those after it.
constexpr int32_t kFirstDescribed = 208;
constexpr std::array<const char*, 9> kDescriptions = {
    "사용 시 용사 등급의 장수 중\n1명을 획득할 수 있습니다.",
    "사용 시 용장 등급의 장수 중\n1명을 획득할 수 있습니다.",
    "사용 시 맹장 등급의 장수 중\n1명을 획득할 수 있습니다.",
    "사용 시 명장 등급의 장수 중\n1명을 획득할 수 있습니다.",
    "사용 시 용사~명장 등급의\n장수 중 1명을 획득할 수 있\n습니다.",
    "무역상인에서 재화로 사용\n할 수 있는 아이템입니다.",
    "사용 시 동제/은제/금제 키\n브 상자 중 한 개를 획득할 \n수 있는 아이템입니다.",
    "사용 시 30분 동안 6~10\n단계 강화확률이 +6% 증가\n합니다.",
    "사용 시 30분 동안 11~14\n단계 강화확률이 +2% 증가\n합니다.",
};

}  // namespace

// Item 14 lies in the armour run 11 to 25 at position 3: the grade index is 3 / 3 % 5 = 1 and the
// slot index 3 % 3 = 0, a hat of the second grade. Item 110 ends the weapon run 106 to 110 at
// position 4, which gives the fifth grade.
stItemInfo Info(int32_t nItemType) {
    for (const Row& row : kItemTable)
        for (const Run& run : row.runs) {
            if (nItemType < run.first || nItemType > run.last) continue;
            const auto i = static_cast<size_t>(nItemType - run.first);
            // In a row with a single grade the remainder is always 0, so the step has no effect
            // there. It must still not be 0, as it is a divisor.
            const size_t grade = (i / static_cast<size_t>(row.gradeStep)) % row.grades.size();
            return {row.grades[grade], row.slots[i % row.slots.size()]};
        }
    return {};
}

const char* OptionName(int32_t nOptionType) {
    // The range is checked while the number is still signed; 0 or a negative type would turn into
    // a huge index after the cast.
    if (nOptionType < 1 || nOptionType > static_cast<int32_t>(kOptionNames.size())) return "";
    return kOptionNames[static_cast<size_t>(nOptionType - 1)];
}

bool IsPercentOption(int32_t nOptionType) {
    for (int32_t t : kPercentOptions)
        if (t == nOptionType) return true;
    return false;
}

// The pairs are views into the given text, which must outlive them. For "1&50&7&3" with a count of
// 3 the result is {1, 50} and {7, 3}: the third round finds no token and stops.
std::vector<OptionPair> OptionPairs(std::string_view text, int32_t count) {
    std::vector<OptionPair> pairs;
    size_t at = 0;
    const auto next = [&]() -> std::string_view {
        // After the last token the position is one past the end of the text, where substr would
        // throw, so further calls give an empty token instead.
        if (at > text.size()) return {};
        // With no further "&" find returns npos; the limit to the text's size lets the last token
        // end without a separator.
        const size_t end = std::min(text.find('&', at), text.size());
        const std::string_view token = text.substr(at, end - at);
        at = end + 1;
        return token;
    };
    for (int32_t k = 0; k < count; ++k) {
        // Both calls move the same position, so the type has to be read before the value.
        const std::string_view type = next();
        const std::string_view value = next();
        // An empty half also ends the list in the middle of a text: "1&&7&3" gives no pair at all,
        // since the first value is empty.
        if (type.empty() || value.empty()) break;
        pairs.push_back({type, value});
    }
    return pairs;
}

// The characters are compared, not the pointers, so a grade text from any source matches as well
// as one from Info.
std::optional<eng::Color> GradeColor(std::string_view strGrade) {
    for (const GradeColour& g : kGradeColours)
        if (strGrade == g.grade) return g.colour;
    return std::nullopt;
}

const char* Description(int32_t nItemType) {
    const int32_t i = nItemType - kFirstDescribed;
    if (i < 0 || i >= static_cast<int32_t>(kDescriptions.size())) return nullptr;
    return kDescriptions[static_cast<size_t>(i)];
}

void SetPicture(eng::ui::Button* button, std::string_view sprite) {
    if (!button) return;
    button->normalSprite = std::string(sprite);
    // The button's own sprite name and the sprite component on the same object are both set, so
    // that they name the same picture. A button without that component gets only the first.
    if (auto* face = button->gameObject()->GetComponent<eng::ui::Sprite>()) {
        face->atlas = kItemAtlas;
        face->spriteName = std::string(sprite);
    }
}

void NameIcon(int32_t nItemType, std::string_view name) {
    // Numbers up to 0 and empty names are left out, so they register no caption.
    if (nItemType > 0 && !name.empty())
        eng::ui::SpriteCaptions::Set(kItemAtlas, std::to_string(nItemType), name);
}

// The count wins here: 5 pieces at level 3 give "5", one piece at level 3 gives "+3", and a count
// of 0 or 1 without a level gives nothing.
ItemAmount ItemAmount::OfCell(int32_t nItemCount, int32_t nReinforce) {
    if (nItemCount > 1) return {Kind::Count, nItemCount};
    if (nReinforce != 0) return {Kind::Reinforce, nReinforce};
    return {};
}

// The reverse order of OfCell: 5 pieces at level 3 give "+3". Without a level a count of 0 is
// shown as "0", where OfCell shows nothing.
ItemAmount ItemAmount::OfPickerRow(int32_t nItemCount, int32_t nReinforce) {
    if (nReinforce != 0) return {Kind::Reinforce, nReinforce};
    if (nItemCount != 1) return {Kind::Count, nItemCount};
    return {};
}

std::string ItemAmount::Text() const {
    switch (kind) {
        case Kind::Count:
            return std::to_string(value);
        case Kind::Reinforce:
            return eng::text::Concat({"+", std::to_string(value)});
        case Kind::None:
            break;
    }
    return {};
}

}  // namespace items
