#include "heroes_items/P_EXCHANGE_MSG.h"

#include "core/PopupManager.h"
#include "engine/object/GameObject.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Label.h"
#include "engine/ui/Panel.h"
#include "engine/ui/WidgetBuilder.h"

P_EXCHANGE_MSG* P_EXCHANGE_MSG::Create(eng::GameObject* parent) {
    eng::ui::Panel* panel = PopupManager::CreateParkedPopup("P_EXCHANGE_MSG", parent);
    eng::GameObject* obj = panel->gameObject();
    auto* self = obj->AddComponent<P_EXCHANGE_MSG>();
    self->p_Pop = panel;
    const eng::ui::WidgetBuilder b(self);
    b.Sprite(obj, "spr_Box", {}, "box01", {600, 360});
    self->lb_Info = b.Label(obj, "lb_Info", {0, 90, 0}, {540, 70}, {}, {.fontSize = 26});
    self->ip_Value = b.Input(obj, "ip_Value", {0, -20, 0}, {300, 64}, "0");
    self->ip_Value->validation = eng::ui::InputField::Validation::Integer;
    return self;
}

void P_EXCHANGE_MSG::Awake() {
    g_Instance = this;
}

void P_EXCHANGE_MSG::OnDestroy() {
    if (g_Instance == this) g_Instance = nullptr;
}

void P_EXCHANGE_MSG::EnablePOP(bool OnOff) {
    if (OnOff && ip_Value) ip_Value->Set("", false);
    if (PopupManager* stack = PopupManager::g_Instance) stack->EnablePOP(OnOff, p_Pop);
}
