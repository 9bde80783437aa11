/*
 * Builds the template row of a user list and handles the taps on its copies. A tap on the row
 * toggles a group of three buttons, and each button's handler hides that group again while passing
 * nUnique, strNickname or the row itself to another screen or the server. The row does not fill
 * itself: whoever copies the template sets its id, name, background and own-row line. Screens are
 * reached through their global instances, and one that does not exist is skipped.
 */
#include "town/ConnectUserItem.h"

#include "core/cGlobalInfos.h"
#include "core/cSocketProcess.h"
#include "engine/object/GameObject.h"
#include "engine/object/Group.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventCall.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/WidgetBuilder.h"
#include "town/MainGameUIManager.h"
#include "town/P_UserInfo.h"
#include "town/PlusManager.h"
#include "town/cChatZone.h"

namespace ui = eng::ui;

namespace {

constexpr ui::Size kRow{340, 54};
// Buttons 56 wide at centres 58 apart leave a gap of 2. The last one, centred at 142, ends at 142
// + 28 = 170, exactly the right edge of a row 340 wide.
constexpr ui::Size kAction{56, 44};
constexpr ui::TextStyle kActionCaption{.fontSize = 14};

void Hide(eng::GameObject* obj) {
    if (obj) obj->SetActive(false);
}

}  // namespace

ConnectUserItem* ConnectUserItem::CreateTemplate(eng::GameObject* parent) {
    eng::GameObject* obj = eng::GameObject::Create("pf_Item", parent);
    auto* self = obj->AddComponent<ConnectUserItem>();
    const ui::WidgetBuilder b(self);
    self->spr_BG = b.Sprite(obj, "spr_BG", {}, "user_box_s01", kRow);
    b.TapArea(obj, "BTN", {}, kRow, "OnBTN");
    self->lb_ID = b.Label(obj, "lb_ID", {-160, 0, 0}, {150, 30}, {},
                          {.fontSize = 18, .alignment = ui::Label::Alignment::Left, .wrap = false});
    self->spr_Line = b.Sprite(obj, "spr_Line", {0, -25, 0}, "user_line", {kRow.width, 4}, 4);
    // Only the sprite is switched off, not its object, so ConnectUserList::Setitem can show the
    // line on the lord's own row by setting enabled alone.
    self->spr_Line->enabled = false;

    // The actions lie over the row's right half, above its tap.
    self->obj_BTN = b.Group(obj, "obj_BTN");
    struct ActionRow {
        const char* name;
        const char* method;
        const char* caption;
        ui::Label* ConnectUserItem::*label;
        float x;
    };
    // Each method string must match a name in Methods(), since the button finds its handler by
    // that name. The member pointer tells the loop which label field receives the button's
    // caption.
    const ActionRow actions[] = {
        {"BTN_Info", "OnInfo", "정보", &ConnectUserItem::lb_Btn_Info, 26},
        {"BTN_Chat", "OnChat", "귓속말", &ConnectUserItem::lb_Btn_Chat, 84},
        {"BTN_Fight", "OnFight", "일기토", &ConnectUserItem::lb_Btn_Fight, 142},
    };
    for (const ActionRow& a : actions) {
        ui::Button* button = b.Button(self->obj_BTN, a.name, {a.x, 0, 0}, kAction, "btn_01", a.method,
                                      a.caption, kActionCaption);
        self->*(a.label) = ui::WidgetBuilder::Caption(button);
    }
    self->obj_BTN->SetActive(false);
    obj->SetActive(false);
    return self;
}

const eng::MethodTable& ConnectUserItem::Methods() const {
    static const auto table = eng::MethodTable::Of<ConnectUserItem>(
        {
            {"OnBTN", &ConnectUserItem::OnBTN},
            {"OnInfo", &ConnectUserItem::OnInfo},
            {"OnChat", &ConnectUserItem::OnChat},
            {"OnFight", &ConnectUserItem::OnFight},
        },
        &Behaviour::Methods());
    return table;
}

// A copy starts with pointers into the template. Each is exchanged for its counterpart in the
// copy; otherwise a tap would open the template's actions instead of this row's. A new widget
// field needs its line here too.
void ConnectUserItem::OnCloned(const eng::CloneMap& map) {
    spr_BG = ui::MapComponent(map, spr_BG);
    lb_ID = ui::MapComponent(map, lb_ID);
    spr_Line = ui::MapComponent(map, spr_Line);
    obj_BTN = map.Map(obj_BTN);
    lb_Btn_Info = ui::MapComponent(map, lb_Btn_Info);
    lb_Btn_Chat = ui::MapComponent(map, lb_Btn_Chat);
    lb_Btn_Fight = ui::MapComponent(map, lb_Btn_Fight);
}

void ConnectUserItem::OnBTN() {
    // The lord's own row never opens, so the three actions cannot be aimed at oneself.
    if (nUnique == cGlobalInfos::nUniqueID || !obj_BTN) return;
    obj_BTN->SetActive(!obj_BTN->activeSelf());
}

void ConnectUserItem::OnInfo() {
    if (cSocketProcess* process = cSocketProcess::GetInstance()) process->req_UserInfo(nUnique);
    Hide(obj_BTN);
    // The name is shown at once from the row, without waiting for the reply to the request. It is
    // escaped here because strNickname holds the raw name and the label would read markup in it.
    if (P_UserInfo* info = P_UserInfo::g_Instance; info && info->lb_Name)
        info->lb_Name->text = ui::Label::Escape(strNickname);
}

void ConnectUserItem::OnChat() {
    if (cChatZone* chat = cChatZone::g_Instance) {
        // The input field gets the raw name, not the escaped form used for labels, so the
        // whisper's target matches the name as it came.
        if (chat->input_User) chat->input_User->Set(strNickname);
        chat->OnWhisperChatList();
        chat->EnablePOP(true);
    }
    Hide(obj_BTN);
}

void ConnectUserItem::OnFight() {
    Hide(obj_BTN);
    // A challenge to a lord, not a duel against the computer.
    if (PlusManager* plus = PlusManager::g_Instance) plus->bAIFight = false;
    // The row itself is the argument, so a receiver can read the challenged lord's nUnique and
    // strNickname. bAIFight is cleared first, so it is already false when the message goes out.
    eng::Group::SendMessage(MainGameUIManager::kScreens, "ChallengeLord", *this);
}
