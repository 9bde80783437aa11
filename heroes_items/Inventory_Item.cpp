#include "heroes_items/Inventory_Item.h"

#include "engine/object/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/WidgetBuilder.h"

Inventory_Item* Inventory_Item::CreateTemplate(eng::GameObject* parent) {
    const eng::ui::WidgetBuilder b;
    eng::GameObject* obj = b.Group(parent, "pf_Item");
    auto* self = obj->AddComponent<Inventory_Item>();
    self->btn_Item = b.Button(obj, "btn_Item", {}, {96, 96}, kEmptySprite, {});
    self->lb_Value = b.Label(self->btn_Item->gameObject(), "lb_Value", {44, -32, 0}, {80, 26}, {},
                             {.fontSize = 18, .alignment = eng::ui::Label::Alignment::Right});
    self->lb_Value->depth = eng::ui::WidgetBuilder::kCaptionDepth;
    self->spr_Lock =
        b.Sprite(self->btn_Item->gameObject(), "spr_Lock", {-30, 30, 0}, "자물쇠표시", {30, 30}, 4);
    self->ClearItem();
    obj->SetActive(false);
    return self;
}

void Inventory_Item::ClearItem() {
    Empty(kEmptySprite);
    if (spr_Lock) spr_Lock->gameObject()->SetActive(false);
}

void Inventory_Item::OnCloned(const eng::CloneMap& map) {
    ItemSlot::OnCloned(map);
    spr_Lock = map.Map(spr_Lock);
}
