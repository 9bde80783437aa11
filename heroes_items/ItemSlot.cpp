#include "heroes_items/ItemSlot.h"

#include "core/records/stItem.h"
#include "engine/object/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"

void ItemSlot::Fill(const stItem& Item) {
    nUnique = Item.nUnique;
    nItemType = Item.nItemType;
    nCategory = Item.nItemCategory;
    nLeveLock = Item.nLevelLock;
    strItemName = Item.ItemName();
    bItem_ = true;
    if (lb_Value) {
        lb_Value->text.clear();
        if (Item.nItemCount > 1) {
            lb_Value->text = std::to_string(Item.nItemCount);
            lb_Value->gameObject()->SetActive(true);
        } else if (Item.nReinforce != 0) {
            lb_Value->text = '+';
            lb_Value->text += std::to_string(Item.nReinforce);
            lb_Value->gameObject()->SetActive(true);
        }
    }
    SetPicture(std::to_string(Item.nItemType));
}

void ItemSlot::Empty(std::string_view placeholder) {
    nUnique = -1;
    bItem_ = false;
    if (lb_Value) lb_Value->gameObject()->SetActive(false);
    if (!placeholder.empty()) SetPicture(placeholder);
}

void ItemSlot::SetPicture(std::string_view sprite) {
    if (!btn_Item) return;
    btn_Item->normalSprite = std::string(sprite);
    if (auto* face = btn_Item->gameObject()->GetComponent<eng::ui::Sprite>())
        face->spriteName = std::string(sprite);
}

void ItemSlot::OnCloned(const eng::CloneMap& map) {
    btn_Item = map.Map(btn_Item);
    lb_Value = map.Map(lb_Value);
}
