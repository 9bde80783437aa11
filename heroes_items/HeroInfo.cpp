#include "heroes_items/HeroInfo.h"

#include "core/PopupManager.h"
#include "engine/object/GameObject.h"
#include "engine/ui/Panel.h"

HeroInfo* HeroInfo::Create(eng::GameObject* parent) {
    eng::ui::Panel* panel = PopupManager::CreateParkedPopup("HEROINFO", parent);
    auto* self = panel->gameObject()->AddComponent<HeroInfo>();
    self->p_Pop = panel;
    return self;
}

void HeroInfo::Awake() {
    g_Instance = this;
}

void HeroInfo::OnDestroy() {
    if (g_Instance == this) g_Instance = nullptr;
}

void HeroInfo::EnablePOP(bool OnOff) {
    if (PopupManager* stack = PopupManager::g_Instance) stack->EnablePOP(OnOff, p_Pop);
}
