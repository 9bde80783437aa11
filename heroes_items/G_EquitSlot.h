#pragma once

#include "heroes_items/ItemSlot.h"

namespace eng {
class GameObject;
struct Vec3;
}  // namespace eng

// One of the lord's seven equipment slots, created empty. Its tap comes with the item details.
class G_EquitSlot : public ItemSlot {
  public:
    bool bEquitItem = false;

    // A slot named name at pos under parent, showing its placeholder picture.
    static G_EquitSlot* Create(eng::GameObject* parent, const char* name, eng::Vec3 pos,
                               const char* placeholder);

    // Empties the slot; the lord window restores its placeholder picture.
    void ClearItem();
};
