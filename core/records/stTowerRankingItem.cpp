/*
 * Decodes one tower ranking row from a reply body and converts its name on request.
 */
#include "core/records/stTowerRankingItem.h"

#include "core/cGlobalInfos.h"
#include "core/codec/PKMAKER.h"

static_assert(stTowerRankingItem::kSize == sizeof(stTowerRankingItem::acNickname) +
                                               sizeof(stTowerRankingItem::nStage) +
                                               sizeof(stTowerRankingItem::fTime));

void stTowerRankingItem::set(ByteBuffer* bBuffer) {
    PKMAKER::Record<kSize> r(bBuffer);
    acNickname = r.get_CharArray(acNickname);
    nStage = r.get_short();
    // Bytes 42 to 45, after 40 of name and 2 of floor. An integer read has the same width and
    // would pass the size check, yet give a wrong time.
    fTime = r.get_float();
}

void stTowerRankingItem::clear() {
    *this = stTowerRankingItem{};
}

std::string stTowerRankingItem::Nickname() const {
    return cGlobalInfos::ConvertString(acNickname.data(), acNickname.size());
}
