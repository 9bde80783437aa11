#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

class ByteBuffer;

// One item of the lord's bag or equipment (replies 116000, 116050).
class stItem {
  public:
    int64_t nUnique = 0;
    int32_t nItemType = 0;  // item number
    std::array<char16_t, 30> arItemName{};
    uint8_t nItemCategory = 0;  // 1 equipment, 2 usable stack, 3 material
    uint8_t nItemPart = 0;      // 1 weapon, 2 head, 3 top, 4 bottom, 5 potion, 6 ring, 7 necklace; 0 none
    int32_t nItemCount = 0;
    uint8_t nReinforce = 0;
    uint8_t nLevelLock = 0;  // lord level needed; 0 none

    static constexpr size_t kSize = 80;

    // Reads one record at the cursor and leaves the cursor after it; what the body cuts off reads
    // as zeros (PKMAKER::Record).
    void set(ByteBuffer* bBuffer);
    void clear();
    void get(ByteBuffer*) {}

    bool operator==(const stItem&) const = default;

    std::string ItemName() const;
};
