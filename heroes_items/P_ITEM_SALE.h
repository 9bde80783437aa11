#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/object/Behaviour.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"

class stMarketItem;
namespace items {
struct ItemAmount;
}
namespace eng::ui {
class Button;
class Grid;
class InputField;
class Label;
class Panel;
class ScrollView;
class Sprite;
}  // namespace eng::ui

// The market's sale registration: who carries the item to the market (the lord or a hero), which
// item of the bag, how many of a stack and the price of one in gems; the fee in gold follows from
// the count, the price and the carrier's intellect. Below the form, the lord's own listings.
class P_ITEM_SALE : public eng::Behaviour {
  public:
    static inline P_ITEM_SALE* g_Instance = nullptr;

    // What the item button shows while no item is chosen.
    static constexpr const char* kNoItemSprite = "item대장간기본_플러스";
    static constexpr int kPriceDigits = 9;

    eng::ui::Panel* p_Pop = nullptr;  // object "P_ITEM_SALE"; open while it sits at local x 0
    // The item to sell: its picture, its count or reinforcement, its id (0: none) and how many of
    // it are sold (1 for a single or reinforced item, and while none is chosen).
    eng::ui::Button* btn_Item = nullptr;
    eng::ui::Label* lb_Value = nullptr;
    int64_t nItemUnique = 0;
    int32_t nItemCount = 1;
    eng::ui::Button* btn_Hero = nullptr;     // the carrier's portrait, "장수선택창" while none
    eng::ui::Sprite* spr_Plus = nullptr;     // the plus mark of the empty carrier slot
    int64_t nHeroUnique = 0;                 // the carrier; -1 the lord, 0 none
    eng::ui::InputField* ipcount = nullptr;  // the price per item, in gems
    int32_t nCashFee = 10;                   // the fee rate, by the carrier's intellect
    eng::ui::Label* lb_Fee = nullptr;        // the fee in gold
    eng::GameObject* objlist = nullptr;      // the own listings' row template (EXCHANGEITEM)
    eng::ui::Grid* grid = nullptr;
    eng::ui::ScrollView* SV = nullptr;
    std::vector<eng::Ref<eng::GameObject>> EXlilst;  // row objects in arrival order

    // Builds the registration under parent, parked.
    static P_ITEM_SALE* Create(eng::GameObject* parent);

    // true: an empty form on top of the pop-up stack, its list above it; false: off the stack.
    void EnablePOP(bool OnOff);
    void OnCancel();
    void OnItemsale();
    void ResetItemSale();
    // The carrier from the hero roster, the item from the item picker.
    void OnHero();
    void OnItem();
    // The item the details hand over; a stack is sold whole until the quantity dialog says how many.
    void SetItem(int64_t unique, int32_t itemNO, const items::ItemAmount& amount);
    // How many of the stack the quantity dialog was told, shown as typed.
    void SetItemCount(int32_t count, std::string_view typed);
    // The fee rate of a carrier with this intellect.
    void ItemFee(int32_t nStateINT);
    // The fee of the count and price shown: a price of "-" alone is cleared and an empty one
    // leaves the fee as it was.
    void ChangeCashFee();
    // Clears a price of 0 or less written with more than one character ("00", "-5").
    void Onchange();
    // Registers the listing, once a carrier, an item and a price are there.
    void ItemSell();
    // One more own-listing row.
    void MakeItem(const stMarketItem& item);
    // Destroys every row, empties EXlilst and, 0.2 s later, returns the scroll view to its start.
    void ClearItem();
    void ResetScrollview();

    const eng::MethodTable& Methods() const override;
    void Awake() override;
    void OnDestroy() override;
};
