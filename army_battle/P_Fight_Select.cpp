#include "army_battle/P_Fight_Select.h"

#include "core/PopupManager.h"
#include "engine/object/GameObject.h"
#include "engine/ui/Panel.h"

P_Fight_Select* P_Fight_Select::Create(eng::GameObject* parent) {
    eng::ui::Panel* panel = PopupManager::CreateParkedPopup("P_FIGHT_SELECT", parent);
    auto* self = panel->gameObject()->AddComponent<P_Fight_Select>();
    self->p_Pop = panel;
    return self;
}

void P_Fight_Select::Awake() {
    g_Instance = this;
}

void P_Fight_Select::OnDestroy() {
    if (g_Instance == this) g_Instance = nullptr;
}
