/*
 * Builds one bag cell and turns a tap on it into the item details. CreateTemplate makes an
 * inactive cell to be copied, and OnCloned points each copy at its own lock mark. OnItem prepares
 * P_ItemInfo, chooses its buttons by the cell's category and item type, then asks for the
 * remaining details.
 */
#include "heroes_items/Inventory_Item.h"

#include <array>
#include <span>

#include "engine/object/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/WidgetBuilder.h"
#include "heroes_items/P_ItemInfo.h"

namespace {

using UseAction = P_ItemInfo::UseAction;

constexpr uint8_t kEquipment = 1;
constexpr uint8_t kUsableStack = 2;
constexpr uint8_t kMaterial = 3;

struct Range {
    int32_t first;
    int32_t last;
};
// The items a cell offers to use rather than to equip, by the cell's category.
constexpr std::array<Range, 4> kUsedEquipment = {{{69, 74}, {90, 90}, {214, 216}, {1000, 1000}}};
// Bounds are inclusive, and the category can change the outcome: 210 is used as a stack but
// equipped under kEquipment, whose table lacks 208 to 212.
constexpr std::array<Range, 5> kUsedStacks = {{{69, 74}, {208, 212}, {90, 90}, {214, 216}, {1000, 1000}}};

bool InAny(std::span<const Range> ranges, int32_t item) {
    for (const Range& r : ranges)
        if (item >= r.first && item <= r.last) return true;
    return false;
}

void UseOrEquip(P_ItemInfo& info, std::span<const Range> used, int32_t item) {
    if (InAny(used, item))
        info.SetUse(UseAction::Use, "사용");
    else
        info.SetUse(UseAction::Equip, "장착");
}

}  // namespace

Inventory_Item* Inventory_Item::CreateTemplate(eng::GameObject* parent) {
    eng::GameObject* obj = eng::ui::WidgetBuilder().Group(parent, "pf_Item");
    auto* self = obj->AddComponent<Inventory_Item>();
    // A second builder, bound to the component, so that the button's "OnItem" is looked up in this
    // class's Methods.
    const eng::ui::WidgetBuilder b(self);
    self->btn_Item = b.Button(obj, "btn_Item", {}, {96, 96}, kEmptySprite, "OnItem");
    self->lb_Value = b.Label(self->btn_Item->gameObject(), "lb_Value", {44, -32, 0}, {80, 26}, {},
                             {.fontSize = 18, .alignment = eng::ui::Label::Alignment::Right});
    self->lb_Value->depth = eng::ui::WidgetBuilder::kCaptionDepth;
    self->spr_Lock =
        b.Sprite(self->btn_Item->gameObject(), "spr_Lock", {-30, 30, 0}, "자물쇠표시", {30, 30}, 4);
    self->ClearItem();
    obj->SetActive(false);
    return self;
}

const eng::MethodTable& Inventory_Item::Methods() const {
    static const auto table =
        eng::MethodTable::Of<Inventory_Item>({{"OnItem", &Inventory_Item::OnItem}}, &Behaviour::Methods());
    return table;
}

void Inventory_Item::ClearItem() {
    Empty(kEmptySprite);
    if (spr_Lock) spr_Lock->gameObject()->SetActive(false);
}

bool Inventory_Item::Locked() const {
    // The mark itself holds the state, so whoever shows or hides the sprite also changes what
    // OnItem reports to the details.
    return spr_Lock && spr_Lock->gameObject()->activeSelf();
}

void Inventory_Item::OnItem() {
    if (!HasItem()) return;
    P_ItemInfo* info = PrepareDetails();
    if (!info) return;
    const std::string count = amount.Text();
    switch (nCategory) {
        case kMaterial:
            info->ShowQuantity(true, count);
            info->SetUse(UseAction::None, "장착불가");
            break;
        case kUsableStack:
            info->ShowQuantity(true, count);
            if (info->btn_Use) info->btn_Use->isEnabled = true;
            UseOrEquip(*info, kUsedStacks, nItemType);
            break;
        case kEquipment:
            // Equipment alone brings up the reinforce button, and no count is set for it.
            if (info->btn_Use) info->btn_Use->isEnabled = true;
            if (info->btn_Reinforce) info->btn_Reinforce->gameObject()->SetActive(true);
            UseOrEquip(*info, kUsedEquipment, nItemType);
            break;
        // An unlisted category offers no action, so its item can be viewed but not used or
        // equipped from here.
        default:
            info->SetUse(UseAction::None, "장착불가");
            break;
    }
    info->SetLevelLock(nLeveLock, Locked());
    info->SetSell(P_ItemInfo::SellAction::Sell, "팔기");
    AskDetails(*info);
}

void Inventory_Item::OnCloned(const eng::CloneMap& map) {
    ItemSlot::OnCloned(map);
    // The copied pointer still names the template's sprite; without this, a copy would switch the
    // template's lock instead of its own.
    spr_Lock = map.Map(spr_Lock);
}
