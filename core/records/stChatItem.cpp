#include "core/records/stChatItem.h"

#include "core/cGlobalInfos.h"
#include "core/codec/PKMAKER.h"

static_assert(stChatItem::kSize == sizeof(stChatItem::nChatType) + sizeof(stChatItem::arraycharSmartID) +
                                       sizeof(stChatItem::nColor) + sizeof(stChatItem::arraycharMsg) +
                                       sizeof(stChatItem::nLevel) + sizeof(stChatItem::nItemType) +
                                       sizeof(stChatItem::nImage));

void stChatItem::set(ByteBuffer* bBuffer) {
    PKMAKER::RecordBody body(bBuffer, kSize);
    bBuffer = body.get();
    nChatType = PKMAKER::get_Byte(bBuffer);
    arraycharSmartID = PKMAKER::get_CharArray(bBuffer, arraycharSmartID);
    nColor = PKMAKER::get_Byte(bBuffer);
    arraycharMsg = PKMAKER::get_CharArray(bBuffer, arraycharMsg);
    nLevel = PKMAKER::get_short(bBuffer);
    nItemType = PKMAKER::get_short(bBuffer);
    nImage = PKMAKER::get_Byte(bBuffer);
}

void stChatItem::clear() {
    *this = stChatItem{};
}

std::string stChatItem::SmartID() const {
    return cGlobalInfos::ConvertString(arraycharSmartID.data(), arraycharSmartID.size());
}

std::string stChatItem::Msg() const {
    return cGlobalInfos::ConvertString(arraycharMsg.data(), arraycharMsg.size());
}
