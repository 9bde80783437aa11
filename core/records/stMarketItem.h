#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

class ByteBuffer;

// One market listing (replies 119010, 119020).
class stMarketItem {
  public:
    int64_t nUnique = 0;      // the listing's unique id
    int64_t nUserUnique = 0;  // the seller's unique id
    int32_t nEndTime = 0;     // seconds until the listing ends
    int16_t nItemNO = 0;      // item number
    std::array<char16_t, 30> acItemName{};
    int32_t nItemValue = 0;  // quantity
    uint8_t nItemReinforce = 0;
    int64_t nPrice = 0;                    // price of one unit
    int16_t nLeveLock = 0;                 // lord level needed; 0 none
    uint8_t nOptionCount = 0;              // number of options in acOption
    std::array<char16_t, 200> acOption{};  // 2 x nOptionCount fields joined by '&': option type, value, ...

    static constexpr size_t kSize = 498;

    // Reads one record at the cursor and leaves the cursor after it; what the body cuts off reads
    // as zeros (PKMAKER::Record).
    void set(ByteBuffer* bBuffer);
    void clear();
    void get(ByteBuffer*) {}

    bool operator==(const stMarketItem&) const = default;

    std::string ItemName() const;
    std::string Option() const;
};
