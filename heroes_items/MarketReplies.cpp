// Replies of the market: a listing registered, the lord's own listings, the market's listings, a
// listing withdrawn and one bought.
#include <array>

#include "core/PopupManager.h"
#include "core/ReplyCommon.h"
#include "core/ReplySteps.h"
#include "core/cSocketProcess.h"
#include "core/records/stMarketItem.h"
#include "engine/object/GameObject.h"
#include "engine/ui/Panel.h"
#include "heroes_items/P_EXCHANGE.h"
#include "heroes_items/P_EXCHANGE_ITEMINFO.h"
#include "heroes_items/P_EXCHANGE_MSG.h"
#include "heroes_items/P_ITEM_SALE.h"

namespace {

using reply::HideOverlay;
using reply::kDatabaseError;
using reply::kDatabaseText;
using reply::ResultText;
using reply::ShowMessage;
using reply::ShowResult;

// Code 0 has no line, because the handler deals with success before it looks here.
constexpr std::array<ResultText, 9> kRegisterRefusals{{
    {1, "장수를 찾을 수 없습니다."},
    {2, "아이템을 찾을 수 없습니다."},
    {3, "군주 또는 장수가 다른 임무를 수행하고 있습니다."},
    {4, "군주가 탈진상태입니다."},
    {5, "장수가 굶주림으로 인하여 임무수행이 불가능합니다."},
    {6, "보유하신 아이템 수량이 부족합니다."},
    {7, "보유하신 금이 부족합니다."},
    {8, "곡옥 수량이 올바르지 않습니다."},
    {kDatabaseError, kDatabaseText},
}};
constexpr std::array<ResultText, 4> kBuyRefusals{{
    {1, "구매하려는 아이템의 개수가 등록 된 아이템의 개수보다 많습니다."},
    {2, "아이템이 존재하지 않습니다."},
    {3, "곡옥이 부족합니다."},
    {kDatabaseError, kDatabaseText},
}};

constexpr const char* kRegistered = "아이템 판매등록에 성공하였습니다.";
constexpr const char* kWithdrawn = "등록취소에 성공하였습니다.\n우편을 확인해주세요.";
constexpr const char* kBought = "아이템 구매에 성공하였습니다.\n우편을 확인해주세요.";

// Merely existing is not enough: the window's panel must stand at exactly the shown position, so a
// sale window moved elsewhere counts as absent.
P_ITEM_SALE* ShownSale() {
    P_ITEM_SALE* sale = P_ITEM_SALE::g_Instance;
    if (!sale || !sale->p_Pop) return nullptr;
    return sale->p_Pop->gameObject()->localPosition.x == PopupManager::kShownX ? sale : nullptr;
}

// The market's list again from row 1, with its filters and search of this moment.
void RefreshMarket(cSocketProcess& process) {
    // Without the market screen there are no filters to read, so the first page is requested with
    // zeros and an empty text.
    if (const P_EXCHANGE* market = P_EXCHANGE::g_Instance)
        market->RequestPage(1);
    else
        process.req_MarketList(1, 0, 0, 0, {});
}

void CloseListing() {
    if (P_EXCHANGE_ITEMINFO* info = P_EXCHANGE_ITEMINFO::g_Instance) info->EnablePOP(false);
}

// Every listing of the reply read in order, each a row of the screen; with no screen to take them
// they are read and dropped.
template <class Screen>
void ListReply(Screen* screen, int32_t nCommend2, int32_t nCount, ByteBuffer* _bytebuffer, const char* what) {
    // Any screen type with a MakeItem that accepts a stMarketItem fits, which lets the sale window
    // and the market screen share this reader.
    reply::ReadRecords<stMarketItem>(
        nCount, _bytebuffer,
        [screen](const stMarketItem& item) {
            if (screen) screen->MakeItem(item);
        },
        what);
    reply::EndListReply(nCommend2);
}

}  // namespace

// A refusal returns before the form is reset, so the player's entries stay for another try.
// Success clears the form and then asks for the money and both lists again, as each may have
// changed.
void cSocketProcess::_rec_MarketRegister(int32_t nCommend2, int32_t, ByteBuffer*) {
    HideOverlay();
    if (nCommend2 != 0) {
        ShowResult(kRegisterRefusals, nCommend2);
        return;
    }
    if (P_ITEM_SALE* sale = P_ITEM_SALE::g_Instance) sale->ResetItemSale();
    ShowMessage(kRegistered, "OnExit");
    req_NewMoney();
    // Asked for even when the sale window is not shown; the reply's rows are then dropped by the
    // check in _rec_MyMarketList.
    req_MyMarketList(1);
    RefreshMarket(*this);
}

void cSocketProcess::_rec_MyMarketList(int32_t nCommend2, int32_t nCount, ByteBuffer* _bytebuffer) {
    // Whether the window is shown is decided when the reply arrives, not when the list was
    // requested, so closing it in between drops the rows.
    ListReply(ShownSale(), nCommend2, nCount, _bytebuffer, "Own market list");
}

void cSocketProcess::_rec_MarketList(int32_t nCommend2, int32_t nCount, ByteBuffer* _bytebuffer) {
    // Unlike the own list, this one goes to the screen whenever it exists, without a test of its
    // position.
    ListReply(P_EXCHANGE::g_Instance, nCommend2, nCount, _bytebuffer, "Market list");
}

void cSocketProcess::_rec_MarketDelete(int32_t nCommend2, int32_t, ByteBuffer*) {
    HideOverlay();
    if (nCommend2 == kDatabaseError) {
        ShowMessage(kDatabaseText, "OnExit");
        return;
    }
    // Other non-zero codes leave the listing open and request nothing.
    if (nCommend2 != 0) return;
    CloseListing();
    // The success message sends the player to the mail, so its news is requested along with it.
    req_PostNew();
    ShowMessage(kWithdrawn, "OnExit");
    // The own list is fetched only for a shown window, since its rows would be dropped otherwise.
    if (ShownSale()) req_MyMarketList(1);
    RefreshMarket(*this);
}

// On a refusal the prompt and the listing stay open behind the message. Success closes both, then
// asks for money, mail and the market list, because the listing may now hold fewer pieces or be
// gone.
void cSocketProcess::_rec_MarketBuy(int32_t nCommend2, int32_t, ByteBuffer*) {
    HideOverlay();
    if (nCommend2 != 0) {
        ShowResult(kBuyRefusals, nCommend2);
        return;
    }
    ShowMessage(kBought, "OnExit");
    if (P_EXCHANGE_MSG* prompt = P_EXCHANGE_MSG::g_Instance) prompt->EnablePOP(false);
    CloseListing();
    req_NewMoney();
    req_PostNew();
    RefreshMarket(*this);
}
