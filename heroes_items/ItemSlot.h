#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/object/Behaviour.h"
#include "heroes_items/ItemTable.h"

class P_ItemInfo;
class stItem;
namespace eng::ui {
class Button;
class Label;
}  // namespace eng::ui

// What a bag cell and an equipment slot of the lord window have alike: the item they hold, its
// picture (the decimal item number on the slot's button), its count label, and the first steps
// of a tap, which opens the item's details.
class ItemSlot : public eng::Behaviour {
  public:
    int64_t nUnique = -1;  // -1: no item
    int32_t nItemType = 0;
    int32_t nCategory = 0;
    int32_t nLeveLock = 0;
    std::string strItemName;
    items::ItemAmount amount;  // what the count label shows

    eng::ui::Button* btn_Item = nullptr;
    eng::ui::Label* lb_Value = nullptr;  // count above 1, or "+" and the reinforcement level

    // Takes the item of a record: its fields, its picture and its count or reinforcement.
    void Fill(const stItem& Item);
    // The item number the slot shows; 0 while it holds none.
    int32_t ItemNumber() const { return bItem_ ? nItemType : 0; }
    bool HasItem() const { return bItem_; }
    // The picture on the slot's button.
    void SetPicture(std::string_view sprite);

    void OnCloned(const eng::CloneMap& map) override;

  protected:
    // No item: nUnique -1, the count hidden and, when given, the placeholder picture.
    void Empty(std::string_view placeholder = {});
    // The details take the item: its texts and count, the use button off, no quantity box and no
    // reinforce button, the sell button on. Null without details in the scene.
    P_ItemInfo* PrepareDetails() const;
    // The lord's item: its details asked for.
    void AskDetails(P_ItemInfo& info) const;

  private:
    bool bItem_ = false;
};
