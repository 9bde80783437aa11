#include "heroes_items/P_EXCHANGE.h"

#include "core/PopupManager.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Panel.h"
#include "engine/ui/WidgetBuilder.h"

P_EXCHANGE* P_EXCHANGE::Create(eng::GameObject* parent) {
    eng::ui::Panel* panel = PopupManager::CreateParkedPopup("P_EXCHANGE", parent);
    auto* self = panel->gameObject()->AddComponent<P_EXCHANGE>();
    self->p_Pop = panel;
    self->ip_Name =
        eng::ui::WidgetBuilder(self).Input(panel->gameObject(), "ip_Name", {0, 560, 0}, {400, 60});
    return self;
}

void P_EXCHANGE::EnablePOP(bool OnOff) {
    if (PopupManager* stack = PopupManager::g_Instance) stack->EnablePOP(OnOff, p_Pop);
}

const eng::MethodTable& P_EXCHANGE::Methods() const {
    static const auto table = eng::MethodTable::Of<P_EXCHANGE>(
        {{"ResetScrollview", &P_EXCHANGE::ResetScrollview}}, &Behaviour::Methods());
    return table;
}

void P_EXCHANGE::Awake() {
    g_Instance = this;
}

void P_EXCHANGE::OnDestroy() {
    if (g_Instance == this) g_Instance = nullptr;
}

void P_EXCHANGE::ClearItem() {
    for (auto& row : EXlilst)
        if (eng::GameObject* obj = row.get()) eng::GameObject::Destroy(obj);
    EXlilst.clear();
    Invoke("ResetScrollview", 0.2f);
}

void P_EXCHANGE::ResetScrollview() {
    // The scroll view arrives with the screen's widgets; until then there is no offset to reset.
}
