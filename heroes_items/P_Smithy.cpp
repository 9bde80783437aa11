#include "heroes_items/P_Smithy.h"

#include "core/PopupManager.h"
#include "engine/object/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/Panel.h"
#include "engine/ui/WidgetBuilder.h"
#include "heroes_items/ReinforceItem.h"

P_Smithy* P_Smithy::Create(eng::GameObject* parent) {
    eng::ui::Panel* panel = PopupManager::CreateParkedPopup("P_SMITHY", parent);
    eng::GameObject* obj = panel->gameObject();
    auto* self = obj->AddComponent<P_Smithy>();
    self->p_Pop = panel;

    // The slot: its button calls the slot's own handler.
    eng::GameObject* slot = eng::ui::WidgetBuilder().Group(obj, "Reinforce_Item", {0, 250, 0});
    auto* item = slot->AddComponent<ReinforceItem>();
    const eng::ui::WidgetBuilder b(item);
    item->btn_Item = b.Button(slot, "btn_Item", {}, {180, 180}, kEmptySlotSprite, "OnReinforceItem");
    item->btn_Item->normalSprite = kEmptySlotSprite;
    self->Reinforce_Item = item;
    self->btn_ReinforceItem = item->btn_Item;
    self->lb_ReinforceMain = b.Label(slot, "lb_ReinforceMain", {0, -120, 0}, {160, 36}, {}, {.fontSize = 24});
    self->lb_Reinforce = b.Label(obj, "lb_Reinforce", {0, 60, 0}, {200, 44}, {}, {.fontSize = 30});
    return self;
}

void P_Smithy::Awake() {
    g_Instance = this;
}

void P_Smithy::OnDestroy() {
    if (g_Instance == this) g_Instance = nullptr;
}

void P_Smithy::EnablePOP(bool OnOff) {
    if (PopupManager* stack = PopupManager::g_Instance) stack->EnablePOP(OnOff, p_Pop);
}
