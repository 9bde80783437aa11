#include "heroes_items/G_EquitSlot.h"

#include "engine/object/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/WidgetBuilder.h"

G_EquitSlot* G_EquitSlot::Create(eng::GameObject* parent, const char* name, eng::Vec3 pos,
                                 const char* placeholder) {
    const eng::ui::WidgetBuilder b;
    eng::GameObject* obj = b.Group(parent, name, pos);
    auto* self = obj->AddComponent<G_EquitSlot>();
    self->btn_Item = b.Button(obj, "btn_Item", {}, {84, 84}, placeholder, {});
    self->lb_Value = b.Label(self->btn_Item->gameObject(), "lb_Value", {38, -28, 0}, {70, 24}, {},
                             {.fontSize = 16, .alignment = eng::ui::Label::Alignment::Right});
    self->lb_Value->depth = eng::ui::WidgetBuilder::kCaptionDepth;
    self->ClearItem();
    self->SetPicture(placeholder);
    return self;
}

void G_EquitSlot::ClearItem() {
    Empty();
}
