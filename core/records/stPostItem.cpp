#include "core/records/stPostItem.h"

#include "core/cGlobalInfos.h"
#include "core/codec/PKMAKER.h"

static_assert(stPostItem::kSize == sizeof(stPostItem::nUnique) + sizeof(stPostItem::nProfile) +
                                       sizeof(stPostItem::acNickname) + sizeof(stPostItem::acTitle) +
                                       sizeof(stPostItem::nGift));

void stPostItem::set(ByteBuffer* bBuffer) {
    PKMAKER::RecordBody body(bBuffer, kSize);
    bBuffer = body.get();
    nUnique = PKMAKER::get_Long(bBuffer);
    nProfile = PKMAKER::get_Byte(bBuffer);
    acNickname = PKMAKER::get_CharArray(bBuffer, acNickname);
    acTitle = PKMAKER::get_CharArray(bBuffer, acTitle);
    nGift = PKMAKER::get_Byte(bBuffer);
}

void stPostItem::clear() {
    *this = stPostItem{};
}

std::string stPostItem::Nickname() const {
    return cGlobalInfos::ConvertString(acNickname.data(), acNickname.size());
}

std::string stPostItem::Title() const {
    return cGlobalInfos::ConvertString(acTitle.data(), acTitle.size());
}
