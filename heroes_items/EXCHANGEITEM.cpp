/*
 * Builds the rows of a market list and hands a tapped row to the details popup. CreateTemplate
 * lays out one inactive row, and Make copies it per listing, works out the total price and fills
 * both the fields and the labels. OnClick later reads those stored fields, not the labels, so the
 * popup opens without the original record. The text helpers ValueText, TimeLeft and Total hold the
 * formatting and overflow rules, and ValueText serves both the row and the popup so that the two
 * agree.
 */
#include "heroes_items/EXCHANGEITEM.h"

#include "core/ListRows.h"
#include "core/cGlobalInfos.h"
#include "core/records/stMarketItem.h"
#include "engine/log/Log.h"
#include "engine/text/NumberFormat.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventCall.h"
#include "engine/ui/Grid.h"
#include "engine/ui/Label.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/WidgetBuilder.h"
#include "heroes_items/ItemTable.h"
#include "heroes_items/P_EXCHANGE_ITEMINFO.h"
#include "heroes_items/P_ItemInfo.h"
#include "town/LordState.h"

namespace ui = eng::ui;

namespace {

constexpr ui::Size kRow{640, 110};
constexpr float kByte = 255.0f;
// The list rows draw relics with less green than every other item screen does.
constexpr const char* kRelic = "유물";
constexpr eng::Color kRowRelic{242 / kByte, 94 / kByte, 241 / kByte, 1};
constexpr eng::Color kLocked{255 / kByte, 119 / kByte, 119 / kByte, 1};
constexpr eng::Color kUnlocked{1, 1, 1, 1};
constexpr const char* kWithdraw = "취소";
constexpr const char* kBuy = "구매";

// A label that was never built or mapped is skipped, so callers need no null checks of their own.
void SetText(ui::Label* label, const std::string& text) {
    if (label) label->text = text;
}

// Relics return early with the row's own shade; any other grade falls through to the shared grade
// colours.
void ColorRow(ui::Label* label, const std::string& grade) {
    if (!label) return;
    if (grade == kRelic) {
        label->color = kRowRelic;
        return;
    }
    P_ItemInfo::ColorByGrade(label, grade);
}

}  // namespace

EXCHANGEITEM* EXCHANGEITEM::CreateTemplate(eng::GameObject* parent) {
    eng::GameObject* obj = ui::WidgetBuilder().Group(parent, "objlist");
    auto* self = obj->AddComponent<EXCHANGEITEM>();
    const ui::WidgetBuilder b(self);
    self->btn_Row = b.Button(obj, "btn_Row", {}, kRow, "list_bg", "OnClick");
    if (auto* face = self->btn_Row->gameObject()->GetComponent<ui::Sprite>())
        face->color = {0.22f, 0.25f, 0.32f, 1};
    // One depth above the button, so the icon is drawn over the row's background instead of behind
    // it.
    self->mainitem =
        b.Sprite(obj, "mainitem", {-265, 0, 0}, "0", {90, 90}, ui::WidgetBuilder::kButtonDepth + 1);
    self->mainitem->atlas = items::kItemAtlas;
    // Parented to the icon rather than the row, so its position is relative to the icon.
    self->lb_Value = b.Label(self->mainitem->gameObject(), "lb_Value", {40, -30, 0}, {84, 28}, {},
                             {.fontSize = 20, .alignment = ui::Label::Alignment::Right});
    self->lbname = b.Label(obj, "lbname", {-200, 22, 0}, {300, 36}, {},
                           {.fontSize = 24, .alignment = ui::Label::Alignment::Left});
    self->lbtime =
        b.Label(obj, "lbtime", {-200, -24, 0}, {300, 30}, {},
                {.fontSize = 20, .alignment = ui::Label::Alignment::Left, .color = {0.8f, 0.8f, 0.8f, 1}});
    self->lbcount =
        b.Label(obj, "lbcount", {300, 0, 0}, {190, 36}, {},
                {.fontSize = 24, .alignment = ui::Label::Alignment::Right, .color = {1, 0.85f, 0.3f, 1}});
    b.Label(obj, "lb_Gem", {300, -34, 0}, {100, 26}, "곡옥",
            {.fontSize = 18, .alignment = ui::Label::Alignment::Right});
    // The template itself stays hidden; the rows a player sees are the copies Make takes of it.
    obj->SetActive(false);
    return self;
}

// The table is built once, on the first call, and shared by all rows. The key must stay equal to
// the "OnClick" string given to the button in CreateTemplate, or the tap finds no method.
const eng::MethodTable& EXCHANGEITEM::Methods() const {
    static const auto table =
        eng::MethodTable::Of<EXCHANGEITEM>({{"OnClick", &EXCHANGEITEM::OnClick}}, &Behaviour::Methods());
    return table;
}

// A copied row starts with the template's pointers, so each is swapped for its counterpart in the
// copy. A widget field added to the class needs a line here too, or writing to a copy would change
// the template.
void EXCHANGEITEM::OnCloned(const eng::CloneMap& map) {
    mainitem = ui::MapComponent(map, mainitem);
    lb_Value = ui::MapComponent(map, lb_Value);
    lbname = ui::MapComponent(map, lbname);
    lbcount = ui::MapComponent(map, lbcount);
    lbtime = ui::MapComponent(map, lbtime);
    btn_Row = ui::MapComponent(map, btn_Row);
}

// Moves by the negated offset: a list scrolled to (0, 120) is shifted by (0, -120) and ends at
// zero.
void EXCHANGEITEM::ReturnToStart(ui::ScrollView* SV) {
    if (!SV) return;
    const eng::Vec2 moved = SV->contentOffset();
    SV->MoveRelative({-moved.x, -moved.y});
}

// Reinforcement takes precedence over the count: reinforce 3 gives "+3" whatever the count,
// reinforce 0 with count 25 gives "25", and reinforce 0 with count 1 gives an empty text.
std::string EXCHANGEITEM::ValueText(int32_t nItemReinforce, int32_t nItemValue) {
    if (nItemReinforce != 0) return "+" + std::to_string(nItemReinforce);
    if (nItemValue == 1) return {};
    return std::to_string(nItemValue);
}

// Takes seconds and drops the odd ones: 7384 is 2 hours and 184 seconds, shown as "2시간3분 남음".
// Below an hour the hour part is left out, and 59 shows 0 minutes.
std::string EXCHANGEITEM::TimeLeft(int32_t nEndTime) {
    constexpr int32_t kHour = 3600;
    const std::string minutes = std::to_string(nEndTime % kHour / 60) + "분 남음";
    if (nEndTime < kHour) return minutes;
    return std::to_string(nEndTime / kHour) + "시간" + minutes;
}

// The count is widened to 64 bits first, so 3 × 4,000,000,000 gives 12,000,000,000. The builtin
// reports an overflow instead of wrapping, and that becomes nullopt.
std::optional<int64_t> EXCHANGEITEM::Total(int32_t nItemValue, int64_t nPrice) {
    int64_t total = 0;
    if (__builtin_mul_overflow(static_cast<int64_t>(nItemValue), nPrice, &total)) return std::nullopt;
    return total;
}

EXCHANGEITEM* EXCHANGEITEM::Make(const stMarketItem& item, const eng::GameObject* rowTemplate, ui::Grid* grid,
                                 std::vector<eng::Ref<eng::GameObject>>& rows) {
    if (!rowTemplate || !grid) return nullptr;
    // Reckoned before the copy is made, so a dropped listing leaves no half-filled row in the
    // grid.
    const std::optional<int64_t> total = Total(item.nItemValue, item.nPrice);
    if (!total) {
        eng::Log::Warning("Market listing ", item.nUnique, " with a price past reckoning, dropped");
        return nullptr;
    }
    // The size is read before the append below, so the first row is copied with 0, the next with
    // 1.
    eng::GameObject* obj = rows::CopyRow(rowTemplate, grid->gameObject(), rows.size());
    auto* row = obj->GetComponent<EXCHANGEITEM>();
    if (!row) return nullptr;
    row->nUnique = item.nUnique;
    row->nUserUnique = item.nUserUnique;
    row->nItemNO = item.nItemNO;
    if (row->mainitem) row->mainitem->spriteName = std::to_string(row->nItemNO);
    row->nItemValue = item.nItemValue;
    row->nItemReinforce = item.nItemReinforce;
    row->nLeveLock = item.nLeveLock;
    row->nOptionCount = item.nOptionCount;
    row->strOption = item.Option();
    // The record holds the price of one; from here on the row carries the total.
    row->nPrice = *total;
    row->strItemName = item.ItemName();
    items::NameIcon(row->nItemNO, row->strItemName);
    SetText(row->lb_Value, ValueText(row->nItemReinforce, row->nItemValue));
    // Escaped for display only: strItemName keeps the raw name, and OnClick escapes it again for
    // the popup's title.
    SetText(row->lbname, ui::Label::Escape(row->strItemName));
    ColorRow(row->lbname, P_ItemInfo::SetItemName(item.nItemNO).strGrade);
    SetText(row->lbcount, eng::text::FormatN0(row->nPrice));
    SetText(row->lbtime, TimeLeft(item.nEndTime));
    rows.emplace_back(obj);
    grid->repositionNow = true;
    return row;
}

void EXCHANGEITEM::OnClick() {
    P_EXCHANGE_ITEMINFO* info = P_EXCHANGE_ITEMINFO::g_Instance;
    if (!info) return;
    info->nUnique = nUnique;
    info->nItemNO = nItemNO;
    info->nItemValue = nItemValue;
    info->nItemReinforce = nItemReinforce;
    // Decides the button caption further down: the player's own listing offers withdrawal,
    // another's offers purchase.
    info->bOwnListing = nUserUnique == cGlobalInfos::nUniqueID;
    if (info->spr_Item) info->spr_Item->spriteName = std::to_string(nItemNO);
    const stItemInfo kind = P_ItemInfo::SetItemName(nItemNO);
    SetText(info->lb_rating, kind.strGrade);
    SetText(info->lbtitle, ui::Label::Escape(strItemName));
    SetText(info->lb_equipment, kind.strEquieSlot);
    P_ItemInfo::ColorByGrade(info->lb_rating, kind.strGrade);
    P_ItemInfo::ColorByGrade(info->lbtitle, kind.strGrade);
    SetText(info->lb_Value, ValueText(nItemReinforce, nItemValue));
    if (ui::Label* lock = info->lb_item_level) {
        // A lock of 0 hides the label and leaves its old text alone. Otherwise a lord at level 30
        // sees a lock of 35 in red, while one at exactly 35 sees it in white.
        lock->enabled = nLeveLock != 0;
        if (nLeveLock != 0) {
            lock->text = "LV." + std::to_string(nLeveLock) + " 이상";
            lock->color = LordState::Level() < nLeveLock ? kLocked : kUnlocked;
        }
    }
    SetText(info->lbbtnok, info->bOwnListing ? kWithdraw : kBuy);
    SetText(info->lb_stats, P_EXCHANGE_ITEMINFO::OptionLines(strOption, nOptionCount));
    SetText(info->lb_good, eng::text::FormatN0(nPrice));
    // Opened last, when the fields and labels are already filled for this listing.
    info->EnablePOP(true);
}
