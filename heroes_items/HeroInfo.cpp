/*
 * Shows one hero's portrait, grade, figures and item, and leads on to the item picker, the item
 * details, the dismissal question and the upgrade window. SetInfo and SetLevel fill the popup and
 * must run before it is opened, because EnablePOP reads the level to decide whether upgrading is
 * possible. OnReeinforce then builds the upgrade window from the stored level and grade and from
 * the label texts shown here, so stale labels would carry over.
 */
#include "heroes_items/HeroInfo.h"

#include <array>

#include "core/PopupManager.h"
#include "core/cPopMsg.h"
#include "core/cSocketProcess.h"
#include "engine/object/GameObject.h"
#include "engine/text/NumberFormat.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/Panel.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/WidgetBuilder.h"
#include "heroes_items/P_Hero.h"
#include "heroes_items/P_Hero_ITEM.h"
#include "heroes_items/P_Hero_Upgrade.h"
#include "heroes_items/P_ItemInfo.h"

using eng::GameObject;
using eng::Vec3;
namespace ui = eng::ui;

namespace {

// Grades 1 to 4: the grade sprite, and what raising a hero of it from level L costs in gold
// (L × perLevel + base) and gains in each stat ((L - 1) / 10 + gainBase).
struct GradeRow {
    const char* sprite;
    int32_t perLevel;
    int32_t base;
    int32_t gainBase;
};
// GradeOf looks rows up by grade minus one, so their order is the grade order and a new grade
// belongs at the end.
constexpr std::array<GradeRow, 4> kGrades{{
    {"장수등급_용사", 100, 900, 1},
    {"장수등급_용장", 200, 1300, 1},
    {"장수등급_맹장", 300, 1700, 1},
    {"장수등급_명장", 400, 2100, 2},
}};

// Copies of the same hero an upgrade from a level up to `upTo` consumes.
struct NeedRow {
    int32_t upTo;
    const char* text;
};
// Must stay in ascending order, as OnReeinforce takes the first row whose limit is not below the
// level: level 10 needs one copy, level 11 already two.
constexpr std::array<NeedRow, 3> kNeeds{{
    {10, "같은 장수 1명 필요"},
    {20, "같은 장수 2명 필요"},
    {30, "같은 장수 3명 필요"},
}};

// Null for a grade outside the table, which callers must check; the range test comes first because
// the subtraction would turn grade 0 into a huge index.
const GradeRow* GradeOf(int32_t grade) {
    if (grade < 1 || grade > static_cast<int32_t>(kGrades.size())) return nullptr;
    return &kGrades[static_cast<size_t>(grade - 1)];
}

void SetText(ui::Label* label, const std::string& text) {
    if (label) label->text = text;
}

std::string TextOf(const ui::Label* label) {
    return label ? label->text : std::string();
}

// ---- Building ----

constexpr ui::TextStyle kCaption{.fontSize = 22, .alignment = ui::Label::Alignment::Left, .wrap = false};
constexpr ui::TextStyle kValue{.fontSize = 22, .alignment = ui::Label::Alignment::Left, .wrap = false};

// Ties a caption and a widget name to the HeroInfo member that receives the value label, so Create
// can build the figures in one loop.
struct FigureRow {
    const char* caption;
    const char* name;
    ui::Label* HeroInfo::*label;
};
// Two columns of figures.
constexpr std::array<FigureRow, 11> kFigures{{
    {"무력", "lb_STR", &HeroInfo::lb_STR},
    {"통솔", "lb_LEAD", &HeroInfo::lb_LEAD},
    {"지력", "lb_INT", &HeroInfo::lb_INT},
    {"매력", "lb_ATR", &HeroInfo::lb_ATR},
    {"충성", "lb_FAITH", &HeroInfo::lb_FAITH},
    {"공격력", "lb_ATK", &HeroInfo::lb_ATK},
    {"방어력", "lb_ARMOR", &HeroInfo::lb_ARMOR},
    {"HP", "lb_HP", &HeroInfo::lb_HP},
    {"치명타", "lb_CRITICAL_PER", &HeroInfo::lb_CRITICAL_PER},
    {"방어확률", "lb_BLOCK_PER", &HeroInfo::lb_BLOCK_PER},
    {"회피율", "lb_AVO_PER", &HeroInfo::lb_AVO_PER},
}};
// Figures from index 6 on go to the second column. Changing the order of kFigures therefore moves
// figures between columns.
constexpr size_t kFirstColumnRows = 6;
constexpr float kFirstFigureY = 220;
constexpr float kFigureStep = 46;

}  // namespace

HeroInfo* HeroInfo::Create(GameObject* parent) {
    ui::Panel* panel = PopupManager::CreateParkedPopup("HEROINFO", parent);
    GameObject* obj = panel->gameObject();
    auto* self = obj->AddComponent<HeroInfo>();
    self->p_Pop = panel;
    const ui::WidgetBuilder b(self);
    b.Label(obj, "lb_Title", {0, 570, 0}, {400, 50}, "장수 정보", {.fontSize = 32});
    self->spr_Profile = b.Sprite(obj, "spr_Profile", {-200, 390, 0}, "장수초상기본", {180, 180});
    // The portrait is looked up in this atlas by the hero type's number, which SetInfo writes as
    // the sprite name.
    self->spr_Profile->atlas = P_Hero::kHeroAtlas;
    self->spr_Grade = b.Sprite(obj, "spr_Grade", {-200, 275, 0}, "장수등급_용사", {160, 40});
    self->spr_Country = b.Sprite(obj, "spr_Country", {-80, 470, 0}, "kor", {50, 34}, 2);
    self->lb_Name = b.Label(obj, "lb_Name", {-50, 440, 0}, {330, 40}, {},
                            {.fontSize = 30, .alignment = ui::Label::Alignment::Left});
    self->lb_Level = b.Label(obj, "lb_Level", {-50, 390, 0}, {200, 34}, {}, kValue);

    for (size_t i = 0; i < kFigures.size(); ++i) {
        const FigureRow& r = kFigures[i];
        const bool first = i < kFirstColumnRows;
        const float x = first ? -320.0f : 20.0f;
        // The second column restarts at the top: index 7 is its second row, at 220 - 46 = 174.
        const float y = kFirstFigureY - kFigureStep * static_cast<float>(first ? i : i - kFirstColumnRows);
        b.Label(obj, std::string(r.name) + "Title", {x, y, 0}, {110, 32}, r.caption, kCaption);
        // The value label is stored through the member pointer, so the named fields SetInfo writes
        // to are filled by this loop alone.
        self->*(r.label) = b.Label(obj, r.name, {x + 115, y, 0}, {170, 32}, {}, kValue);
    }

    self->btn_Item = b.Button(obj, "btn_Item", {-260, -140, 0}, {110, 110}, kNoItemSprite, "OnItem");
    self->btn_Item->normalSprite = kNoItemSprite;
    self->lb_Item_Grade = b.Label(obj, "lb_Item_Grade", {-180, -110, 0}, {100, 32}, {}, kValue);
    self->lb_Item_Name = b.Label(obj, "lb_Item_Name", {-70, -110, 0}, {380, 32}, {}, kValue);
    self->lb_Item_Option = b.Label(obj, "lb_Item_Option", {-330, -270, 0}, {660, 150}, {},
                                   {.fontSize = 18, .alignment = ui::Label::Alignment::Left, .wrap = false});

    self->btn_Reinforce = b.Button(obj, "btn_Reinforce", {-220, -480, 0}, {190, 76}, "btn_01", "OnReeinforce",
                                   "강화", {.fontSize = 26});
    b.Button(obj, "BTN_OutHero", {0, -480, 0}, {190, 76}, "btn_01", "OnOutHero", "퇴출", {.fontSize = 26});
    b.Button(obj, "BTN_Close", {220, -480, 0}, {190, 76}, "btn_01", "OnExit", "닫기", {.fontSize = 26});
    // Starts at the same depth AfterAnimation later restores.
    panel->depth = PopupManager::kParkedDepth;
    return self;
}

// Buttons refer to their handlers by name, so the keys must match the strings passed in Create.
const eng::MethodTable& HeroInfo::Methods() const {
    static const auto table = eng::MethodTable::Of<HeroInfo>(
        {
            {"OnExit", &HeroInfo::OnExit},
            {"OnItem", &HeroInfo::OnItem},
            {"OnOutHero", &HeroInfo::OnOutHero},
            {"OnReeinforce", &HeroInfo::OnReeinforce},
            {"AfterAnimation", &HeroInfo::AfterAnimation},
        },
        &Behaviour::Methods());
    return table;
}

void HeroInfo::Awake() {
    g_Instance = this;
}

// Cleared only while it still points here, so destroying an older popup cannot wipe the pointer to
// a newer one.
void HeroInfo::OnDestroy() {
    if (g_Instance == this) g_Instance = nullptr;
}

// The upgrade button is refreshed on opening only, and is disabled at the top level. A SetLevel
// while the popup is open does not update it.
void HeroInfo::EnablePOP(bool OnOff) {
    if (OnOff && btn_Reinforce) btn_Reinforce->isEnabled = nLevel != kTopLevel;
    if (PopupManager* stack = PopupManager::g_Instance) stack->EnablePOP(OnOff, p_Pop);
}

void HeroInfo::OnExit() {
    EnablePOP(false);
}

// Puts the panel back at its parked depth and position; only x changes, y is left as it is.
void HeroInfo::AfterAnimation() {
    if (!p_Pop) return;
    p_Pop->depth = PopupManager::kParkedDepth;
    p_Pop->gameObject()->localPosition.x = PopupManager::kParkedX;
}

// Keeps number and label in step: OnReeinforce computes with the number but copies the label's
// text.
void HeroInfo::SetLevel(int32_t level) {
    nLevel = level;
    SetText(lb_Level, "LV." + std::to_string(level));
}

// A grade outside 1 to 4 leaves the previous grade and its sprite in place, while the portrait,
// name and stats are still replaced. The level is not touched here; it comes through SetLevel.
void HeroInfo::SetInfo(int32_t Grade, const std::string& Name, int32_t nHeroType, int32_t STR, int32_t LEAD,
                       int32_t INT, int32_t ATR) {
    if (const GradeRow* g = GradeOf(Grade)) {
        nGrade = Grade;
        if (spr_Grade) spr_Grade->spriteName = g->sprite;
    }
    if (spr_Profile) spr_Profile->spriteName = std::to_string(nHeroType);
    SetText(lb_Name, Name);
    SetText(lb_STR, std::to_string(STR));
    SetText(lb_LEAD, std::to_string(LEAD));
    SetText(lb_INT, std::to_string(INT));
    SetText(lb_ATR, std::to_string(ATR));
}

// ---- Actions ----

void HeroInfo::OnItem() {
    cSocketProcess* process = cSocketProcess::GetInstance();
    // Type 0 means the hero carries no item, so the tap opens the picker. The picker's type and
    // the list request use the same number and have to be changed together.
    if (nItemType == 0) {
        if (P_Hero_ITEM* picker = P_Hero_ITEM::g_Instance) {
            picker->nType = 100;
            picker->EnablePOP(true, true);
        }
        if (process) process->req_ItemList(100);
        return;
    }
    // The hero's item: replaced from the picker or taken off into the bag.
    if (P_ItemInfo* details = P_ItemInfo::g_Instance) {
        details->ShowItem(nItemUnique, nItemType, strItemName);
        if (details->btn_Reinforce) details->btn_Reinforce->gameObject()->SetActive(false);
        details->SetInfo(false);
        details->ShowQuantity(false);
        details->SetReinforceValue({});
        if (details->btn_Use) details->btn_Use->isEnabled = true;
        if (details->btn_Sell) details->btn_Sell->isEnabled = true;
        // The popup's two buttons are given new jobs here: use swaps the item and sell takes it
        // off. Both were enabled just above so that either choice can be tapped.
        details->SetUse(P_ItemInfo::UseAction::Swap, "교체");
        details->SetSell(P_ItemInfo::SellAction::Release, "해제");
    }
    if (process) process->req_ItemInfo(nItemUnique);
}

// Asks only; nothing is sent to the server from here. The last argument is the action name handed
// to the message box.
void HeroInfo::OnOutHero() {
    if (cPopMsg* box = cPopMsg::g_Instance)
        box->EnablePOP(true, "이 장수를 퇴출하시겠습니까?\n(퇴출한 장수는 사라집니다)", "OnOutHero");
}

void HeroInfo::OnReeinforce() {
    P_Hero_Upgrade* up = P_Hero_Upgrade::g_Instance;
    if (!up) return;
    // The level before the upgrade; the cost, the copies needed and the gain are all reckoned from
    // it.
    const int32_t L = nLevel;
    if (up->spr_Characters && spr_Profile) up->spr_Characters->spriteName = spr_Profile->spriteName;
    SetText(up->lb_characters_level, TextOf(lb_Level));
    SetText(up->lb_level1, TextOf(lb_Level));
    SetText(up->lb_level2, "LV." + std::to_string(L + 1));
    SetText(up->lb_STR_STATS, TextOf(lb_STR));
    SetText(up->lb_LEAD_STATS, TextOf(lb_LEAD));
    SetText(up->lb_INT_STATS, TextOf(lb_INT));
    SetText(up->lb_ATR_STATS, TextOf(lb_ATR));
    // Stops at the first row that covers the level; level 20 still falls in the second row, level
    // 21 in the third. Past the last limit the label keeps its text.
    for (const NeedRow& n : kNeeds) {
        if (L > n.upTo) continue;
        SetText(up->lb_hero_need, n.text);
        break;
    }
    if (const GradeRow* g = GradeOf(nGrade)) {
        std::string price(1, '-');
        // For grade 3 at level 12 the price is 12 × 300 + 1700 = 5300, shown as "-5,300" because
        // it is a deduction.
        price += eng::text::FormatN0(L * g->perLevel + g->base);
        SetText(up->lb_price, price);
        // Integer division makes the gain rise every ten levels: a grade 3 hero gains 1 per stat
        // at level 10 (9 / 10 = 0) and 2 at level 11. The same gain goes to all four stats.
        const std::string gain = std::to_string((L - 1) / 10 + g->gainBase);
        for (ui::Label* l : {up->lb_STR_UP, up->lb_LEAD_UP, up->lb_INT_UP, up->lb_ATRUP})
            SetText(l, gain);
    }
    up->EnablePOP(true);
}
