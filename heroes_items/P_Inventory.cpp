#include "heroes_items/P_Inventory.h"

#include "core/PopupManager.h"
#include "engine/ui/Panel.h"
#include "heroes_items/G_EquitSlot.h"
#include "heroes_items/Inventory_Item.h"

P_Inventory* P_Inventory::Create(eng::GameObject* parent) {
    eng::ui::Panel* panel = PopupManager::CreateParkedPopup("P_INVENTORY", parent);
    auto* self = panel->gameObject()->AddComponent<P_Inventory>();
    self->p_Pop = panel;
    return self;
}

void P_Inventory::Awake() {
    g_Instance = this;
}

void P_Inventory::OnDestroy() {
    if (g_Instance == this) g_Instance = nullptr;
}

void P_Inventory::EnablePOP(bool OnOff) {
    if (PopupManager* stack = PopupManager::g_Instance) stack->EnablePOP(OnOff, p_Pop);
}

void P_Inventory::ClearItem() {
    ItemCount = 0;
    for (auto& cell : lItem)
        if (eng::GameObject* obj = cell.get())
            if (auto* item = obj->GetComponent<Inventory_Item>()) item->ClearItem();
}

void P_Inventory::ClearEquieItem() {
    // The seven placeholder pictures return with the slots' widgets.
    for (auto& slot : lEquitItem)
        if (G_EquitSlot* s = slot.get()) s->ClearItem();
}

void P_Inventory::SlotClear() {
    for (auto& cell : lItem)
        if (eng::GameObject* obj = cell.get()) eng::GameObject::Destroy(obj);
    lItem.clear();
}

// The aura is drawn from the full sets the lord wears, which the window does not know yet.
void P_Inventory::Aura() {}
void P_Inventory::missAura() {}
void P_Inventory::skillAura() {}
