#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

class ByteBuffer;

// One received chat line (chat reply 205000).
class stChatItem {
  public:
    uint8_t nChatType = 0;  // channel: 10 all, 11 whisper, 12 castle, 20 world (0 counts as 20)
    std::array<char16_t, 50> arraycharSmartID{};  // the sender's id as the server names it
    uint8_t nColor = 0;
    std::array<char16_t, 200> arraycharMsg{};
    int16_t nLevel = 0;
    int16_t nItemType = 0;
    uint8_t nImage = 0;

    static constexpr size_t kSize = 507;

    // Reads one record at the cursor and leaves the cursor after it; what the body cuts off reads
    // as zeros (PKMAKER::Record).
    void set(ByteBuffer* bBuffer);
    void clear();
    void get(ByteBuffer*) {}

    bool operator==(const stChatItem&) const = default;

    std::string SmartID() const;
    std::string Msg() const;
};
