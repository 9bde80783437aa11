#pragma once

#include <array>
#include <cstdint>
#include <string_view>

// The shop's sixteen products: what the product button puts into the purchase confirmation and
// the pair the purchase sends. The confirmation knows its product by the picture alone, so every
// picture is one product's.
namespace shop {

// The currency the shop's prices are counted in (곡옥).
inline constexpr const char* kPriceIcon = "top_icon00";

struct Bonus {
    const char* badge = "";
    const char* icon = "";
    const char* amount = "";
    const char* caption = "";
};

struct Product {
    const char* handler;  // the shop's button method
    const char* title;
    const char* price;
    const char* text;
    const char* picture;
    Bonus bonus;
    int32_t nType;
    int32_t nChoice;
};

inline constexpr Bonus kNoBonus{};

// The time accelerations' handler suffixes do not follow their durations; nChoice runs in the
// order of the durations, as do the pictures 76 to 81.
inline constexpr std::array<Product, 16> kProducts{{
    {"ItemGood", "금 2,000", "20", "사용시 금 2,000을 획득합니다.", "87", kNoBonus, 1, 1},
    {"ItemGood1",
     "금 5,000",
     "50",
     "사용시 금 5,500을 획득합니다.",
     "금5000",
     {"보너스원", "보너스아이콘1", "+500", "보너스"},
     1,
     2},
    {"ItemGood2",
     "금 10,000",
     "100",
     "사용시 금 12,000을 획득합니다.",
     "금10000",
     {"보너스원", "보너스아이콘1", "+2,000", "보너스"},
     1,
     3},
    {"ItemFood", "군량 400", "20", "사용시 군량 400을 획득합니다.", "88", kNoBonus, 2, 1},
    {"ItemFood1",
     "군량 1,000",
     "50",
     "사용시 군량 1,100을 획득합니다.",
     "군량1000",
     {"보너스원", "보너스아이콘2", "+100", "보너스"},
     2,
     2},
    {"ItemFood2",
     "군량 2,000",
     "100",
     "사용시 군량 2,400을 획득합니다.",
     "군량2000",
     {"보너스원", "보너스아이콘2", "+400", "보너스"},
     2,
     3},
    {"Itemtiemacc", "30분 가속", "20", "사용시 소요시간을 30분 줄여줍니다.", "76", kNoBonus, 3, 1},
    {"Itemtiemacc2", "1시간 가속", "40", "사용시 소요시간을 1시간 줄여줍니다.", "77", kNoBonus, 3, 2},
    {"Itemtiemacc4", "3시간 가속", "60", "사용시 소요시간을 3시간 줄여줍니다.", "78", kNoBonus, 3, 3},
    {"Itemtiemacc1", "6시간 가속", "120", "사용시 소요시간을 6시간 줄여줍니다.", "79", kNoBonus, 3, 4},
    {"Itemtiemacc3", "12시간 가속", "240", "사용시 소요시간을 12시간 줄여줍니다.", "80", kNoBonus, 3, 5},
    {"Itemtiemacc5", "24시간 가속", "480", "사용시 소요시간을 24시간 줄여줍니다.", "81", kNoBonus, 3, 6},
    {"VIP1", "군주명 변경서", "300", "사용 시 군주의 이름을 변경할 수 있게 해줍니다.", "90", kNoBonus, 4, 1},
    {"VIP2", "소환단", "20", "군주의 체력을 20% 회복시켜줍니다.", "66", kNoBonus, 4, 2},
    {"VIP3", "가방확장권", "100", "사용 시 가방슬롯을 5칸 확장시켜줍니다.\n최대 60칸까지 확장할 수 있습니다.",
     "1000", kNoBonus, 4, 3},
    {"VIP4", "장수호명패", "1000", "사용 시 용사~명장 등급의 장수 중\n 1명을 획득할 수 있습니다.", "212",
     kNoBonus, 4, 4},
}};

// The hero token: its picture comes from the item atlas, and it is limited by the month.
inline constexpr std::string_view kHeroToken = "212";

// Null for a name no product has.
inline const Product* FindByHandler(std::string_view handler) {
    for (const Product& p : kProducts)
        if (handler == p.handler) return &p;
    return nullptr;
}
inline const Product* FindByPicture(std::string_view picture) {
    for (const Product& p : kProducts)
        if (picture == p.picture) return &p;
    return nullptr;
}

}  // namespace shop
