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
    PKMAKER::RecordBody body(bBuffer, kSize);
    bBuffer = body.get();
    nUnique = PKMAKER::get_Long(bBuffer);
    nUserUnique = PKMAKER::get_Long(bBuffer);
    nEndTime = PKMAKER::get_Int(bBuffer);
    nItemNO = PKMAKER::get_short(bBuffer);
    acItemName = PKMAKER::get_CharArray(bBuffer, acItemName);
    nItemValue = PKMAKER::get_Int(bBuffer);
    nItemReinforce = PKMAKER::get_Byte(bBuffer);
    nPrice = PKMAKER::get_Long(bBuffer);
    nLeveLock = PKMAKER::get_short(bBuffer);
    nOptionCount = PKMAKER::get_Byte(bBuffer);
    acOption = PKMAKER::get_CharArray(bBuffer, acOption);
}

void stMarketItem::clear() {
    *this = stMarketItem{};
}

std::string stMarketItem::ItemName() const {
    return cGlobalInfos::ConvertString(acItemName.data(), acItemName.size());
}

std::string stMarketItem::Option() const {
    return cGlobalInfos::ConvertString(acOption.data(), acOption.size());
}
