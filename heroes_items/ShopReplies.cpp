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

// What each result says; result 3 says it by the product. Every result but the database failure
// closes the confirmation.
constexpr std::array<reply::ResultText, 6> kBuyResults{{
    {0, "아이템 구매를 완료했습니다."},
    {1, "존재하지 않는 아이템입니다."},
    {2, "소지한 곡옥이 부족합니다."},
    {3, "일일 구매횟수를 초과하였습니다."},
    {4, "인벤토리 슬롯이 부족합니다."},
    {kDatabaseError, kDatabaseText},
}};
constexpr int32_t kLimitReached = 3;
constexpr const char* kHeroTokenLimit = "장수호명패는 1개월에 1회만 구매가능합니다.";

}  // namespace

void cSocketProcess::_rec_ShopBuyItem(int32_t nCommend2, int32_t, ByteBuffer*) {
    reply::HideOverlay();
    P_Shop_pcw* confirmation = P_Shop_pcw::g_Instance;
    if (confirmation && confirmation->btn_Buy) confirmation->btn_Buy->isEnabled = true;
    const reply::ResultText* row = reply::FindResult(kBuyResults, nCommend2);
    if (!row) return;
    if (nCommend2 == 0) req_NewMoney();
    const char* text = row->text;
    if (nCommend2 == kLimitReached && confirmation && confirmation->ItemPicture() == shop::kHeroToken)
        text = kHeroTokenLimit;
    reply::ShowMessage(text, "OnExit");
    if (nCommend2 != kDatabaseError && confirmation) confirmation->EnablePOP(false);
}
