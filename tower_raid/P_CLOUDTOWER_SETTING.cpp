#include "tower_raid/P_CLOUDTOWER_SETTING.h"

#include "core/PopupManager.h"
#include "engine/object/GameObject.h"
#include "engine/ui/Panel.h"

P_CLOUDTOWER_SETTING* P_CLOUDTOWER_SETTING::Create(eng::GameObject* parent) {
    eng::ui::Panel* panel = PopupManager::CreateParkedPopup("P_CLOUDTOWER_SETTING", parent);
    auto* self = panel->gameObject()->AddComponent<P_CLOUDTOWER_SETTING>();
    self->p_Pop = panel;
    return self;
}

void P_CLOUDTOWER_SETTING::Awake() {
    g_Instance = this;
}

void P_CLOUDTOWER_SETTING::OnDestroy() {
    if (g_Instance == this) g_Instance = nullptr;
}

void P_CLOUDTOWER_SETTING::EnablePOP(bool OnOff) {
    if (PopupManager* stack = PopupManager::g_Instance) stack->EnablePOP(OnOff, p_Pop);
}

// The slot's picture, troops and training come with the setup's slots; the id is what the entry
// sends.
void P_CLOUDTOWER_SETTING::setspr2(int32_t, const std::string&, const std::string&, int32_t, int32_t,
                                   int64_t nUnique, int32_t) {
    nHeroUnique[0] = nUnique;
}

void P_CLOUDTOWER_SETTING::setspr3(int32_t, const std::string&, const std::string&, int32_t, int32_t,
                                   int64_t nUnique, int32_t) {
    nHeroUnique[1] = nUnique;
}

void P_CLOUDTOWER_SETTING::setspr4(int32_t, const std::string&, const std::string&, int32_t, int32_t,
                                   int64_t nUnique, int32_t) {
    nHeroUnique[2] = nUnique;
}

void P_CLOUDTOWER_SETTING::setspr5(int32_t, const std::string&, const std::string&, int32_t, int32_t,
                                   int64_t nUnique, int32_t) {
    nHeroUnique[3] = nUnique;
}
