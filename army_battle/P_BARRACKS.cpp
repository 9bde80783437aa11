#include "army_battle/P_BARRACKS.h"

#include "core/PopupManager.h"
#include "engine/object/GameObject.h"
#include "engine/ui/Panel.h"

P_BARRACKS* P_BARRACKS::Create(eng::GameObject* parent) {
    eng::ui::Panel* panel = PopupManager::CreateParkedPopup("P_BARRACKS", parent);
    auto* self = panel->gameObject()->AddComponent<P_BARRACKS>();
    self->p_Pop = panel;
    return self;
}

void P_BARRACKS::Awake() {
    g_Instance = this;
}

void P_BARRACKS::OnDestroy() {
    if (g_Instance == this) g_Instance = nullptr;
}

void P_BARRACKS::EnablePOP(bool OnOff) {
    if (PopupManager* stack = PopupManager::g_Instance) stack->EnablePOP(OnOff, p_Pop);
}
