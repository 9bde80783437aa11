/*
 * Registers an item for sale on the market and lists the lord's own sales below the form. A sale
 * needs a carrier hero, an item and a unit price; the first two come from the roster and the bag
 * picker, which are opened on top of this screen. The carrier's intellect sets the fee rate
 * through ItemFee, and each edit of the price recomputes the fee shown. ItemSell checks the three
 * choices before it sends them. EnablePOP clears the form on opening, so choices must be written
 * after it, not before.
 */
#include "heroes_items/P_ITEM_SALE.h"

#include <array>
#include <optional>
#include <string>

#include "core/ListRows.h"
#include "core/PopupManager.h"
#include "core/ReplyCommon.h"
#include "core/cSocketProcess.h"
#include "core/records/stMarketItem.h"
#include "engine/text/NumberFormat.h"
#include "engine/text/Parse.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventCall.h"
#include "engine/ui/Grid.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Label.h"
#include "engine/ui/Panel.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/WidgetBuilder.h"
#include "heroes_items/EXCHANGEITEM.h"
#include "heroes_items/HeroItem.h"
#include "heroes_items/ItemTable.h"
#include "heroes_items/P_EXCHANGE.h"
#include "heroes_items/P_Hero.h"
#include "heroes_items/P_Hero_ITEM.h"

namespace ui = eng::ui;

namespace {

// The fee rate by the carrier's intellect: up to the bound, the rate; past the last bound, 5.
struct FeeRow {
    // The bound belongs to its own row: an intellect of 40 still pays 10, and 41 pays 9.
    int32_t upTo;
    int32_t rate;
};
// Bounds must stay in ascending order, because ItemFee takes the first row that fits.
constexpr std::array<FeeRow, 5> kFees{{{40, 10}, {60, 9}, {70, 8}, {80, 7}, {90, 6}}};
constexpr int32_t kTopRate = 5;
// The rate used until a carrier is chosen, equal to that of the lowest intellect band.
constexpr int32_t kFirstRate = 10;

constexpr const char* kNoCarrier = "아이템을 판매 할 장수를 선택해주세요.";
constexpr const char* kNoItem = "판매 할 아이템을 선택해주세요.";
constexpr const char* kBadPrice = "올바른 판매가격을 입력해주세요.";
constexpr int32_t kWholeBag = 0;

constexpr ui::TextStyle kCaption{.fontSize = 24};
constexpr ui::Size kViewport{640, 470};
constexpr ui::Size kCell{640, 116};

// Filters single characters only, so "5-3" passes here; whether the whole text is a number is
// settled by ParseInt.
bool IsDigitOrMinus(char32_t c) {
    return (c >= '0' && c <= '9') || c == '-';
}

// The typed price: a whole number of 0 or more; nullopt for anything else.
std::optional<int32_t> Price(const ui::InputField* ipcount) {
    // "0" is accepted as a price, "-5" is not.
    if (!ipcount) return std::nullopt;
    const std::optional<int32_t> price = eng::text::ParseInt(ipcount->value);
    if (!price || *price < 0) return std::nullopt;
    return price;
}

}  // namespace

P_ITEM_SALE* P_ITEM_SALE::Create(eng::GameObject* parent) {
    ui::Panel* panel = PopupManager::CreateParkedPopup("P_ITEM_SALE", parent);
    eng::GameObject* obj = panel->gameObject();
    auto* self = obj->AddComponent<P_ITEM_SALE>();
    self->p_Pop = panel;
    const ui::WidgetBuilder b(self);
    b.Label(obj, "lb_Title", {0, 580, 0}, {300, 50}, "판매등록", {.fontSize = 34});
    b.Button(obj, "btn_Close", {320, 600, 0}, {60, 60}, "btn_01", "OnCancel", "X", {.fontSize = 26});
    b.Label(obj, "lb_HeroTitle", {-180, 500, 0}, {200, 36}, "판매 장수", kCaption);
    self->btn_Hero = HeroItem::CreateHeroButton(b, obj, {-180, 390, 0}, 160, "OnHero", self->spr_Plus);
    b.Label(obj, "lb_ItemTitle", {60, 500, 0}, {200, 36}, "아이템", kCaption);
    self->btn_Item = b.Button(obj, "btn_Item", {60, 390, 0}, {160, 160}, kNoItemSprite, "OnItem");
    self->btn_Item->normalSprite = kNoItemSprite;
    self->lb_Value = b.Label(self->btn_Item->gameObject(), "lb_Value", {0, -55, 0}, {140, 34}, {},
                             {.fontSize = 22, .color = {1, 0.85f, 0.3f, 1}});
    self->lb_Value->depth = ui::WidgetBuilder::kCaptionDepth;
    b.Label(obj, "lb_PriceTitle", {-150, 250, 0}, {200, 36}, "개당 가격(곡옥)", kCaption);
    self->ipcount = b.Input(obj, "ipcount", {150, 250, 0}, {240, 60}, "0");
    self->ipcount->onValidate = IsDigitOrMinus;
    self->ipcount->characterLimit = kPriceDigits;
    // Onchange is registered ahead of ChangeCashFee, so the fee is reckoned from the field after
    // the first call has had its chance to clear it.
    ui::SetCall(self->ipcount->onChange, self, "Onchange");
    ui::AddCall(self->ipcount->onChange, self, "ChangeCashFee");
    b.Label(obj, "lb_FeeTitle", {-150, 170, 0}, {200, 36}, "수수료(금)", kCaption);
    self->lb_Fee = b.Label(obj, "lb_Fee", {150, 170, 0}, {240, 36}, "0", kCaption);
    b.Button(obj, "btn_Sell", {0, 80, 0}, {240, 76}, "btn_01", "ItemSell", "등록", {.fontSize = 28});

    b.Label(obj, "lb_MyListTitle", {0, -10, 0}, {300, 36}, "나의 판매 목록", kCaption);
    self->SV = b.ScrollView(obj, "SV", {0, -280, 0}, kViewport);
    // Centre of the first row, half a cell below the viewport's top edge: 235 - 58 = 177.
    const eng::Vec3 first{0, kViewport.height / 2.0f - kCell.height / 2.0f, 0};
    self->grid = b.Grid(self->SV->gameObject(), "grid", first, kCell);
    self->objlist = EXCHANGEITEM::CreateTemplate(obj)->gameObject();
    b.Button(obj, "btn_Itemsale", {0, -560, 0}, {200, 70}, "btn_01", "OnItemsale", "닫기", {.fontSize = 26});
    return self;
}

const eng::MethodTable& P_ITEM_SALE::Methods() const {
    static const auto table = eng::MethodTable::Of<P_ITEM_SALE>(
        {
            {"OnCancel", &P_ITEM_SALE::OnCancel},
            {"OnItemsale", &P_ITEM_SALE::OnItemsale},
            {"OnHero", &P_ITEM_SALE::OnHero},
            {"OnItem", &P_ITEM_SALE::OnItem},
            {"ChangeCashFee", &P_ITEM_SALE::ChangeCashFee},
            {"Onchange", &P_ITEM_SALE::Onchange},
            {"ItemSell", &P_ITEM_SALE::ItemSell},
            {"ResetScrollview", &P_ITEM_SALE::ResetScrollview},
        },
        &Behaviour::Methods());
    return table;
}

void P_ITEM_SALE::Awake() {
    g_Instance = this;
}

void P_ITEM_SALE::OnDestroy() {
    if (g_Instance == this) g_Instance = nullptr;
}

void P_ITEM_SALE::EnablePOP(bool OnOff) {
    PopupManager* stack = PopupManager::g_Instance;
    if (!OnOff) {
        if (stack) stack->EnablePOP(false, p_Pop);
        return;
    }
    // Clears the form while the screen is still down. Closing does not clear it, and the pickers
    // opened from here don't pass through this method, so a carrier chosen first survives the
    // choice of an item.
    ResetItemSale();
    if (stack) stack->EnablePOP(true, p_Pop);
    if (p_Pop && SV)
        if (ui::Panel* list = SV->panel()) list->depth = p_Pop->depth + 1;
}

void P_ITEM_SALE::OnCancel() {
    EnablePOP(false);
}

void P_ITEM_SALE::OnItemsale() {
    EnablePOP(false);
}

// Brings the form back to no carrier, no item and no price, with 0 as the mark of "not chosen"
// that ItemSell tests. Count 1 and the first rate are neutral values, so a price typed before
// anything is picked still yields a fee: 100 gives 1 × 100 × 10 = 1000.
void P_ITEM_SALE::ResetItemSale() {
    nHeroUnique = 0;
    if (btn_Hero) btn_Hero->normalSprite = HeroItem::kNoHeroSprite;
    nItemUnique = 0;
    nItemCount = 1;
    items::SetPicture(btn_Item, kNoItemSprite);
    if (spr_Plus) spr_Plus->enabled = true;
    if (lb_Value) lb_Value->text.clear();
    nCashFee = kFirstRate;
    // Written directly, because ChangeCashFee returns early on an empty field and would leave the
    // old fee standing.
    if (lb_Fee) lb_Fee->text = "0";
    if (ipcount) ipcount->Set("", false);
}

// The false opens the roster as a picker, not as the town's hero screen. The list request follows
// separately.
void P_ITEM_SALE::OnHero() {
    if (P_Hero* roster = P_Hero::g_Instance) roster->EnablePOP(true, false);
    if (cSocketProcess* process = cSocketProcess::GetInstance()) process->req_HeroList();
}

// The picker's mode and the requested kind have to agree, so both use the same constant.
void P_ITEM_SALE::OnItem() {
    if (P_Hero_ITEM* picker = P_Hero_ITEM::g_Instance) {
        picker->nType = kWholeBag;
        picker->EnablePOP(true, false);
    }
    if (cSocketProcess* process = cSocketProcess::GetInstance()) process->req_ItemList(kWholeBag);
}

// Only an amount that is a count goes into the sale as a number; any other kind, such as a
// reinforcement level, sells as one piece. A stack of 20 gives nItemCount 20, while a single
// reinforced item gives 1, which keeps its level out of the fee product.
void P_ITEM_SALE::SetItem(int64_t unique, int32_t itemNO, const items::ItemAmount& amount) {
    nItemUnique = unique;
    nItemCount = amount.kind == items::ItemAmount::Kind::Count ? amount.value : 1;
    items::SetPicture(btn_Item, std::to_string(itemNO));
    if (lb_Value) lb_Value->text = amount.Text();
}

// Replaces the count of the chosen item and shows the text as it was typed; the item itself stays
// as SetItem left it.
void P_ITEM_SALE::SetItemCount(int32_t count, std::string_view typed) {
    nItemCount = count;
    if (lb_Value) lb_Value->text = std::string(typed);
}

// The top rate is set first and stands when no row fits. With 60 the first row is passed over (60
// > 40) and the second gives 9; with 91 all five are passed over and 5 remains.
void P_ITEM_SALE::ItemFee(int32_t nStateINT) {
    nCashFee = kTopRate;
    for (const FeeRow& r : kFees) {
        if (nStateINT > r.upTo) continue;
        nCashFee = r.rate;
        return;
    }
}

// The fee is count × unit price × rate: 20 pieces at 100 with rate 8 make 16000. A lone minus sign
// is wiped at once, while empty or unreadable text leaves the last fee on the label. Two 32-bit
// factors always fit in 64 bits, so it is the multiplication by the rate that can overflow.
void P_ITEM_SALE::ChangeCashFee() {
    if (!ipcount || !lb_Fee) return;
    if (ipcount->value == "-") {
        ipcount->Set("", false);
        return;
    }
    if (ipcount->value.empty()) return;
    const std::optional<int32_t> price = eng::text::ParseInt(ipcount->value);
    if (!price) return;
    // Reckoned wide: a large count and price would wrap a 32-bit product into a wrong fee. A fee
    // past even that is no fee to show.
    int64_t fee = 0;
    if (__builtin_mul_overflow(static_cast<int64_t>(nItemCount), static_cast<int64_t>(*price), &fee) ||
        __builtin_mul_overflow(fee, static_cast<int64_t>(nCashFee), &fee))
        return;
    lb_Fee->text = eng::text::FormatN0(fee);
}

// Hands the field to the market screen's shared helper, so both screens apply one rule to typed
// numbers.
void P_ITEM_SALE::Onchange() {
    P_EXCHANGE::ClearNotPositive(ipcount);
}

// Checks in the order carrier, item, price, and stops at the first one lacking with its own
// message, so nothing incomplete is sent. The fee is not part of the request, and the form stays
// open and filled after it.
void P_ITEM_SALE::ItemSell() {
    if (nHeroUnique == 0) {
        reply::ShowMessage(kNoCarrier, "OnExit");
        return;
    }
    if (nItemUnique == 0) {
        reply::ShowMessage(kNoItem, "OnExit");
        return;
    }
    const std::optional<int32_t> price = Price(ipcount);
    if (!price) {
        reply::ShowMessage(kBadPrice, "OnExit");
        return;
    }
    if (cSocketProcess* process = cSocketProcess::GetInstance())
        process->req_MarketRegister(nHeroUnique, nItemUnique, nItemCount, *price);
}

// Passes the template, the grid and the row list, so that ClearItem can later destroy the rows
// through EXlilst.
void P_ITEM_SALE::MakeItem(const stMarketItem& item) {
    EXCHANGEITEM::Make(item, objlist, grid, EXlilst);
}

void P_ITEM_SALE::ClearItem() {
    rows::DestroyRows(EXlilst);
    // Invoke finds its target by name, so "ResetScrollview" has to stay in Methods() although no
    // button uses it. The scroll position is reset 0.2 seconds after the rows are destroyed; rows
    // added by MakeItem in between are already there when it runs.
    Invoke("ResetScrollview", 0.2f);
}

void P_ITEM_SALE::ResetScrollview() {
    EXCHANGEITEM::ReturnToStart(SV);
}
