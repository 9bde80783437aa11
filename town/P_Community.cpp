#include "town/P_Community.h"

#include "core/PopupManager.h"
#include "engine/object/GameObject.h"
#include "engine/ui/Panel.h"

P_Community* P_Community::Create(eng::GameObject* parent) {
    eng::ui::Panel* panel = PopupManager::CreateParkedPopup("P_COMMUNITY", parent);
    auto* self = panel->gameObject()->AddComponent<P_Community>();
    self->P_community = panel;
    return self;
}

void P_Community::Awake() {
    g_Instance = this;
}

void P_Community::OnDestroy() {
    if (g_Instance == this) g_Instance = nullptr;
}

void P_Community::EnablePOP(bool OnOff) {
    if (PopupManager* stack = PopupManager::g_Instance) stack->EnablePOP(OnOff, P_community);
}
