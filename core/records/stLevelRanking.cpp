/*
 * Decodes one level ranking row from a reply body and converts its name on request.
 */
#include "core/records/stLevelRanking.h"

#include "core/cGlobalInfos.h"
#include "core/codec/PKMAKER.h"

// 20 x 2 + 1 = 41 bytes, an odd size, so consecutive rows are unaligned.
static_assert(stLevelRanking::kSize == sizeof(stLevelRanking::acNickname) + sizeof(stLevelRanking::nLevel));

void stLevelRanking::set(ByteBuffer* bBuffer) {
    PKMAKER::Record<kSize> r(bBuffer);
    acNickname = r.get_CharArray(acNickname);
    nLevel = r.get_Byte();
}

void stLevelRanking::clear() {
    *this = stLevelRanking{};
}

std::string stLevelRanking::Nickname() const {
    return cGlobalInfos::ConvertString(acNickname.data(), acNickname.size());
}
