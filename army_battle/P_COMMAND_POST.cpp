#include "army_battle/P_COMMAND_POST.h"

#include "core/PopupManager.h"
#include "engine/object/GameObject.h"
#include "engine/ui/Panel.h"

P_COMMAND_POST* P_COMMAND_POST::Create(eng::GameObject* parent) {
    eng::ui::Panel* panel = PopupManager::CreateParkedPopup("P_COMMAND_POST", parent);
    auto* self = panel->gameObject()->AddComponent<P_COMMAND_POST>();
    self->p_Pop = panel;
    return self;
}

void P_COMMAND_POST::Awake() {
    g_Instance = this;
}

void P_COMMAND_POST::OnDestroy() {
    if (g_Instance == this) g_Instance = nullptr;
}

void P_COMMAND_POST::EnablePOP(bool OnOff) {
    if (PopupManager* stack = PopupManager::g_Instance) stack->EnablePOP(OnOff, p_Pop);
}
