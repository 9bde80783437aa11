/*
 * Runs the town's chat: a one-line preview on the chat bar and a pop-up with four channel tabs, a
 * message list and two inputs. Create builds the widgets and ties them to handlers by name, and
 * Methods resolves those names. The selected tab's channel, nChatType, decides both which lines
 * are listed and where a typed line is sent. All and world tabs ask the chat protocol for their
 * list, while castle and whisper tabs refill it from lines cChat has kept. After each submit,
 * bChat blocks sending until Update has counted out the delay.
 */
#include "town/cChatZone.h"

#include <array>
#include <tuple>

#include "core/Config.h"
#include "core/LTEXTUI.h"
#include "core/PopupManager.h"
#include "core/ReplyCommon.h"
#include "core/cGlobalInfos.h"
#include "core/records/stChatItem.h"
#include "engine/object/GameObject.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Label.h"
#include "engine/ui/Panel.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/WidgetBuilder.h"
#include "town/cChat.h"
#include "town/cSocketProcess_Chat.h"

namespace {

constexpr float kPreviewTypeX = -300;  // over the town's channel button
constexpr float kPreviewLineX = -180;  // from the left of its chat button

constexpr eng::ui::Size kTabSize{160, 64};
constexpr float kTabY = 530;
constexpr float kInputY = -480;

// The four tabs, left to right: channel, handler, caption field and not-selected overlay.
struct Tab {
    uint8_t channel;
    const char* name;
    const char* method;
    // Pointers to members let one constant table serve both Create and SelectTab, whichever zone
    // they work on.
    eng::ui::Label* cChatZone::*caption;
    eng::ui::Sprite* cChatZone::*notSelected;
};

// The order sets only the place on screen, since SelectTab matches by channel. Each handler string
// must also stand in Methods(), because the tab's button calls it by name.
constexpr std::array<Tab, 4> kTabs{{
    {cChatZone::kAllChat, "BTN_All", "OnAllChatList", &cChatZone::lb_Btn_All, &cChatZone::spr_AllNotSelect},
    {cChatZone::kCastleChat, "BTN_Castle", "OnCastleChatList", &cChatZone::lb_Btn_Castle,
     &cChatZone::spr_CastleNotSelect},
    {cChatZone::kWhisperChat, "BTN_Whisper", "OnWhisperChatList", &cChatZone::lb_Btn_Whisper,
     &cChatZone::spr_WhisperNotSelect},
    {cChatZone::kTavrelChat, "BTN_Tavrel", "OnTavrelChatList", &cChatZone::lb_Btn_Tavrel,
     &cChatZone::spr_TavrelNotSelect},
}};

// The world tab's caption is the scene's own.
constexpr const char* kTavrelCaption = "월드";

// A '|' would end the field it is sent in; the inputs never take one.
bool NoSeparator(char32_t c) {
    return c != '|';
}

// Takes out spaces inside the text as well as at its ends: " ab c" becomes "abc". A target made
// only of spaces becomes empty, so its line goes out as ordinary chat.
std::string WithoutSpaces(std::string text) {
    std::erase(text, ' ');
    return text;
}

}  // namespace

cChatZone* cChatZone::Create(eng::GameObject* parent) {
    eng::GameObject* obj = eng::GameObject::Create("cChatZone", parent);
    cChatZone* zone = obj->AddComponent<cChatZone>();
    const eng::ui::WidgetBuilder b(zone);
    // The preview sits on the town's chat bar: the channel on its channel button, the line beside.
    zone->lb_ChatType =
        b.Label(obj, "lb_ChatType", {kPreviewTypeX, 0, 0}, {90, 30}, "전체 ▲", {.fontSize = 18});
    zone->lb_OneChat = b.Label(obj, "lb_OneChat", {kPreviewLineX, 0, 0}, {480, 30}, {},
                               {.fontSize = 18, .alignment = eng::ui::Label::Alignment::Left, .wrap = false});

    // The pop-up hangs under parent, beside the zone's own object, so parking it does not hide the
    // preview labels.
    zone->p_PopMessage = PopupManager::CreateParkedPopup("P_CHATZONE", parent);
    eng::GameObject* popup = zone->p_PopMessage->gameObject();
    b.Button(popup, "BTN_Exit", {320, 600, 0}, {60, 60}, "btn_01", "OnExit", "X", {.fontSize = 26});

    // Centres the row of four on 0: with a step of 170 the tabs stand at -255, -85, 85 and 255.
    float x = -1.5f * (kTabSize.width + 10);
    for (const Tab& tab : kTabs) {
        eng::ui::Button* button =
            b.Button(popup, tab.name, {x, kTabY, 0}, kTabSize, "btn_01", tab.method, {}, {.fontSize = 22});
        // The buttons are built with empty captions; the labels are kept here so that the texts
        // can be filled in afterwards.
        zone->*(tab.caption) = eng::ui::WidgetBuilder::Caption(button);
        // Over the tab, under its caption.
        eng::ui::Sprite* off = b.Sprite(button->gameObject(), "spr_NotSelect", {}, "chat_tab_off", kTabSize,
                                        eng::ui::WidgetBuilder::kLabelDepth - 1);
        off->color = {0, 0, 0, 0.5f};
        zone->*(tab.notSelected) = off;
        x += kTabSize.width + 10;
    }
    if (zone->lb_Btn_Tavrel) zone->lb_Btn_Tavrel->text = kTavrelCaption;

    // The list's panel; the list itself (cChat) goes in it.
    zone->p_Chat = b.Panel(popup, "p_Chat", {0, 40, 0});

    zone->input_User =
        b.Input(popup, "input_User", {-250, kInputY, 0}, {180, 70}, "귓속말 대상", {.fontSize = 20});
    zone->input_Chat = b.Input(popup, "input_Chat", {20, kInputY, 0}, {340, 70}, "메시지", {.fontSize = 20});
    for (eng::ui::InputField* input : {zone->input_User, zone->input_Chat})
        input->onValidate = NoSeparator;
    // A line carries what its record holds: longer typing would be cut off by the server unseen.
    zone->input_Chat->characterLimit =
        static_cast<int>(std::tuple_size_v<decltype(stChatItem::arraycharMsg)>);
    zone->input_User->nextOnTab = zone->input_Chat;
    // The input's submit and the send button share one handler, so the send delay holds for both.
    eng::ui::AddCall(zone->input_Chat->onSubmit, zone, "OnChatSubmit");
    b.Button(popup, "BTN_Send", {275, kInputY, 0}, {130, 70}, "btn_01", "OnChatSubmit", "전송");
    return zone;
}

// Built once, on the first call, and chained to Behaviour's table. Renaming a handler means
// changing its string here and where Create or kTabs uses it.
const eng::MethodTable& cChatZone::Methods() const {
    static const auto table = eng::MethodTable::Of<cChatZone>(
        {
            {"OnExit", &cChatZone::OnExit},
            {"OnAllChatList", &cChatZone::OnAllChatList},
            {"OnWhisperChatList", &cChatZone::OnWhisperChatList},
            {"OnCastleChatList", &cChatZone::OnCastleChatList},
            {"OnTavrelChatList", &cChatZone::OnTavrelChatList},
            {"DelayCastle", &cChatZone::DelayCastle},
            {"DelayWhisper", &cChatZone::DelayWhisper},
            {"OnChatSubmit", &cChatZone::OnChatSubmit},
        },
        &Behaviour::Methods());
    return table;
}

void cChatZone::Awake() {
    g_Instance = this;
}

void cChatZone::Start() {
    if (lb_Btn_All) lb_Btn_All->text = LTEXTUI::get(LTEXTUIIDX::MAIN_CHAT_BTN_ALL);
    if (lb_Btn_Castle) lb_Btn_Castle->text = LTEXTUI::get(LTEXTUIIDX::MAIN_CHAT_BTN_CASTLE);
    if (lb_Btn_Whisper) lb_Btn_Whisper->text = LTEXTUI::get(LTEXTUIIDX::MAIN_CHAT_BTN_WHIPSER);
    // Only marks the tab: unlike a tap on it, this sends no list request.
    SelectTab(kAllChat);
}

void cChatZone::OnDestroy() {
    if (g_Instance == this) g_Instance = nullptr;
}

void cChatZone::EnablePOP(bool OnOff) {
    PopupManager* stack = PopupManager::g_Instance;
    if (stack == nullptr) return;
    stack->EnablePOP(OnOff, p_PopMessage);
    // Read after the stack call, so that a depth given on opening is the one used. The list's
    // panel goes one above it: a pop-up at 20 puts the list at 21.
    if (OnOff && p_PopMessage && p_Chat) p_Chat->depth = p_PopMessage->depth + 1;
}

void cChatZone::OnExit() {
    EnablePOP(false);
}

// Marks the tab and sets the channel for sending, but leaves the rows alone; filling the list is
// up to the caller.
void cChatZone::SelectTab(uint8_t channel) {
    nChatType = channel;
    for (const Tab& tab : kTabs)
        if (eng::ui::Sprite* off = this->*(tab.notSelected)) off->enabled = tab.channel != channel;
}

void cChatZone::OnAllChatList() {
    SelectTab(kAllChat);
    if (cSocketProcess_Chat* proto = cSocketProcess_Chat::GetInstance()) proto->req_ChatList(kAllChat);
}

void cChatZone::OnTavrelChatList() {
    SelectTab(kTavrelChat);
    if (cSocketProcess_Chat* proto = cSocketProcess_Chat::GetInstance()) proto->req_ChatList(kTavrelChat);
}

void cChatZone::OnWhisperChatList() {
    SelectTab(kWhisperChat);
    // Cleared first, since ShowKept only appends and would otherwise add to the previous tab's
    // rows. ClearItem's delayed scroll reset comes 0.05 s later, when the kept lines are already
    // in.
    if (cChat* list = cChat::g_Instance) list->ClearItem();
    ShowKept(kWhisperChat);
}

void cChatZone::OnCastleChatList() {
    SelectTab(kCastleChat);
    if (cChat* list = cChat::g_Instance) list->ClearItem();
    ShowKept(kCastleChat);
}

void cChatZone::DelayCastle() {
    ShowKept(kCastleChat);
}

void cChatZone::DelayWhisper() {
    ShowKept(kWhisperChat);
}

// Appends the kept lines in arrival order, already as markup. cChat drops its oldest rows past
// 150, so 200 one-row lines leave the newest 150 on show. Channels without a kept list add
// nothing.
void cChatZone::ShowKept(uint8_t channel) {
    cChat* list = cChat::g_Instance;
    if (list == nullptr) return;
    const std::vector<ChatLine>* kept = list->KeptLines(channel);
    if (kept == nullptr) return;
    for (const ChatLine& line : *kept)
        list->SetWhisperList(line.Markup());
}

void cChatZone::OnChatSubmit() {
    // During the delay a submit does nothing, and the typed text stays in the input.
    if (!bChat || !input_Chat || !input_User) return;
    const std::string msg = WithoutTypedBreaks(input_Chat->value);
    const std::string target = WithoutSpaces(input_User->value);
    cSocketProcess_Chat* proto = cSocketProcess_Chat::GetInstance();
    // No target means a line for the tab's channel; a target makes it a whisper, unless it is the
    // player's own login id, which brings up a message instead.
    if (target.empty()) {
        if (proto) proto->req_Chat("", msg, 0, nChatType, 0, 0, cGlobalInfos::nCastleType);
    } else if (target == Config::getString(CONFIGIDX::LOGIN_ID)) {
        reply::ShowMessage("본인에게는 귓속말을 보낼 수 없습니다.", "OnExit");
    } else if (proto) {
        // The channel stays the tab's: a whisper typed on the all tab goes out with channel 10.
        proto->req_Chat(target, msg, 0, nChatType, 0, 0, cGlobalInfos::nCastleType);
    }
    // Reached by each branch above, the refused whisper included. Only the message is emptied: the
    // target stays, so the next line goes to the same player.
    input_Chat->Set("");
    bChat = false;
    fDelayChatTime = 0;
}

void cChatZone::Update() {
    // Time counts only while sending is blocked, starting from the 0 that OnChatSubmit sets.
    if (bChat) return;
    fDelayChatTime += eng::Time::deltaTime;
    if (fDelayChatTime > kChatDelay) {
        fDelayChatTime = 0;
        bChat = true;
    }
}

// Points at the zone's own field, so a caller can change the stored line through it; the zone
// keeps ownership. An unknown channel gives null.
ChatLine* cChatZone::LastLine(uint8_t channel) {
    switch (channel) {
        case kAllChat:
            return &strAllChat;
        case kWhisperChat:
            return &strWhisperChat;
        case kCastleChat:
            return &strCastleChat;
        case kTavrelChat:
            return &strTavrelChat;
        default:
            return nullptr;
    }
}

// Follows nPreviewChatType and not the selected tab, so changing tabs leaves the preview's channel
// alone. For a channel without a stored line the label keeps its old text.
void cChatZone::ShowPreview() {
    if (lb_OneChat == nullptr) return;
    if (const ChatLine* line = LastLine(nPreviewChatType)) lb_OneChat->text = line->Markup();
}
