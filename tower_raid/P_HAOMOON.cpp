#include "tower_raid/P_HAOMOON.h"

#include "core/PopupManager.h"
#include "engine/object/GameObject.h"
#include "engine/ui/Panel.h"

P_HAOMOON* P_HAOMOON::Create(eng::GameObject* parent) {
    eng::ui::Panel* panel = PopupManager::CreateParkedPopup("P_HAOMOON", parent);
    auto* self = panel->gameObject()->AddComponent<P_HAOMOON>();
    self->p_Pop = panel;
    return self;
}

void P_HAOMOON::Awake() {
    g_Instance = this;
}

void P_HAOMOON::OnDestroy() {
    if (g_Instance == this) g_Instance = nullptr;
}
