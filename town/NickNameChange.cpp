/*
 * Builds the pop-up in which the lord types a new name, and sends the request to rename him.
 * Create ties the two buttons to methods by name, the table in Methods resolves those names, and
 * showing or hiding goes through the pop-up stack. OnChange ends at the request: it neither closes
 * the pop-up nor alters a name shown elsewhere.
 */
#include "town/NickNameChange.h"

#include <string>

#include "core/LTEXTUI.h"
#include "core/PopupManager.h"
#include "core/cSocketProcess.h"
#include "engine/object/GameObject.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Panel.h"
#include "engine/ui/WidgetBuilder.h"
#include "town/LordName.h"

namespace ui = eng::ui;

NickNameChange* NickNameChange::Create(eng::GameObject* parent) {
    ui::Panel* panel = PopupManager::CreateParkedPopup("P_NICKNAMECHANGE", parent);
    eng::GameObject* obj = panel->gameObject();
    auto* self = obj->AddComponent<NickNameChange>();
    self->p_Pop = panel;
    const ui::WidgetBuilder b(self);
    b.Sprite(obj, "spr_Box", {0, 0, 0}, "box01", {600, 360});
    b.Label(obj, "lb_Title", {0, 120, 0}, {500, 40}, "군주명 변경", {.fontSize = 28});
    self->ip_Nickname = b.Input(obj, "ip_Nickname", {0, 20, 0}, {440, 64}, "새 군주명");
    lordname::SetUpInput(self->ip_Nickname);
    b.Button(obj, "btn_Change", {-110, -110, 0}, {180, 64}, "btn_01", "OnChange",
             LTEXTUI::get(LTEXTUIIDX::MSG_BTNOK));
    b.Button(obj, "btn_Exit", {110, -110, 0}, {180, 64}, "btn_01", "OnExit",
             LTEXTUI::get(LTEXTUIIDX::SELECT_CHARACTER_BTN_CANCEL));
    return self;
}

const eng::MethodTable& NickNameChange::Methods() const {
    // Built on the first call and then shared by all instances. The keys must match the method
    // names given to the buttons in Create.
    static const auto table = eng::MethodTable::Of<NickNameChange>(
        {{"OnExit", &NickNameChange::OnExit}, {"OnChange", &NickNameChange::OnChange}},
        &Behaviour::Methods());
    return table;
}

void NickNameChange::Awake() {
    g_Instance = this;
}

void NickNameChange::OnDestroy() {
    if (g_Instance == this) g_Instance = nullptr;
}

void NickNameChange::EnablePOP(bool OnOff) {
    if (OnOff) ip_Nickname->Set("", false);
    if (PopupManager* stack = PopupManager::g_Instance) stack->EnablePOP(OnOff, p_Pop);
}

void NickNameChange::OnExit() {
    EnablePOP(false);
}

void NickNameChange::OnChange() {
    const std::string& name = ip_Nickname->value;
    // A refused name stops here and nothing is sent; kEmptyNameText is the text handed over for an
    // empty one.
    if (!lordname::Accept(name, kEmptyNameText)) return;
    if (cSocketProcess* process = cSocketProcess::GetInstance()) process->req_NicknameChange(name);
}
