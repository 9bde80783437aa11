/*
 * Decodes one row of the connected list from a reply body and turns its fixed-width name into text
 * when asked.
 */
#include "core/records/stCONNECTUSER.h"

#include "core/cGlobalInfos.h"
#include "core/codec/PKMAKER.h"

// 4 + 16 x 2 = 36 bytes.
static_assert(stCONNECTUSER::kSize == sizeof(stCONNECTUSER::nUnique) + sizeof(stCONNECTUSER::strNickname));

void stCONNECTUSER::set(ByteBuffer* bBuffer) {
    PKMAKER::Record<kSize> r(bBuffer);
    nUnique = r.get_Int();
    strNickname = r.get_CharArray(strNickname);
}

void stCONNECTUSER::clear() {
    *this = stCONNECTUSER{};
}

std::string stCONNECTUSER::Nickname() const {
    return cGlobalInfos::ConvertString(strNickname.data(), strNickname.size());
}
