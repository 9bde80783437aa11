#include "heroes_items/P_ItemInfo.h"

#include <array>

#include "core/PopupManager.h"
#include "engine/object/GameObject.h"
#include "engine/ui/Label.h"
#include "engine/ui/Panel.h"

P_ItemInfo* P_ItemInfo::Create(eng::GameObject* parent) {
    eng::ui::Panel* panel = PopupManager::CreateParkedPopup("P_ITEMINFO", parent);
    auto* self = panel->gameObject()->AddComponent<P_ItemInfo>();
    self->p_Pop = panel;
    return self;
}

void P_ItemInfo::Awake() {
    g_Instance = this;
}

void P_ItemInfo::OnDestroy() {
    if (g_Instance == this) g_Instance = nullptr;
}

void P_ItemInfo::EnablePOP(bool OnOff) {
    if (PopupManager* stack = PopupManager::g_Instance) stack->EnablePOP(OnOff, p_Pop);
}

// ---- The item table ----

namespace {

constexpr std::array<const char*, 5> kGrades = {"일반", "고급", "명품", "유물", "신화"};
constexpr std::array<eng::Color, 5> kGradeColours = {{
    {1, 1, 1, 1},
    {175 / 255.0f, 234 / 255.0f, 105 / 255.0f, 1},
    {97 / 255.0f, 168 / 255.0f, 241 / 255.0f, 1},
    {242 / 255.0f, 142 / 255.0f, 241 / 255.0f, 1},
    {252 / 255.0f, 175 / 255.0f, 40 / 255.0f, 1},
}};
constexpr size_t kRelic = 3;
constexpr size_t kMyth = 4;

constexpr std::array<const char*, 3> kArmour = {"모자", "상의", "하의"};

// Runs of numbers whose slot or grade goes round in turn: every run of `length` numbers from
// each first number.
struct Runs {
    std::array<int32_t, 6> firsts;  // 0 closes a shorter list
    int32_t length;
};

bool InRun(const Runs& r, int32_t n, int32_t& at) {
    for (int32_t first : r.firsts)
        if (first != 0 && n >= first && n < first + r.length) {
            at = n - first;
            return true;
        }
    return false;
}

// Numbers of one slot kind and grade.
struct Fixed {
    std::array<int32_t, 7> numbers;  // 0 closes a shorter list
    const char* slot;
    size_t grade;
};
constexpr std::array<Fixed, 15> kFixed{{
    {{181, 183, 217, 219}, "무기", kRelic},
    {{182, 184, 218, 220}, "무기", kMyth},
    {{66, 69, 72, 212, 214}, "소모품", 0},
    {{67, 70, 73, 75, 76, 77, 208}, "소모품", 1},
    {{68, 71, 74, 78, 79, 80, 209}, "소모품", 2},
    {{81, 210, 215, 1000}, "소모품", kRelic},
    {{90, 211, 216}, "소모품", kMyth},
    {{82}, "재료", 0},
    {{83}, "재료", 1},
    {{84, 86}, "재료", 2},
    {{85, 213}, "재료", kRelic},
    {{197, 199, 201, 233, 235}, "반지", kRelic},
    {{198, 200, 202, 234, 236}, "반지", kMyth},
    {{203, 205, 207, 237, 239}, "목걸이", kRelic},
    {{204, 206, 238, 240}, "목걸이", kMyth},
}};

// Set pieces: head, top and bottom in turn.
constexpr Runs kRelicSets{{185, 191, 221, 227}, 3};
constexpr Runs kMythSets{{188, 194, 224, 230}, 3};
// Runs of five, one of each grade in turn, of one slot kind.
struct GradeRuns {
    Runs runs;
    const char* slot;
};
constexpr std::array<GradeRuns, 4> kGradeRuns{{
    {{{1, 6, 106, 111}, 5}, "무기"},
    {{{41, 46, 51, 56, 61}, 5}, "장수전용"},
    {{{91, 96, 101, 146, 151, 156}, 5}, "반지"},
    {{{161, 166, 171, 176}, 5}, "목걸이"},
}};
// Runs of fifteen armour pieces: head, top and bottom in turn, three of each grade in turn.
constexpr Runs kArmourRuns{{11, 26, 116, 131}, 15};

constexpr std::array<const char*, 14> kOptionNames = {
    "무력",          "통솔력", "매력",          "지력",      "공격력", "방어력",      "치명타 확률",
    "공격방어 확률", "회피율", "분당 HP회복량", "HP 회복량", "HP",     "내력 회복량", "내력"};

}  // namespace

stItemInfo P_ItemInfo::SetItemName(int32_t nItemType) {
    int32_t at = 0;
    for (const GradeRuns& g : kGradeRuns)
        if (InRun(g.runs, nItemType, at)) return {kGrades[static_cast<size_t>(at)], g.slot};
    if (InRun(kArmourRuns, nItemType, at))
        return {kGrades[static_cast<size_t>(at / 3)], kArmour[static_cast<size_t>(at % 3)]};
    if (InRun(kRelicSets, nItemType, at)) return {kGrades[kRelic], kArmour[static_cast<size_t>(at)]};
    if (InRun(kMythSets, nItemType, at)) return {kGrades[kMyth], kArmour[static_cast<size_t>(at)]};
    for (const Fixed& f : kFixed)
        for (int32_t n : f.numbers)
            if (n != 0 && n == nItemType) return {kGrades[f.grade], f.slot};
    return {};
}

std::string P_ItemInfo::SetItemType(int32_t nOptionType) {
    if (nOptionType < 1 || nOptionType > static_cast<int32_t>(kOptionNames.size())) return {};
    return kOptionNames[static_cast<size_t>(nOptionType - 1)];
}

void P_ItemInfo::ColorByGrade(eng::ui::Label* label, std::string_view strGrade) {
    if (!label) return;
    for (size_t i = 0; i < kGrades.size(); ++i)
        if (strGrade == kGrades[i]) label->color = kGradeColours[i];
}
