/*
 * Builds and runs the drug store pop-up: a tab that makes potions, one that refines herbs and one
 * that heals the lord. Create lays out the widgets, and their taps and edits come back by method
 * name through the table in Methods. The arrows change the selected kind, from which the Set
 * methods redraw recipe and stock, the Change methods the estimates, and OnSmallPotionStart the
 * order it sends. Stock counts are member fields that this code only reads, so they must be up to
 * date before SetPotion or SetHurbMaking draws them. Update advances the healing countdown even
 * while the pop-up is parked.
 */
#include "heroes_items/P_DrugStore.h"

#include <algorithm>
#include <array>
#include <optional>

#include "core/LTEXTUI.h"
#include "core/PopupManager.h"
#include "core/ReplyCommon.h"
#include "core/SOUND01.h"
#include "core/cGlobalInfos.h"
#include "core/cSocketProcess.h"
#include "engine/object/GameObject.h"
#include "engine/text/NumberFormat.h"
#include "engine/text/Parse.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventCall.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Label.h"
#include "engine/ui/Panel.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/WidgetBuilder.h"
#include "heroes_items/P_ItemInfo2.h"
#include "town/LordState.h"

namespace ui = eng::ui;

namespace {

// Shown in place of an estimate, and also put in front of the gold figure as its minus sign.
constexpr const char* kNoEstimate = "-";
constexpr const char* kItemAtlas = "Atlas/Item";
constexpr eng::Color kEnough{1, 1, 1, 1};
constexpr eng::Color kShort{228 / 255.0f, 14 / 255.0f, 14 / 255.0f, 1};

// One potion of each kind: the item made, the four materials it takes, and the gold and seconds the
// server charges before the intellect discount.
struct PotionRecipe {
    const char* item;
    std::array<int32_t, 4> need;
    int32_t gold;
    int32_t seconds;
};
// Indexed by kind minus one, in the order the arrows step through. The item is both the sprite
// name and the key into kProductInfo, so a new number needs a row there as well. A need of 0 means
// the material is not used.
constexpr std::array<PotionRecipe, P_DrugStore::kKinds> kPotions{{
    {"66", {2, 0, 0, 0}, 50, 30},
    {"67", {4, 2, 1, 0}, 150, 180},
    {"68", {7, 4, 2, 1}, 500, 600},
}};

// One refined unit of each grade, made of plain herbs (material 1).
struct RefiningGrade {
    const char* item;
    int32_t herbs;
    int32_t gold;
    int32_t seconds;
};
// Also indexed by kind minus one. Gold and seconds are for one refined unit, not for one herb: a
// unit of the second grade takes 100 herbs, 1500 gold and 180 seconds.
constexpr std::array<RefiningGrade, P_DrugStore::kKinds> kRefining{{
    {"83", 10, 500, 30},
    {"84", 100, 1500, 180},
    {"85", 1000, 5000, 600},
}};

// The intellect discount up to 99: the highest intellect of each band and its discount in percent.
struct DiscountBand {
    int32_t upTo;
    int32_t percent;
};
// Must stay in ascending order, because Discount takes the first band whose upper end is not below
// the intellect. An intellect of 40 passes 35 and stops at 43, giving 3 percent.
constexpr std::array<DiscountBand, 9> kDiscounts{{
    {35, 1},
    {43, 3},
    {51, 5},
    {59, 7},
    {67, 9},
    {75, 11},
    {83, 13},
    {91, 15},
    {99, 20},
}};
constexpr int32_t kTopBandFrom = 100;
constexpr int32_t kTopBandPercent = 20;

// What the info button shows of the store's products in the second item details.
struct ProductInfo {
    const char* icon;
    const char* name;
    const char* grade;
    const char* kind;
    const char* info;
    const char* gold;
};
// Found by icon rather than by position. The gold here is display text for the details and takes
// no part in the estimates.
constexpr std::array<ProductInfo, 6> kProductInfo{{
    {"66", "환단(소)", "일반", "소모품", "HP 회복량 +20%", "50"},
    {"67", "환단(중)", "고급", "소모품", "HP 회복량 +40%", "150"},
    {"68", "환단(대)", "명품", "소모품", "HP 회복량 +100%", "500"},
    {"83", "고급약초", "고급", "재료", "", "5"},
    {"84", "녹용", "명품", "재료", "", "33"},
    {"85", "100년근 산삼", "유물", "재료", "", "100"},
}};

// Which herb each material slot shows: the plain herb first, then the three refined ones.
constexpr std::array<const char*, 4> kMaterialIcons = {"82", "83", "84", "85"};

// This and the next three tables are parallel: index i is the same material in its icon, label,
// owned count and needed count, and in PotionRecipe::need. Reordering one alone would show one
// material's stock under another's picture.
constexpr std::array<ui::Sprite * P_DrugStore::*, 4> kMaterialSprites = {
    &P_DrugStore::spr_Material1, &P_DrugStore::spr_Material2, &P_DrugStore::spr_Material3,
    &P_DrugStore::spr_Material4};
constexpr std::array<ui::Label * P_DrugStore::*, 4> kMaterialLabels = {
    &P_DrugStore::lb_Material1, &P_DrugStore::lb_Material2, &P_DrugStore::lb_Material3,
    &P_DrugStore::lb_Material4};
constexpr std::array<int32_t P_DrugStore::*, 4> kOwned = {
    &P_DrugStore::nMyMaterial1, &P_DrugStore::nMyMaterial2, &P_DrugStore::nMyMaterial3,
    &P_DrugStore::nMyMaterial4};
constexpr std::array<int32_t P_DrugStore::*, 4> kNeeded = {
    &P_DrugStore::nMaterial1, &P_DrugStore::nMaterial2, &P_DrugStore::nMaterial3, &P_DrugStore::nMaterial4};
// Indexed by refining kind minus one: the herb count the refining tab compares with each grade's
// price in herbs. It is kept apart from the four material counts of the potion tab.
constexpr std::array<int32_t P_DrugStore::*, P_DrugStore::kKinds> kHerbsOfGrade = {
    &P_DrugStore::nMyHurbvalue1, &P_DrugStore::nMyHurbvalue2, &P_DrugStore::nMyHurbvalue3};

constexpr ui::TextStyle kCaption{.fontSize = 24, .alignment = ui::Label::Alignment::Left};
constexpr ui::TextStyle kFigure{.fontSize = 24, .alignment = ui::Label::Alignment::Right};

// Turns the 1-based kind into an index, with null for a kind outside the table. Callers must test
// for null before using the recipe.
const PotionRecipe* PotionOf(int32_t nPotionType) {
    if (nPotionType < 1 || nPotionType > P_DrugStore::kKinds) return nullptr;
    return &kPotions[static_cast<size_t>(nPotionType - 1)];
}

// A non-null result also proves that nHurbType minus one is a valid index, which LargestHurbOrder
// and SetHurbMaking rely on for kHerbsOfGrade.
const RefiningGrade* GradeOf(int32_t nHurbType) {
    if (nHurbType < 1 || nHurbType > P_DrugStore::kKinds) return nullptr;
    return &kRefining[static_cast<size_t>(nHurbType - 1)];
}

// Compares the characters, not the pointers, so an icon from any table matches. The icon must not
// be null; OnPotionInfo checks that first.
const ProductInfo* InfoOf(const char* icon) {
    const auto it = std::find_if(kProductInfo.begin(), kProductInfo.end(),
                                 [icon](const ProductInfo& p) { return std::string_view(p.icon) == icon; });
    return it == kProductInfo.end() ? nullptr : &*it;
}

// An arrow's step through the kinds 1 to 3; false, nothing changed, past either end.
bool StepKind(int32_t& kind, int32_t by) {
    // The ends do not wrap: from 3, a step of 1 gives 4 and is refused, and the caller then skips
    // its redraw, leaving a typed order as it was.
    const int32_t next = kind + by;
    if (next < 1 || next > P_DrugStore::kKinds) return false;
    kind = next;
    return true;
}

// Refuses the minus sign and the decimal point as well as letters, so a typed order cannot be
// negative.
bool IsDigit(char32_t c) {
    return c >= '0' && c <= '9';
}

// Widgets are optional throughout the pop-up: a missing label is skipped rather than being an
// error.
void SetText(ui::Label* label, std::string text) {
    if (label) label->text = std::move(text);
}

std::string OwnedOfNeeded(int32_t owned, int32_t needed) {
    return std::to_string(owned) + "/" + std::to_string(needed);
}

// The count in an order input: digits only, so a whole number, or nothing for an empty input.
std::optional<int32_t> OrderCount(const ui::InputField* input) {
    // A missing input counts as an empty one. Callers must tell no value from 0: ChangeOrder
    // leaves the estimates alone for the first and clears them for the second.
    if (!input || input->value.empty()) return std::nullopt;
    return eng::text::ParseInt(input->value);
}

// The server's charge for count units at perUnit, lowered by the discount, as the estimate prints
// it: single precision, truncated toward zero.
int64_t Estimate(float factor, int32_t count, int32_t perUnit) {
    // Widened before multiplying, so a large count times the price per unit does not overflow 32
    // bits.
    const int64_t full = static_cast<int64_t>(count) * perUnit;
    // At a discount of 3 percent, 3 small potions cost 0.97 * 150 = 145.5, shown as 145. Rounding,
    // or computing in double, could put the figure one off the charge it has to match.
    return static_cast<int64_t>(factor * static_cast<float>(full));
}

// An order input changed: held to the largest order, then the estimates of gold and time.
void ChangeOrder(ui::InputField* input, int32_t largest, int32_t gold, int32_t seconds, ui::Label* price,
                 ui::Label* time) {
    std::optional<int32_t> count = OrderCount(input);
    if (!count) return;
    // The typed count is replaced both in the input and in the local value, since the estimates
    // below use the local one: with stock for 5, typing 9 leaves 5 and shows the cost of 5.
    if (*count > largest) {
        input->Set(std::to_string(largest), false);
        count = largest;
    }
    // Read anew at each change, so a change of the lord's intellect shows at the next edit of the
    // count.
    const int32_t discount = P_DrugStore::Discount(cGlobalInfos::nINT);
    const float factor = static_cast<float>(100 - discount) * 0.01f;
    const int64_t goldEstimate = Estimate(factor, *count, gold);
    const int64_t secondsEstimate = Estimate(factor, *count, seconds);
    // An order of 0 takes no time, so this test puts dashes in both labels instead of a zero price
    // and 00:00:00.
    if (secondsEstimate == 0) {
        SetText(price, kNoEstimate);
        SetText(time, kNoEstimate);
        return;
    }
    // The price reads as a deduction: an estimate of 145 is shown as "-145".
    std::string priceText(kNoEstimate);
    priceText += eng::text::FormatN0(goldEstimate);
    SetText(price, std::move(priceText));
    SetText(time, P_DrugStore::TimeText(secondsEstimate));
}

// A making tab's order row: the count input, the largest order, the gold and the time estimates.
struct OrderRow {
    ui::InputField* input;
    ui::Label* largest;
    ui::Label* price;
    ui::Label* time;
};

// Serves both making tabs, so the names of the input and of three labels, and the change method,
// come from the caller. The widgets are returned for Create to store in the members of the tab
// concerned.
OrderRow BuildOrderRow(const ui::WidgetBuilder& b, eng::GameObject* tab, const char* input,
                       const char* largest, const char* price, const char* time, const char* onChange) {
    OrderRow row{};
    b.Label(tab, "lb_CountTitle", {-300, -70, 0}, {140, 36}, "제조 수량", kCaption);
    row.input = b.Input(tab, input, {-40, -70, 0}, {200, 64}, "0");
    row.input->onValidate = IsDigit;
    row.input->characterLimit = P_DrugStore::kOrderDigits;
    // Set before the change call is attached below, so filling in the starting value cannot run a
    // handler while the tab is half built.
    row.input->Set("0", false);
    ui::AddCall(row.input->onChange, b.screen(), onChange);
    b.Label(tab, "lb_LargestTitle", {110, -70, 0}, {90, 36}, "최대", kCaption);
    row.largest = b.Label(tab, largest, {320, -70, 0}, {100, 36}, "0", kFigure);
    b.Label(tab, "lb_PriceTitle", {-300, -160, 0}, {140, 36}, "필요 금", kCaption);
    row.price = b.Label(tab, price, {320, -160, 0}, {300, 36}, kNoEstimate, kFigure);
    b.Label(tab, "lb_TimeTitle", {-300, -230, 0}, {140, 36}, "제조 시간", kCaption);
    row.time = b.Label(tab, time, {320, -230, 0}, {300, 36}, kNoEstimate, kFigure);
    // The start button has the same method in both tabs; OnSmallPotionStart finds out from the
    // active tab which order is meant.
    b.Button(tab, "btn_Start", {0, -360, 0}, {260, 80}, ui::WidgetBuilder::kButtonSprite,
             "OnSmallPotionStart", LTEXTUI::get(LTEXTUIIDX::MAIN_DRUGSTORE_BTN_MAKING_START),
             {.fontSize = 26});
    return row;
}

// The product of a making tab between its arrows; a tap on it shows its details.
ui::Button* BuildProduct(const ui::WidgetBuilder& b, eng::GameObject* tab, const char* name, const char* icon,
                         const char* left, const char* right) {
    b.Button(tab, "btn_Left", {-200, 230, 0}, {80, 80}, ui::WidgetBuilder::kButtonSprite, left, "<",
             {.fontSize = 30});
    b.Button(tab, "btn_Right", {200, 230, 0}, {80, 80}, ui::WidgetBuilder::kButtonSprite, right, ">",
             {.fontSize = 30});
    // The picture and the small "i" button call the same method, and OnPotionInfo looks up the
    // selected kind itself, so neither has to carry the product.
    ui::Button* product = b.Button(tab, name, {0, 230, 0}, {150, 150}, icon, "OnPotionInfo");
    product->normalSprite = icon;
    if (auto* sprite = product->gameObject()->GetComponent<ui::Sprite>()) sprite->atlas = kItemAtlas;
    b.Button(tab, "btn_Info", {130, 310, 0}, {56, 56}, ui::WidgetBuilder::kButtonSprite, "OnPotionInfo", "i",
             {.fontSize = 26});
    return product;
}

// Changes the button's normal sprite and the displayed one together. The atlas stays the one
// BuildProduct set, so the icon has to be a name in kItemAtlas.
void SetProductIcon(ui::Button* product, const char* icon) {
    if (!product) return;
    product->normalSprite = icon;
    if (auto* sprite = product->gameObject()->GetComponent<ui::Sprite>()) sprite->spriteName = icon;
}

}  // namespace

// Builds the whole pop-up once, with the potion tab open and the panel parked. Kinds and stock are
// not drawn here: labels hold placeholders such as "0/0" until SetPotion or SetHurbMaking runs.
P_DrugStore* P_DrugStore::Create(eng::GameObject* parent) {
    ui::Panel* panel = PopupManager::CreateParkedPopup("P_DRUGSTORE", parent);
    auto* self = panel->gameObject()->AddComponent<P_DrugStore>();
    P_DrugStore& s = *self;
    // Set before anything else uses it, because AfterAnimation at the end returns without parking
    // when the panel is null.
    s.p_Pop = panel;
    const ui::WidgetBuilder b(self);
    eng::GameObject* obj = panel->gameObject();
    s.spr_TitleAni =
        b.Sprite(obj, "spr_TitleAni", {-260, 560, 0}, std::string(kTitleFrame) + "1", {110, 110});
    s.lb_Title = b.Label(obj, "lb_Title", {0, 560, 0}, {300, 50}, {}, {.fontSize = 34});
    b.Button(obj, "BTN_Exit", {320, 600, 0}, {60, 60}, ui::WidgetBuilder::kButtonSprite, "OnExit", "X",
             {.fontSize = 26});

    // Member pointers let one loop create the three tabs and store each button's sprite and
    // contents group in its own field. The method string has to match an entry in Methods.
    struct TabRow {
        ui::Sprite* P_DrugStore::*sprite;
        eng::GameObject* P_DrugStore::*contents;
        const char* name;
        LTEXTUIIDX caption;
        const char* method;
    };
    const std::array<TabRow, 3> tabs = {{
        {&P_DrugStore::spr_SmallPotion, &P_DrugStore::obj_SmallPotion, "SmallPotion",
         LTEXTUIIDX::MAIN_DRUGSTORE_TAP_SMALLPOTION, "OnSmallPotionMaking"},
        {&P_DrugStore::spr_Hurbmaking, &P_DrugStore::obj_Hurbmaking, "Hurbmaking",
         LTEXTUIIDX::MAIN_DRUGSTORE_TAP_BIGPOTION, "OnHurbMaking"},
        {&P_DrugStore::spr_Resurrection, &P_DrugStore::obj_Resurrection, "Resurrection",
         LTEXTUIIDX::MAIN_DRUGSTORE_TAP_RESURRECTION, "OnResurrectionPotionMaking"},
    }};
    for (size_t i = 0; i < tabs.size(); ++i) {
        const TabRow& t = tabs[i];
        // Centres the three tabs on the pop-up: x is -220, 0 and 220.
        const eng::Vec3 pos{-220.0f + 220.0f * static_cast<float>(i), 430, 0};
        ui::Button* button = b.Button(obj, std::string("spr_") + t.name, pos, {210, 70}, "약방탭", t.method,
                                      LTEXTUI::get(t.caption), {.fontSize = 24});
        s.*(t.sprite) = button->gameObject()->GetComponent<ui::Sprite>();
        s.*(t.contents) = b.Group(obj, std::string("obj_") + t.name);
    }

    // The potion tab: the potion between its arrows, the four materials, the order.
    eng::GameObject* potion = s.obj_SmallPotion;
    s.spr_Potion = BuildProduct(b, potion, "spr_Potion", kPotions[0].item, "OnPotionLeft", "OnPotionRight");
    for (size_t i = 0; i < kMaterialIcons.size(); ++i) {
        // Four slots 160 apart, from -240 to 240. SetPotion hides those the selected potion does
        // not use but does not move the others.
        const float x = -240.0f + 160.0f * static_cast<float>(i);
        const std::string n = std::to_string(i + 1);
        ui::Sprite* icon = b.Sprite(potion, "spr_Material" + n, {x, 90, 0}, kMaterialIcons[i], {100, 100});
        icon->atlas = kItemAtlas;
        s.*kMaterialSprites[i] = icon;
        s.*kMaterialLabels[i] =
            b.Label(potion, "lb_Material" + n, {x, 20, 0}, {150, 34}, "0/0", {.fontSize = 22});
    }
    const OrderRow potionOrder = BuildOrderRow(b, potion, "ip_PotionValue", "lb_Making_Small_Value",
                                               "lb_Potion_Price", "lb_Potion_Time", "ChangePotionValue");
    s.ip_PotionValue = potionOrder.input;
    s.lb_Making_Small_Value = potionOrder.largest;
    s.lb_Potion_Price = potionOrder.price;
    s.lb_Potion_Time = potionOrder.time;

    // The refining tab: the refined herb between its arrows, the plain herbs it takes, the order.
    eng::GameObject* hurb = s.obj_Hurbmaking;
    s.spr_Hurb =
        BuildProduct(b, hurb, "spr_Hurb", kRefining[0].item, "OnHurbMakingLeft", "OnHurbMakingRight");
    ui::Sprite* herb = b.Sprite(hurb, "spr_PlainHerb", {-60, 70, 0}, kMaterialIcons[0], {100, 100});
    herb->atlas = kItemAtlas;
    s.lb_Hurbvalue = b.Label(hurb, "lb_Hurbvalue", {20, 70, 0}, {240, 36}, "0/0", kCaption);
    const OrderRow hurbOrder = BuildOrderRow(b, hurb, "ip_HurbValue", "lb_Making_hurb_Value", "lb_hurbprice",
                                             "lb_hurbtime", "ChangeHurbValue");
    s.ip_HurbValue = hurbOrder.input;
    s.lb_Making_hurb_Value = hurbOrder.largest;
    s.lb_hurbprice = hurbOrder.price;
    s.lb_hurbtime = hurbOrder.time;

    // The healing tab: the bed, the time left while the lord lies in it, and the start button.
    eng::GameObject* heal = s.obj_Resurrection;
    s.spr_Heal_BG_ING = b.Sprite(heal, "spr_Heal_BG_ING", {0, 150, 0}, kEmptyBed, {320, 200});
    s.obj_Heal_ING = b.Group(heal, "obj_Heal_ING", {0, -10, 0});
    s.lb_Heal_Time = b.Label(s.obj_Heal_ING, "lb_Heal_Time", {}, {220, 40}, "00:00:00", {.fontSize = 30});
    // The time left is hidden until a healing is under way; the empty bed above is the matching
    // idle picture.
    s.obj_Heal_ING->SetActive(false);
    b.Button(heal, "btn_Resurrection", {0, -160, 0}, {220, 70}, ui::WidgetBuilder::kButtonSprite,
             "OnResurrectionStart", LTEXTUI::get(LTEXTUIIDX::MAIN_DRUGSTORE_BTN_RESURRECTION_START),
             {.fontSize = 24});

    // Needs the tab groups and sprites made above. It only switches them and requests nothing from
    // the server, unlike OnSmallPotionMaking.
    s.ShowTab(s.obj_SmallPotion);
    s.AfterAnimation();
    return self;
}

// The result is a percentage. From 100 on it starts at 20 and gains 2 for each full ten points, by
// integer division: 109 still gives 20, 110 gives 22 and 125 gives 24. An intellect below 35, even
// a negative one, falls into the first band.
int32_t P_DrugStore::Discount(int32_t nINT) {
    for (const DiscountBand& band : kDiscounts)
        if (nINT <= band.upTo) return band.percent;
    return kTopBandPercent + 2 * ((nINT - kTopBandFrom) / 10);
}

// Hours are not split into days: 3725 seconds give 01:02:05, and 90000 give 25:00:00. The
// estimates and the healing countdown share this format.
std::string P_DrugStore::TimeText(int64_t seconds) {
    using eng::text::Pad2;
    return Pad2(static_cast<int32_t>(seconds / 3600)) + ":" +
           Pad2(static_cast<int32_t>(seconds % 3600 / 60)) + ":" + Pad2(static_cast<int32_t>(seconds % 60));
}

const eng::MethodTable& P_DrugStore::Methods() const {
    // Built on the first call and kept. Widgets name their methods by these strings, so renaming
    // one means changing it in Create or the builders too. Names not found here are left to the
    // Behaviour table passed last.
    static const auto table = eng::MethodTable::Of<P_DrugStore>(
        {
            {"OnKingHealEnd", &P_DrugStore::OnKingHealEnd},
            {"OpenDrugStore", &P_DrugStore::OpenDrugStore},
            {"OnExit", &P_DrugStore::OnExit},
            {"OnSmallPotionMaking", &P_DrugStore::OnSmallPotionMaking},
            {"OnHurbMaking", &P_DrugStore::OnHurbMaking},
            {"OnResurrectionPotionMaking", &P_DrugStore::OnResurrectionPotionMaking},
            {"OnPotionLeft", &P_DrugStore::OnPotionLeft},
            {"OnPotionRight", &P_DrugStore::OnPotionRight},
            {"OnHurbMakingLeft", &P_DrugStore::OnHurbMakingLeft},
            {"OnHurbMakingRight", &P_DrugStore::OnHurbMakingRight},
            {"ChangePotionValue", &P_DrugStore::ChangePotionValue},
            {"ChangeHurbValue", &P_DrugStore::ChangeHurbValue},
            {"OnSmallPotionStart", &P_DrugStore::OnSmallPotionStart},
            {"OnResurrectionStart", &P_DrugStore::OnResurrectionStart},
            {"OnPotionInfo", &P_DrugStore::OnPotionInfo},
            {"AfterAnimation", &P_DrugStore::AfterAnimation},
        },
        &Behaviour::Methods());
    return table;
}

void P_DrugStore::Awake() {
    g_Instance = this;
}

// Create leaves the title empty; its text is filled in here.
void P_DrugStore::Start() {
    SetText(lb_Title, LTEXTUI::get(LTEXTUIIDX::MAIN_DRUGSTORE_TITLE));
}

// The countdown runs before the test for being shown, because the healing goes on with the store
// closed. Only the title animation depends on the pop-up standing in view.
void P_DrugStore::Update() {
    CountDownResurrection();
    if (Shown()) AnimateTitle();
}

void P_DrugStore::OnDestroy() {
    // Clears the shared pointer only if it is still this one, so destroying an older store does
    // not unregister a newer one.
    if (g_Instance == this) g_Instance = nullptr;
}

// ---- Opening, tabs ----

void P_DrugStore::EnablePOP(bool OnOff) {
    // The stack and the sound player may each be missing; the rest is done without them.
    PopupManager* stack = PopupManager::g_Instance;
    if (!OnOff) {
        if (stack) stack->EnablePOP(false, p_Pop);
        if (SOUND01::Instance) SOUND01::Instance->stop();
        return;
    }
    // An opening starts on the potion tab whichever tab was open last, while the chosen kinds are
    // kept. SetPotion draws the stock counts held at this moment; the request sent by the line
    // above has its answer handled elsewhere.
    OnSmallPotionMaking();
    SetPotion();
    if (SOUND01::Instance) SOUND01::Instance->play(SOUNDIDX01::TOWER_HOSPITAL, 0, true);
    if (stack) stack->EnablePOP(true, p_Pop);
}

void P_DrugStore::OnExit() {
    EnablePOP(false);
}

void P_DrugStore::OnSmallPotionMaking() {
    ShowTab(obj_SmallPotion);
    // The tab is switched first and does not wait for the server. Without a connection object the
    // tab still opens, with the figures it had.
    if (cSocketProcess* process = cSocketProcess::GetInstance()) process->req_MakePotion();
}

void P_DrugStore::OnHurbMaking() {
    ShowTab(obj_Hurbmaking);
    if (cSocketProcess* process = cSocketProcess::GetInstance()) process->req_MakePotion();
}

void P_DrugStore::OnResurrectionPotionMaking() {
    // The healing tab has no recipe or stock to fetch, so it sends no request.
    ShowTab(obj_Resurrection);
}

void P_DrugStore::ShowTab(eng::GameObject* tab) {
    const std::array<std::pair<eng::GameObject*, ui::Sprite*>, 3> tabs = {{
        {obj_SmallPotion, spr_SmallPotion},
        {obj_Hurbmaking, spr_Hurbmaking},
        {obj_Resurrection, spr_Resurrection},
    }};
    for (const auto& [contents, sprite] : tabs) {
        if (contents) contents->SetActive(contents == tab);
        // The open tab's own sprite is switched off and the other two are on, the reverse of the
        // contents. A tab that is none of the three would hide all contents.
        if (sprite) sprite->enabled = contents != tab;
    }
}

// Compares with the exact resting position, so a panel at any other x, parked or still moving,
// counts as not shown.
bool P_DrugStore::Shown() const {
    return p_Pop && p_Pop->gameObject()->localPosition.x == PopupManager::kShownX;
}

// Puts the panel at the parked depth and position. Create calls it directly, and it is in the
// method table so that it can be called by name.
void P_DrugStore::AfterAnimation() {
    if (!p_Pop) return;
    p_Pop->depth = PopupManager::kParkedDepth;
    p_Pop->gameObject()->localPosition.x = PopupManager::kParkedX;
}

// ---- Arrows ----

void P_DrugStore::OnPotionLeft() {
    // Redraws only after a real step. SetPotion resets the order to 0, so calling it at the first
    // kind would wipe the count for nothing.
    if (StepKind(nPotionType, -1)) SetPotion();
}

void P_DrugStore::OnPotionRight() {
    if (StepKind(nPotionType, 1)) SetPotion();
}

void P_DrugStore::OnHurbMakingLeft() {
    // Same rule as for the potions, but on nHurbType: the two tabs keep separate selections.
    if (StepKind(nHurbType, -1)) SetHurbMaking();
}

void P_DrugStore::OnHurbMakingRight() {
    if (StepKind(nHurbType, 1)) SetHurbMaking();
}

// ---- The making tabs ----

int32_t P_DrugStore::LargestPotionOrder() const {
    const PotionRecipe* recipe = PotionOf(nPotionType);
    if (!recipe) return 0;
    std::optional<int32_t> largest;
    for (size_t i = 0; i < kOwned.size(); ++i) {
        const int32_t need = recipe->need[i];
        // Skips materials the potion does not take, which avoids dividing by zero and keeps an
        // unused material without stock from limiting the order.
        if (need <= 0) continue;
        const int32_t n = this->*kOwned[i] / need;
        // The scarcest material decides. The second potion needs 4, 2 and 1: with 40, 10 and 9
        // owned, the quotients are 10, 5 and 9, so 5 can be made.
        largest = largest ? std::min(*largest, n) : n;
    }
    // A negative count from the server owns nothing rather than making the largest order negative.
    return std::max(0, largest.value_or(0));
}

int32_t P_DrugStore::LargestHurbOrder() const {
    const RefiningGrade* grade = GradeOf(nHurbType);
    if (!grade) return 0;
    // Division drops the incomplete unit: 250 herbs at 100 for one make 2. The maximum with 0
    // covers a negative count, as for the potions.
    return std::max(0, this->*kHerbsOfGrade[static_cast<size_t>(nHurbType - 1)] / grade->herbs);
}

// Redraws the potion tab for the selected kind from the stock fields. Call it after either of
// these changes; the order goes back to 0, as a count typed for another kind may exceed the new
// limit.
void P_DrugStore::SetPotion() {
    if (ip_PotionValue) ip_PotionValue->Set("0");
    // All icons return to the normal colour first, since the loop below only ever sets the
    // shortage colour and a red icon would otherwise stay red on a potion that has enough.
    for (ui::Sprite* P_DrugStore::*icon : kMaterialSprites)
        if (this->*icon) (this->*icon)->color = kEnough;
    const PotionRecipe* recipe = PotionOf(nPotionType);
    if (!recipe) return;
    SetProductIcon(spr_Potion, recipe->item);
    for (size_t i = 0; i < kOwned.size(); ++i) {
        const int32_t owned = this->*kOwned[i];
        const int32_t need = recipe->need[i];
        this->*kNeeded[i] = need;
        ui::Sprite* icon = this->*kMaterialSprites[i];
        ui::Label* label = this->*kMaterialLabels[i];
        // Slots with no need disappear: the smallest potion shows one material, the largest all
        // four.
        if (icon) icon->gameObject()->SetActive(need > 0);
        if (label) label->gameObject()->SetActive(need > 0);
        SetText(label, OwnedOfNeeded(owned, need));
        // Red means short of a single potion, not of the typed order: with 6 owned and 7 needed
        // the label reads "6/7" and the icon turns red.
        if (icon && owned < need) icon->color = kShort;
    }
    SetText(lb_Making_Small_Value, std::to_string(LargestPotionOrder()));
    SetText(lb_Potion_Price, kNoEstimate);
}

// The refining counterpart of SetPotion, with one herb count in place of four materials. For the
// second grade and 250 herbs it shows "250/100" and a largest order of 2.
void P_DrugStore::SetHurbMaking() {
    if (ip_HurbValue) ip_HurbValue->Set("0");
    const RefiningGrade* grade = GradeOf(nHurbType);
    if (!grade) return;
    SetProductIcon(spr_Hurb, grade->item);
    nHurbvalue1 = grade->herbs;
    const int32_t owned = this->*kHerbsOfGrade[static_cast<size_t>(nHurbType - 1)];
    SetText(lb_Hurbvalue, OwnedOfNeeded(owned, nHurbvalue1));
    SetText(lb_Making_hurb_Value, std::to_string(LargestHurbOrder()));
}

// Runs on an edit of the count. The limit is worked out from the current stock rather than read
// back from its label, so the two agree only if SetPotion ran after the last stock change.
void P_DrugStore::ChangePotionValue() {
    const PotionRecipe* recipe = PotionOf(nPotionType);
    if (!recipe) return;
    ChangeOrder(ip_PotionValue, LargestPotionOrder(), recipe->gold, recipe->seconds, lb_Potion_Price,
                lb_Potion_Time);
}

void P_DrugStore::ChangeHurbValue() {
    const RefiningGrade* grade = GradeOf(nHurbType);
    if (!grade) return;
    ChangeOrder(ip_HurbValue, LargestHurbOrder(), grade->gold, grade->seconds, lb_hurbprice, lb_hurbtime);
}

void P_DrugStore::OnSmallPotionStart() {
    // Tested before either kind of order, so automatic hunting blocks potions and refining alike.
    // Healing goes through OnResurrectionStart and has no such test here.
    if (LordState::AutoHunt()) {
        reply::ShowMessage("군주가 자동사냥중입니다.", "OnExit");
        return;
    }
    if (obj_Hurbmaking && obj_Hurbmaking->activeSelf()) {
        // Both kinds of order share one request, told apart by the type: 1 to 3 are potions and 4
        // to 6 are refined herbs, so refining kind 2 is sent as 5. The recipe tables' order
        // therefore has to follow the server's numbering.
        StartOrder(ip_HurbValue, nHurbType + kKinds);
        return;
    }
    StartOrder(ip_PotionValue, nPotionType);
}

// A count of nothing is no order: an empty input, "0" or only zeros send nothing.
void P_DrugStore::StartOrder(const ui::InputField* input, int32_t nType) {
    // The count is sent as it stands in the input; the limit to the largest order is applied
    // earlier, when the input changes. Gold is not compared here either, so the answer to an order
    // the lord cannot pay for is left to the server.
    const std::optional<int32_t> count = OrderCount(input);
    if (!count || *count <= 0) return;
    if (cSocketProcess* process = cSocketProcess::GetInstance()) process->req_MakePotionStart(nType, *count);
}

void P_DrugStore::OnResurrectionStart() {
    if (cSocketProcess* process = cSocketProcess::GetInstance()) process->req_DrugStoreHeal();
}

void P_DrugStore::OnPotionInfo() {
    P_ItemInfo2* details = P_ItemInfo2::g_Instance;
    if (!details) return;
    // The details pop-up is shared with other screens' items, so a level requirement left from an
    // earlier item is cleared.
    SetText(details->lb_LevelLock, {});
    const bool refining = obj_Hurbmaking && obj_Hurbmaking->activeSelf();
    const RefiningGrade* grade = GradeOf(nHurbType);
    const PotionRecipe* recipe = PotionOf(nPotionType);
    // The active tab picks which selection counts. A kind outside its table gives null, and the
    // picture and texts below are then left unchanged.
    const char* icon = refining ? (grade ? grade->item : nullptr) : (recipe ? recipe->item : nullptr);
    if (icon && details->spr_Item) details->spr_Item->spriteName = icon;
    if (const ProductInfo* info = icon ? InfoOf(icon) : nullptr) {
        SetText(details->lb_Name, info->name);
        SetText(details->lb_Grade, info->grade);
        SetText(details->lb_EquieSlot, info->kind);
        SetText(details->lb_Info, info->info);
        SetText(details->lb_Gold, info->gold);
    }
    details->EnablePOP(true);
}

// ---- Every frame ----

// The resurrection counts down whether the store is shown or not.
void P_DrugStore::CountDownResurrection() {
    // Zero means no healing is running. The count stops there by itself; the bed picture and the
    // time are put away by OnKingHealEnd, not here.
    if (nResurrectionTime <= 0) return;
    fResurrectionTime += eng::Time::deltaTime;
    // Frame times are gathered until a full second is reached, so the label changes at most once a
    // second, whatever the frame rate.
    if (fResurrectionTime < 1) return;
    fResurrectionTime = 0;
    --nResurrectionTime;
    SetText(lb_Heal_Time, TimeText(nResurrectionTime));
}

void P_DrugStore::AnimateTitle() {
    fTime_TitleAni += eng::Time::deltaTime;
    if (fTime_TitleAni < kTitleFrameSeconds) return;
    fTime_TitleAni = 0;
    // Cycles from 1 to kTitleFrames, not from 0, to match the sprite names: the last frame modulo
    // the count is 0, and adding 1 leads back to 1.
    nFrame_TitleAni = nFrame_TitleAni % kTitleFrames + 1;
    if (!spr_TitleAni) return;
    // Written in place, so that the frame's name costs no allocation.
    std::string& name = spr_TitleAni->spriteName;
    name.assign(kTitleFrame);
    // Appends a single character, so the frame number has to stay at 9 or below.
    name.push_back(static_cast<char>('0' + nFrame_TitleAni));
}

void P_DrugStore::OpenDrugStore() {
    EnablePOP(true);
}

// Puts the healing tab back to its idle look, as Create left it. nResurrectionTime is not touched,
// so seconds still left on it would go on counting behind the hidden label.
void P_DrugStore::OnKingHealEnd() {
    bResurrection = false;
    if (spr_Heal_BG_ING) spr_Heal_BG_ING->spriteName = kEmptyBed;
    if (obj_Heal_ING) obj_Heal_ING->SetActive(false);
}
