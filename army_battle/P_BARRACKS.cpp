#include "army_battle/P_BARRACKS.h"

#include "core/PopupManager.h"
#include "engine/object/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/Panel.h"
#include "engine/ui/WidgetBuilder.h"
#include "heroes_items/HeroItem.h"

P_BARRACKS* P_BARRACKS::Create(eng::GameObject* parent) {
    eng::ui::Panel* panel = PopupManager::CreateParkedPopup("P_BARRACKS", parent);
    eng::GameObject* obj = panel->gameObject();
    auto* self = obj->AddComponent<P_BARRACKS>();
    self->p_Pop = panel;
    const eng::ui::WidgetBuilder b(self);
    self->lb_Title_Ment = b.Label(obj, "lb_Title_Ment", {0, 480, 0}, {500, 44}, "모집인원", {.fontSize = 28});
    self->btn_Hero = HeroItem::CreateHeroButton(b, obj, {-160, 320, 0}, 160, {}, self->spr_Plus);
    self->pl_unittype =
        b.Button(obj, "pl_unittype", {140, 320, 0}, {220, 64}, "btn_01", "OnChang", "검병", {.fontSize = 24});
    return self;
}

const eng::MethodTable& P_BARRACKS::Methods() const {
    static const auto table = eng::MethodTable::Of<P_BARRACKS>(
        {{"OpenBarracks", &P_BARRACKS::OpenBarracks}, {"OnChang", &P_BARRACKS::OnChang}},
        &Behaviour::Methods());
    return table;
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

void P_BARRACKS::OnChang() {
    // The troop card arrives with the recruitment form.
}

void P_BARRACKS::OpenBarracks() {
    EnablePOP(true);
}
