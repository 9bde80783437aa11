#pragma once

#include <cstdint>
#include <string>

#include "engine/object/Behaviour.h"

// One of the lord's seven equipment slots, created empty.
class G_EquitSlot : public eng::Behaviour {
  public:
    int64_t nUnique = -1;  // -1: no item
    int32_t nItemType = 0;
    int32_t nCategory = 0;
    int32_t nLeveLock = 0;
    std::string strItemName;
    bool bEquitItem = false;

    // Empties the slot; the lord window restores its placeholder picture.
    void ClearItem();
};
