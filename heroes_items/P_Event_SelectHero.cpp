/*
 * Sets up the recruitment screen on a parked panel with the inherited Build; OpenSelectHero later
 * brings it up through the inherited EnablePOP.
 */
#include "heroes_items/P_Event_SelectHero.h"

#include "core/PopupManager.h"
#include "engine/object/GameObject.h"
#include "engine/ui/Panel.h"

P_Event_SelectHero* P_Event_SelectHero::Create(eng::GameObject* parent) {
    eng::ui::Panel* panel = PopupManager::CreateParkedPopup("P_EVENT_SELECTHERO", parent);
    auto* self = panel->gameObject()->AddComponent<P_Event_SelectHero>();
    self->Build(panel);
    return self;
}

void P_Event_SelectHero::Awake() {
    g_Instance = this;
}

void P_Event_SelectHero::OnDestroy() {
    if (g_Instance == this) g_Instance = nullptr;
}

const eng::MethodTable& P_Event_SelectHero::Methods() const {
    // Built on the first call, then shared; the inherited popup's table is passed along as the
    // parent.
    static const auto table = eng::MethodTable::Of<P_Event_SelectHero>(
        {{"OpenSelectHero", &P_Event_SelectHero::OpenSelectHero}}, &HeroMissionPopup::Methods());
    return table;
}

void P_Event_SelectHero::OpenSelectHero() {
    EnablePOP(true);
}
