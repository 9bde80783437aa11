#include "town/P_Top.h"

#include "core/PopupManager.h"
#include "engine/ui/Label.h"
#include "engine/ui/Panel.h"
#include "engine/ui/WidgetBuilder.h"

P_Top* P_Top::Create(eng::GameObject* parent) {
    eng::ui::Panel* panel = PopupManager::CreateParkedPopup("P_TOP", parent);
    auto* self = panel->gameObject()->AddComponent<P_Top>();
    self->p_Pop = eng::Ref<eng::GameObject>(panel->gameObject());
    const eng::ui::WidgetBuilder b(self);
    self->lb_CastleName =
        b.Label(panel->gameObject(), "lb_CastleName", {0, -200, 0}, {300, 36}, {}, {.fontSize = 24});
    return self;
}

void P_Top::EnablePOP(bool OnOff) {
    PopupManager* stack = PopupManager::g_Instance;
    if (stack == nullptr || !p_Pop) return;
    stack->EnablePOP(OnOff, p_Pop->GetComponent<eng::ui::Panel>());
}

void P_Top::Awake() {
    g_Instance = this;
}

void P_Top::OnDestroy() {
    if (g_Instance == this) g_Instance = nullptr;
}
