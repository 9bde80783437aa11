#include "army_battle/P_Fight_MSG.h"

#include "core/PopupManager.h"
#include "engine/object/GameObject.h"
#include "engine/ui/Panel.h"

P_Fight_MSG* P_Fight_MSG::Create(eng::GameObject* parent) {
    eng::ui::Panel* panel = PopupManager::CreateParkedPopup("P_FIGHT_MSG", parent);
    auto* self = panel->gameObject()->AddComponent<P_Fight_MSG>();
    self->p_Pop = panel;
    return self;
}

void P_Fight_MSG::Awake() {
    g_Instance = this;
}

void P_Fight_MSG::OnDestroy() {
    if (g_Instance == this) g_Instance = nullptr;
}

void P_Fight_MSG::EnablePOP(bool OnOff) {
    if (PopupManager* stack = PopupManager::g_Instance) stack->EnablePOP(OnOff, p_Pop);
}
