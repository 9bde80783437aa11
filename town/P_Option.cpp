#include "town/P_Option.h"

#include "core/PopupManager.h"
#include "engine/object/GameObject.h"
#include "engine/ui/Panel.h"

P_Option* P_Option::Create(eng::GameObject* parent) {
    eng::ui::Panel* panel = PopupManager::CreateParkedPopup("P_OPTION", parent);
    auto* self = panel->gameObject()->AddComponent<P_Option>();
    self->p_Pop = panel;
    return self;
}

void P_Option::Awake() {
    g_Instance = this;
}

void P_Option::OnDestroy() {
    if (g_Instance == this) g_Instance = nullptr;
}

void P_Option::EnablePOP(bool OnOff) {
    if (PopupManager* stack = PopupManager::g_Instance) stack->EnablePOP(OnOff, p_Pop);
}
