#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

class ByteBuffer;

// One row of the tower ranking (reply 135200).
class stTowerRankingItem {
  public:
    std::array<char16_t, 20> acNickname{};
    int16_t nStage = 0;  // the floor reached
    float fTime = 0;     // seconds taken

    static constexpr size_t kSize = 46;

    // Reads one record at the cursor and leaves the cursor after it; what the body cuts off reads
    // as zeros (PKMAKER::Record).
    void set(ByteBuffer* bBuffer);
    void clear();
    void get(ByteBuffer*) {}

    bool operator==(const stTowerRankingItem&) const = default;

    std::string Nickname() const;
};
