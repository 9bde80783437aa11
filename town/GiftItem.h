#pragma once

#include <cstdint>

// One thing a take request brought in, copied by value into the post box's gift list. The count
// keeps the record's full 64 bits: gold and food deliveries may pass the 32-bit range, and the
// received-items pop-up shows them whole.
struct GiftItem {
    int32_t nItemNo = 0;
    int64_t nItemValue = 0;
    int32_t nItemReinforce = 0;
};
