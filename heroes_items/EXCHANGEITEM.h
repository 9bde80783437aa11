#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/object/Behaviour.h"
#include "engine/object/Component.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"

class stMarketItem;
namespace eng::ui {
class Button;
class Grid;
class Label;
class ScrollView;
class Sprite;
}  // namespace eng::ui

// One market listing, a copy of the row template of the market or of the sale registration's own
// listings. A tap opens the listing's details.
class EXCHANGEITEM : public eng::Cloneable<EXCHANGEITEM, eng::Behaviour> {
  public:
    // A full page of listings; a shorter one ends the list.
    static constexpr size_t kPageRows = 18;

    int64_t nUnique = 0;      // the listing
    int64_t nUserUnique = 0;  // its seller
    int32_t nItemNO = 0;
    eng::ui::Sprite* mainitem = nullptr;  // the item's icon, named by its number
    int32_t nItemValue = 0;               // how many are offered
    int32_t nItemReinforce = 0;
    int32_t nLeveLock = 0;  // 0: none
    int32_t nOptionCount = 0;
    std::string strOption;
    int64_t nPrice = 0;  // the whole listing's price: count × price of one
    std::string strItemName;
    eng::ui::Label* lb_Value = nullptr;  // "+n", the count, or empty for a single item
    eng::ui::Label* lbname = nullptr;
    eng::ui::Label* lbcount = nullptr;  // the price, "N0"
    eng::ui::Label* lbtime = nullptr;
    eng::ui::Button* btn_Row = nullptr;

    // The row template: inactive, under parent.
    static EXCHANGEITEM* CreateTemplate(eng::GameObject* parent);

    // A new row for the listing under the grid, appended to rows; null, logged, for a listing whose
    // total price does not fit in 64 bits.
    static EXCHANGEITEM* Make(const stMarketItem& item, const eng::GameObject* rowTemplate,
                              eng::ui::Grid* grid, std::vector<eng::Ref<eng::GameObject>>& rows);

    // Moves a list of these rows back where it was built.
    static void ReturnToStart(eng::ui::ScrollView* SV);

    // What the row table prints.
    static std::string ValueText(int32_t nItemReinforce, int32_t nItemValue);
    static std::string TimeLeft(int32_t nEndTime);
    static std::optional<int64_t> Total(int32_t nItemValue, int64_t nPrice);

    // Fills the listing details from the row and opens them.
    void OnClick();

    const eng::MethodTable& Methods() const override;
    void OnCloned(const eng::CloneMap& map) override;
};
