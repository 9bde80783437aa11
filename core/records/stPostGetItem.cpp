#include "core/records/stPostGetItem.h"

#include "core/codec/PKMAKER.h"

static_assert(stPostGetItem::kSize == sizeof(stPostGetItem::nItemNo) + sizeof(stPostGetItem::nValue) +
                                          sizeof(stPostGetItem::nReinforce));

void stPostGetItem::set(ByteBuffer* bBuffer) {
    PKMAKER::RecordBody body(bBuffer, kSize);
    bBuffer = body.get();
    nItemNo = PKMAKER::get_Int(bBuffer);
    nValue = PKMAKER::get_Long(bBuffer);
    nReinforce = PKMAKER::get_Byte(bBuffer);
}

void stPostGetItem::clear() {
    *this = stPostGetItem{};
}
