#include "core/cPopRegister.h"

#include "core/Config.h"
#include "core/LTEXTUI.h"
#include "core/PANEL_Loading.h"
#include "core/PopupManager.h"
#include "core/cGlobalInfos.h"
#include "core/cLoginManager.h"
#include "core/cPopMsg.h"
#include "core/cSocketProcess.h"
#include "core/net/IPWORKSSOCKET.h"
#include "engine/log/Log.h"
#include "engine/object/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Label.h"
#include "engine/ui/Panel.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Utf8.h"

namespace {

// A mark is on past these lengths, in characters.
constexpr size_t kIdMarkAfter = 1;
constexpr size_t kPwdMarkAfter = 3;
constexpr size_t kEmailMarkAfter = 6;
// Joining needs at least these.
constexpr size_t kIdMinimum = 2;
constexpr size_t kPwdMinimum = 4;

constexpr char kSentNothingText[] = "보낼 수 없는 문자가 들어 있어 가입 요청을 보내지 못했습니다.";

size_t Length(const RegisterInput& input) {
    return eng::ui::utf8::Count(input.value());
}

void SetMark(eng::ui::Sprite* mark, bool on) {
    if (mark) mark->enabled = on;
}

bool MarkOn(const eng::ui::Sprite* mark) {
    return mark && mark->enabled;
}

eng::ui::Label* AddLabel(eng::GameObject* parent, const char* name, float x, float y) {
    eng::GameObject* obj = eng::GameObject::Create(name, parent);
    obj->localPosition = {x, y, 0};
    auto* label = obj->AddComponent<eng::ui::Label>();
    label->alignment = eng::ui::Label::Alignment::Center;
    label->depth = 2;
    return label;
}

eng::ui::InputField* AddInput(eng::GameObject* parent, const char* name, float y, cPopRegister* target,
                              const char* onChange) {
    eng::GameObject* obj = eng::GameObject::Create(name, parent);
    obj->localPosition = {0, y, 0};
    auto* back = obj->AddComponent<eng::ui::Sprite>();
    back->spriteName = "input_bg";
    back->SetDimensions(400, 60);
    back->depth = 1;
    auto* input = obj->AddComponent<eng::ui::InputField>();
    input->label = AddLabel(obj, "Label", 0, 0);
    input->characterLimit = 40;
    // A '|' would shift every later field of the request, so it is never taken in.
    input->onValidate = [](char32_t c) { return c != U'|'; };
    if (onChange) eng::ui::AddCall(input->onChange, target, onChange);
    return input;
}

eng::ui::Sprite* AddMark(eng::GameObject* parent, const char* name, float y) {
    eng::GameObject* obj = eng::GameObject::Create(name, parent);
    obj->localPosition = {240, y, 0};
    auto* mark = obj->AddComponent<eng::ui::Sprite>();
    mark->spriteName = "check_on";
    mark->SetDimensions(40, 40);
    mark->depth = 2;
    mark->enabled = false;
    return mark;
}

eng::ui::Button* AddButton(eng::GameObject* parent, const char* name, float x, cPopRegister* target,
                           const char* method) {
    eng::GameObject* obj = eng::GameObject::Create(name, parent);
    obj->localPosition = {x, -270, 0};
    auto* sprite = obj->AddComponent<eng::ui::Sprite>();
    sprite->spriteName = "btn_01";
    sprite->SetDimensions(180, 70);
    sprite->depth = 1;
    auto* button = obj->AddComponent<eng::ui::Button>();
    button->SetOnClick(target, method);
    return button;
}

void ShowMessage(const std::string& Msg) {
    if (cPopMsg* box = cPopMsg::g_Instance) box->EnablePOP(true, Msg, "OnExit");
}

}  // namespace

RegisterInput& RegisterInput::operator=(std::string_view text) {
    if (field)
        field->Set(text);
    else
        text_ = std::string(text);
    return *this;
}

const std::string& RegisterInput::value() const {
    return field ? field->value : text_;
}

cPopRegister* cPopRegister::Create(eng::GameObject* parent) {
    eng::ui::Panel* panel = PopupManager::CreateParkedPanel("P_REGISTER", parent);
    eng::GameObject* obj = panel->gameObject();
    auto* back = eng::GameObject::Create("BG", obj)->AddComponent<eng::ui::Sprite>();
    back->spriteName = "popup_bg";
    back->SetDimensions(640, 680);

    auto* self = obj->AddComponent<cPopRegister>();
    self->p_Pop = panel;
    self->lb_Title = AddLabel(obj, "lb_Title", 0, 280);
    self->input_ID.field = AddInput(obj, "input_ID", 180, self, "OnSmartIDChange");
    self->input_PWD.field = AddInput(obj, "input_PWD", 100, self, "OnPwdChange");
    self->input_PWD->isPassword = true;
    self->input_ConfirmPWD.field = AddInput(obj, "input_ConfirmPWD", 20, self, "OnPwdConfirmChange");
    self->input_ConfirmPWD->isPassword = true;
    self->input_Email.field = AddInput(obj, "input_Email", -60, self, "OnEmailChange");
    // Shown only: the request carries the login screen's number, never this text.
    self->input_Phone.field = AddInput(obj, "input_Phone", -140, self, nullptr);
    self->input_Phone->enabled = false;

    self->spr_SmartIDCheck = AddMark(obj, "spr_SmartIDCheck", 180);
    self->spr_PwdCheck = AddMark(obj, "spr_PwdCheck", 100);
    self->spr_PwdConfirmCheck = AddMark(obj, "spr_PwdConfirmCheck", 20);
    self->spr_EmailCheck = AddMark(obj, "spr_EmailCheck", -60);

    self->btn_Join = AddButton(obj, "btn_Join", -110, self, "OnRegister");
    self->lb_BTNJoin = AddLabel(self->btn_Join->gameObject(), "Label", 0, 0);
    AddButton(obj, "btn_Exit", 110, self, "OnExit");
    // g++ 12 takes a one-character literal assigned to a string for an overlapping copy
    // (-Wrestrict, a known false alarm of that compiler).
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wrestrict"
    AddLabel(obj->FindChild("btn_Exit"), "Label", 0, 0)->text = "X";
#pragma GCC diagnostic pop
    return self;
}

const eng::MethodTable& cPopRegister::Methods() const {
    static const auto table =
        eng::MethodTable::Of<cPopRegister>({{"OnExit", &cPopRegister::OnExit},
                                            {"OnSmartIDChange", &cPopRegister::OnSmartIDChange},
                                            {"OnPwdChange", &cPopRegister::OnPwdChange},
                                            {"OnPwdConfirmChange", &cPopRegister::OnPwdConfirmChange},
                                            {"OnEmailChange", &cPopRegister::OnEmailChange},
                                            {"OnRegister", &cPopRegister::OnRegister},
                                            {"SetLabel", &cPopRegister::SetLabel},
                                            {"AfterAnimation", &cPopRegister::AfterAnimation}},
                                           &Behaviour::Methods());
    return table;
}

void cPopRegister::Awake() {
    g_Instance = this;
}

void cPopRegister::OnDestroy() {
    if (g_Instance == this) g_Instance = nullptr;
}

void cPopRegister::Start() {
    if (p_Pop) p_Pop->depth = PopupManager::kParkedDepth;
    SetLabel();
}

void cPopRegister::Update() {
    // The stack closes a pop-up by moving it out at once, so that is where its closing ends.
    if (p_Pop && p_Pop->gameObject()->localPosition.x == PopupManager::kClosedX) AfterAnimation();
}

void cPopRegister::SetLabel() {
    LTEXTUI::Reset(Config::getInt(CONFIGIDX::COUNTRY));
    if (lb_Title) lb_Title->text = LTEXTUI::get(LTEXTUIIDX::JOIN_TITLE);
    if (input_ID.field) input_ID->defaultText = LTEXTUI::get(LTEXTUIIDX::JOIN_INPUT_DEFAULT_ID);
    if (input_PWD.field) input_PWD->defaultText = LTEXTUI::get(LTEXTUIIDX::JOIN_INPUT_DEFAULT_PWD);
    if (input_ConfirmPWD.field)
        input_ConfirmPWD->defaultText = LTEXTUI::get(LTEXTUIIDX::JOIN_INPUT_DEFAULT_PWDCONFIRM);
    if (input_Email.field) input_Email->defaultText = LTEXTUI::get(LTEXTUIIDX::JOIN_INPUT_DEFAULT_EMAIL);
    if (lb_BTNJoin) lb_BTNJoin->text = LTEXTUI::get(LTEXTUIIDX::JOIN_BTN_JOIN);
}

void cPopRegister::EnablePOP(bool OnOff) {
    if (OnOff) {
        if (const cLoginManager* login = cLoginManager::g_Instance) input_Phone = login->strPhoneNumber;
        if (btn_Join) btn_Join->isEnabled = false;
    }
    if (PopupManager* stack = PopupManager::g_Instance) stack->EnablePOP(OnOff, p_Pop);
}

void cPopRegister::OnExit() {
    EnablePOP(false);
}

void cPopRegister::AfterAnimation() {
    if (!p_Pop) return;
    p_Pop->depth = PopupManager::kParkedDepth;
    p_Pop->gameObject()->localPosition.x = PopupManager::kParkedX;
    input_ID = "";
    input_PWD = "";
    input_ConfirmPWD = "";
}

void cPopRegister::OnSmartIDChange() {
    SetMark(spr_SmartIDCheck, Length(input_ID) > kIdMarkAfter);
    UpdateJoinButton();
}

void cPopRegister::OnPwdChange() {
    SetMark(spr_PwdCheck, Length(input_PWD) > kPwdMarkAfter);
    UpdateJoinButton();
}

void cPopRegister::OnPwdConfirmChange() {
    SetMark(spr_PwdConfirmCheck, Length(input_ConfirmPWD) > kPwdMarkAfter);
    UpdateJoinButton();
}

void cPopRegister::OnEmailChange() {
    SetMark(spr_EmailCheck, Length(input_Email) > kEmailMarkAfter);
    UpdateJoinButton();
}

void cPopRegister::UpdateJoinButton() {
    if (!btn_Join) return;
    btn_Join->isEnabled = MarkOn(spr_SmartIDCheck) && MarkOn(spr_PwdCheck) && MarkOn(spr_PwdConfirmCheck);
}

void cPopRegister::OnRegister() {
    if (Length(input_ID) < kIdMinimum) {
        ShowMessage(LTEXTUI::get(LTEXTUIIDX::JOIN_ERROR1));
        return;
    }
    if (Length(input_PWD) < kPwdMinimum) {
        ShowMessage(LTEXTUI::get(LTEXTUIIDX::JOIN_ERROR2));
        return;
    }
    if (input_PWD.value() != input_ConfirmPWD.value()) {
        ShowMessage(LTEXTUI::get(LTEXTUIIDX::JOIN_ERROR3));
        return;
    }
    IPWORKSSOCKET* link = IPWORKSSOCKET::g_Instance;
    cSocketProcess* proto = cSocketProcess::GetInstance();
    if (!link || !proto || !link->ServerConnect(cGlobalInfos::m_MainIP, cGlobalInfos::m_MainPort)) {
        if (PANEL_Loading* loading = PANEL_Loading::GetInstance()) loading->StopLoading();
        return;
    }
    // Only the device's number or id can still hold what the fields refuse.
    if (!proto->req_Register()) {
        link->ServerDisConnect();
        ShowMessage(kSentNothingText);
    }
}
