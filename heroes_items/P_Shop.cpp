#include "heroes_items/P_Shop.h"

#include "core/PopupManager.h"
#include "engine/object/GameObject.h"
#include "engine/ui/Panel.h"

P_Shop* P_Shop::Create(eng::GameObject* parent) {
    eng::ui::Panel* panel = PopupManager::CreateParkedPopup("P_SHOP", parent);
    auto* self = panel->gameObject()->AddComponent<P_Shop>();
    self->Pop1 = panel;
    return self;
}

void P_Shop::Awake() {
    g_Instance = this;
}

void P_Shop::OnDestroy() {
    if (g_Instance == this) g_Instance = nullptr;
}

void P_Shop::EnablePOP(bool OnOff) {
    if (PopupManager* stack = PopupManager::g_Instance) stack->EnablePOP(OnOff, Pop1);
}
