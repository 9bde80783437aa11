/*
 * Builds one equipment slot and answers a tap by setting up the item details for something already
 * worn. The item's data and the popup calls PrepareDetails and AskDetails come from ItemSlot; this
 * class adds the layout and the choice of buttons by category.
 */
#include "heroes_items/G_EquitSlot.h"

#include "engine/object/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/WidgetBuilder.h"
#include "heroes_items/P_ItemInfo.h"

namespace {

constexpr int32_t kEquipment = 1;
constexpr int32_t kUsableStack = 2;
constexpr int32_t kMaterial = 3;

}  // namespace

// The slot is emptied before its placeholder is set, so the placeholder is the picture a new slot
// ends up with.
G_EquitSlot* G_EquitSlot::Create(eng::GameObject* parent, const char* name, eng::Vec3 pos,
                                 const char* placeholder) {
    eng::GameObject* obj = eng::ui::WidgetBuilder().Group(parent, name, pos);
    auto* self = obj->AddComponent<G_EquitSlot>();
    const eng::ui::WidgetBuilder b(self);
    self->btn_Item = b.Button(obj, "btn_Item", {}, {84, 84}, placeholder, "OnItem");
    self->lb_Value = b.Label(self->btn_Item->gameObject(), "lb_Value", {38, -28, 0}, {70, 24}, {},
                             {.fontSize = 16, .alignment = eng::ui::Label::Alignment::Right});
    self->lb_Value->depth = eng::ui::WidgetBuilder::kCaptionDepth;
    self->ClearItem();
    self->SetPicture(placeholder);
    return self;
}

// The key must match the "OnItem" string given to the button in Create.
const eng::MethodTable& G_EquitSlot::Methods() const {
    static const auto table =
        eng::MethodTable::Of<G_EquitSlot>({{"OnItem", &G_EquitSlot::OnItem}}, &Behaviour::Methods());
    return table;
}

void G_EquitSlot::ClearItem() {
    Empty();
}

void G_EquitSlot::OnItem() {
    if (!HasItem()) return;
    P_ItemInfo* info = PrepareDetails();
    if (!info) return;
    // Materials show a quantity but do not enable the use button, equipment enables the button
    // without a quantity, and usable stacks do both. Another category leaves the popup as
    // PrepareDetails set it.
    switch (nCategory) {
        case kMaterial:
            info->ShowQuantity(true, amount.Text());
            break;
        case kUsableStack:
            info->ShowQuantity(true, amount.Text());
            if (info->btn_Use) info->btn_Use->isEnabled = true;
            break;
        case kEquipment:
            if (info->btn_Use) info->btn_Use->isEnabled = true;
            break;
        default:
            break;
    }
    // What the lord wears he can wear: the lock never shows red here.
    info->SetLevelLock(nLeveLock, false);
    info->SetUse(P_ItemInfo::UseAction::Release, "해제");
    info->SetSell(P_ItemInfo::SellAction::None, "팔기불가");
    // Asked for last, after the lock and both buttons are set for a worn item.
    AskDetails(*info);
}
