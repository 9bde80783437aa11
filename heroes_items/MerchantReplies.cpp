// Replies of the piece merchant: the offer, a purchase and a new offer.
#include <array>
#include <optional>
#include <string>

#include "core/ReplyCommon.h"
#include "core/cSocketProcess.h"
#include "engine/log/Log.h"
#include "engine/object/GameObject.h"
#include "engine/text/NumberFormat.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "heroes_items/MerchantRow.h"
#include "heroes_items/P_MERCHANT.h"

namespace {

using reply::kDatabaseError;
using reply::kDatabaseText;
using reply::ResultText;
using reply::ShowResult;

constexpr std::array<ResultText, 1> kTradeInfoRefusals{{
    {kDatabaseError, kDatabaseText},
}};
// Code 0 is listed here, unlike in the offer's table above, because the purchase handler shows its
// result for success and refusal alike.
constexpr std::array<ResultText, 5> kTradeBuyResults{{
    {0, "구매를 완료하였습니다."},
    {1, "이미 구매하신 상품입니다."},
    {2, "구매에 필요한 키브조각이 부족합니다."},
    {3, "가방 슬롯이 부족합니다."},
    {kDatabaseError, kDatabaseText},
}};
constexpr std::array<ResultText, 4> kTradeResetResults{{
    {0, "갱신을 완료하였습니다."},
    {1, "갱신횟수를 모두 소진하였습니다."},
    {2, "곡옥이 부족합니다."},
    {kDatabaseError, kDatabaseText},
}};

// The offer: three counters, then six blocks of six fields, one per product row.
constexpr size_t kCounterFields = 3;
constexpr size_t kBlockFields = 6;
// With six rows this is 3 + 6 * 6 = 39 fields.
constexpr size_t kOfferFields = kCounterFields + kBlockFields * P_MERCHANT::kRows;
// The order is that of the fields within a block and serves as the offset in At, so it must follow
// the reply.
enum Block : size_t { kPicture, kAmount, kPrice, kSoldOut, kId, kTitle };

// The price of row 2, counted from 0, is field 3 + 6 * 2 + 2 = 17.
size_t At(int k, Block field) {
    return kCounterFields + kBlockFields * static_cast<size_t>(k) + field;
}

// Only these two are needed as numbers; picture, price, sold-out mark and title are taken from the
// fields as text when the row is filled.
struct Product {
    int64_t amount = 0;
    int32_t id = 0;
};

// The numbers of the offer, all readable, or nullopt.
struct Offer {
    int32_t adverts = 0;
    int64_t pieces = 0;
    std::array<Product, P_MERCHANT::kRows> products;
};
// All or nothing: one unreadable number rejects the whole offer before any widget is touched, so
// the window never mixes two offers.
std::optional<Offer> ReadOffer(const ReplyFields& f) {
    // Checked first, so that every index At produces lies within the fields. Extra fields at the
    // end are accepted.
    if (f.size() < kOfferFields) return std::nullopt;
    // Field 0 is not parsed, as it is only shown as text.
    const std::optional<int32_t> adverts = f.Int(1);
    const std::optional<int64_t> pieces = f.Long(2);
    if (!adverts || !pieces) return std::nullopt;
    Offer offer{*adverts, *pieces, {}};
    for (int k = 0; k < P_MERCHANT::kRows; ++k) {
        const std::optional<int64_t> amount = f.Long(At(k, kAmount));
        const std::optional<int32_t> id = f.Int(At(k, kId));
        if (!amount || !id) return std::nullopt;
        offer.products[static_cast<size_t>(k)] = {*amount, *id};
    }
    return offer;
}

void SetText(eng::ui::Label* label, std::string text) {
    if (label) label->text = std::move(text);
}

void FillRow(kivpieceitem& row, const ReplyFields& f, int k, const Product& p) {
    // The row keeps the id for its buy button, which hands it to the purchase confirmation.
    row.nUniqueID = p.id;
    if (row.spr_item) row.spr_item->spriteName = f.String(At(k, kPicture));
    if (row.lb_ItemValue) {
        // The formatted text is also data: kivpieceitem compares it with amounts such as "1,000"
        // to find a description, so another format would lose those matches.
        row.lb_ItemValue->text = eng::text::FormatN0(p.amount);
        // A single piece hides the label but keeps its text, because the row's purchase handler
        // still reads the "1" from it.
        row.lb_ItemValue->enabled = row.lb_ItemValue->text != "1";
    }
    SetText(row.lb_kiv_piece_number, f.String(At(k, kPrice)));
    SetText(row.lb_item_title, f.String(At(k, kTitle)));
    // Anything but "0" counts as sold out, an empty field included.
    if (row.obj_sold_out) row.obj_sold_out->SetActive(f.String(At(k, kSoldOut)) != "0");
}

}  // namespace

void cSocketProcess::_rec_TradeInfo(int32_t nCommend2, int32_t, ByteBuffer* _bytebuffer) {
    reply::HideOverlay();
    if (nCommend2 != 0) {
        ShowResult(kTradeInfoRefusals, nCommend2);
        return;
    }
    const ReplyFields f = reply::ReadFields(_bytebuffer);
    const std::optional<Offer> offer = ReadOffer(f);
    if (!offer) {
        eng::Log::Warning("Merchant offer of ", f.size(),
                          " fields without all its counts and products, ignored");
        // The rows and counters keep what they showed before.
        return;
    }
    P_MERCHANT* merchant = P_MERCHANT::g_Instance;
    if (!merchant) return;
    SetText(merchant->lb_cash_next_list_count, "( " + f.String(0) + " / 2 )");
    SetText(merchant->lb_reward_next_list_count, "( " + f.String(1) + " / 1 )");
    merchant->nADCount = offer->adverts;
    SetText(merchant->lb_kiv_piece_nubmer_total, eng::text::FormatN0(offer->pieces));
    // Both limits are needed: the offer has kRows products, while the window's list may be shorter
    // or hold null entries.
    for (int k = 0; k < P_MERCHANT::kRows && static_cast<size_t>(k) < merchant->items.size(); ++k)
        if (kivpieceitem* row = merchant->items[static_cast<size_t>(k)])
            FillRow(*row, f, k, offer->products[static_cast<size_t>(k)]);
}

void cSocketProcess::_rec_TradeBuy(int32_t nCommend2, int32_t, ByteBuffer*) {
    reply::HideOverlay();
    // A purchase changes the sold-out marks and the pieces left, so the offer is requested again
    // rather than altered here. The result is shown whatever the code.
    if (nCommend2 == 0) {
        req_PostNew();
        req_TradeInfo();
    }
    ShowResult(kTradeBuyResults, nCommend2);
}

void cSocketProcess::_rec_TradeReset(int32_t nCommend2, int32_t, ByteBuffer*) {
    reply::HideOverlay();
    // A new offer can cost money, hence the balance is requested too; the products themselves
    // arrive with the reply to req_TradeInfo.
    if (nCommend2 == 0) {
        req_NewMoney();
        req_TradeInfo();
    }
    ShowResult(kTradeResetResults, nCommend2);
}
