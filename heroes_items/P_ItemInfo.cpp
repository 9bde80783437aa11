#include "heroes_items/P_ItemInfo.h"

#include "core/PopupManager.h"
#include "engine/object/GameObject.h"
#include "engine/ui/Panel.h"

P_ItemInfo* P_ItemInfo::Create(eng::GameObject* parent) {
    eng::ui::Panel* panel = PopupManager::CreateParkedPopup("P_ITEMINFO", parent);
    auto* self = panel->gameObject()->AddComponent<P_ItemInfo>();
    self->p_Pop = panel;
    return self;
}

void P_ItemInfo::Awake() {
    g_Instance = this;
}

void P_ItemInfo::OnDestroy() {
    if (g_Instance == this) g_Instance = nullptr;
}

void P_ItemInfo::EnablePOP(bool OnOff) {
    if (PopupManager* stack = PopupManager::g_Instance) stack->EnablePOP(OnOff, p_Pop);
}
