#include "heroes_items/P_ITEM_SALE.h"

#include <array>
#include <optional>
#include <string>

#include "core/PopupManager.h"
#include "engine/text/NumberFormat.h"
#include "engine/text/Parse.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventCall.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Label.h"
#include "engine/ui/Panel.h"
#include "engine/ui/WidgetBuilder.h"
#include "heroes_items/HeroItem.h"

namespace {

// The fee rate by the carrier's intellect: up to the bound, the rate; past the last bound, 5.
struct FeeRow {
    int32_t upTo;
    int32_t rate;
};
constexpr std::array<FeeRow, 5> kFees{{{40, 10}, {60, 9}, {70, 8}, {80, 7}, {90, 6}}};
constexpr int32_t kTopRate = 5;

constexpr eng::ui::TextStyle kCaption{.fontSize = 24};

}  // namespace

P_ITEM_SALE* P_ITEM_SALE::Create(eng::GameObject* parent) {
    eng::ui::Panel* panel = PopupManager::CreateParkedPopup("P_ITEM_SALE", parent);
    eng::GameObject* obj = panel->gameObject();
    auto* self = obj->AddComponent<P_ITEM_SALE>();
    self->p_Pop = panel;
    const eng::ui::WidgetBuilder b(self);
    b.Label(obj, "lb_HeroTitle", {-180, 410, 0}, {200, 36}, "판매 장수", kCaption);
    self->btn_Hero = HeroItem::CreateHeroButton(b, obj, {-180, 300, 0}, 160, {}, self->spr_Plus);
    b.Label(obj, "lb_ItemTitle", {60, 410, 0}, {200, 36}, "아이템", kCaption);
    self->btn_Item = b.Button(obj, "btn_Item", {60, 300, 0}, {160, 160}, kNoItemSprite, {});
    self->btn_Item->normalSprite = kNoItemSprite;
    self->lb_Value =
        b.Label(self->btn_Item->gameObject(), "lb_Value", {0, -55, 0}, {140, 34}, {}, {.fontSize = 22});
    b.Label(obj, "lb_PriceTitle", {-150, 150, 0}, {200, 36}, "개당 가격", kCaption);
    self->ipcount = b.Input(obj, "ipcount", {150, 150, 0}, {240, 60}, "0");
    eng::ui::SetCall(self->ipcount->onChange, self, "ChangeCashFee");
    b.Label(obj, "lb_FeeTitle", {-150, 60, 0}, {200, 36}, "수수료", kCaption);
    self->lb_Fee = b.Label(obj, "lb_Fee", {150, 60, 0}, {240, 36}, "0", kCaption);
    return self;
}

const eng::MethodTable& P_ITEM_SALE::Methods() const {
    static const auto table = eng::MethodTable::Of<P_ITEM_SALE>(
        {{"ResetScrollview", &P_ITEM_SALE::ResetScrollview}, {"ChangeCashFee", &P_ITEM_SALE::ChangeCashFee}},
        &Behaviour::Methods());
    return table;
}

void P_ITEM_SALE::Awake() {
    g_Instance = this;
}

void P_ITEM_SALE::OnDestroy() {
    if (g_Instance == this) g_Instance = nullptr;
}

void P_ITEM_SALE::ItemFee(int32_t nStateINT) {
    nCashFee = kTopRate;
    for (const FeeRow& r : kFees) {
        if (nStateINT > r.upTo) continue;
        nCashFee = r.rate;
        return;
    }
}

void P_ITEM_SALE::ChangeCashFee() {
    if (!ipcount || !lb_Fee) return;
    if (ipcount->value == "-") {
        ipcount->Set("", false);
        return;
    }
    if (ipcount->value.empty()) return;
    const std::optional<int32_t> price = eng::text::ParseInt(ipcount->value);
    if (!price) return;
    const std::string count = lb_Value ? lb_Value->text : std::string();
    int64_t items = 1;
    if (!count.empty() && count.find('+') == std::string::npos) {
        const std::optional<int32_t> n = eng::text::ParseInt(count);
        if (!n) return;
        items = *n;
    }
    // Reckoned wide: a large count and price would wrap a 32-bit product into a wrong fee. A fee
    // past even that is no fee to show.
    int64_t fee = 0;
    if (__builtin_mul_overflow(items, static_cast<int64_t>(*price), &fee) ||
        __builtin_mul_overflow(fee, static_cast<int64_t>(nCashFee), &fee))
        return;
    lb_Fee->text = eng::text::FormatN0(fee);
}

void P_ITEM_SALE::ClearItem() {
    for (auto& row : EXlilst)
        if (eng::GameObject* obj = row.get()) eng::GameObject::Destroy(obj);
    EXlilst.clear();
    Invoke("ResetScrollview", 0.2f);
}

void P_ITEM_SALE::ResetScrollview() {
    // The scroll view arrives with the screen's widgets; until then there is no offset to reset.
}
