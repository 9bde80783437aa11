#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

class ByteBuffer;

// One letter of the post box (reply 115955).
class stPostItem {
  public:
    int64_t nUnique = 0;   // the letter's unique id
    uint8_t nProfile = 0;  // sender's portrait, 1 to 3
    std::array<char16_t, 20> acNickname{};
    std::array<char16_t, 26> acTitle{};
    uint8_t nGift = 0;  // not 0 while there are items to take

    static constexpr size_t kSize = 102;

    // Reads one record at the cursor and leaves the cursor after it; what the body cuts off reads
    // as zeros (PKMAKER::Record).
    void set(ByteBuffer* bBuffer);
    void clear();
    void get(ByteBuffer*) {}

    bool operator==(const stPostItem&) const = default;

    std::string Nickname() const;
    std::string Title() const;
};
