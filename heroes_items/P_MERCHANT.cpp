#include "heroes_items/P_MERCHANT.h"

#include "core/PopupManager.h"
#include "engine/object/GameObject.h"
#include "engine/ui/Panel.h"

P_MERCHANT* P_MERCHANT::Create(eng::GameObject* parent) {
    eng::ui::Panel* panel = PopupManager::CreateParkedPopup("P_MERCHANT", parent);
    auto* self = panel->gameObject()->AddComponent<P_MERCHANT>();
    self->p_Pop = panel;
    return self;
}

void P_MERCHANT::Awake() {
    g_Instance = this;
}

void P_MERCHANT::OnDestroy() {
    if (g_Instance == this) g_Instance = nullptr;
}

void P_MERCHANT::EnablePOP(bool OnOff) {
    if (PopupManager* stack = PopupManager::g_Instance) stack->EnablePOP(OnOff, p_Pop);
}
