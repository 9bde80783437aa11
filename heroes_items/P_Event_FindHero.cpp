/*
 * Puts the component on a parked panel, lets the inherited Build fill that panel, and opens it
 * through the inherited EnablePOP when OpenFindHero is called.
 */
#include "heroes_items/P_Event_FindHero.h"

#include "core/PopupManager.h"
#include "engine/object/GameObject.h"
#include "engine/ui/Panel.h"

P_Event_FindHero* P_Event_FindHero::Create(eng::GameObject* parent) {
    eng::ui::Panel* panel = PopupManager::CreateParkedPopup("P_EVENT_FINDHERO", parent);
    auto* self = panel->gameObject()->AddComponent<P_Event_FindHero>();
    self->Build(panel);
    return self;
}

void P_Event_FindHero::Awake() {
    g_Instance = this;
}

void P_Event_FindHero::OnDestroy() {
    // Cleared only while it still points here, so a newer screen stays registered.
    if (g_Instance == this) g_Instance = nullptr;
}

const eng::MethodTable& P_Event_FindHero::Methods() const {
    static const auto table = eng::MethodTable::Of<P_Event_FindHero>(
        {{"OpenFindHero", &P_Event_FindHero::OpenFindHero}}, &HeroMissionPopup::Methods());
    return table;
}

void P_Event_FindHero::OpenFindHero() {
    EnablePOP(true);
}
