#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

class ByteBuffer;

// One row of the level ranking (reply 114300); the rank is the row's place in the list.
class stLevelRanking {
  public:
    std::array<char16_t, 20> acNickname{};
    uint8_t nLevel = 0;

    static constexpr size_t kSize = 41;

    // Reads one record at the cursor and leaves the cursor after it; what the body cuts off reads
    // as zeros (PKMAKER::Record).
    void set(ByteBuffer* bBuffer);
    void clear();
    void get(ByteBuffer*) {}

    bool operator==(const stLevelRanking&) const = default;

    std::string Nickname() const;
};
