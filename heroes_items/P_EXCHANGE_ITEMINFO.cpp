#include "heroes_items/P_EXCHANGE_ITEMINFO.h"

void P_EXCHANGE_ITEMINFO::Awake() {
    g_Instance = this;
}

void P_EXCHANGE_ITEMINFO::OnDestroy() {
    if (g_Instance == this) g_Instance = nullptr;
}
