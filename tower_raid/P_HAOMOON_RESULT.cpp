#include "tower_raid/P_HAOMOON_RESULT.h"

#include "core/PopupManager.h"
#include "engine/object/GameObject.h"
#include "engine/ui/Panel.h"

P_HAOMOON_RESULT* P_HAOMOON_RESULT::Create(eng::GameObject* parent) {
    eng::ui::Panel* panel = PopupManager::CreateParkedPopup("P_HAOMOON_RESULT", parent);
    auto* self = panel->gameObject()->AddComponent<P_HAOMOON_RESULT>();
    self->p_Pop = panel;
    return self;
}

void P_HAOMOON_RESULT::Awake() {
    g_Instance = this;
}

void P_HAOMOON_RESULT::OnDestroy() {
    if (g_Instance == this) g_Instance = nullptr;
}
