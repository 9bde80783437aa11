#pragma once

#include "engine/object/Behaviour.h"

namespace eng {
class GameObject;
}
namespace eng::ui {
class Panel;
class Sprite;
}  // namespace eng::ui
class AnimationItem;
namespace shop {
struct Product;
}

// The shop: three pages of products bought with 곡옥. The catalogue is the client's own
// (heroes_items/ShopProducts.h); a product button fills the purchase confirmation, P_Shop_pcw,
// which sends the purchase.
class P_Shop : public eng::Behaviour {
  public:
    static inline P_Shop* g_Instance = nullptr;

    eng::ui::Panel* Pop1 = nullptr;  // object "P_SHOP"; shown while it sits at local x 0
    eng::ui::Sprite* Effect = nullptr;
    eng::GameObject* obj_Good = nullptr;
    eng::GameObject* obj_time_acceleration = nullptr;
    eng::GameObject* obj_Vip = nullptr;
    AnimationItem* ani_Icon = nullptr;

    // Builds the screen under parent, parked.
    static P_Shop* Create(eng::GameObject* parent);

    // true: the shop's sound once, then on top of the pop-up stack; false: off the stack.
    void EnablePOP(bool OnOff);
    // Opened from the town (MainGameUIManager::kScreens).
    void OpenShop();
    void OnCLose();
    // The page buttons: their own page shown, the others hidden.
    void OnGood();
    void TimeAcc();
    void OnVip();
    // The product buttons, one per product.
    void ItemGood();
    void ItemGood1();
    void ItemGood2();
    void ItemFood();
    void ItemFood1();
    void ItemFood2();
    void Itemtiemacc();
    void Itemtiemacc1();
    void Itemtiemacc2();
    void Itemtiemacc3();
    void Itemtiemacc4();
    void Itemtiemacc5();
    void VIP1();
    void VIP2();
    void VIP3();
    void VIP4();
    void AfterAnimation();

    const eng::MethodTable& Methods() const override;
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

  private:
    void ShowPage(const eng::GameObject* page);
    // The product of that handler into the confirmation.
    static void Offer(const char* handler);
};
