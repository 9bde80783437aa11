#pragma once

#include "heroes_items/ItemSlot.h"

namespace eng {
class GameObject;
}
namespace eng::ui {
class Sprite;
}

// One bag cell of the lord window, created empty. Its tap comes with the item details.
class Inventory_Item : public eng::Cloneable<Inventory_Item, ItemSlot> {
  public:
    static constexpr const char* kEmptySprite = "인벤_아이템빈칸";

    eng::ui::Sprite* spr_Lock = nullptr;  // shown while the lord's level is below the item's lock

    // The cell template under parent, inactive: the lord window copies it once per bag slot.
    static Inventory_Item* CreateTemplate(eng::GameObject* parent);

    // Empties the cell: no item, the empty picture, count and lock hidden.
    void ClearItem();

    void OnCloned(const eng::CloneMap& map) override;
};
