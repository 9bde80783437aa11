#include "core/records/stLevelRanking.h"

#include "core/cGlobalInfos.h"
#include "core/codec/PKMAKER.h"

static_assert(stLevelRanking::kSize == sizeof(stLevelRanking::acNickname) + sizeof(stLevelRanking::nLevel));

void stLevelRanking::set(ByteBuffer* bBuffer) {
    PKMAKER::RecordBody body(bBuffer, kSize);
    bBuffer = body.get();
    acNickname = PKMAKER::get_CharArray(bBuffer, acNickname);
    nLevel = PKMAKER::get_Byte(bBuffer);
}

void stLevelRanking::clear() {
    *this = stLevelRanking{};
}

std::string stLevelRanking::Nickname() const {
    return cGlobalInfos::ConvertString(acNickname.data(), acNickname.size());
}
