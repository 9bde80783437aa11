// The reply of the shop's purchase.
#include <array>

#include "core/ReplyCommon.h"
#include "core/cSocketProcess.h"
#include "engine/ui/Button.h"
#include "heroes_items/P_Shop_pcw.h"
#include "heroes_items/ShopProducts.h"

namespace {

using reply::kDatabaseError;
using reply::kDatabaseText;

// What each result says, and whether the confirmation closes; result 3 says it by the product.
struct BuyResult {
    int32_t result;
    const char* text;
    bool close;
};
constexpr std::array<BuyResult, 6> kBuyResults{{
    {0, "아이템 구매를 완료했습니다.", true},
    {1, "존재하지 않는 아이템입니다.", true},
    {2, "소지한 곡옥이 부족합니다.", true},
    {3, "일일 구매횟수를 초과하였습니다.", true},
    {4, "인벤토리 슬롯이 부족합니다.", true},
    {kDatabaseError, kDatabaseText, false},
}};
constexpr int32_t kLimitReached = 3;
constexpr const char* kHeroTokenLimit = "장수호명패는 1개월에 1회만 구매가능합니다.";

}  // namespace

void cSocketProcess::_rec_ShopBuyItem(int32_t nCommend2, int32_t, ByteBuffer*) {
    reply::HideOverlay();
    P_Shop_pcw* confirmation = P_Shop_pcw::g_Instance;
    if (confirmation && confirmation->btn_Buy) confirmation->btn_Buy->isEnabled = true;
    const BuyResult* row = nullptr;
    for (const BuyResult& r : kBuyResults)
        if (r.result == nCommend2) row = &r;
    if (!row) return;
    if (nCommend2 == 0) req_NewMoney();
    const char* text = row->text;
    if (nCommend2 == kLimitReached && confirmation && confirmation->ItemPicture() == shop::kHeroToken)
        text = kHeroTokenLimit;
    reply::ShowMessage(text, "OnExit");
    if (row->close && confirmation) confirmation->EnablePOP(false);
}
