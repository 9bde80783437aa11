#include "heroes_items/P_ITEM_SALE.h"

#include "core/PopupManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/Panel.h"
#include "engine/ui/WidgetBuilder.h"

P_ITEM_SALE* P_ITEM_SALE::Create(eng::GameObject* parent) {
    eng::ui::Panel* panel = PopupManager::CreateParkedPopup("P_ITEM_SALE", parent);
    eng::GameObject* obj = panel->gameObject();
    auto* self = obj->AddComponent<P_ITEM_SALE>();
    self->p_Pop = panel;
    const eng::ui::WidgetBuilder b(self);
    self->btn_Item = b.Button(obj, "btn_Item", {60, 300, 0}, {160, 160}, kNoItemSprite, {});
    self->btn_Item->normalSprite = kNoItemSprite;
    self->lb_Value =
        b.Label(self->btn_Item->gameObject(), "lb_Value", {0, -55, 0}, {140, 34}, {}, {.fontSize = 22});
    return self;
}

const eng::MethodTable& P_ITEM_SALE::Methods() const {
    static const auto table = eng::MethodTable::Of<P_ITEM_SALE>(
        {{"ResetScrollview", &P_ITEM_SALE::ResetScrollview}}, &Behaviour::Methods());
    return table;
}

void P_ITEM_SALE::Awake() {
    g_Instance = this;
}

void P_ITEM_SALE::OnDestroy() {
    if (g_Instance == this) g_Instance = nullptr;
}

void P_ITEM_SALE::ClearItem() {
    for (auto& row : EXlilst)
        if (eng::GameObject* obj = row.get()) eng::GameObject::Destroy(obj);
    EXlilst.clear();
    Invoke("ResetScrollview", 0.2f);
}

void P_ITEM_SALE::ResetScrollview() {
    // The scroll view arrives with the screen's widgets; until then there is no offset to reset.
}
