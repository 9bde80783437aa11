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

// The market's sale registration. For now its panel, the carrier the hero roster's pick fills with
// the fee that follows from it, and the own-listing rows that a page-1 request discards; the item,
// the registration and the rows' scroll view come with the screen.
class P_ITEM_SALE : public eng::Behaviour {
  public:
    static inline P_ITEM_SALE* g_Instance = nullptr;

    eng::ui::Panel* p_Pop = nullptr;         // object "P_ITEM_SALE"; open at local x 0
    eng::ui::Button* btn_Hero = nullptr;     // the carrier's portrait, "장수선택창" while none
    eng::ui::Sprite* spr_Plus = nullptr;     // the plus mark of the empty carrier slot
    int64_t nHeroUnique = 0;                 // the carrier; -1 the lord, 0 none
    eng::ui::Label* lb_Value = nullptr;      // the count: "+" and a level, a stack's count, or empty for one
    eng::ui::InputField* ipcount = nullptr;  // the price per item, in gems
    int32_t nCashFee = 10;                   // the fee rate, by the carrier's intellect
    eng::ui::Label* lb_Fee = nullptr;        // the fee in gold
    std::vector<eng::Ref<eng::GameObject>> EXlilst;  // row objects in arrival order

    // Builds the screen under parent, parked.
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
