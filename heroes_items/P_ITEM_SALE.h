#pragma once

#include <cstdint>
#include <vector>

#include "engine/object/Behaviour.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"

namespace eng::ui {
class Button;
class InputField;
class Label;
class Panel;
class Sprite;
}  // namespace eng::ui

// The market's sale registration with the lord's own listings. For now its panel, the item the
// item details hand to it, the carrier the hero roster's pick fills with the fee that follows from
// him, and the own-listing rows that a page-1 request discards; the registration and the rows'
// contents come with the screen.
class P_ITEM_SALE : public eng::Behaviour {
  public:
    static inline P_ITEM_SALE* g_Instance = nullptr;

    // What the item button shows while no item is chosen.
    static constexpr const char* kNoItemSprite = "item대장간기본_플러스";

    eng::ui::Panel* p_Pop = nullptr;  // object "P_ITEM_SALE"; open while it sits at local x 0
    // The item to sell: its picture, its count or reinforcement, its id (0: none).
    eng::ui::Button* btn_Item = nullptr;
    eng::ui::Label* lb_Value = nullptr;
    int64_t nItemUnique = 0;
    eng::ui::Button* btn_Hero = nullptr;             // the carrier's portrait, "장수선택창" while none
    eng::ui::Sprite* spr_Plus = nullptr;             // the plus mark of the empty carrier slot
    int64_t nHeroUnique = 0;                         // the carrier; -1 the lord, 0 none
    eng::ui::InputField* ipcount = nullptr;          // the price per item, in gems
    int32_t nCashFee = 10;                           // the fee rate, by the carrier's intellect
    eng::ui::Label* lb_Fee = nullptr;                // the fee in gold
    std::vector<eng::Ref<eng::GameObject>> EXlilst;  // row objects in arrival order

    // Builds the registration under parent, parked.
    static P_ITEM_SALE* Create(eng::GameObject* parent);

    // The fee rate of a carrier with this intellect.
    void ItemFee(int32_t nStateINT);
    // The fee of the count and price shown: a price of "-" alone is cleared and an empty one
    // leaves the fee as it was.
    void ChangeCashFee();
    // Destroys every row, empties EXlilst and, 0.2 s later, returns the scroll view to its start.
    void ClearItem();
    void ResetScrollview();

    const eng::MethodTable& Methods() const override;
    void Awake() override;
    void OnDestroy() override;
};
