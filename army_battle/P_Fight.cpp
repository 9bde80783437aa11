#include "army_battle/P_Fight.h"

#include "core/PopupManager.h"
#include "engine/object/GameObject.h"
#include "engine/ui/Panel.h"

P_Fight* P_Fight::Create(eng::GameObject* parent) {
    eng::ui::Panel* panel = PopupManager::CreateParkedPopup("P_FIGHT", parent);
    auto* self = panel->gameObject()->AddComponent<P_Fight>();
    self->p_Pop = panel;
    return self;
}

void P_Fight::Awake() {
    g_Instance = this;
}

void P_Fight::OnDestroy() {
    if (g_Instance == this) g_Instance = nullptr;
}
