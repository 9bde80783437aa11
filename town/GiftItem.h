#pragma once

#include <cstdint>

// One thing a take request brought in, copied by value into the post box's gift list.
struct GiftItem {
    int32_t nItemNo = 0;
    int32_t nItemValue = 0;
    int32_t nItemReinforce = 0;
};
