/*
 * Decodes one hero and its troops from a reply body, field by field, into plain numbers that need
 * no further conversion.
 */
#include "core/records/stHERO.h"

#include "core/codec/PKMAKER.h"

// Catches a field whose width changes without kSize, but not a wrong order: nSTR and nLEAD are
// both two bytes, so swapping their reads would still compile and mix up the values.
static_assert(stHERO::kSize == sizeof(stHERO::nUnique) + sizeof(stHERO::nHeroType) + sizeof(stHERO::nLevel) +
                                   sizeof(stHERO::nGrade) + sizeof(stHERO::nSTR) + sizeof(stHERO::nLEAD) +
                                   sizeof(stHERO::nINT) + sizeof(stHERO::nATR) + sizeof(stHERO::nItemType) +
                                   sizeof(stHERO::nState) + sizeof(stHERO::nTime) + sizeof(stHERO::nUse) +
                                   sizeof(stHERO::nArmyType) + sizeof(stHERO::nArmyCount) +
                                   sizeof(stHERO::nArmyFaith) + sizeof(stHERO::nArmyTraining) +
                                   sizeof(stHERO::nArmyMorale) + sizeof(stHERO::nArmyState) +
                                   sizeof(stHERO::nArmyStateTime));

void stHERO::set(ByteBuffer* bBuffer) {
    PKMAKER::Record<kSize> r(bBuffer);
    nUnique = r.get_Long();
    nHeroType = r.get_Int();
    nLevel = r.get_Byte();
    nGrade = r.get_Byte();
    nSTR = r.get_short();
    nLEAD = r.get_short();
    nINT = r.get_short();
    nATR = r.get_short();
    // Starts at byte 22 of the record: 8 + 4 + 1 + 1 and four shorts of 2.
    nItemType = r.get_Int();
    nState = r.get_Byte();
    nTime = r.get_Int();
    nUse = r.get_Int();
    nArmyType = r.get_Byte();
    nArmyCount = r.get_short();
    nArmyFaith = r.get_short();
    nArmyTraining = r.get_short();
    nArmyMorale = r.get_short();
    nArmyState = r.get_Byte();
    nArmyStateTime = r.get_Int();
}

// Assigning a fresh object restores the header's initialisers, so a new field needs no line here.
void stHERO::clear() {
    *this = stHERO{};
}
