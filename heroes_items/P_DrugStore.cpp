#include "heroes_items/P_DrugStore.h"

#include "core/PopupManager.h"
#include "engine/object/GameObject.h"
#include "engine/ui/Panel.h"

P_DrugStore* P_DrugStore::Create(eng::GameObject* parent) {
    eng::ui::Panel* panel = PopupManager::CreateParkedPopup("P_DRUGSTORE", parent);
    auto* self = panel->gameObject()->AddComponent<P_DrugStore>();
    self->p_Pop = panel;
    return self;
}

void P_DrugStore::Awake() {
    g_Instance = this;
}

void P_DrugStore::OnDestroy() {
    if (g_Instance == this) g_Instance = nullptr;
}

void P_DrugStore::EnablePOP(bool OnOff) {
    if (PopupManager* stack = PopupManager::g_Instance) stack->EnablePOP(OnOff, p_Pop);
}
