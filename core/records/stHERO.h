#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

class ByteBuffer;

// One hero with the troops it leads (replies 115000, 126050); the lord himself comes in the
// same list as grade 0.
class stHERO {
  public:
    int64_t nUnique = 0;
    int32_t nHeroType = 0;  // 1 to 51
    uint8_t nLevel = 0;
    uint8_t nGrade = 0;  // 0 the lord, 1 to 4 the hero grades
    int16_t nSTR = 0;
    int16_t nLEAD = 0;  // also the most troops the hero can lead
    int16_t nINT = 0;
    int16_t nATR = 0;
    int32_t nItemType = 0;  // item number of the held item; 0 none
    uint8_t nState = 0;     // task code of the current task
    int32_t nTime = 0;      // seconds left of that task
    int32_t nUse = 0;       // 1 when marked as in use
    uint8_t nArmyType = 0;  // troop type 1 to 7; 0 none
    int16_t nArmyCount = 0;
    int16_t nArmyFaith = 0;      // hundredths
    int16_t nArmyTraining = 0;   // hundredths
    int16_t nArmyMorale = 0;     // hundredths
    uint8_t nArmyState = 0;      // 0 normal, 1 injured, 2 resting
    int32_t nArmyStateTime = 0;  // seconds left of the troop state

    static constexpr size_t kSize = 49;

    // Reads one record at the cursor and leaves the cursor after it; what the body cuts off reads
    // as zeros (PKMAKER::Record).
    void set(ByteBuffer* bBuffer);
    void clear();
    void get(ByteBuffer*) {}

    bool operator==(const stHERO&) const = default;
};
