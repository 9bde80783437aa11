#include "tower_raid/P_CLOUDTOWER_RANKING.h"

void P_CLOUDTOWER_RANKING::Awake() {
    g_Instance = this;
}

void P_CLOUDTOWER_RANKING::OnDestroy() {
    if (g_Instance == this) g_Instance = nullptr;
}

void P_CLOUDTOWER_RANKING::ClearItem() {
    for (auto& row : Rankinglist)
        if (eng::GameObject* obj = row.get()) eng::GameObject::Destroy(obj);
    Rankinglist.clear();
}
