#include "heroes_items/Inventory_Item.h"

void Inventory_Item::ClearItem() {
    nUnique = -1;
}
