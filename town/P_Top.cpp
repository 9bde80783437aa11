/*
 * Runs a two-tab pop-up that sends goods to another lord or moves the player's home, turning a
 * filled-in form into one server request. Create builds both tabs once and leaves the panel
 * parked; EnablePOP(true) then resets the form and puts the panel on the pop-up stack for each
 * visit. Widgets call back by method name through the table in Methods(), while the hero, item and
 * castle picks arrive as writes into the public fields. ChangeGold, OnGift and OnMoveHomeOK read
 * those fields back, so the placeholder sprites, the empty castle name and a zero item id are the
 * state that says nothing is picked.
 */
#include "town/P_Top.h"

#include <optional>
#include <string>

#include "core/AnimationItem.h"
#include "core/PopupManager.h"
#include "core/ReplyCommon.h"
#include "core/SOUND01.h"
#include "core/cSocketProcess.h"
#include "engine/object/GameObject.h"
#include "engine/object/Group.h"
#include "engine/text/Parse.h"
#include "engine/text/Utf16.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Label.h"
#include "engine/ui/Panel.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/WidgetBuilder.h"
#include "town/MainGameUIManager.h"
#include "town/P_MAP.h"

namespace {

using eng::ui::InputField;

constexpr const char* kNoFee = "-";
// The item picker's mode for the whole bag.
constexpr int32_t kWholeBag = 0;

constexpr eng::ui::TextStyle kCaption{.fontSize = 24, .alignment = eng::ui::Label::Alignment::Left};
constexpr eng::ui::TextStyle kFee{.fontSize = 24, .alignment = eng::ui::Label::Alignment::Right};

// ASCII digits only: a sign, a separator or a full-width digit is turned away as it is typed.
bool IsDigit(char32_t c) {
    return c >= '0' && c <= '9';
}

// Nine digits reach at most 999,999,999, below the 32-bit limit of 2,147,483,647; a tenth digit
// could go past it.
void AmountInput(InputField* input) {
    input->onValidate = IsDigit;
    input->characterLimit = P_Top::kAmountDigits;
}

// The amount of an input, 0 when empty; nullopt for a text that is no whole 32-bit number.
std::optional<int32_t> Amount(const InputField* input) {
    if (input->value.empty()) return 0;
    return eng::text::ParseInt(input->value);
}

// Takes the lord's state from the fill of the town's spr_HP, with 0 or less counting as exhausted.
// Without a town screen or that sprite the answer is false, so the transport is not held back.
bool LordExhausted() {
    const MainGameUIManager* town = MainGameUIManager::g_Instance;
    return town && town->spr_HP && town->spr_HP->fillAmount <= 0;
}

// Returns void so that OnGift can show the message and leave in a single return statement.
void Refuse(const char* text) {
    reply::ShowMessage(text, "OnExit");
}

}  // namespace

P_Top* P_Top::Create(eng::GameObject* parent) {
    eng::ui::Panel* panel = PopupManager::CreateParkedPopup("P_TOP", parent);
    eng::GameObject* obj = panel->gameObject();
    auto* self = obj->AddComponent<P_Top>();
    self->p_Pop = panel;
    const eng::ui::WidgetBuilder b(self);

    eng::ui::Sprite* icon = b.Sprite(obj, "Ani_Icon", {-270, 560, 0}, "수송아이콘1", {110, 110});
    self->Ani_Icon = icon->gameObject()->AddComponent<AnimationItem>();
    self->Ani_Icon->spr_Item = icon;
    b.Label(obj, "lb_Title", {0, 560, 0}, {300, 50}, "상단", {.fontSize = 34});
    b.Button(obj, "BTN_Exit", {320, 600, 0}, {60, 60}, "btn_01", "OnExit", "X", {.fontSize = 26});

    eng::ui::Button* giftTab =
        b.Button(obj, "BTN_Gift", {-130, 430, 0}, {240, 70}, "btn_01", "OnTapGift", "수송", {.fontSize = 26});
    eng::ui::Button* moveTab = b.Button(obj, "BTN_MoveHome", {130, 430, 0}, {240, 70}, "btn_01",
                                        "OnTapMoveHome", "이주", {.fontSize = 26});
    // Over the tab, under its caption.
    const int markDepth = eng::ui::WidgetBuilder::kLabelDepth - 1;
    self->spr_Gift = b.Sprite(giftTab->gameObject(), "spr_Gift", {}, "tab_off", {240, 70}, markDepth);
    self->spr_MoveHome = b.Sprite(moveTab->gameObject(), "spr_MoveHome", {}, "tab_off", {240, 70}, markDepth);
    // Half-transparent black dims a tab; ShowTab enables the mark on the tab that is not showing.
    for (eng::ui::Sprite* mark : {self->spr_Gift, self->spr_MoveHome})
        mark->color = {0, 0, 0, 0.5f};

    // Transport: escort and item, the amounts with their fees, the receiver.
    eng::GameObject* gift = self->obj_Gift = b.Group(obj, "obj_Gift");
    b.Label(gift, "lb_HeroTitle", {-200, 340, 0}, {200, 36}, "호위 장수", {.fontSize = 24});
    self->btn_Hero = b.Button(gift, "btn_Hero", {-200, 230, 0}, {160, 160}, kNoHeroSprite, "OnGiftHero");
    // OnGift compares normalSprite with this very name to learn whether an escort was picked, so
    // the empty state must use the constant.
    self->btn_Hero->normalSprite = kNoHeroSprite;
    self->spr_Plus = b.Sprite(self->btn_Hero->gameObject(), "spr_Plus", {}, "plus", {60, 60}, markDepth);
    b.Label(gift, "lb_ItemTitle", {60, 340, 0}, {200, 36}, "아이템", {.fontSize = 24});
    self->btn_Item = b.Button(gift, "btn_Item", {60, 230, 0}, {160, 160}, kNoItemSprite, "OnGiftItem");
    self->btn_Item->normalSprite = kNoItemSprite;
    self->lb_Reinforce = b.Label(self->btn_Item->gameObject(), "lb_Reinforce", {0, -55, 0}, {140, 34}, {},
                                 {.fontSize = 22, .color = {1, 0.85f, 0.3f, 1}});
    b.Label(gift, "lb_CountTitle", {250, 300, 0}, {140, 36}, "수량", {.fontSize = 24});
    self->ip_Item = b.Input(gift, "ip_Item", {250, 230, 0}, {140, 64}, "0");
    AmountInput(self->ip_Item);

    b.Label(gift, "lb_FeeTitle", {320, 110, 0}, {160, 36}, "수수료", kFee);
    b.Label(gift, "lb_GoldTitle", {-320, 50, 0}, {100, 36}, "금", kCaption);
    self->ip_Gold = b.Input(gift, "ip_Gold", {-20, 50, 0}, {360, 64}, "보낼 금");
    AmountInput(self->ip_Gold);
    self->lb_Gift_Gold = b.Label(gift, "lb_Gift_Gold", {320, 50, 0}, {150, 36}, kNoFee, kFee);
    b.Label(gift, "lb_FoodTitle", {-320, -50, 0}, {100, 36}, "군량", kCaption);
    self->ip_Food = b.Input(gift, "ip_Food", {-20, -50, 0}, {360, 64}, "보낼 군량");
    AmountInput(self->ip_Food);
    self->lb_Gift_Food = b.Label(gift, "lb_Gift_Food", {320, -50, 0}, {150, 36}, kNoFee, kFee);
    b.Label(gift, "lb_IDTitle", {-320, -160, 0}, {120, 36}, "받는 군주",
            {.fontSize = 22, .alignment = eng::ui::Label::Alignment::Left});
    self->ip_ID = b.Input(gift, "ip_ID", {60, -160, 0}, {440, 64}, "군주명");
    InputField* id = self->ip_ID;
    // Measures the text as it would be with the new character added, in UTF-16 units. A character
    // outside the basic plane takes two: after 15 units it would make 17 and is refused, while a
    // Hangul syllable makes 16 and passes. '|' is refused at any length.
    id->onValidate = [id](char32_t c) {
        std::string next = id->value;
        eng::text::AppendUtf8(c, next);
        return c != '|' && eng::text::Utf16Length(next) <= kNicknameUnits;
    };
    // Tab leads from gold to food and from food to the receiver.
    for (InputField* amount : {self->ip_Gold, self->ip_Food})
        amount->nextOnTab = amount == self->ip_Gold ? self->ip_Food : self->ip_ID;
    // The item count gets no such call, because the item fee is the same for any count.
    eng::ui::AddCall(self->ip_Gold->onChange, self, "ChangeGold");
    eng::ui::AddCall(self->ip_Food->onChange, self, "ChangeFood");
    b.Button(gift, "BTN_Gift", {0, -320, 0}, {280, 80}, "btn_01", "OnGift", "수송하기", {.fontSize = 28});

    // Relocation: the destination picked on the castle map.
    eng::GameObject* move = self->obj_MoveHome = b.Group(obj, "obj_MoveHome");
    b.Label(move, "lb_MoveHomeInfo", {0, 260, 0}, {600, 110},
            "다른 성으로 이주합니다. 지도에서 이주할 성을 고른 뒤 이주하기를 누르세요.", {.fontSize = 24});
    b.Label(move, "lb_DestinationTitle", {-300, 100, 0}, {160, 40}, "이주할 성", kCaption);
    self->lb_CastleName = b.Label(move, "lb_CastleName", {-100, 100, 0}, {380, 40}, {}, kCaption);
    b.Button(move, "BTN_MoveHomeMap", {0, -20, 0}, {280, 80}, "btn_01", "OnMoveHomeMap", "지도 보기");
    b.Button(move, "BTN_MoveHomeOK", {0, -320, 0}, {280, 80}, "btn_01", "OnMoveHomeOK", "이주하기",
             {.fontSize = 28});

    // Needs both groups and both marks, so it comes after all of them are built.
    self->ShowTab(true);
    self->ip_Item->enabled = false;
    self->Ani_Icon->FrameAni("수송아이콘", 0.4f, 4, true);
    self->AfterAnimation();
    return self;
}

// Built on the first call and chained to the base class's table, so inherited names still resolve.
// The names are plain text here and where the widgets are built, so the compiler does not notice
// when the two differ; rename them together.
const eng::MethodTable& P_Top::Methods() const {
    static const auto table = eng::MethodTable::Of<P_Top>(
        {
            {"OnExit", &P_Top::OnExit},
            {"OnTapGift", &P_Top::OnTapGift},
            {"OnTapMoveHome", &P_Top::OnTapMoveHome},
            {"OnGiftHero", &P_Top::OnGiftHero},
            {"OnGiftItem", &P_Top::OnGiftItem},
            {"ChangeGold", &P_Top::ChangeGold},
            {"ChangeFood", &P_Top::ChangeFood},
            {"OnGift", &P_Top::OnGift},
            {"OnMoveHomeMap", &P_Top::OnMoveHomeMap},
            {"OnMoveHomeOK", &P_Top::OnMoveHomeOK},
            {"AfterAnimation", &P_Top::AfterAnimation},
        },
        &Behaviour::Methods());
    return table;
}

void P_Top::Awake() {
    g_Instance = this;
}

void P_Top::OnDestroy() {
    // Cleared only while it still points here, so destroying an old instance does not wipe the
    // pointer of a newer one.
    if (g_Instance == this) g_Instance = nullptr;
}

// Opening prepares everything first and goes on the stack last, so the panel comes up with the
// form already empty. Closing leaves the form as it is; the next opening clears it.
void P_Top::EnablePOP(bool OnOff) {
    PopupManager* stack = PopupManager::g_Instance;
    if (!OnOff) {
        if (stack) stack->EnablePOP(false, p_Pop);
        if (SOUND01::Instance) SOUND01::Instance->stop();
        return;
    }
    if (SOUND01::Instance) SOUND01::Instance->play(SOUNDIDX01::TOWER_GUILD, 0, true);
    if (lb_CastleName) lb_CastleName->text.clear();
    // Each opening starts on the transport tab, whichever tab was showing at the last exit.
    OnTapGift();
    if (lb_Gift_Gold) lb_Gift_Gold->text = std::string(kNoFee);
    if (lb_Gift_Food) lb_Gift_Food->text = std::string(kNoFee);
    ResetForm();
    if (stack) stack->EnablePOP(true, p_Pop);
}

// The escort id, the lord mark and the castle number stay from an earlier visit: the sprites and
// the empty destination say that nothing is chosen.
void P_Top::ResetForm() {
    btn_Item->normalSprite = kNoItemSprite;
    // Emptied without the fee updates: the fees were just reset to "-".
    for (InputField* input : {ip_Item, ip_Gold, ip_Food, ip_ID})
        input->Set("", false);
    lb_Reinforce->text.clear();
    // Unlike the escort id, this one has to be zeroed: ChangeGold and OnGift test the id itself,
    // not the sprite. A leftover id would add 500 to the gold fee and go out with the next
    // transport.
    nItemUnique = 0;
    spr_Plus->enabled = true;
    btn_Hero->normalSprite = kNoHeroSprite;
    ip_Item->enabled = false;
}

void P_Top::OnExit() {
    EnablePOP(false);
}

void P_Top::OnTapGift() {
    ShowTab(true);
}

void P_Top::OnTapMoveHome() {
    ShowTab(false);
}

// Switches visibility only, so what was typed or picked on one tab survives a look at the other.
void P_Top::ShowTab(bool gift) {
    obj_Gift->SetActive(gift);
    obj_MoveHome->SetActive(!gift);
    spr_Gift->enabled = !gift;
    spr_MoveHome->enabled = gift;
}

// Reaches the roster through a message to the screens' group, so this code needs no knowledge of
// its class. The result is not looked at: the hero list is requested either way.
void P_Top::OnGiftHero() {
    eng::Group::SendMessage(MainGameUIManager::kScreens, "OpenRosterForGift");
    if (cSocketProcess* process = cSocketProcess::GetInstance()) process->req_HeroList();
}

void P_Top::OnGiftItem() {
    eng::Group::SendMessage(MainGameUIManager::kScreens, "OpenBagForGift");
    if (cSocketProcess* process = cSocketProcess::GetInstance()) process->req_ItemList(kWholeBag);
}

// Shows a tenth of the gold, rounded down, plus the item fee: 12,345 gives 1234, or 1734 with an
// item attached. An empty amount with an item shows the 500 alone. The figure is for display;
// OnGift does not send it.
void P_Top::ChangeGold() {
    const bool item = nItemUnique != 0;
    if (ip_Gold->value.empty()) {
        if (item) lb_Gift_Gold->text = std::to_string(kItemFee);
        return;
    }
    const std::optional<int32_t> gold = eng::text::ParseInt(ip_Gold->value);
    if (!gold) return;
    // Cannot overflow for typed text: 999,999,999 gives 99,999,999, and 100,000,499 with the item.
    lb_Gift_Gold->text = std::to_string(*gold / 10 + (item ? kItemFee : 0));
}

// An item adds nothing here, as its fee is charged in gold. The division rounds down: 95 food
// costs 9, and anything under 10 costs 0.
void P_Top::ChangeFood() {
    if (ip_Food->value.empty()) return;
    const std::optional<int32_t> food = eng::text::ParseInt(ip_Food->value);
    if (food) lb_Gift_Food->text = std::to_string(*food / 10);
}

// The checks run from top to bottom and the first to fail shows its message and ends the call, so
// the request goes out only when all of them pass.
void P_Top::OnGift() {
    // Tests the portrait and not nHeroUnique, which may still hold the escort of an earlier visit.
    if (btn_Hero->normalSprite == kNoHeroSprite) return Refuse("장수를 선택해주세요.");
    // Looks for empty texts, so it must come before the loop below that fills them with "0"; after
    // that loop no amount is empty.
    if (nItemUnique == 0 && ip_Gold->value.empty() && ip_Food->value.empty())
        return Refuse("전달할 수송물이 없습니다.");
    if (ip_ID->value.empty()) return Refuse("수송물을 받을 군주명을 입력해주세요.");
    if (LordExhausted()) return Refuse("군주가 탈진상태입니다.");
    for (InputField* input : {ip_Item, ip_Gold, ip_Food})
        if (input->value.empty()) input->Set("0");
    // A text that is no whole 32-bit number is refused as a negative one is.
    const std::optional<int32_t> count = Amount(ip_Item);
    if (!count || *count < 0) return Refuse("잘못된 수량을 입력하였습니다.");
    const std::optional<int32_t> gold = Amount(ip_Gold);
    if (!gold || *gold < 0) return Refuse("잘못된 금을 입력하였습니다.");
    const std::optional<int32_t> food = Amount(ip_Food);
    if (!food || *food < 0) return Refuse("잘못된 군량을 입력하였습니다.");
    // The form is neither closed nor cleared here; it stays as sent.
    if (cSocketProcess* process = cSocketProcess::GetInstance())
        process->req_Gift(nHeroUnique, nItemUnique, *count, *gold, *food, ip_ID->value);
}

void P_Top::OnMoveHomeMap() {
    if (P_MAP* map = P_MAP::g_Instance) map->EnablePOP(true);
}

void P_Top::OnMoveHomeOK() {
    // The name decides, not nCastleType: EnablePOP empties the name, while the number may be left
    // from an earlier visit.
    if (lb_CastleName->text.empty()) return;
    if (cSocketProcess* process = cSocketProcess::GetInstance()) process->req_MoveHome(nCastleType);
}

// Parking moves the panel aside instead of deactivating it, so its widgets and fields stay in
// place for the next opening.
void P_Top::AfterAnimation() {
    if (p_Pop == nullptr) return;
    p_Pop->depth = PopupManager::kParkedDepth;
    p_Pop->gameObject()->localPosition.x = PopupManager::kParkedX;
}
