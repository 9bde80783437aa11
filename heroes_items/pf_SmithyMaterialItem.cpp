/*
 * Builds the item picker's row and turns a tap on it into the item details, set up for the screen
 * that opened the picker. A row starts as an inactive template; each copy has its widget pointers
 * mapped to its own widgets. A tap fills the details from the row's fields, resets what an earlier
 * tap may have left, chooses the action by which screen is shown, and last asks the server for the
 * item by its nUnique.
 */
#include "heroes_items/pf_SmithyMaterialItem.h"

#include "core/PopupManager.h"
#include "core/cSocketProcess.h"
#include "engine/object/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventCall.h"
#include "engine/ui/Label.h"
#include "engine/ui/Panel.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/WidgetBuilder.h"
#include "heroes_items/P_Hero_ITEM.h"
#include "heroes_items/P_ITEM_SALE.h"
#include "heroes_items/P_ItemInfo.h"
#include "heroes_items/P_Smithy.h"
#include "town/P_Top.h"

namespace ui = eng::ui;
using UseAction = P_ItemInfo::UseAction;

namespace {

// A pop-up counts as open only while its x is exactly the shown position; a null panel counts as
// closed.
bool Shown(const ui::Panel* p) {
    return p && p->gameObject()->localPosition.x == PopupManager::kShownX;
}

// Works for any screen class with a static g_Instance and a p_Pop; false before the screen exists.
template <class Screen>
bool ScreenShown() {
    return Screen::g_Instance && Shown(Screen::g_Instance->p_Pop);
}

// Items the picker offers to use whoever opened it: speed-ups, summon cards, the sealed box and
// the elixirs.
bool UsedFromPicker(int32_t item) {
    return items::IsSpeedUp(item) || items::IsSummonCard(item) || (item >= 214 && item <= 216);
}

}  // namespace

pf_SmithyMaterialItem* pf_SmithyMaterialItem::CreateTemplate(eng::GameObject* parent) {
    eng::GameObject* obj = ui::WidgetBuilder().Group(parent, "pf_Item");
    // The component is added first because the builder is made for it, and the button below names
    // one of its methods.
    auto* self = obj->AddComponent<pf_SmithyMaterialItem>();
    const ui::WidgetBuilder b(self);
    self->spr_Select = b.Sprite(obj, "spr_Select", {}, "item_select", {116, 116});
    self->btn_Item = b.Button(obj, "btn_Item", {}, {100, 100}, {}, "OnSelectItem");
    self->lb_Reinforce = b.Label(self->btn_Item->gameObject(), "lb_Reinforce", {44, -34, 0}, {84, 26}, {},
                                 {.fontSize = 18, .alignment = ui::Label::Alignment::Right});
    self->lb_Reinforce->depth = ui::WidgetBuilder::kCaptionDepth;
    // A single item without reinforcement shows no label at all.
    self->lb_Reinforce->gameObject()->SetActive(false);
    obj->SetActive(false);
    return self;
}

// The name must match the one CreateTemplate gives the button.
const eng::MethodTable& pf_SmithyMaterialItem::Methods() const {
    static const auto table = eng::MethodTable::Of<pf_SmithyMaterialItem>(
        {{"OnSelectItem", &pf_SmithyMaterialItem::OnSelectItem}}, &Behaviour::Methods());
    return table;
}

// The pointers are looked up in the clone map so that a copy changes its own widgets and not the
// template's.
void pf_SmithyMaterialItem::OnCloned(const eng::CloneMap& map) {
    btn_Item = ui::MapComponent(map, btn_Item);
    spr_Select = ui::MapComponent(map, spr_Select);
    lb_Reinforce = ui::MapComponent(map, lb_Reinforce);
}

void pf_SmithyMaterialItem::OnSelectItem() {
    if (!ScreenShown<P_Hero_ITEM>()) return;
    P_ItemInfo* info = P_ItemInfo::g_Instance;
    if (!info) return;
    info->ShowItem(nUnique, nItemType, strItemName);
    if (info->btn_Reinforce) info->btn_Reinforce->gameObject()->SetActive(false);
    info->SetInfo(false);
    // Both buttons are enabled again on each tap, since a tap made for the sale or the smithy
    // leaves btn_Sell disabled.
    if (info->btn_Use) info->btn_Use->isEnabled = true;
    if (info->btn_Sell) info->btn_Sell->isEnabled = true;
    info->SetLevelLock(0, false);
    info->ShowQuantity(false);

    // The screen that opened the picker decides what the item is handed to; first match wins.
    bool sellable = true;
    if (ScreenShown<P_Top>()) {
        info->SetUse(UseAction::Transport, "수송");
    } else if (ScreenShown<P_ITEM_SALE>()) {
        info->SetUse(UseAction::Register, "등록");
        // An item going to the sale or the smithy cannot be sold from the details as well.
        sellable = false;
    } else if (UsedFromPicker(nItemType)) {
        // Tested before the smithy, so item 215 tapped with the smithy open is offered for use and
        // stays sellable, while an item outside this group gets the reinforce action.
        info->SetUse(UseAction::Use, "사용");
    } else if (!ScreenShown<P_Smithy>()) {
        info->SetUse(UseAction::Equip, "장착");
    } else {
        info->SetUse(UseAction::Reinforce, "강화");
        sellable = false;
    }
    if (!sellable && info->btn_Sell) info->btn_Sell->isEnabled = false;
    info->SetSell(P_ItemInfo::SellAction::Sell, "팔기");
    info->SetReinforceValue(amount);
    if (cSocketProcess* process = cSocketProcess::GetInstance()) process->req_ItemInfo(nUnique);
}
