#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/object/Behaviour.h"

namespace eng {
class GameObject;
}
namespace eng::ui {
class Button;
class Label;
class Panel;
class Sprite;
}  // namespace eng::ui

// The market's listing details, with the button that buys the listing, or withdraws it when it is
// the lord's own. The message box's cancel and purchase questions send the listing shown here.
class P_EXCHANGE_ITEMINFO : public eng::Behaviour {
  public:
    static inline P_EXCHANGE_ITEMINFO* g_Instance = nullptr;

    static constexpr int kDepth = 500;  // above the market and the sale registration

    eng::ui::Panel* p_Pop = nullptr;  // object "P_EXCHANGE_ITEMINFO"
    // The listing shown: its id, item, how many it offers, their reinforcement, and whether it is
    // the lord's own (withdrawn rather than bought).
    int64_t nUnique = 0;
    int32_t nItemNO = 0;
    int32_t nItemValue = 0;
    int32_t nItemReinforce = 0;
    bool bOwnListing = false;
    eng::ui::Sprite* spr_Item = nullptr;
    eng::ui::Label* lbtitle = nullptr;  // the item's name
    eng::ui::Label* lb_rating = nullptr;
    eng::ui::Label* lb_equipment = nullptr;
    eng::ui::Label* lb_item_level = nullptr;  // the level lock; disabled without one
    eng::ui::Label* lb_Value = nullptr;       // the count label, as the row shows it
    eng::ui::Label* lb_good = nullptr;        // the whole listing's price
    eng::ui::Label* lb_stats = nullptr;       // the option lines, or the item's description
    eng::ui::Label* lbbtnok = nullptr;        // "구매", or "취소" for the lord's own listing
    eng::ui::Button* btnOk = nullptr;

    // Builds the details under parent, parked.
    static P_EXCHANGE_ITEMINFO* Create(eng::GameObject* parent);

    // The option lines of "type&value&…", at most nOptionCount of them: the name, " +" or " -",
    // the value's size in its shortest form and "%" for the percentages, one a line.
    static std::string OptionLines(std::string_view strOption, int32_t nOptionCount);

    // true: on top of the pop-up stack at depth 500, the description of items 208 to 216 in
    // place of option lines; false: off it.
    void EnablePOP(bool OnOff);
    void OnPurchase();
    void OnCancel();

    const eng::MethodTable& Methods() const override;
    void Awake() override;
    void OnDestroy() override;
};
