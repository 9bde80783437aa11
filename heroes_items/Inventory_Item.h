#pragma once

#include <cstdint>
#include <string>

#include "engine/object/Behaviour.h"

// One bag cell of the lord window, created empty.
class Inventory_Item : public eng::Behaviour {
  public:
    int64_t nUnique = -1;  // -1: no item
    int32_t nItemType = 0;
    int32_t nCategory = 0;
    int32_t nLeveLock = 0;
    std::string strItemName;

    // Empties the cell. Its picture, count and lock mark are reset by the cell's widgets once
    // they exist.
    void ClearItem();
};
