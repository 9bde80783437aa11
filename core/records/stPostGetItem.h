#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

class ByteBuffer;

// One item taken from the post box (replies 115965, 115967).
class stPostGetItem {
  public:
    int32_t nItemNo = 0;
    int64_t nValue = 0;  // amount received
    uint8_t nReinforce = 0;

    static constexpr size_t kSize = 13;

    // Reads one record at the cursor and leaves the cursor after it; what the body cuts off reads
    // as zeros (PKMAKER::Record).
    void set(ByteBuffer* bBuffer);
    void clear();
    void get(ByteBuffer*) {}

    bool operator==(const stPostGetItem&) const = default;
};
