#pragma once

#include <cstdint>

#include "support/ReplyWriter.h"

namespace testsupport {

// One hero of the hero list (reply 115000), as the server writes it; the lord's own is grade 0
// with id -1.
struct HeroRecord {
    int64_t nUnique = 0;
    int32_t nHeroType = 0;
    uint8_t nLevel = 1;
    uint8_t nGrade = 1;
    int16_t nSTR = 0, nLEAD = 0, nINT = 0, nATR = 0;
    int32_t nItemType = 0;
    uint8_t nState = 0;  // task code
    int32_t nTime = 0;   // seconds left of the task
    int32_t nUse = 0;    // 1 hungry
    uint8_t nArmyType = 0;
    int16_t nArmyCount = 0, nArmyFaith = 0, nArmyTraining = 0, nArmyMorale = 0;  // hundredths
    uint8_t nArmyState = 0;
    int32_t nArmyStateTime = 0;

    void WriteTo(ReplyWriter& w) const {
        w.Long(nUnique)
            .Int(nHeroType)
            .Byte(nLevel)
            .Byte(nGrade)
            .Short(nSTR)
            .Short(nLEAD)
            .Short(nINT)
            .Short(nATR)
            .Int(nItemType)
            .Byte(nState)
            .Int(nTime)
            .Int(nUse)
            .Byte(nArmyType)
            .Short(nArmyCount)
            .Short(nArmyFaith)
            .Short(nArmyTraining)
            .Short(nArmyMorale)
            .Byte(nArmyState)
            .Int(nArmyStateTime);
    }
};

}  // namespace testsupport
