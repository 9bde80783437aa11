#include "heroes_items/P_Smithy.h"

#include "core/PopupManager.h"
#include "engine/object/GameObject.h"
#include "engine/ui/Panel.h"

P_Smithy* P_Smithy::Create(eng::GameObject* parent) {
    eng::ui::Panel* panel = PopupManager::CreateParkedPopup("P_SMITHY", parent);
    auto* self = panel->gameObject()->AddComponent<P_Smithy>();
    self->p_Pop = panel;
    return self;
}

void P_Smithy::Awake() {
    g_Instance = this;
}

void P_Smithy::OnDestroy() {
    if (g_Instance == this) g_Instance = nullptr;
}

void P_Smithy::EnablePOP(bool OnOff) {
    if (PopupManager* stack = PopupManager::g_Instance) stack->EnablePOP(OnOff, p_Pop);
}
