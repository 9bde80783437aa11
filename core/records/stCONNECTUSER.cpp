#include "core/records/stCONNECTUSER.h"

#include "core/cGlobalInfos.h"
#include "core/codec/PKMAKER.h"

static_assert(stCONNECTUSER::kSize == sizeof(stCONNECTUSER::nUnique) + sizeof(stCONNECTUSER::strNickname));

void stCONNECTUSER::set(ByteBuffer* bBuffer) {
    PKMAKER::RecordBody body(bBuffer, kSize);
    bBuffer = body.get();
    nUnique = PKMAKER::get_Int(bBuffer);
    strNickname = PKMAKER::get_CharArray(bBuffer, strNickname);
}

void stCONNECTUSER::clear() {
    *this = stCONNECTUSER{};
}

std::string stCONNECTUSER::Nickname() const {
    return cGlobalInfos::ConvertString(strNickname.data(), strNickname.size());
}
