#include "heroes_items/P_Hero_ITEM.h"

#include <cstdio>

#include "core/PopupManager.h"
#include "core/records/stItem.h"
#include "engine/ui/Panel.h"

P_Hero_ITEM* P_Hero_ITEM::Create(eng::GameObject* parent) {
    eng::ui::Panel* panel = PopupManager::CreateParkedPopup("P_HERO_ITEM", parent);
    auto* self = panel->gameObject()->AddComponent<P_Hero_ITEM>();
    self->p_Pop = panel;
    return self;
}

void P_Hero_ITEM::Awake() {
    g_Instance = this;
}

void P_Hero_ITEM::OnDestroy() {
    if (g_Instance == this) g_Instance = nullptr;
}

void P_Hero_ITEM::EnablePOP(bool OnOff, bool) {
    if (PopupManager* stack = PopupManager::g_Instance) stack->EnablePOP(OnOff, p_Pop);
    if (!OnOff) ClearItem();
}

void P_Hero_ITEM::Setitem(const stItem&) {
    char name[8];
    std::snprintf(name, sizeof name, "%03zu", lItem.size() % 1000);
    lItem.emplace_back(eng::GameObject::Create(name, p_Pop ? p_Pop->gameObject() : nullptr));
}

void P_Hero_ITEM::ClearItem() {
    for (auto& row : lItem)
        if (eng::GameObject* obj = row.get()) eng::GameObject::Destroy(obj);
    lItem.clear();
}
