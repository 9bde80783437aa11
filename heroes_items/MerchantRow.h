#pragma once

#include <cstdint>
#include <string>

#include "engine/object/Behaviour.h"

namespace eng {
class GameObject;
}
namespace eng::ui {
class Label;
class Sprite;
}  // namespace eng::ui

// One product row of the piece merchant, as the offer reply writes it; its buy button fills the
// purchase confirmation in the merchant's mode.
class kivpieceitem : public eng::Behaviour {
  public:
    eng::GameObject* obj_sold_out = nullptr;
    eng::ui::Sprite* spr_item = nullptr;  // the product's item number as the sprite name
    eng::ui::Label* lb_item_title = nullptr;
    eng::ui::Label* lb_kiv_piece_number = nullptr;  // the price in pieces, as sent
    eng::ui::Label* lb_purchase = nullptr;
    eng::ui::Label* lb_ItemValue = nullptr;  // the amount, hidden for one
    std::string info;                        // the description the confirmation shows
    int32_t nUniqueID = 0;                   // the product id a purchase sends

    // Builds the row under parent at pos.
    static kivpieceitem* Create(eng::GameObject* parent, const std::string& name, float x, float y);

    // The confirmation filled with this product, its buy button buying it from the merchant. A
    // sold-out row still fills it: the server refuses.
    void OnPurcghase();

    // The description of a product by its picture and amount text; empty for one the table has not.
    static const char* Description(const std::string& picture, const std::string& amount);

    const eng::MethodTable& Methods() const override;
};
