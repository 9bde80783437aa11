#include "heroes_items/P_Hero_ITEM.h"

void P_Hero_ITEM::Awake() {
    g_Instance = this;
}

void P_Hero_ITEM::OnDestroy() {
    if (g_Instance == this) g_Instance = nullptr;
}

void P_Hero_ITEM::ClearItem() {
    for (auto& row : lItem)
        if (eng::GameObject* obj = row.get()) eng::GameObject::Destroy(obj);
    lItem.clear();
}
