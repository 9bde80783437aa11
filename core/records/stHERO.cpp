#include "core/records/stHERO.h"

#include "core/codec/PKMAKER.h"

static_assert(stHERO::kSize == sizeof(stHERO::nUnique) + sizeof(stHERO::nHeroType) + sizeof(stHERO::nLevel) +
                                   sizeof(stHERO::nGrade) + sizeof(stHERO::nSTR) + sizeof(stHERO::nLEAD) +
                                   sizeof(stHERO::nINT) + sizeof(stHERO::nATR) + sizeof(stHERO::nItemType) +
                                   sizeof(stHERO::nState) + sizeof(stHERO::nTime) + sizeof(stHERO::nUse) +
                                   sizeof(stHERO::nArmyType) + sizeof(stHERO::nArmyCount) +
                                   sizeof(stHERO::nArmyFaith) + sizeof(stHERO::nArmyTraining) +
                                   sizeof(stHERO::nArmyMorale) + sizeof(stHERO::nArmyState) +
                                   sizeof(stHERO::nArmyStateTime));

void stHERO::set(ByteBuffer* bBuffer) {
    PKMAKER::RecordBody body(bBuffer, kSize);
    bBuffer = body.get();
    nUnique = PKMAKER::get_Long(bBuffer);
    nHeroType = PKMAKER::get_Int(bBuffer);
    nLevel = PKMAKER::get_Byte(bBuffer);
    nGrade = PKMAKER::get_Byte(bBuffer);
    nSTR = PKMAKER::get_short(bBuffer);
    nLEAD = PKMAKER::get_short(bBuffer);
    nINT = PKMAKER::get_short(bBuffer);
    nATR = PKMAKER::get_short(bBuffer);
    nItemType = PKMAKER::get_Int(bBuffer);
    nState = PKMAKER::get_Byte(bBuffer);
    nTime = PKMAKER::get_Int(bBuffer);
    nUse = PKMAKER::get_Int(bBuffer);
    nArmyType = PKMAKER::get_Byte(bBuffer);
    nArmyCount = PKMAKER::get_short(bBuffer);
    nArmyFaith = PKMAKER::get_short(bBuffer);
    nArmyTraining = PKMAKER::get_short(bBuffer);
    nArmyMorale = PKMAKER::get_short(bBuffer);
    nArmyState = PKMAKER::get_Byte(bBuffer);
    nArmyStateTime = PKMAKER::get_Int(bBuffer);
}

void stHERO::clear() {
    *this = stHERO{};
}
