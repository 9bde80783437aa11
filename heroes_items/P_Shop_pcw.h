#pragma once

#include <cstdint>
#include <string>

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

// The purchase confirmation, for the shop and the piece merchant alike. Whoever fills it last sets
// its mode: a shop product buys with 곡옥 (Buy), a merchant product with pieces (Btntrademan).
class P_Shop_pcw : public eng::Behaviour {
  public:
    static inline P_Shop_pcw* g_Instance = nullptr;

    // The confirmation's own atlases, of the shop's pictures and of its price icon.
    static constexpr const char* kPictureAtlas = "Atlas/Shop";
    static constexpr const char* kPriceIconAtlas = "Atlas/MainGame";
    static constexpr const char* kItemAtlas = "Atlas/Item";

    eng::ui::Panel* Pop2 = nullptr;  // object "P_SHOP_PCW"
    eng::ui::Sprite* sbr_bonus = nullptr;
    eng::ui::Sprite* sbr_bonus1 = nullptr;
    eng::ui::Sprite* sbr_Item = nullptr;  // the product's picture, by which Buy knows it
    eng::ui::Sprite* sbr_resource = nullptr;
    eng::ui::Label* lb_bonus1 = nullptr;
    eng::ui::Label* lb_bonus2 = nullptr;
    eng::ui::Label* lb_resource = nullptr;  // title
    eng::ui::Label* lb_confirm = nullptr;   // description
    eng::ui::Label* lb_many = nullptr;      // price
    eng::ui::Button* btn_Buy = nullptr;
    int32_t counts = 0;  // the merchant product that filled the confirmation last

    // Builds the pop-up under parent, parked.
    static P_Shop_pcw* Create(eng::GameObject* parent);

    // Fills the confirmation in shop mode and opens it. The buy button is enabled again: a
    // purchase whose reply never came must not keep it disabled for good.
    void Textup(const std::string& title, const std::string& many, const std::string& text,
                const std::string& mainspr, const std::string& bonusspr, const std::string& bonusspr1,
                const std::string& bonmany, const std::string& bonmany2, const std::string& res);
    void EnablePOP(bool OnOff);
    void Cancel();
    // The shop's purchase: the product by its picture, refused without 곡옥.
    void Buy();
    // The merchant's purchase of product `counts`.
    void Btntrademan();
    void AfterAnimation();
    bool Shown() const;
    // The picture of the product shown.
    const std::string& ItemPicture() const;

    const eng::MethodTable& Methods() const override;
    void Awake() override;
    void OnDestroy() override;
};
