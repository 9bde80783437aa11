#pragma once

#include "heroes_items/ItemSlot.h"

namespace eng {
class GameObject;
struct Vec3;
}  // namespace eng

// One of the lord's seven equipment slots, created empty. A tap opens its item's details, which
// offer to take it off but not to sell it.
class G_EquitSlot : public ItemSlot {
  public:
    bool bEquitItem = false;

    // A slot named name at pos under parent, showing its placeholder picture.
    static G_EquitSlot* Create(eng::GameObject* parent, const char* name, eng::Vec3 pos,
                               const char* placeholder);

    // Empties the slot; the lord window restores its placeholder picture.
    void ClearItem();
    // Prepares the item's details and asks for the rest; nothing for an empty slot.
    void OnItem();

    const eng::MethodTable& Methods() const override;
};
