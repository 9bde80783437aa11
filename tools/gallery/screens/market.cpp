// The market with the sandbox's listings (tools/sandbox/replies/Market.cpp): the list as the
// town's button opens it, a listing's details with options, the quantity dialog of a stack, and
// the sale registration with the sample lord's own listings.

#include <cstddef>

#include "engine/object/GameObject.h"
#include "engine/ui/Panel.h"
#include "heroes_items/EXCHANGEITEM.h"
#include "heroes_items/P_EXCHANGE.h"
#include "heroes_items/P_EXCHANGE_ITEMINFO.h"
#include "heroes_items/P_EXCHANGE_MSG.h"
#include "heroes_items/P_ITEM_SALE.h"
#include "tools/gallery/Gallery.h"
#include "town/LordState.h"
#include "town/MainGameUIManager.h"

namespace {

using gallery::Context;

// A panel counts as shown only when it exists and its object's local x is exactly 0. A null panel,
// or one still at another x, gives false, so callers can test a pop-up without checking its panel
// first.
bool Shown(const eng::ui::Panel* p) {
    return p && p->gameObject()->localPosition.x == 0;
}

// Each screen below starts here, directly or through OpenDetails. The lord's level is awaited
// before the button is pressed, because it reads above 0 only once the lord info has come in.
bool OpenMarket(Context& c) {
    P_EXCHANGE* market = P_EXCHANGE::g_Instance;
    if (!market || !MainGameUIManager::g_Instance) return c.Fail("no market in the town");
    if (!c.RunUntil([] { return LordState::Level() > 0; })) return c.Fail("the lord info did not arrive");
    MainGameUIManager::g_Instance->OnExchangeCity();
    // The row count must equal kPageRows exactly, so a partly filled page keeps waiting. The
    // callers pick rows by fixed index and rely on the list being complete.
    if (!c.RunUntil([market] { return market->EXlilst.size() == EXCHANGEITEM::kPageRows; }))
        return c.Fail("the sandbox's listings did not arrive");
    c.Settle();
    return true;
}

// The details of listing row i.
bool OpenDetails(Context& c, size_t i) {
    // OpenMarket has already reported its own reason, so a failure is passed on without a second
    // message.
    if (!OpenMarket(c)) return false;
    // The bounds-checked at() throws if i lies beyond the page, so i must stay below kPageRows.
    auto* row = P_EXCHANGE::g_Instance->EXlilst.at(i)->GetComponent<EXCHANGEITEM>();
    if (!row) return c.Fail("no listing row");
    row->OnClick();
    // Read straight after the click with no frames run between: the details have to open within
    // OnClick itself.
    return Shown(P_EXCHANGE_ITEMINFO::g_Instance->p_Pop) || c.Fail("the details did not open");
}

const bool kMarket = gallery::AddScreen({"P_EXCHANGE", "MainGame", OpenMarket});
// The "+7" sword with its options, the lord's own relic sword, the elixir's description.
const bool kDetails =
    gallery::AddScreen({"P_EXCHANGE_ITEMINFO", "MainGame", [](Context& c) { return OpenDetails(c, 2); }}) &&
    gallery::AddScreen(
        {"P_EXCHANGE_ITEMINFO_own", "MainGame", [](Context& c) { return OpenDetails(c, 3); }}) &&
    gallery::AddScreen(
        {"P_EXCHANGE_ITEMINFO_elixir", "MainGame", [](Context& c) { return OpenDetails(c, 4); }});

const bool kQuantity = gallery::AddScreen({"P_EXCHANGE_MSG", "MainGame", [](Context& c) {
                                               // Row 0 is the stack, whose purchase button leads to
                                               // the quantity dialog instead of buying at once.
                                               if (!OpenDetails(c, 0)) return false;
                                               P_EXCHANGE_ITEMINFO::g_Instance->OnPurchase();
                                               return Shown(P_EXCHANGE_MSG::g_Instance->p_Pop) ||
                                                      c.Fail("the quantity dialog did not open");
                                           }});

const bool kSale = gallery::AddScreen({"P_ITEM_SALE", "MainGame", [](Context& c) {
                                           if (!OpenMarket(c)) return false;
                                           P_EXCHANGE::g_Instance->OnItem_sale();
                                           P_ITEM_SALE* sale = P_ITEM_SALE::g_Instance;
                                           // This wait ends with the first own listing; the
                                           // settling below gives later rows time to come in.
                                           if (!c.RunUntil([sale] { return !sale->EXlilst.empty(); }))
                                               return c.Fail("the own listings did not arrive");
                                           c.Settle(30);
                                           c.Settle();
                                           return true;
                                       }});

}  // namespace
