#include "town/P_UserInfo.h"

#include "core/PopupManager.h"
#include "engine/object/GameObject.h"
#include "engine/ui/Panel.h"

P_UserInfo* P_UserInfo::Create(eng::GameObject* parent) {
    eng::ui::Panel* panel = PopupManager::CreateParkedPopup("P_USERINFO", parent);
    auto* self = panel->gameObject()->AddComponent<P_UserInfo>();
    self->p_Pop = panel;
    return self;
}

void P_UserInfo::Awake() {
    g_Instance = this;
}

void P_UserInfo::OnDestroy() {
    if (g_Instance == this) g_Instance = nullptr;
}

void P_UserInfo::EnablePOP(bool OnOff) {
    if (PopupManager* stack = PopupManager::g_Instance) stack->EnablePOP(OnOff, p_Pop);
}
