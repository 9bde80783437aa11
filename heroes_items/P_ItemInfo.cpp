/*
 * Runs the item details pop-up: it builds the widgets, lets openers fill them, and turns a button
 * press into a server request or a hand-over to another screen. An opener writes the item, the
 * amount and an action for the use and sell buttons first; EnablePOP(true) then draws from those
 * fields, and OnUse and OnSell switch on the stored actions. The ids and the amount are the state
 * that the button paths share, and they stay in place after closing, which lets a path close the
 * details first and still use the item. Requests go through cSocketProcess, and a path whose
 * target screen or process is absent skips that step.
 */
#include "heroes_items/P_ItemInfo.h"

#include <algorithm>
#include <array>

#include "core/LTEXTUI.h"
#include "core/PopupManager.h"
#include "core/ReplyCommon.h"
#include "core/cPopMsg.h"
#include "core/cSocketProcess.h"
#include "engine/object/GameObject.h"
#include "engine/text/Concat.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Label.h"
#include "engine/ui/Panel.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/WidgetBuilder.h"
#include "heroes_items/P_EXCHANGE_MSG.h"
#include "heroes_items/P_Hero_ITEM.h"
#include "heroes_items/P_ITEM_SALE.h"
#include "heroes_items/P_Inventory.h"
#include "heroes_items/P_Smithy.h"
#include "town/NickNameChange.h"
#include "town/P_Top.h"

namespace ui = eng::ui;
using eng::GameObject;

namespace {

// ---- Tables ----

// What using an item does, by its number. The details close after any of them.
enum class ItemUse {
    GemBox,
    KivBox,
    SpeedUp,
    Rename,
    SummonCard,
    SealedBox,
    Elixir,
    StrongElixir,
    BagTicket
};
// Both ends are inclusive, so a single item number is written with first equal to last.
struct UseRow {
    int32_t first;
    int32_t last;
    ItemUse use;
};
// The ranges must not overlap, because UseItem takes the first match. Numbers in the gaps, such as
// 82 or 213, have no use. Keep the array size equal to the row count: a size too large would add
// zero-filled rows, and {0, 0, GemBox} would match item number 0.
constexpr std::array<UseRow, 9> kUses = {{
    {69, 71, ItemUse::GemBox},
    {72, 74, ItemUse::KivBox},
    {75, 81, ItemUse::SpeedUp},
    {90, 90, ItemUse::Rename},
    {208, 212, ItemUse::SummonCard},
    {214, 214, ItemUse::SealedBox},
    {215, 215, ItemUse::Elixir},
    {216, 216, ItemUse::StrongElixir},
    {1000, 1000, ItemUse::BagTicket},
}};

// Written to the picker's nType and sent in the list request, so that both name the same list.
constexpr int32_t kHeroItemList = 100;
constexpr int32_t kLeastSaleCount = 2;  // a stack from which the sale asks how many

constexpr const char* kNoSummonSale = "장수소환패는 팔 수 없습니다.";
constexpr const char* kNoQuantity = "정확한 수량을 입력해주세요.";
constexpr const char* kSellQuestion = "정말 아이템을 판매하시겠습니까?";
// Dividing by 255.0f keeps the fraction: 119 / 255.0f is about 0.47, while the integer division
// 119 / 255 would give 0.
constexpr eng::Color kLockRed{255 / 255.0f, 119 / 255.0f, 119 / 255.0f, 1};
constexpr eng::Color kWhite{1, 1, 1, 1};

// Judges by position, since a parked pop-up still exists. The comparison is exact, so a panel at
// any x other than kShownX counts as not shown, as does a null panel.
bool IsShown(const ui::Panel* p) {
    return p && p->gameObject()->localPosition.x == PopupManager::kShownX;
}

// Copies the text into the label, so callers may pass a temporary string such as the result of
// amount.Text(). A null label is skipped.
void SetText(ui::Label* label, std::string_view text) {
    if (label) label->text = std::string(text);
}

void ClosePicker() {
    if (P_Hero_ITEM* picker = P_Hero_ITEM::g_Instance) picker->EnablePOP(false, true);
}

// ---- Building ----

constexpr ui::TextStyle kName{.fontSize = 28, .alignment = ui::Label::Alignment::Left, .wrap = false};
constexpr ui::TextStyle kSmall{.fontSize = 22, .alignment = ui::Label::Alignment::Left};
constexpr ui::TextStyle kInfo{.fontSize = 24};
constexpr ui::TextStyle kButtonCaption{.fontSize = 26};

}  // namespace

// ---- The screen ----

P_ItemInfo* P_ItemInfo::Create(GameObject* parent) {
    // The handlers given to the buttons below are names, and each has to match a key in Methods().
    // The texts created empty are filled later by Start, the openers or EnablePOP.
    ui::Panel* panel = PopupManager::CreateParkedPopup("P_ITEMINFO", parent);
    GameObject* obj = panel->gameObject();
    auto* self = obj->AddComponent<P_ItemInfo>();
    P_ItemInfo& s = *self;
    s.p_Pop = panel;
    const ui::WidgetBuilder b(self);

    b.Sprite(obj, "spr_Box", {0, 40, 0}, "box01", {660, 900});
    b.Button(obj, "BTN_Exit", {300, 455, 0}, {64, 64}, "btn_01", "OnExit", "X", {.fontSize = 24});

    // The item: its picture over its light, its count, and its texts beside it.
    s.spr_Light = b.Sprite(obj, "spr_Light", {-190, 320, 0}, kLightSprite, {200, 200});
    // The picture has the same centre as the light, so the extra depth step is what puts it in
    // front. It has no sprite name until EnablePOP writes the item number.
    s.spr_Item =
        b.Sprite(obj, "spr_Item", {-190, 320, 0}, {}, {160, 160}, ui::WidgetBuilder::kSpriteDepth + 1);
    s.spr_Item->atlas = "Atlas/Item";
    s.lb_ReinforceValue = b.Label(obj, "lb_ReinforceValue", {-120, 252, 0}, {130, 32}, {},
                                  {.fontSize = 24, .alignment = ui::Label::Alignment::Right});
    s.lb_Name = b.Label(obj, "lb_Name", {-70, 380, 0}, {360, 40}, {}, kName);
    s.lb_Grade = b.Label(obj, "lb_Grade", {-70, 330, 0}, {150, 32}, {}, kSmall);
    s.lb_EquieSlot = b.Label(obj, "lb_EquieSlot", {100, 330, 0}, {190, 32}, {}, kSmall);
    s.lb_LevelLock = b.Label(obj, "lb_LevelLock", {-70, 280, 0}, {360, 32}, {}, kSmall);

    // What the item does, and what it sells for.
    b.Sprite(obj, "spr_InfoBox", {0, 60, 0}, "box02", {600, 300});
    s.lb_Info = b.Label(obj, "lb_Info", {0, 60, 0}, {560, 270}, {}, kInfo);
    b.Label(obj, "lb_GoldTitle", {-270, -130, 0}, {200, 36}, "판매가격",
            {.fontSize = 24, .alignment = ui::Label::Alignment::Left});
    b.Sprite(obj, "spr_Gold", {30, -130, 0}, "top_icon01", {30, 30});
    s.lb_Gold = b.Label(obj, "lb_Gold", {270, -130, 0}, {220, 36}, {},
                        {.fontSize = 24, .alignment = ui::Label::Alignment::Right});

    // How many to sell, for stacks.
    s.obj_Material = b.Group(obj, "obj_Material", {0, -215, 0});
    b.Label(s.obj_Material, "lb_MaterialTitle", {-270, 0, 0}, {200, 36}, "수량",
            {.fontSize = 24, .alignment = ui::Label::Alignment::Left});
    s.ip_MaterialValue = b.Input(s.obj_Material, "ip_MaterialValue", {110, 0, 0}, {300, 60});
    // Accepts ASCII digits alone, so a sign, a space or a decimal point can't be typed into the
    // quantity.
    s.ip_MaterialValue->onValidate = [](char32_t c) { return c >= '0' && c <= '9'; };
    // Nine digits reach 999999999 at most, below the 32-bit limit of 2147483647; a tenth digit
    // could pass it.
    s.ip_MaterialValue->characterLimit = kQuantityDigits;
    // Starts hidden, which also means "not a stack": OnSell reads this object's active state to
    // choose between selling one item and selling a quantity.
    s.obj_Material->SetActive(false);

    s.btn_Use = b.Button(obj, "btn_Use", {-210, -320, 0}, {190, 80}, "btn_01", "OnUse", {}, kButtonCaption);
    s.lb_Btn_Use = ui::WidgetBuilder::Caption(s.btn_Use);
    s.btn_Sell = b.Button(obj, "btn_Sell", {0, -320, 0}, {190, 80}, "btn_01", "OnSell", {}, kButtonCaption);
    s.lb_Btn_Sell = ui::WidgetBuilder::Caption(s.btn_Sell);
    s.btn_Reinforce = b.Button(obj, "btn_Reinforce", {210, -320, 0}, {190, 80}, "btn_01", "OnReinforce", {},
                               kButtonCaption);
    s.lb_Btn_Reinforce = ui::WidgetBuilder::Caption(s.btn_Reinforce);
    return self;
}

// The table is built once, on the first call, and shared by later calls. Behaviour's own table is
// passed in as its base. A renamed handler must be changed here and in the string given to Create.
const eng::MethodTable& P_ItemInfo::Methods() const {
    static const auto table = eng::MethodTable::Of<P_ItemInfo>(
        {
            {"OnExit", &P_ItemInfo::OnExit},
            {"OnUse", &P_ItemInfo::OnUse},
            {"OnSell", &P_ItemInfo::OnSell},
            {"OnReinforce", &P_ItemInfo::OnReinforce},
            {"AfterAnimation", &P_ItemInfo::AfterAnimation},
        },
        &Behaviour::Methods());
    return table;
}

void P_ItemInfo::Awake() {
    g_Instance = this;
}

// Clears the pointer only while it still refers to this object, so destroying an old pop-up
// doesn't unregister a newer one.
void P_ItemInfo::OnDestroy() {
    if (g_Instance == this) g_Instance = nullptr;
}

// The use button gets no caption here because its wording depends on the action an opener chooses.
// The sell caption is a default that SetSell replaces.
void P_ItemInfo::Start() {
    SetText(lb_Btn_Reinforce, LTEXTUI::get(LTEXTUIIDX::MAIN_ITMEINFO_BTN_REINFORCE));
    SetText(lb_Btn_Sell, LTEXTUI::get(LTEXTUIIDX::MAIN_ITMEINFO_BTN_SELL));
    AfterAnimation();
}

bool P_ItemInfo::Shown() const {
    return IsShown(p_Pop);
}

// Moves the panel aside without deactivating it or telling the pop-up stack. Shown() reads the
// same x.
void P_ItemInfo::AfterAnimation() {
    if (!p_Pop) return;
    p_Pop->depth = PopupManager::kParkedDepth;
    p_Pop->gameObject()->localPosition.x = PopupManager::kParkedX;
}

// ---- The item table ----

stItemInfo P_ItemInfo::SetItemName(int32_t nItemType) {
    return items::Info(nItemType);
}

std::string P_ItemInfo::SetItemType(int32_t nOptionType) {
    return items::OptionName(nOptionType);
}

void P_ItemInfo::ColorByGrade(ui::Label* label, std::string_view strGrade) {
    if (!label) return;
    if (const std::optional<eng::Color> colour = items::GradeColor(strGrade)) label->color = *colour;
}

// ---- What the openers write ----

void P_ItemInfo::ShowItem(int64_t unique, int32_t itemType, std::string_view itemName) {
    // These two ids are what the later requests and hand-overs send. nHeroUnique isn't written
    // here: the opener has to set it itself before an equip, a release or a speed-up uses it.
    nUnique = unique;
    nItemType = itemType;
    const stItemInfo info = SetItemName(itemType);
    SetText(lb_Grade, info.strGrade);
    SetText(lb_EquieSlot, info.strEquieSlot);
    // The name is the server's (a player may have chosen it): no colour markup of its own.
    SetText(lb_Name, ui::Label::Escape(itemName));
    ColorByGrade(lb_Grade, info.strGrade);
    ColorByGrade(lb_Name, info.strGrade);
}

void P_ItemInfo::SetUse(UseAction action, std::string_view caption) {
    useAction = action;
    SetText(lb_Btn_Use, caption);
}

void P_ItemInfo::SetSell(SellAction action, std::string_view caption) {
    sellAction = action;
    SetText(lb_Btn_Sell, caption);
}

// Keeps the amount as a value beside its text, so the hand-overs can test its kind and count
// without parsing the label.
void P_ItemInfo::SetReinforceValue(items::ItemAmount value) {
    amount = value;
    SetText(lb_ReinforceValue, value.Text());
}

void P_ItemInfo::ShowQuantity(bool on, std::string_view count) {
    // Hiding the box leaves its old text in the field; count is used only when the box is shown.
    if (obj_Material) obj_Material->SetActive(on);
    if (on && ip_MaterialValue) ip_MaterialValue->Set(count, false);
}

void P_ItemInfo::SetLevelLock(int32_t level, bool red) {
    if (!lb_LevelLock) return;
    // Level 0 hides the label and leaves its text and colour as they were. Level 30 shows "LV.30
    // 이상".
    lb_LevelLock->gameObject()->SetActive(level != 0);
    if (level == 0) return;
    lb_LevelLock->text = "LV." + std::to_string(level) + " 이상";
    lb_LevelLock->color = red ? kLockRed : kWhite;
}

void P_ItemInfo::SetInfo(bool Equit) {
    // Changes the use button alone; the sell action stays whatever SetSell last chose.
    bEquit = Equit;
    if (Equit)
        SetUse(UseAction::Release, LTEXTUI::get(LTEXTUIIDX::MAIN_ITMEINFO_BTN_RELEASE));
    else
        SetUse(UseAction::Equip, LTEXTUI::get(LTEXTUIIDX::MAIN_ITMEINFO_BTN_EQUIT));
    if (spr_Light) spr_Light->spriteName = kLightSprite;
}

// ---- Opening and closing ----

void P_ItemInfo::EnablePOP(bool OnOff) {
    PopupManager* stack = PopupManager::g_Instance;
    // Closing doesn't reset the item fields here. Swap, HandToGuild and OnReinforce count on that,
    // as they go on working after this call.
    if (!OnOff) {
        if (stack) stack->EnablePOP(false, p_Pop);
        return;
    }
    // Pictures in the item atlas are named by item number: item 208 uses the sprite "208".
    if (spr_Item) spr_Item->spriteName = std::to_string(nItemType);
    if (stack) stack->EnablePOP(true, p_Pop);
    // Compares kind and value together, so a stack of 15 keeps the button while a +15 item loses
    // it. SetReinforceValue must therefore run before the pop-up is opened.
    if (btn_Reinforce && amount == items::ItemAmount{items::ItemAmount::Kind::Reinforce, kTopReinforce})
        btn_Reinforce->gameObject()->SetActive(false);
    // Runs at opening, after the option lines are written, so that a fixed description replaces
    // them. A null result leaves the lines alone.
    if (const char* description = items::Description(nItemType)) SetText(lb_Info, description);
}

void P_ItemInfo::OnExit() {
    EnablePOP(false);
}

// ---- The buttons ----

void P_ItemInfo::OnUse() {
    // Closing differs by action. Use closes here even if UseItem found nothing to do; Swap,
    // HandToGuild and HandToSale decide for themselves; Equip, Release and Reinforce send their
    // request and leave the details open.
    switch (useAction) {
        case UseAction::Use:
            UseItem();
            EnablePOP(false);
            break;
        case UseAction::Equip:
            Equip();
            break;
        case UseAction::Swap:
            Swap();
            break;
        case UseAction::Release:
            if (cSocketProcess* process = cSocketProcess::GetInstance())
                process->req_ItemRelese(nHeroUnique, nUnique);
            break;
        case UseAction::Transport:
            HandToGuild();
            break;
        case UseAction::Register:
            HandToSale();
            break;
        case UseAction::Reinforce:
            FillSmithy();
            break;
        case UseAction::None:
            break;
    }
}

void P_ItemInfo::UseItem() {
    // Item 76 falls in 75 to 81, so it is a SpeedUp and goes out as req_ItemFastUse with the
    // hero's id and the item's.
    const auto row = std::find_if(kUses.begin(), kUses.end(), [&](const UseRow& r) {
        return nItemType >= r.first && nItemType <= r.last;
    });
    if (row == kUses.end()) return;
    // Renaming opens a dialog and sends nothing yet, so it is handled before the process is
    // needed.
    if (row->use == ItemUse::Rename) {
        if (NickNameChange* rename = NickNameChange::g_Instance) rename->EnablePOP(true);
        return;
    }
    cSocketProcess* process = cSocketProcess::GetInstance();
    if (!process) return;
    switch (row->use) {
        case ItemUse::GemBox:
            process->req_ItemCashUse(nUnique);
            break;
        case ItemUse::KivBox:
            process->req_ItemKivUse(nUnique);
            break;
        case ItemUse::SpeedUp:
            // The one use that also names a hero, so nHeroUnique must be right by now.
            process->req_ItemFastUse(nHeroUnique, nUnique);
            break;
        case ItemUse::SummonCard:
            process->req_ItemSummerHero(nUnique);
            break;
        case ItemUse::SealedBox:
            process->req_ItemLockKivUse(nUnique);
            break;
        case ItemUse::Elixir:
            // Both elixirs share one request and differ in the second argument: item 215 sends 0
            // and item 216 sends 1.
            process->req_ItemReinforceUse(nUnique, 0);
            break;
        case ItemUse::StrongElixir:
            process->req_ItemReinforceUse(nUnique, 1);
            break;
        // The request carries no item id, unlike the others in this switch.
        case ItemUse::BagTicket:
            // No confirmation here: the ticket is spent at once.
            process->req_ItemSlotUpgrade();
            break;
        // Already handled above; the case is here so that the switch names every ItemUse.
        case ItemUse::Rename:
            break;
    }
}

void P_ItemInfo::Equip() {
    cSocketProcess* process = cSocketProcess::GetInstance();
    if (!process) return;
    // With the picker open the item is meant for the picker's hero, even when the lord window lies
    // beneath: one item goes to one wearer.
    const P_Hero_ITEM* picker = P_Hero_ITEM::g_Instance;
    const P_Inventory* window = P_Inventory::g_Instance;
    // Having an instance isn't enough, because both windows exist while parked; their position
    // tells which is in use. With neither shown, no request is sent.
    if (picker && IsShown(picker->p_Pop))
        process->req_ItemEquie(nHeroUnique, nUnique);
    else if (window && IsShown(window->p_Pop))
        process->req_ItemEquieMy(nHeroUnique, nUnique);
}

void P_ItemInfo::Swap() {
    EnablePOP(false);
    if (P_Hero_ITEM* picker = P_Hero_ITEM::g_Instance) {
        picker->EnablePOP(true, false);
        // Set before the request goes out, so the picker already knows its list type when the
        // reply comes.
        picker->nType = kHeroItemList;
    }
    if (cSocketProcess* process = cSocketProcess::GetInstance()) process->req_ItemList(kHeroItemList);
}

void P_ItemInfo::HandToGuild() {
    P_Top* guild = P_Top::g_Instance;
    if (!guild) return;
    const std::string text = amount.Text();
    items::SetPicture(guild->btn_Item, std::to_string(nItemType));
    // A single or reinforced item goes alone; a stack lets the player say how many.
    const bool single = amount.kind != items::ItemAmount::Kind::Count;
    // A lone item gets a fixed "1" in a disabled field. A stack starts with its own amount text
    // and stays editable, so enabled has to be written both ways to undo the previous item's
    // state.
    if (guild->ip_Item) {
        guild->ip_Item->Set(single ? "1" : text, false);
        guild->ip_Item->enabled = !single;
    }
    // Cleared for a stack, or the level of an item handed over earlier would remain.
    SetText(guild->lb_Reinforce, single ? text : std::string());
    guild->nItemUnique = nUnique;
    EnablePOP(false);
    ClosePicker();
    // Comes last, once the guild holds the item id and the quantity.
    guild->ChangeGold();
}

void P_ItemInfo::HandToSale() {
    P_ITEM_SALE* sale = P_ITEM_SALE::g_Instance;
    if (!sale) return;
    // The sale receives the item before the branch below, so a stack is already registered there
    // when the quantity prompt opens.
    sale->SetItem(nUnique, nItemType, amount);
    if (amount.kind == items::ItemAmount::Kind::Count) {
        // A stack stays in the details until the player says how many of it to sell.
        if (amount.value < kLeastSaleCount) return;
        if (P_EXCHANGE_MSG* prompt = P_EXCHANGE_MSG::g_Instance)
            prompt->Open(P_EXCHANGE_MSG::Mode::Sale, amount.value);
        return;
    }
    EnablePOP(false);
    ClosePicker();
}

void P_ItemInfo::FillSmithy() {
    P_Smithy* smithy = P_Smithy::g_Instance;
    // Without a smithy screen the slot is skipped, yet the request below is still sent.
    if (smithy) {
        items::SetPicture(smithy->btn_ReinforceItem, std::to_string(nItemType));
        SetText(smithy->lb_ReinforceMain, amount.Text());
        smithy->nUnique = nUnique;
        // The label shows the level to be reached: a +7 item gives "+8", and an item of any other
        // kind gives "+1".
        const bool reinforced = amount.kind == items::ItemAmount::Kind::Reinforce;
        SetText(smithy->lb_Reinforce,
                eng::text::Concat({"+", std::to_string(reinforced ? amount.value + 1 : 1)}));
    }
    if (cSocketProcess* process = cSocketProcess::GetInstance()) process->req_ReinforceInfo(nUnique);
}

void P_ItemInfo::OnSell() {
    // Only Sell goes on past this switch. Release sends the same request as the use button's
    // Release.
    switch (sellAction) {
        case SellAction::Sell:
            break;
        case SellAction::Release:
            if (cSocketProcess* process = cSocketProcess::GetInstance())
                process->req_ItemRelese(nHeroUnique, nUnique);
            return;
        case SellAction::None:
            return;
    }
    // Refused before the message box receives an id or a count.
    if (items::IsSummonCard(nItemType)) {
        reply::ShowMessage(kNoSummonSale, "OnExit");
        return;
    }
    cPopMsg* box = cPopMsg::g_Instance;
    if (!box) return;
    const bool byQuantity = obj_Material && obj_Material->activeSelf();
    // The sale itself happens later, under the handler named when the box opens, so the id and the
    // count are stored in the box first.
    box->ItemUnique = nUnique;
    box->ItemCount = ip_MaterialValue ? ip_MaterialValue->value : std::string();
    if (!byQuantity) {
        box->EnablePOP(true, kSellQuestion, "OnItemSell");
        return;
    }
    // Tested as text: an empty field or "0" brings the quantity message, while "3" goes on to the
    // question and OnMaterialItemSell.
    if (box->ItemCount.empty() || box->ItemCount == "0") {
        box->EnablePOP(true, kNoQuantity, "OnExit");
        return;
    }
    box->EnablePOP(true, kSellQuestion, "OnMaterialItemSell");
}

void P_ItemInfo::OnReinforce() {
    EnablePOP(false);
    // The smithy opens before its slot is filled, so this item is the last thing written there.
    if (P_Smithy* smithy = P_Smithy::g_Instance) smithy->EnablePOP(true);
    FillSmithy();
}
