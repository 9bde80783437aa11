/*
 * Decodes one post box letter from a reply body and converts its sender's name and title on
 * request.
 */
#include "core/records/stPostItem.h"

#include "core/cGlobalInfos.h"
#include "core/codec/PKMAKER.h"

// 8 + 1 + 20 x 2 + 26 x 2 + 1 = 102; changing either array's length changes the record size and
// must match the server's layout.
static_assert(stPostItem::kSize == sizeof(stPostItem::nUnique) + sizeof(stPostItem::nProfile) +
                                       sizeof(stPostItem::acNickname) + sizeof(stPostItem::acTitle) +
                                       sizeof(stPostItem::nGift));

void stPostItem::set(ByteBuffer* bBuffer) {
    PKMAKER::Record<kSize> r(bBuffer);
    nUnique = r.get_Long();
    nProfile = r.get_Byte();
    acNickname = r.get_CharArray(acNickname);
    acTitle = r.get_CharArray(acTitle);
    nGift = r.get_Byte();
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
