#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/object/Behaviour.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"

class stMarketItem;
namespace eng::ui {
class Grid;
class InputField;
class Panel;
class PopupList;
class ScrollView;
}  // namespace eng::ui

// The market: the listings of every lord, a page of 18 rows at a time, filtered by item type,
// grade, part and a name search. A row opens its details; the sale button opens the sale
// registration. The filters live as long as the town and every list request sends them.
class P_EXCHANGE : public eng::Behaviour {
  public:
    static inline P_EXCHANGE* g_Instance = nullptr;

    // Digits in the numeric inputs.
    static constexpr int kDigits = 9;

    eng::ui::Panel* p_Pop = nullptr;     // object "P_EXCHANGE"
    eng::GameObject* objlist = nullptr;  // the row template (EXCHANGEITEM)
    eng::ui::Grid* grid = nullptr;
    eng::ui::ScrollView* SV = nullptr;
    std::vector<eng::Ref<eng::GameObject>> EXlilst;  // row objects in arrival order
    // The current filters (0: all) and the search field.
    int32_t nItemType = 0;
    int32_t nGrade = 0;
    int32_t nPart = 0;
    eng::ui::InputField* ip_Name = nullptr;
    eng::ui::PopupList* pl_selection = nullptr;  // the grade
    eng::ui::PopupList* pl_Part = nullptr;
    // Three numeric inputs that no request reads.
    eng::ui::InputField* iplevel = nullptr;
    eng::ui::InputField* ipReinfo = nullptr;
    eng::ui::InputField* ipnumin = nullptr;

    // Builds the market under parent, parked.
    static P_EXCHANGE* Create(eng::GameObject* parent);

    // Clears a numeric input whose text is longer than one character and reads as a whole number
    // of 0 or less ("00", "-5").
    static void ClearNotPositive(eng::ui::InputField* input);

    // true: the market's sound looped, on top of the pop-up stack with its list above it; false:
    // off the stack, every sound stopped.
    void EnablePOP(bool OnOff);
    // Opened from the town (MainGameUIManager::kScreens): asks for the first page under the filter
    // last chosen.
    void OpenMarket();
    void OnCancel();

    // One more row for the listing.
    void MakeItem(const stMarketItem& item);
    // Destroys every row, empties EXlilst and, 0.2 s later, returns the scroll view to its start.
    void ClearItem();
    void ResetScrollview();

    // The list request from row nPage with the filters and the search of this moment.
    void RequestPage(int32_t nPage) const;
    std::string SearchText() const;

    void OnALL();
    void OnM_Equipment();
    void OnL_Equipment();
    void OnExpendables();
    void OnMaterial();
    void ChangeGrade();
    void ChangePart();
    void OnSearch();
    void OnItem_sale();
    // After a drag past the last row of a full page, the next page.
    void OnDragMarketFinished();
    void OnvalChange();
    void OnvalChangeRE();
    void OnvalChangeip();

    const eng::MethodTable& Methods() const override;
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

  private:
    void SetType(int32_t type);
};
