#pragma once

#include "heroes_items/ItemSlot.h"

namespace eng {
class GameObject;
}
namespace eng::ui {
class Sprite;
}

// One bag cell of the lord window, created empty. A tap opens its item's details with the actions
// its kind allows.
class Inventory_Item : public eng::Cloneable<Inventory_Item, ItemSlot> {
  public:
    static constexpr const char* kEmptySprite = "인벤_아이템빈칸";

    eng::ui::Sprite* spr_Lock = nullptr;  // shown while the lord's level is below the item's lock

    // The cell template under parent, inactive: the lord window copies it once per bag slot.
    static Inventory_Item* CreateTemplate(eng::GameObject* parent);

    // Empties the cell: no item, the empty picture, count and lock hidden.
    void ClearItem();
    // The lock mark shows.
    bool Locked() const;
    // Prepares the item's details and asks for the rest; nothing for an empty cell.
    void OnItem();

    const eng::MethodTable& Methods() const override;
    void OnCloned(const eng::CloneMap& map) override;
};
