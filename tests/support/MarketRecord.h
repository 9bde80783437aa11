#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "support/ReplyWriter.h"

namespace testsupport {

// One market listing (replies 119010 and 119020), as the server writes it.
struct MarketRecord {
    int64_t nUnique = 0;
    int64_t nUserUnique = 0;  // the seller
    int32_t nEndTime = 0;     // seconds left
    int16_t nItemNO = 0;
    std::string name;
    int32_t count = 1;
    uint8_t reinforce = 0;
    int64_t price = 0;  // of one item, in gems
    int16_t levelLock = 0;
    uint8_t optionCount = 0;
    std::string options;  // "type&value&…"

    void WriteTo(ReplyWriter& w) const {
        w.Long(nUnique)
            .Long(nUserUnique)
            .Int(nEndTime)
            .Short(nItemNO)
            .FixedText(std::string_view(name), 30)
            .Int(count)
            .Byte(reinforce)
            .Long(price)
            .Short(levelLock)
            .Byte(optionCount)
            .FixedText(std::string_view(options), 200);
    }
};

}  // namespace testsupport
