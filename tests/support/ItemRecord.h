#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "support/ReplyWriter.h"

namespace testsupport {

// One item of the bag and equipment lists (replies 116000 and 116050), as the server writes it.
struct ItemRecord {
    int64_t nUnique = 0;
    int32_t nItemType = 0;
    std::string name;
    uint8_t category = 1;  // 1 equipment, 2 usable stack, 3 material
    uint8_t part = 0;      // equipment part; 0 none
    int32_t count = 1;
    uint8_t reinforce = 0;
    uint8_t levelLock = 0;

    void WriteTo(ReplyWriter& w) const {
        w.Long(nUnique)
            .Int(nItemType)
            .FixedText(std::string_view(name), 30)
            .Byte(category)
            .Byte(part)
            .Int(count)
            .Byte(reinforce)
            .Byte(levelLock);
    }
};

}  // namespace testsupport
