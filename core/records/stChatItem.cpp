/*
 * Decodes one chat line from a reply body; both texts stay as raw UTF-16 units until a caller asks
 * for a string.
 */
#include "core/records/stChatItem.h"

#include "core/cGlobalInfos.h"
#include "core/codec/PKMAKER.h"

// 1 + 100 + 1 + 400 + 2 + 2 + 1 = 507. The members are summed singly because sizeof the class
// would also count alignment padding.
static_assert(stChatItem::kSize == sizeof(stChatItem::nChatType) + sizeof(stChatItem::arraycharSmartID) +
                                       sizeof(stChatItem::nColor) + sizeof(stChatItem::arraycharMsg) +
                                       sizeof(stChatItem::nLevel) + sizeof(stChatItem::nItemType) +
                                       sizeof(stChatItem::nImage));

void stChatItem::set(ByteBuffer* bBuffer) {
    PKMAKER::Record<kSize> r(bBuffer);
    nChatType = r.get_Byte();
    arraycharSmartID = r.get_CharArray(arraycharSmartID);
    nColor = r.get_Byte();
    arraycharMsg = r.get_CharArray(arraycharMsg);
    nLevel = r.get_short();
    nItemType = r.get_short();
    nImage = r.get_Byte();
}

void stChatItem::clear() {
    *this = stChatItem{};
}

std::string stChatItem::SmartID() const {
    return cGlobalInfos::ConvertString(arraycharSmartID.data(), arraycharSmartID.size());
}

std::string stChatItem::Msg() const {
    // Passes the full 200 units, not the length of the text.
    return cGlobalInfos::ConvertString(arraycharMsg.data(), arraycharMsg.size());
}
