/*
 * Shows one market listing and routes its button to withdrawing, buying outright or buying part of
 * a stack. The listing fields are the shared state: OnPurchase chooses the route from them, and
 * the quantity dialog reads nUnique when it sends a purchase. They and the labels must be filled
 * before EnablePOP(true), which looks up the description by nItemNO and may replace the option
 * text.
 */
#include "heroes_items/P_EXCHANGE_ITEMINFO.h"

#include <cmath>
#include <optional>
#include <vector>

#include "core/PopupManager.h"
#include "core/ReplyCommon.h"
#include "engine/log/Log.h"
#include "engine/object/GameObject.h"
#include "engine/text/NumberFormat.h"
#include "engine/text/Parse.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/Panel.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/WidgetBuilder.h"
#include "heroes_items/ItemTable.h"
#include "heroes_items/P_EXCHANGE_MSG.h"

namespace ui = eng::ui;

namespace {

constexpr const char* kWithdrawQuestion = "정말 취소하시겠습니까?";
constexpr const char* kBuyQuestion = "정말 구매하시겠습니까?";
// The smallest count worth asking about; for a single item the quantity dialog could only accept
// 1.
constexpr int32_t kLeastStack = 2;

constexpr ui::TextStyle kCaption{.fontSize = 24, .alignment = ui::Label::Alignment::Left};

}  // namespace

P_EXCHANGE_ITEMINFO* P_EXCHANGE_ITEMINFO::Create(eng::GameObject* parent) {
    ui::Panel* panel = PopupManager::CreateParkedPopup("P_EXCHANGE_ITEMINFO", parent);
    eng::GameObject* obj = panel->gameObject();
    auto* self = obj->AddComponent<P_EXCHANGE_ITEMINFO>();
    self->p_Pop = panel;
    const ui::WidgetBuilder b(self);
    b.Sprite(obj, "spr_Box", {}, "box01", {620, 820});
    b.Button(obj, "btn_Close", {270, 370, 0}, {60, 60}, "btn_01", "OnCancel", "X", {.fontSize = 26});
    self->spr_Item = b.Sprite(obj, "spr_Item", {-200, 250, 0}, "0", {140, 140});
    self->spr_Item->atlas = items::kItemAtlas;
    // A child of the item sprite, so the position is relative to the icon's centre: 50 right and
    // 50 down lies inside the lower right corner of the 140-unit square.
    self->lb_Value = b.Label(self->spr_Item->gameObject(), "lb_Value", {50, -50, 0}, {100, 30}, {},
                             {.fontSize = 22, .alignment = ui::Label::Alignment::Right});
    self->lb_Value->depth = ui::WidgetBuilder::kCaptionDepth;
    self->lbtitle = b.Label(obj, "lbtitle", {-100, 310, 0}, {340, 40}, {},
                            {.fontSize = 28, .alignment = ui::Label::Alignment::Left});
    self->lb_rating = b.Label(obj, "lb_rating", {-100, 262, 0}, {160, 34}, {}, kCaption);
    self->lb_equipment = b.Label(obj, "lb_equipment", {70, 262, 0}, {170, 34}, {}, kCaption);
    self->lb_item_level = b.Label(obj, "lb_item_level", {-100, 214, 0}, {340, 34}, {}, kCaption);
    self->lb_stats = b.Label(obj, "lb_stats", {-260, 40, 0}, {520, 250}, {},
                             {.fontSize = 24, .alignment = ui::Label::Alignment::Left});
    b.Label(obj, "lb_PriceTitle", {-260, -150, 0}, {160, 36}, "판매가격", kCaption);
    self->lb_good =
        b.Label(obj, "lb_good", {200, -150, 0}, {300, 36}, {},
                {.fontSize = 26, .alignment = ui::Label::Alignment::Right, .color = {1, 0.85f, 0.3f, 1}});
    b.Label(obj, "lb_Gem", {260, -150, 0}, {60, 36}, "곡옥",
            {.fontSize = 22, .alignment = ui::Label::Alignment::Right});
    self->btnOk =
        b.Button(obj, "btnOk", {0, -300, 0}, {240, 80}, "btn_01", "OnPurchase", "구매", {.fontSize = 28});
    // Kept so that the button's text can change between buying and withdrawing.
    self->lbbtnok = ui::WidgetBuilder::Caption(self->btnOk);
    return self;
}

const eng::MethodTable& P_EXCHANGE_ITEMINFO::Methods() const {
    static const auto table = eng::MethodTable::Of<P_EXCHANGE_ITEMINFO>(
        {{"OnPurchase", &P_EXCHANGE_ITEMINFO::OnPurchase}, {"OnCancel", &P_EXCHANGE_ITEMINFO::OnCancel}},
        &Behaviour::Methods());
    return table;
}

void P_EXCHANGE_ITEMINFO::Awake() {
    g_Instance = this;
}

void P_EXCHANGE_ITEMINFO::OnDestroy() {
    if (g_Instance == this) g_Instance = nullptr;
}

// Writes one line for each whole pair. "3&5&7&-2" with a count of 2 gives the name of option 3
// with " +5", then the name of option 7 with " -2".
std::string P_EXCHANGE_ITEMINFO::OptionLines(std::string_view strOption, int32_t nOptionCount) {
    std::string lines;
    int32_t written = 0;
    for (const items::OptionPair& pair : items::OptionPairs(strOption, nOptionCount)) {
        const std::optional<int32_t> type = eng::text::ParseInt(pair.type);
        const std::optional<double> value = eng::text::ParseDouble(pair.value);
        // The first pair that fails to parse ends the list, so whole pairs after it are dropped
        // too.
        if (!type || !value) break;
        // The break goes before every line but the first, so the text never ends in an empty line.
        if (written++ > 0) lines += '\n';
        lines += items::OptionName(*type);
        // The sign is written here and the number below goes through fabs, otherwise -2 would show
        // two minus signs. A value of 0 takes the minus branch.
        lines += *value > 0 ? " +" : " -";
        lines += eng::text::FormatGeneral(std::fabs(*value));
        if (items::IsPercentOption(*type)) lines += '%';
    }
    // With a count of 3 and only two whole pairs, both lines are still returned and the shortfall
    // is logged.
    if (written < nOptionCount)
        eng::Log::Warning("Market listing names ", nOptionCount, " options but holds ", written,
                          " whole ones");
    return lines;
}

void P_EXCHANGE_ITEMINFO::EnablePOP(bool OnOff) {
    PopupManager* stack = PopupManager::g_Instance;
    if (!OnOff) {
        if (stack) stack->EnablePOP(false, p_Pop);
        return;
    }
    if (stack) stack->EnablePOP(true, p_Pop);
    // Set after the stack call so that the fixed depth is the one that remains.
    if (p_Pop) p_Pop->depth = kDepth;
    if (!lb_stats) return;
    // Items without a description return null here and keep the option lines already in the label.
    if (const char* text = items::Description(nItemNO)) lb_stats->text = text;
}

void P_EXCHANGE_ITEMINFO::OnCancel() {
    EnablePOP(false);
}

// Ownership is tested first, so the lord's own stack is withdrawn whole and never reaches the
// quantity dialog.
void P_EXCHANGE_ITEMINFO::OnPurchase() {
    if (bOwnListing) {
        reply::ShowMessage(kWithdrawQuestion, "OnMarketDelete");
        return;
    }
    // A reinforced item is one item, whatever the count.
    if (nItemReinforce == 0 && nItemValue >= kLeastStack) {
        if (P_EXCHANGE_MSG* prompt = P_EXCHANGE_MSG::g_Instance)
            prompt->Open(P_EXCHANGE_MSG::Mode::Buy, nItemValue);
        return;
    }
    reply::ShowMessage(kBuyQuestion, "OnMarketBuy");
}
