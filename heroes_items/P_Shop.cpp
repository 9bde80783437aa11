/*
 * Builds the shop screen from the product catalogue and turns a product press into a filled
 * confirmation. Create lays the catalogue out over three pages and gives each button the product's
 * handler name. A press leads through the method table to the member of that name, which passes
 * the same name to Offer; Offer looks the product up again and hands its fields to P_Shop_pcw. The
 * name must therefore read the same in the catalogue, the table and the member's call.
 */
#include "heroes_items/P_Shop.h"

#include <array>
#include <string_view>

#include "core/AnimationItem.h"
#include "core/PopupManager.h"
#include "core/SOUND01.h"
#include "engine/object/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/Panel.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/WidgetBuilder.h"
#include "heroes_items/P_Shop_pcw.h"
#include "heroes_items/ShopProducts.h"

namespace ui = eng::ui;
using eng::GameObject;

namespace {

constexpr int kShopChannel = 1;
constexpr const char* kIconFrames = "상점안상자";
constexpr float kIconFrameTime = 0.5f;
constexpr int32_t kIconFrameCount = 2;

// The page a product stands on, by its handler's name.
enum class Page { Goods, TimeAcceleration, Vip };
// The result is used in Create as an index into the pages array, so the enum and that array must
// keep the same order: Itemtiemacc3 gives TimeAcceleration, index 1. A handler with neither
// prefix, such as ItemFood2, falls to Goods.
Page PageOf(std::string_view handler) {
    if (handler.starts_with("Itemtiemacc")) return Page::TimeAcceleration;
    if (handler.starts_with("VIP")) return Page::Vip;
    return Page::Goods;
}

constexpr ui::Size kCell{320, 230};
constexpr float kColumnX = 165;
constexpr float kFirstRowY = 250;
constexpr float kRowStep = 240;

// One product's button: its picture, title and price, calling its handler.
void ProductButton(const ui::WidgetBuilder& b, GameObject* page, const shop::Product& p, int index) {
    // Two columns, filled left to right and then downwards. Index 3 is odd, so x is 165; 3 / 2 is
    // 1 in whole numbers, so y is 250 - 240 = 10.
    const eng::Vec3 pos{index % 2 == 0 ? -kColumnX : kColumnX, kFirstRowY - kRowStep * (index / 2), 0};
    ui::Button* button = b.Button(page, p.handler, pos, kCell, "shop_slot", p.handler);
    GameObject* cell = button->gameObject();
    ui::Sprite* picture =
        b.Sprite(cell, "spr_Item", {0, 35, 0}, p.picture, {120, 120}, ui::WidgetBuilder::kButtonDepth + 1);
    picture->atlas = P_Shop_pcw::kPictureAtlas;
    b.Label(cell, "lb_Title", {0, -50, 0}, {290, 34}, p.title, {.fontSize = 24});
    ui::Sprite* icon = b.Sprite(cell, "spr_Price", {-50, -88, 0}, shop::kPriceIcon, {28, 28},
                                ui::WidgetBuilder::kButtonDepth + 1);
    icon->atlas = P_Shop_pcw::kPriceIconAtlas;
    b.Label(cell, "lb_Price", {-30, -88, 0}, {150, 30}, p.price,
            {.fontSize = 22, .alignment = ui::Label::Alignment::Left});
}

}  // namespace

P_Shop* P_Shop::Create(GameObject* parent) {
    ui::Panel* panel = PopupManager::CreateParkedPopup("P_SHOP", parent);
    GameObject* obj = panel->gameObject();
    auto* self = obj->AddComponent<P_Shop>();
    P_Shop& s = *self;
    s.Pop1 = panel;
    // The buttons made by this builder call their handlers on self, so each handler name needs an
    // entry in Methods.
    const ui::WidgetBuilder b(self);

    b.Sprite(obj, "spr_Frame", {0, 20, 0}, "box01", {700, 1160});
    s.Effect = b.Sprite(obj, "Effect", {-240, 530, 0}, "shop_effect", {150, 150});
    ui::Sprite* icon = b.Sprite(obj, "ani_Icon", {-240, 530, 0}, std::string(kIconFrames) + "1", {110, 110},
                                ui::WidgetBuilder::kSpriteDepth + 1);
    s.ani_Icon = icon->gameObject()->AddComponent<AnimationItem>();
    s.ani_Icon->spr_Item = icon;
    b.Label(obj, "lb_Title", {20, 540, 0}, {260, 44}, "상점", {.fontSize = 32});
    b.Button(obj, "BTN_Exit", {300, 555, 0}, {64, 64}, "btn_01", "OnCLose", "X", {.fontSize = 24});
    b.Button(obj, "BTN_Good", {-220, 420, 0}, {200, 70}, "tab_on", "OnGood", "재화", {.fontSize = 26});
    b.Button(obj, "BTN_TimeAcc", {0, 420, 0}, {200, 70}, "tab_on", "TimeAcc", "시간가속", {.fontSize = 26});
    b.Button(obj, "BTN_Vip", {220, 420, 0}, {200, 70}, "tab_on", "OnVip", "VIP", {.fontSize = 26});

    s.obj_Good = b.Group(obj, "obj_Good");
    s.obj_time_acceleration = b.Group(obj, "obj_time_acceleration");
    s.obj_Vip = b.Group(obj, "obj_Vip");
    const std::array<GameObject*, 3> pages{s.obj_Good, s.obj_time_acceleration, s.obj_Vip};
    // Each page counts its own products, so its grid starts at index 0 and the catalogue may mix
    // the pages in any order.
    std::array<int, 3> placed{};
    for (const shop::Product& p : shop::kProducts) {
        const auto page = static_cast<size_t>(PageOf(p.handler));
        ProductButton(b, pages[page], p, placed[page]++);
    }
    // The goods come first.
    s.ShowPage(s.obj_Good);
    return self;
}

const eng::MethodTable& P_Shop::Methods() const {
    static const auto table = eng::MethodTable::Of<P_Shop>(
        {
            {"OpenShop", &P_Shop::OpenShop},
            {"OnCLose", &P_Shop::OnCLose},
            {"OnGood", &P_Shop::OnGood},
            {"TimeAcc", &P_Shop::TimeAcc},
            {"OnVip", &P_Shop::OnVip},
            {"ItemGood", &P_Shop::ItemGood},
            {"ItemGood1", &P_Shop::ItemGood1},
            {"ItemGood2", &P_Shop::ItemGood2},
            {"ItemFood", &P_Shop::ItemFood},
            {"ItemFood1", &P_Shop::ItemFood1},
            {"ItemFood2", &P_Shop::ItemFood2},
            {"Itemtiemacc", &P_Shop::Itemtiemacc},
            {"Itemtiemacc1", &P_Shop::Itemtiemacc1},
            {"Itemtiemacc2", &P_Shop::Itemtiemacc2},
            {"Itemtiemacc3", &P_Shop::Itemtiemacc3},
            {"Itemtiemacc4", &P_Shop::Itemtiemacc4},
            {"Itemtiemacc5", &P_Shop::Itemtiemacc5},
            {"VIP1", &P_Shop::VIP1},
            {"VIP2", &P_Shop::VIP2},
            {"VIP3", &P_Shop::VIP3},
            {"VIP4", &P_Shop::VIP4},
            {"AfterAnimation", &P_Shop::AfterAnimation},
        },
        &Behaviour::Methods());
    return table;
}

void P_Shop::Awake() {
    g_Instance = this;
}

void P_Shop::OnDestroy() {
    // A newer shop may have taken g_Instance in its Awake; destroying the older one must leave
    // that pointer alone.
    if (g_Instance == this) g_Instance = nullptr;
}

void P_Shop::Start() {
    EnablePOP(false);
    // Create gives the icon this base name with 1 added as its first picture; the animation gets
    // the bare base name and a count of two.
    if (ani_Icon) ani_Icon->FrameAni(kIconFrames, kIconFrameTime, kIconFrameCount, true);
}

void P_Shop::EnablePOP(bool OnOff) {
    // The sound and the stack are checked separately, so the shop still opens when there is no
    // sound object.
    if (OnOff)
        if (SOUND01* sound = SOUND01::Instance)
            sound->play(kShopChannel, SOUNDIDX01::TOWER_SHOP, 0, false, -1);
    if (PopupManager* stack = PopupManager::g_Instance) stack->EnablePOP(OnOff, Pop1);
}

void P_Shop::OnCLose() {
    EnablePOP(false);
}

// Parks the panel by writing its depth and position directly, without going through the pop-up
// stack.
void P_Shop::AfterAnimation() {
    if (!Pop1) return;
    Pop1->depth = PopupManager::kParkedDepth;
    Pop1->gameObject()->localPosition.x = PopupManager::kParkedX;
}

// ---- Pages ----

void P_Shop::ShowPage(const GameObject* page) {
    // Pages are told apart by pointer: only the one passed stays active, and a null page would
    // hide all three.
    for (GameObject* p : {obj_Good, obj_time_acceleration, obj_Vip})
        if (p) p->SetActive(p == page);
}

void P_Shop::OnGood() {
    ShowPage(obj_Good);
}

void P_Shop::TimeAcc() {
    ShowPage(obj_time_acceleration);
}

void P_Shop::OnVip() {
    ShowPage(obj_Vip);
}

// ---- Products ----

void P_Shop::Offer(const char* handler) {
    const shop::Product* p = shop::FindByHandler(handler);
    P_Shop_pcw* confirmation = P_Shop_pcw::g_Instance;
    // With an unknown handler, or before the confirmation exists, the press does nothing.
    if (!p || !confirmation) return;
    const shop::Bonus& bonus = p->bonus;
    // All nine parameters are strings, so a swapped pair would still compile. The price goes to
    // many, the picture to mainspr, the badge and icon to bonusspr and bonusspr1, the amount and
    // caption to bonmany and bonmany2.
    confirmation->Textup(p->title, p->price, p->text, p->picture, bonus.badge, bonus.icon, bonus.amount,
                         bonus.caption, shop::kPriceIcon);
}

// The methods in the table take no argument, so each product has its own member to supply the
// handler name.
void P_Shop::ItemGood() {
    Offer("ItemGood");
}
void P_Shop::ItemGood1() {
    Offer("ItemGood1");
}
void P_Shop::ItemGood2() {
    Offer("ItemGood2");
}
void P_Shop::ItemFood() {
    Offer("ItemFood");
}
void P_Shop::ItemFood1() {
    Offer("ItemFood1");
}
void P_Shop::ItemFood2() {
    Offer("ItemFood2");
}
void P_Shop::Itemtiemacc() {
    Offer("Itemtiemacc");
}
void P_Shop::Itemtiemacc1() {
    Offer("Itemtiemacc1");
}
void P_Shop::Itemtiemacc2() {
    Offer("Itemtiemacc2");
}
void P_Shop::Itemtiemacc3() {
    Offer("Itemtiemacc3");
}
void P_Shop::Itemtiemacc4() {
    Offer("Itemtiemacc4");
}
void P_Shop::Itemtiemacc5() {
    Offer("Itemtiemacc5");
}
void P_Shop::VIP1() {
    Offer("VIP1");
}
void P_Shop::VIP2() {
    Offer("VIP2");
}
void P_Shop::VIP3() {
    Offer("VIP3");
}
void P_Shop::VIP4() {
    Offer("VIP4");
}

void P_Shop::OpenShop() {
    EnablePOP(true);
}
