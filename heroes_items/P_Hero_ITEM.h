#pragma once

#include <cstdint>
#include <vector>

#include "engine/object/Behaviour.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"

class stItem;
namespace eng::ui {
class Grid;
class Panel;
class ScrollView;
}  // namespace eng::ui

// The item picker: items of the lord's bag that another screen can take (the merchant guild's
// transport and the market's sale the whole bag, the smithy the items it can reinforce, a hero his
// items, a hero's task the speed-ups). The opener sets the mode and asks for its list; a row opens
// the item's details, whose action hands the item to the opener.
class P_Hero_ITEM : public eng::Behaviour {
  public:
    static inline P_Hero_ITEM* g_Instance = nullptr;

    eng::ui::Panel* p_Pop = nullptr;  // object "P_HERO_ITEM"; open at local x 0
    int32_t nType = 0;  // the mode: 0 the whole bag, 1 reinforceable, 100 hero items, 200 speed-ups
    eng::GameObject* pf_Item = nullptr;  // the row template (pf_SmithyMaterialItem)
    eng::ui::Grid* grid = nullptr;
    eng::ui::ScrollView* scrollview = nullptr;
    std::vector<eng::Ref<eng::GameObject>> lItem;  // row objects in the order added

    // Builds the picker under parent, parked.
    static P_Hero_ITEM* Create(eng::GameObject* parent);

    // true: on top of the pop-up stack, its list above it; false: off it, its rows destroyed.
    // Material is not read.
    void EnablePOP(bool OnOff, bool Material);
    static constexpr int32_t kWholeBag = 0;  // the item kind that lists every item

    // Opened from the town (MainGameUIManager::kScreens): the merchant guild's gift picks from the
    // whole bag.
    void OpenBagForGift();
    void OnExit();
    // One more row for the item of the record, named by its place in three digits.
    void Setitem(const stItem& Item);
    // Destroys every row, empties lItem and returns the list to its start.
    void ClearItem();
    void AfterAnimation();

    const eng::MethodTable& Methods() const override;
    void Awake() override;
    void Start() override;
    void OnDestroy() override;
};
