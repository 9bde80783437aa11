#include "heroes_items/P_Hero.h"

void P_Hero::Awake() {
    g_Instance = this;
}

void P_Hero::OnDestroy() {
    if (g_Instance == this) g_Instance = nullptr;
}

void P_Hero::ClearItem() {
    for (auto& row : lItem)
        if (eng::GameObject* obj = row.get()) eng::GameObject::Destroy(obj);
    lItem.clear();
}
