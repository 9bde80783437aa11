// Requests of the heroes, items, smithy, drug store, shop, market, city events and piece merchant.
#include "core/SOUND01.h"
#include "core/cSocketProcess.h"
#include "core/requests/RequestRule.h"
#include "engine/ui/Panel.h"
#include "heroes_items/P_EXCHANGE.h"
#include "heroes_items/P_Hero.h"
#include "heroes_items/P_Hero_ITEM.h"
#include "heroes_items/P_ITEM_SALE.h"
#include "heroes_items/P_Inventory.h"
#include "town/P_Top.h"

using requests::Lord;
using requests::Send;

namespace {

// Silent when there is no sound player. It serves as an after-step, so a body that Send refuses
// makes no sound.
void PlayOnce(SOUNDIDX01 idx) {
    if (SOUND01::Instance) SOUND01::Instance->play(idx, 0, false);
}

// Several list types fill the same picker, so req_ItemList empties it from more than one branch
// through this helper.
void ClearItemPicker() {
    if (P_Hero_ITEM::g_Instance) P_Hero_ITEM::g_Instance->ClearItem();
}

bool MerchantGuildShown() {
    const P_Top* top = P_Top::g_Instance;
    // Being shown is judged by position: the pop-up must exist and its local x must be exactly 0.
    // The comparison has no tolerance, so a pop-up at x 12.5 counts as hidden.
    return top && top->p_Pop && top->p_Pop->gameObject()->localPosition.x == 0;
}

}  // namespace

bool cSocketProcess::req_HeroList() {
    return Send("1150001", Lord(), {.before = [] {
                    // The old rows go before the message is handed over, so the reply does not add
                    // to them.
                    if (P_Hero::g_Instance) P_Hero::g_Instance->ClearItem();
                }});
}

bool cSocketProcess::req_HeroInfo(int64_t nHeroUnique) {
    return Send("1151001", Lord(nHeroUnique));
}

bool cSocketProcess::req_HeroReinforce(int64_t nHeroUnique) {
    return Send("1154001", Lord(nHeroUnique));
}

// The select and find requests come in pairs with equal fields, and the find code is the select
// code plus 500: 1155001 and 1155501 here, likewise for cancel and result. Keep both sides of a
// pair alike when changing fields.
bool cSocketProcess::req_SelectHero(int64_t nHeroUnique, int32_t nTimeType, int32_t nKing) {
    return Send("1155001", Lord(nHeroUnique, nTimeType, nKing));
}

bool cSocketProcess::req_FindHero(int64_t nHeroUnique, int32_t nTimeType, int32_t nKing) {
    return Send("1155501", Lord(nHeroUnique, nTimeType, nKing));
}

bool cSocketProcess::req_SelectHeroCancel(int64_t nHeroUnique, int32_t nKing) {
    // The time type given at the start is not repeated; the hero and nKing are enough for both
    // cancel and result.
    return Send("1156001", Lord(nHeroUnique, nKing));
}

bool cSocketProcess::req_FindHeroCancel(int64_t nHeroUnique, int32_t nKing) {
    return Send("1156501", Lord(nHeroUnique, nKing));
}

bool cSocketProcess::req_SelectHeroResult(int64_t nHeroUnique, int32_t nKing) {
    return Send("1157001", Lord(nHeroUnique, nKing));
}

bool cSocketProcess::req_FindHeroResult(int64_t nHeroUnique, int32_t nKing) {
    return Send("1157501", Lord(nHeroUnique, nKing));
}

bool cSocketProcess::req_OutHero(int64_t nHeroUnique) {
    return Send("1158001", Lord(nHeroUnique));
}

bool cSocketProcess::req_ItemList(int32_t nEquieType) {
    // this is captured for the counters, which are members, and nEquieType by value. The step runs
    // within Send, before the message reaches the link.
    return Send("1160001", Lord(nEquieType), {.before = [this, nEquieType] {
                    // The list type decides which screen is emptied. Type 0 clears the inventory,
                    // types 1, 100 and 200 clear the picker, and another type clears nothing, so
                    // its reply meets whatever rows are there.
                    switch (nEquieType) {
                        case 0:
                            // The counters go back to zero in the same branch that empties the
                            // inventory, so they do not carry values over from the previous list.
                            // Types other than 0 leave them alone.
                            nCheckCount86 = 0;
                            nCheckCount82 = 0;
                            nCheckCount83 = 0;
                            nCheckCount84 = 0;
                            nCheckCount85 = 0;
                            if (P_Inventory::g_Instance) P_Inventory::g_Instance->ClearItem();
                            // The guild's transport shows the whole bag in the picker too.
                            if (MerchantGuildShown()) ClearItemPicker();
                            break;
                        case 1:
                        case 100:
                        case 200:
                            ClearItemPicker();
                            break;
                        default:
                            break;
                    }
                }});
}

bool cSocketProcess::req_ItemEquitList(int32_t nEquieType) {
    return Send("1160501", Lord(nEquieType), {.before = [nEquieType] {
                    // Only type 200 clears the worn items in the inventory. In req_ItemList the
                    // same number clears the picker instead, so the two methods must not share one
                    // clearing rule.
                    if (nEquieType == 200 && P_Inventory::g_Instance)
                        P_Inventory::g_Instance->ClearEquieItem();
                }});
}

bool cSocketProcess::req_ItemInfo(int64_t nEquieUnique) {
    return Send("1161001", Lord(nEquieUnique));
}

bool cSocketProcess::req_ItemSell(int64_t nEquieUnique, int32_t nCount) {
    // The sound goes with sending the request, not with the server's reply.
    return Send("1162001", Lord(nEquieUnique, nCount), {.after = [] { PlayOnce(SOUNDIDX01::ITEM_SELL); }});
}

bool cSocketProcess::req_ItemSlotCount() {
    return Send("1162501", Lord(), {.before = [] {
                    // Only the slots are cleared here; the item rows are left to req_ItemList.
                    if (P_Inventory::g_Instance) P_Inventory::g_Instance->SlotClear();
                }});
}

bool cSocketProcess::req_ItemSort(int32_t nItemNo) {
    return Send("1163001", Lord(nItemNo));
}

bool cSocketProcess::req_ItemCount(int32_t ItemNumber) {
    return Send("1163501", Lord(ItemNumber));
}

bool cSocketProcess::req_ItemEquie(int64_t nEquieHeroUnique, int64_t nEquieUnique) {
    // Hero first, then item. Both are int64_t, so swapping them would compile and send the wrong
    // pair.
    return Send("1164001", Lord(nEquieHeroUnique, nEquieUnique),
                {.after = [] { PlayOnce(SOUNDIDX01::ITEM_WEAR); }});
}

// Same fields and sound as req_ItemEquie; only the code differs.
bool cSocketProcess::req_ItemEquieMy(int64_t nEquieHeroUnique, int64_t nEquieUnique) {
    return Send("1164101", Lord(nEquieHeroUnique, nEquieUnique),
                {.after = [] { PlayOnce(SOUNDIDX01::ITEM_WEAR); }});
}

bool cSocketProcess::req_ItemRelese(int64_t nEquieHeroUnique, int64_t nEquieUnique) {
    return Send("1164501", Lord(nEquieHeroUnique, nEquieUnique));
}

bool cSocketProcess::req_ItemCashUse(int64_t nItemUnique) {
    return Send("1165001", Lord(nItemUnique));
}

bool cSocketProcess::req_ItemKivUse(int64_t nItemUnique) {
    return Send("1165101", Lord(nItemUnique));
}

bool cSocketProcess::req_ItemLockKivUse(int64_t nItemUnique) {
    return Send("1165151", Lord(nItemUnique));
}

// The hero comes before the item here, while the other item-use requests start with the item or
// carry it alone.
bool cSocketProcess::req_ItemFastUse(int64_t nHeroUnique, int64_t nItemUnique) {
    return Send("1165201", Lord(nHeroUnique, nItemUnique));
}

bool cSocketProcess::req_ItemSlotUpgrade() {
    return Send("1165301", Lord());
}

bool cSocketProcess::req_ItemSummerHero(int64_t nType) {
    // nType carries the summon card's item id.
    return Send("1165401", Lord(nType));
}

bool cSocketProcess::req_ItemReinforceUse(int64_t nItemUnique, int32_t nType) {
    return Send("1165501", Lord(nItemUnique, nType));
}

bool cSocketProcess::req_BurfSetting() {
    return Send("1165601", Lord());
}

bool cSocketProcess::req_ReinforceInfo(int64_t nItemUnique) {
    return Send("1166001", Lord(nItemUnique));
}

bool cSocketProcess::req_ReinforceItem(int64_t nItemUnique) {
    return Send("1167001", Lord(nItemUnique));
}

bool cSocketProcess::req_MakePotion() {
    return Send("1168001", Lord());
}

bool cSocketProcess::req_MakePotionStart(int32_t nType, int32_t nValue) {
    return Send("1169001", Lord(nType, nValue));
}

bool cSocketProcess::req_MakePotionEnd() {
    return Send("1169501", Lord());
}

bool cSocketProcess::req_ShopBuyItem(int32_t nType, int32_t nChoice) {
    return Send("1180001", Lord(nType, nChoice));
}

bool cSocketProcess::req_MarketRegister(int64_t nHeroUnique, int64_t nItemUnique, int32_t nItemValue,
                                        int32_t nCash) {
    return Send("1190001", Lord(nHeroUnique, nItemUnique, nItemValue, nCash));
}

bool cSocketProcess::req_MyMarketList(int32_t nPage) {
    // Later pages add to the rows already listed.
    return Send("1190101", Lord(nPage), {.before = [nPage] {
                    // Page 1 starts a new list, so it empties the rows; page 2 keeps page 1 on
                    // show and extends it.
                    if (nPage == 1 && P_ITEM_SALE::g_Instance) P_ITEM_SALE::g_Instance->ClearItem();
                }});
}

bool cSocketProcess::req_MarketList(int32_t nPage, int32_t nType, int32_t nGrade, int32_t nPart,
                                    const std::string& strSearch) {
    // strSearch is typed text and comes last. An empty search still takes its place: lord 7, page
    // 1 and three zeros give "7|1|0|0|0||". A search with '|' in it is refused before the clearing
    // step, so the rows on show stay.
    return Send("1190201", Lord(nPage, nType, nGrade, nPart, strSearch), {.before = [nPage] {
                    // Same page rule as req_MyMarketList, applied to the exchange panel.
                    if (nPage == 1 && P_EXCHANGE::g_Instance) P_EXCHANGE::g_Instance->ClearItem();
                }});
}

bool cSocketProcess::req_MarketDelete(int64_t nUnique) {
    return Send("1190301", Lord(nUnique));
}

bool cSocketProcess::req_MarketBuy(int64_t nUnique, int32_t nValue) {
    // The value travels with the listing's id; nothing here compares it with the listed price.
    return Send("1190501", Lord(nUnique, nValue));
}

bool cSocketProcess::req_FlashEvent() {
    return Send("1360001", Lord());
}

bool cSocketProcess::req_TradeInfo() {
    return Send("1370001", Lord());
}

bool cSocketProcess::req_TradeBuy(int32_t nBuyType) {
    return Send("1370101", Lord(nBuyType));
}

bool cSocketProcess::req_TradeReset(int32_t nType) {
    return Send("1370201", Lord(nType));
}
