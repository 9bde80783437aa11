#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

class ByteBuffer;

// One connected lord (reply 114100).
class stCONNECTUSER {
  public:
    int32_t nUnique = 0;  // the lord's unique id; the own row matches cGlobalInfos::nUniqueID
    std::array<char16_t, 16> strNickname{};

    static constexpr size_t kSize = 36;

    // Reads one record at the cursor and leaves the cursor after it; what the body cuts off reads
    // as zeros (PKMAKER::Record).
    void set(ByteBuffer* bBuffer);
    void clear();
    void get(ByteBuffer*) {}

    bool operator==(const stCONNECTUSER&) const = default;

    std::string Nickname() const;
};
