#include "miniwar/P_MINIWAR_ATK_SETTING.h"

#include "core/PopupManager.h"
#include "engine/object/GameObject.h"
#include "engine/ui/Panel.h"

P_MINIWAR_ATK_SETTING* P_MINIWAR_ATK_SETTING::Create(eng::GameObject* parent) {
    eng::ui::Panel* panel = PopupManager::CreateParkedPopup("P_MINIWAR_ATK_SETTING", parent);
    auto* self = panel->gameObject()->AddComponent<P_MINIWAR_ATK_SETTING>();
    self->p_Pop = panel;
    return self;
}

void P_MINIWAR_ATK_SETTING::Awake() {
    g_Instance = this;
}

void P_MINIWAR_ATK_SETTING::OnDestroy() {
    if (g_Instance == this) g_Instance = nullptr;
}

void P_MINIWAR_ATK_SETTING::EnablePOP(bool OnOff) {
    if (PopupManager* stack = PopupManager::g_Instance) stack->EnablePOP(OnOff, p_Pop);
}

// The slot's picture, troops and totals come with the setting's slots; the id is what the attack
// reads.
void P_MINIWAR_ATK_SETTING::SetHero(int32_t, const std::string&, const std::string&, int32_t, int32_t,
                                    int32_t, int64_t nUnique) {
    if (nOnBtn < 0 || nOnBtn >= static_cast<int32_t>(nHeroUnique.size())) return;
    nHeroUnique[static_cast<size_t>(nOnBtn)] = nUnique;
}
