#include "town/P_MAP.h"

#include "core/PopupManager.h"
#include "engine/object/GameObject.h"
#include "engine/ui/Panel.h"

P_MAP* P_MAP::Create(eng::GameObject* parent) {
    eng::ui::Panel* panel = PopupManager::CreateParkedPopup("P_MAP", parent);
    auto* self = panel->gameObject()->AddComponent<P_MAP>();
    self->p_Pop = panel;
    return self;
}

void P_MAP::Awake() {
    g_Instance = this;
}

void P_MAP::OnDestroy() {
    if (g_Instance == this) g_Instance = nullptr;
}

void P_MAP::EnablePOP(bool OnOff) {
    if (PopupManager* stack = PopupManager::g_Instance) stack->EnablePOP(OnOff, p_Pop);
}
