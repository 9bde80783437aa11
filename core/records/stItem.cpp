#include "core/records/stItem.h"

#include "core/cGlobalInfos.h"
#include "core/codec/PKMAKER.h"

static_assert(stItem::kSize == sizeof(stItem::nUnique) + sizeof(stItem::nItemType) +
                                   sizeof(stItem::arItemName) + sizeof(stItem::nItemCategory) +
                                   sizeof(stItem::nItemPart) + sizeof(stItem::nItemCount) +
                                   sizeof(stItem::nReinforce) + sizeof(stItem::nLevelLock));

void stItem::set(ByteBuffer* bBuffer) {
    PKMAKER::RecordBody body(bBuffer, kSize);
    bBuffer = body.get();
    nUnique = PKMAKER::get_Long(bBuffer);
    nItemType = PKMAKER::get_Int(bBuffer);
    arItemName = PKMAKER::get_CharArray(bBuffer, arItemName);
    nItemCategory = PKMAKER::get_Byte(bBuffer);
    nItemPart = PKMAKER::get_Byte(bBuffer);
    nItemCount = PKMAKER::get_Int(bBuffer);
    nReinforce = PKMAKER::get_Byte(bBuffer);
    nLevelLock = PKMAKER::get_Byte(bBuffer);
}

void stItem::clear() {
    *this = stItem{};
}

std::string stItem::ItemName() const {
    return cGlobalInfos::ConvertString(arItemName.data(), arItemName.size());
}
