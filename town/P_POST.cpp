#include "town/P_POST.h"

void P_POST::Awake() {
    g_Instance = this;
}

void P_POST::OnDestroy() {
    if (g_Instance == this) g_Instance = nullptr;
}

void P_POST::Clear() {
    for (auto& row : postlist)
        if (eng::GameObject* obj = row.get()) eng::GameObject::Destroy(obj);
    postlist.clear();
    giftlist.clear();
}

void P_POST::GetClear() {
    giftlist.clear();
}
