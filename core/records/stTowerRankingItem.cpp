#include "core/records/stTowerRankingItem.h"

#include "core/cGlobalInfos.h"
#include "core/codec/PKMAKER.h"

static_assert(stTowerRankingItem::kSize == sizeof(stTowerRankingItem::acNickname) +
                                               sizeof(stTowerRankingItem::nStage) +
                                               sizeof(stTowerRankingItem::fTime));

void stTowerRankingItem::set(ByteBuffer* bBuffer) {
    PKMAKER::RecordBody body(bBuffer, kSize);
    bBuffer = body.get();
    acNickname = PKMAKER::get_CharArray(bBuffer, acNickname);
    nStage = PKMAKER::get_short(bBuffer);
    fTime = PKMAKER::get_float(bBuffer);
}

void stTowerRankingItem::clear() {
    *this = stTowerRankingItem{};
}

std::string stTowerRankingItem::Nickname() const {
    return cGlobalInfos::ConvertString(acNickname.data(), acNickname.size());
}
