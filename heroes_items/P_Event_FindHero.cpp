#include "heroes_items/P_Event_FindHero.h"

#include "core/PopupManager.h"
#include "engine/object/GameObject.h"
#include "engine/ui/Panel.h"
#include "engine/ui/WidgetBuilder.h"
#include "heroes_items/HeroItem.h"

P_Event_FindHero* P_Event_FindHero::Create(eng::GameObject* parent) {
    eng::ui::Panel* panel = PopupManager::CreateParkedPopup("P_EVENT_FINDHERO", parent);
    auto* self = panel->gameObject()->AddComponent<P_Event_FindHero>();
    self->p_Pop = panel;
    const eng::ui::WidgetBuilder b(self);
    self->btn_Hero = HeroItem::CreateHeroButton(b, panel->gameObject(), {0, 200, 0}, 160, {}, self->spr_Plus);
    return self;
}

void P_Event_FindHero::Awake() {
    g_Instance = this;
}

void P_Event_FindHero::OnDestroy() {
    if (g_Instance == this) g_Instance = nullptr;
}

void P_Event_FindHero::EnablePOP(bool OnOff) {
    if (PopupManager* stack = PopupManager::g_Instance) stack->EnablePOP(OnOff, p_Pop);
}

void P_Event_FindHero::SetSucPercent(int32_t nATR) {
    nHeroATR = nATR;
}
