#include "heroes_items/G_EquitSlot.h"

void G_EquitSlot::ClearItem() {
    nUnique = -1;
}
