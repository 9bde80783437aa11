#include "heroes_items/P_FLASH_EVENT.h"

#include "core/PopupManager.h"
#include "engine/object/GameObject.h"
#include "engine/ui/Panel.h"

P_FLASH_EVENT* P_FLASH_EVENT::Create(eng::GameObject* parent) {
    eng::ui::Panel* panel = PopupManager::CreateParkedPopup("P_FLASH_EVENT", parent);
    auto* self = panel->gameObject()->AddComponent<P_FLASH_EVENT>();
    self->p_Pop = panel;
    return self;
}

void P_FLASH_EVENT::Awake() {
    g_Instance = this;
}

void P_FLASH_EVENT::OnDestroy() {
    if (g_Instance == this) g_Instance = nullptr;
}

void P_FLASH_EVENT::EnablePOP(bool OnOff) {
    if (PopupManager* stack = PopupManager::g_Instance) stack->EnablePOP(OnOff, p_Pop);
}
