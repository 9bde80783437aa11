#include "town/cChatZone.h"

#include "core/PopupManager.h"
#include "engine/object/GameObject.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Label.h"
#include "engine/ui/Panel.h"
#include "engine/ui/WidgetBuilder.h"
#include "town/cChat.h"

namespace {

constexpr float kPreviewTypeX = -300;  // over the town's channel button
constexpr float kPreviewLineX = -180;  // from the left of its chat button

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

    zone->p_PopMessage = PopupManager::CreateParkedPopup("P_CHATZONE", parent);
    eng::GameObject* popup = zone->p_PopMessage->gameObject();
    b.Button(popup, "BTN_Exit", {320, 600, 0}, {60, 60}, "btn_01", "OnExit", "X", {.fontSize = 26});
    // The list's panel; the list itself (cChat) goes in it.
    zone->p_Chat = b.Panel(popup, "p_Chat", {0, -20, 0});
    zone->input_User = b.Input(popup, "input_User", {-190, -570, 0}, {300, 60}, "귓속말 대상");
    return zone;
}

const eng::MethodTable& cChatZone::Methods() const {
    static const auto table = eng::MethodTable::Of<cChatZone>(
        {{"OnExit", &cChatZone::OnExit}, {"OnWhisperChatList", &cChatZone::OnWhisperChatList}},
        &Behaviour::Methods());
    return table;
}

void cChatZone::EnablePOP(bool OnOff) {
    PopupManager* stack = PopupManager::g_Instance;
    if (stack == nullptr) return;
    stack->EnablePOP(OnOff, p_PopMessage);
    if (OnOff && p_PopMessage && p_Chat) p_Chat->depth = p_PopMessage->depth + 1;
}

void cChatZone::OnExit() {
    EnablePOP(false);
}

void cChatZone::OnWhisperChatList() {
    nChatType = 11;
    cChat* list = cChat::g_Instance;
    if (list == nullptr) return;
    list->ClearItem();
    for (const std::string& line : list->lWhisperChat)
        list->SetWhisperList(line);
}

void cChatZone::Awake() {
    g_Instance = this;
}

void cChatZone::OnDestroy() {
    if (g_Instance == this) g_Instance = nullptr;
}
