#pragma once

#include <string>

// One card of the selection: its sprite, "skill1" to "skill6".
struct LZItemData {
    std::string spriteName;
    friend bool operator==(const LZItemData&, const LZItemData&) = default;
};
