/*
 * Shows one product for confirmation and sends its purchase. Textup writes the product into the
 * labels and sprites, binds the buy button to Buy and opens the pop-up. No product is stored for
 * Buy: it reads the picture's sprite name back, finds the catalogue entry by it and sends that
 * entry's nType and nChoice. Btntrademan is the other way to buy and sends counts instead, without
 * looking at the widgets.
 */
#include "heroes_items/P_Shop_pcw.h"

#include "core/PopupManager.h"
#include "core/ReplyCommon.h"
#include "core/cSocketProcess.h"
#include "engine/object/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/Panel.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/WidgetBuilder.h"
#include "heroes_items/ShopProducts.h"
#include "town/LordState.h"

namespace ui = eng::ui;
using eng::GameObject;

namespace {

constexpr const char* kNoGems = "소지한 곡옥이 부족합니다.";

void SetText(ui::Label* label, const std::string& text) {
    if (label) label->text = text;
}

void SetSprite(ui::Sprite* sprite, const std::string& name) {
    if (sprite) sprite->spriteName = name;
}

}  // namespace

P_Shop_pcw* P_Shop_pcw::Create(GameObject* parent) {
    ui::Panel* panel = PopupManager::CreateParkedPopup("P_SHOP_PCW", parent);
    GameObject* obj = panel->gameObject();
    auto* self = obj->AddComponent<P_Shop_pcw>();
    P_Shop_pcw& s = *self;
    s.Pop2 = panel;
    const ui::WidgetBuilder b(self);

    b.Sprite(obj, "spr_Box", {0, 60, 0}, "box01", {640, 720});
    s.lb_resource = b.Label(obj, "lb_resource", {0, 350, 0}, {560, 44}, {}, {.fontSize = 30});
    // Built without a sprite name, so until something fills it Buy finds an empty picture and
    // returns.
    s.sbr_Item = b.Sprite(obj, "sbr_Item", {-40, 210, 0}, {}, {170, 170});
    s.sbr_Item->atlas = kPictureAtlas;
    s.sbr_bonus = b.Sprite(obj, "sbr_bonus", {170, 210, 0}, {}, {130, 130});
    s.sbr_bonus1 =
        b.Sprite(obj, "sbr_bonus1", {170, 245, 0}, {}, {40, 40}, ui::WidgetBuilder::kSpriteDepth + 1);
    s.lb_bonus2 = b.Label(obj, "lb_bonus2", {170, 205, 0}, {110, 30}, {}, {.fontSize = 20});
    s.lb_bonus1 = b.Label(obj, "lb_bonus1", {170, 170, 0}, {120, 30}, {}, {.fontSize = 22});
    s.lb_confirm = b.Label(obj, "lb_confirm", {0, 40, 0}, {580, 110}, {}, {.fontSize = 24});
    s.sbr_resource = b.Sprite(obj, "sbr_resource", {-70, -80, 0}, shop::kPriceIcon, {40, 40});
    s.sbr_resource->atlas = kPriceIconAtlas;
    s.lb_many = b.Label(obj, "lb_many", {-40, -80, 0}, {240, 40}, {},
                        {.fontSize = 28, .alignment = ui::Label::Alignment::Left});
    s.btn_Buy =
        b.Button(obj, "btn_Buy", {-140, -210, 0}, {230, 86}, "btn_01", "Buy", "구매", {.fontSize = 28});
    b.Button(obj, "btn_Cancel", {140, -210, 0}, {230, 86}, "btn_01", "Cancel", "취소", {.fontSize = 28});
    return self;
}

const eng::MethodTable& P_Shop_pcw::Methods() const {
    static const auto table = eng::MethodTable::Of<P_Shop_pcw>(
        {
            {"Cancel", &P_Shop_pcw::Cancel},
            {"Buy", &P_Shop_pcw::Buy},
            {"Btntrademan", &P_Shop_pcw::Btntrademan},
            {"AfterAnimation", &P_Shop_pcw::AfterAnimation},
        },
        &Behaviour::Methods());
    return table;
}

void P_Shop_pcw::Awake() {
    g_Instance = this;
}

void P_Shop_pcw::OnDestroy() {
    if (g_Instance == this) g_Instance = nullptr;
}

bool P_Shop_pcw::Shown() const {
    return Pop2 && Pop2->gameObject()->localPosition.x == PopupManager::kShownX;
}

const std::string& P_Shop_pcw::ItemPicture() const {
    // Static, so that the returned reference stays valid when there is no sprite.
    static const std::string kNone;
    return sbr_Item ? sbr_Item->spriteName : kNone;
}

void P_Shop_pcw::Textup(const std::string& title, const std::string& many, const std::string& text,
                        const std::string& mainspr, const std::string& bonusspr, const std::string& bonusspr1,
                        const std::string& bonmany, const std::string& bonmany2, const std::string& res) {
    SetText(lb_resource, title);
    SetText(lb_confirm, text);
    SetText(lb_many, many);
    SetSprite(sbr_bonus, bonusspr);
    SetSprite(sbr_bonus1, bonusspr1);
    SetText(lb_bonus1, bonmany);
    SetText(lb_bonus2, bonmany2);
    // The sprite keeps its atlas between fills, so it is chosen anew each time: kHeroToken is
    // drawn from the item atlas, and the next ordinary product has to switch back to the shop's.
    if (sbr_Item) sbr_Item->atlas = mainspr == shop::kHeroToken ? kItemAtlas : kPictureAtlas;
    if (sbr_resource) sbr_resource->atlas = kPriceIconAtlas;
    SetSprite(sbr_Item, mainspr);
    SetSprite(sbr_resource, res);
    if (btn_Buy) {
        // The button may still be bound to another handler from the previous fill, so shop mode
        // binds it again before opening.
        btn_Buy->SetOnClick(this, "Buy");
        btn_Buy->isEnabled = true;
    }
    EnablePOP(true);
}

void P_Shop_pcw::EnablePOP(bool OnOff) {
    if (PopupManager* stack = PopupManager::g_Instance) stack->EnablePOP(OnOff, Pop2);
}

void P_Shop_pcw::Cancel() {
    EnablePOP(false);
}

void P_Shop_pcw::AfterAnimation() {
    if (!Pop2) return;
    Pop2->depth = -100;
    Pop2->gameObject()->localPosition.x = PopupManager::kParkedX;
}

void P_Shop_pcw::Buy() {
    const std::string& picture = ItemPicture();
    if (picture.empty()) return;
    // The picture is the only key, so two products sharing one could not be told apart here.
    const shop::Product* product = shop::FindByPicture(picture);
    if (!product) return;
    // The 곡옥 the top bar shows, from the lord's model rather than the label's grouped digits.
    const LordState* lord = LordState::g_Instance;
    // This refuses only when there is no lord or nothing to spend; the price is not compared, so
    // with nCash at 1 the request is sent. A refusal returns before the button is disabled,
    // leaving it usable.
    if (!lord || lord->nCash <= 0) {
        reply::ShowMessage(kNoGems, "OnExit");
        return;
    }
    // Disabled before sending, so a second press cannot send the same purchase again. Within this
    // class only Textup enables it again.
    if (btn_Buy) btn_Buy->isEnabled = false;
    if (cSocketProcess* process = cSocketProcess::GetInstance())
        process->req_ShopBuyItem(product->nType, product->nChoice);
}

void P_Shop_pcw::Btntrademan() {
    // Unlike Buy, this closes the pop-up before sending. Closing does not change counts, so the
    // product sent is the one that was shown.
    EnablePOP(false);
    if (cSocketProcess* process = cSocketProcess::GetInstance()) process->req_TradeBuy(counts);
}
