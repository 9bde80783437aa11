#include "heroes_items/P_Hero.h"

#include "core/PopupManager.h"
#include "engine/ui/Panel.h"

P_Hero* P_Hero::Create(eng::GameObject* parent) {
    eng::ui::Panel* panel = PopupManager::CreateParkedPopup("P_HERO", parent);
    auto* self = panel->gameObject()->AddComponent<P_Hero>();
    self->p_Pop = panel;
    return self;
}

void P_Hero::Awake() {
    g_Instance = this;
}

void P_Hero::OnDestroy() {
    if (g_Instance == this) g_Instance = nullptr;
}

void P_Hero::EnablePOP(bool OnOff, bool BtnHero) {
    if (OnOff) bBtnHero = BtnHero;
    if (PopupManager* stack = PopupManager::g_Instance) stack->EnablePOP(OnOff, p_Pop);
}

void P_Hero::ClearItem() {
    for (auto& row : lItem)
        if (eng::GameObject* obj = row.get()) eng::GameObject::Destroy(obj);
    lItem.clear();
}
