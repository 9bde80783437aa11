/*
 * Decodes one bag or equipment item from a reply body and converts its name on request.
 */
#include "core/records/stItem.h"

#include "core/cGlobalInfos.h"
#include "core/codec/PKMAKER.h"

static_assert(stItem::kSize == sizeof(stItem::nUnique) + sizeof(stItem::nItemType) +
                                   sizeof(stItem::arItemName) + sizeof(stItem::nItemCategory) +
                                   sizeof(stItem::nItemPart) + sizeof(stItem::nItemCount) +
                                   sizeof(stItem::nReinforce) + sizeof(stItem::nLevelLock));

void stItem::set(ByteBuffer* bBuffer) {
    PKMAKER::Record<kSize> r(bBuffer);
    nUnique = r.get_Long();
    nItemType = r.get_Int();
    arItemName = r.get_CharArray(arItemName);
    nItemCategory = r.get_Byte();
    nItemPart = r.get_Byte();
    // At byte 74 of the record (8 + 4 + 60 + 1 + 1), where a four-byte member would not normally
    // be aligned; reading field by field avoids depending on the class's memory layout.
    nItemCount = r.get_Int();
    nReinforce = r.get_Byte();
    nLevelLock = r.get_Byte();
}

void stItem::clear() {
    *this = stItem{};
}

std::string stItem::ItemName() const {
    return cGlobalInfos::ConvertString(arItemName.data(), arItemName.size());
}
