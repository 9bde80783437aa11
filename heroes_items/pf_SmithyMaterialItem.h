#pragma once

#include <cstdint>
#include <string>

#include "engine/object/Behaviour.h"
#include "engine/object/Component.h"
#include "heroes_items/ItemTable.h"

namespace eng::ui {
class Button;
class Label;
class Sprite;
}  // namespace eng::ui

// One row of the item picker, a copy of its row template. A tap opens the item's details with
// the action that hands the item to the screen that opened the picker.
class pf_SmithyMaterialItem : public eng::Cloneable<pf_SmithyMaterialItem, eng::Behaviour> {
  public:
    int64_t nUnique = 0;
    int32_t nItemType = 0;
    int32_t nCategory = 0;
    std::string strItemName;
    eng::ui::Button* btn_Item = nullptr;  // the item's picture
    eng::ui::Sprite* spr_Select = nullptr;
    eng::ui::Label* lb_Reinforce = nullptr;  // the count or the reinforcement; hidden for a plain item
    items::ItemAmount amount;                // what lb_Reinforce shows

    // The row template: inactive, under parent.
    static pf_SmithyMaterialItem* CreateTemplate(eng::GameObject* parent);

    // Nothing unless the picker is open.
    void OnSelectItem();

    const eng::MethodTable& Methods() const override;
    void OnCloned(const eng::CloneMap& map) override;
};
