/*
 * Decodes one market listing from a reply body; the item name and the joined options are kept raw
 * and converted on request.
 */
#include "core/records/stMarketItem.h"

#include "core/cGlobalInfos.h"
#include "core/codec/PKMAKER.h"

static_assert(stMarketItem::kSize == sizeof(stMarketItem::nUnique) + sizeof(stMarketItem::nUserUnique) +
                                         sizeof(stMarketItem::nEndTime) + sizeof(stMarketItem::nItemNO) +
                                         sizeof(stMarketItem::acItemName) + sizeof(stMarketItem::nItemValue) +
                                         sizeof(stMarketItem::nItemReinforce) + sizeof(stMarketItem::nPrice) +
                                         sizeof(stMarketItem::nLeveLock) +
                                         sizeof(stMarketItem::nOptionCount) + sizeof(stMarketItem::acOption));

void stMarketItem::set(ByteBuffer* bBuffer) {
    PKMAKER::Record<kSize> r(bBuffer);
    nUnique = r.get_Long();
    nUserUnique = r.get_Long();
    nEndTime = r.get_Int();
    // Two bytes here, while stItem reads its item number as four; the two records cannot share a
    // reading order.
    nItemNO = r.get_short();
    acItemName = r.get_CharArray(acItemName);
    nItemValue = r.get_Int();
    nItemReinforce = r.get_Byte();
    nPrice = r.get_Long();
    nLeveLock = r.get_short();
    nOptionCount = r.get_Byte();
    // The full 400 bytes are read whatever nOptionCount says, so the record keeps its fixed length
    // of 98 + 400 = 498.
    acOption = r.get_CharArray(acOption);
}

void stMarketItem::clear() {
    *this = stMarketItem{};
}

std::string stMarketItem::ItemName() const {
    return cGlobalInfos::ConvertString(acItemName.data(), acItemName.size());
}

std::string stMarketItem::Option() const {
    // Returns the options still joined; with nOptionCount 2 the caller has four fields to split at
    // '&'.
    return cGlobalInfos::ConvertString(acOption.data(), acOption.size());
}
