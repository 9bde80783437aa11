/*
 * Keeps one slot's item fields, picture and label in step and passes them to the details window.
 * Fill and Empty switch the slot between holding and not holding an item, and ItemNumber and
 * HasItem follow the private flag they set. On a tap PrepareDetails comes first; its result can be
 * null, so it must be checked before AskDetails, which takes a reference.
 */
#include "heroes_items/ItemSlot.h"

#include "core/cSocketProcess.h"
#include "core/records/stItem.h"
#include "engine/object/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "heroes_items/P_ItemInfo.h"

void ItemSlot::Fill(const stItem& Item) {
    nUnique = Item.nUnique;
    nItemType = Item.nItemType;
    nCategory = Item.nItemCategory;
    nLeveLock = Item.nLevelLock;
    strItemName = Item.ItemName();
    items::NameIcon(nItemType, strItemName);
    bItem_ = true;
    amount = items::ItemAmount::OfCell(Item.nItemCount, Item.nReinforce);
    if (lb_Value) {
        lb_Value->text = amount.Text();
        // A single plain item keeps the label as it was, with no text.
        if (amount.kind != items::ItemAmount::Kind::None) lb_Value->gameObject()->SetActive(true);
    }
    SetPicture(std::to_string(Item.nItemType));
}

void ItemSlot::Empty(std::string_view placeholder) {
    // The type number and name keep their last values here, so ask HasItem or ItemNumber, not
    // nItemType, whether something is held.
    nUnique = -1;
    bItem_ = false;
    amount = {};
    if (lb_Value) lb_Value->gameObject()->SetActive(false);
    if (!placeholder.empty()) SetPicture(placeholder);
}

void ItemSlot::SetPicture(std::string_view sprite) {
    items::SetPicture(btn_Item, sprite);
}

void ItemSlot::OnCloned(const eng::CloneMap& map) {
    // A clone has its own button and label, so both pointers are exchanged for their counterparts
    // in the map.
    btn_Item = map.Map(btn_Item);
    lb_Value = map.Map(lb_Value);
}

P_ItemInfo* ItemSlot::PrepareDetails() const {
    P_ItemInfo* info = P_ItemInfo::g_Instance;
    if (!info) return nullptr;
    info->ShowItem(nUnique, nItemType, strItemName);
    if (info->btn_Reinforce) info->btn_Reinforce->gameObject()->SetActive(false);
    if (info->btn_Use) info->btn_Use->isEnabled = false;
    info->SetReinforceValue(amount);
    info->ShowQuantity(false);
    if (info->btn_Sell) info->btn_Sell->isEnabled = true;
    return info;
}

void ItemSlot::AskDetails(P_ItemInfo& info) const {
    info.nHeroUnique = -1;
    if (cSocketProcess* process = cSocketProcess::GetInstance()) process->req_ItemInfo(nUnique);
}
