/*
 * Decodes one item received from the post box out of a reply body.
 */
#include "core/records/stPostGetItem.h"

#include "core/codec/PKMAKER.h"

static_assert(stPostGetItem::kSize == sizeof(stPostGetItem::nItemNo) + sizeof(stPostGetItem::nValue) +
                                          sizeof(stPostGetItem::nReinforce));

void stPostGetItem::set(ByteBuffer* bBuffer) {
    PKMAKER::Record<kSize> r(bBuffer);
    nItemNo = r.get_Int();
    // Eight bytes wide, unlike the four-byte nItemCount of stItem.
    nValue = r.get_Long();
    nReinforce = r.get_Byte();
}

void stPostGetItem::clear() {
    *this = stPostGetItem{};
}
