/*
 * Drives the registration form from typing to the request. Change handlers set a field's mark,
 * then recompute the join button and the hint line; OnRegister repeats the checks in full,
 * connects to the main server and sends the request once the connection is reported. Closing takes
 * two steps: the stack moves the panel out, and Update notices this and has AfterAnimation park it
 * and wipe the id and passwords. The e-mail is kept for the next opening.
 */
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
#include "engine/ui/WidgetBuilder.h"

namespace {

// A mark is on past these lengths, in characters.
constexpr size_t kIdMarkAfter = 1;
// A mark that needs more than 3 characters agrees with the minimum of 4 below, just as 1 agrees
// with 2 for the id. Change these in pairs, or the button would light up for entries that
// OnRegister refuses.
constexpr size_t kPwdMarkAfter = 3;
constexpr size_t kEmailMarkAfter = 6;
// Joining needs at least these.
constexpr size_t kIdMinimum = 2;
constexpr size_t kPwdMinimum = 4;

constexpr char kSentNothingText[] = "보낼 수 없는 문자가 들어 있어 가입 요청을 보내지 못했습니다.";
// The phone field's own hint: the number shown is the device's, and the four captions of the
// table name only the other fields.
constexpr char kPhoneHint[] = "전화번호";
constexpr eng::Color kHintColor{1.0f, 0.62f, 0.50f, 1};

constexpr eng::ui::TextStyle kFieldText{.fontSize = 22, .alignment = eng::ui::Label::Alignment::Left};

// Counts characters, not bytes: an id of two Hangul syllables takes 6 bytes in UTF-8 but has
// length 2, which is just enough.
size_t Length(const RegisterInput& input) {
    return eng::ui::utf8::Count(input.value());
}

void SetMark(eng::ui::Sprite* mark, bool on) {
    if (mark) mark->enabled = on;
}

// A missing mark counts as off, so the join button cannot be enabled by a form that lacks one of
// its three required marks.
bool MarkOn(const eng::ui::Sprite* mark) {
    return mark && mark->enabled;
}

// The handler is given by name and looked up on the screen that owns the builder; a null onChange
// leaves the field without one, as the phone field needs.
eng::ui::InputField* AddInput(const eng::ui::WidgetBuilder& b, eng::GameObject* parent, const char* name,
                              float y, const char* onChange) {
    eng::ui::InputField* input = b.Input(parent, name, {0, y, 0}, {400, 60}, {}, kFieldText);
    input->characterLimit = 40;
    // A '|' would shift every later field of the request, so it is never taken in.
    input->onValidate = [](char32_t c) { return c != U'|'; };
    if (onChange) eng::ui::AddCall(input->onChange, b.screen(), onChange);
    return input;
}

// Takes the same y as its input so that the two line up, and starts hidden because the fields
// start empty.
eng::ui::Sprite* AddMark(const eng::ui::WidgetBuilder& b, eng::GameObject* parent, const char* name,
                         float y) {
    eng::ui::Sprite* mark = b.Sprite(parent, name, {240, y, 0}, "check_on", {40, 40}, 2);
    mark->enabled = false;
    return mark;
}

void StopLoading() {
    if (PANEL_Loading* loading = PANEL_Loading::GetInstance()) loading->StopLoading();
}

// OK on this message only closes it, leaving the form and its entries as they were.
void ShowMessage(const std::string& Msg) {
    if (cPopMsg* box = cPopMsg::g_Instance) box->EnablePOP(true, Msg, "OnExit");
}

}  // namespace

// Only one of the two stores is written. Once a widget is attached, value() reads the widget
// alone, so text assigned before that is no longer seen.
RegisterInput& RegisterInput::operator=(std::string_view text) {
    if (field)
        field->Set(text);
    else
        text_ = std::string(text);
    return *this;
}

// Returns a reference into the widget or this object, so a later edit changes what the caller
// sees; copy it if the old text is needed.
const std::string& RegisterInput::value() const {
    return field ? field->value : text_;
}

cPopRegister* cPopRegister::Create(eng::GameObject* parent) {
    eng::ui::Panel* panel = PopupManager::CreateParkedPanel("P_REGISTER", parent);
    eng::GameObject* obj = panel->gameObject();
    auto* self = obj->AddComponent<cPopRegister>();
    self->p_Pop = panel;
    const eng::ui::WidgetBuilder b(self);
    b.Background(obj, {640, 680});
    self->lb_Title = b.Label(obj, "lb_Title", {0, 280, 0}, {440, 44}, {}, {.fontSize = 28});
    b.Button(obj, "btn_Exit", {270, 290, 0}, {60, 60}, "btn_01", "OnExit", "X", {.fontSize = 26});
    self->input_ID.field = AddInput(b, obj, "input_ID", 180, "OnSmartIDChange");
    self->input_PWD.field = AddInput(b, obj, "input_PWD", 100, "OnPwdChange");
    // The arrow goes through RegisterInput to the widget, so field must be assigned before this
    // line.
    self->input_PWD->isPassword = true;
    self->input_ConfirmPWD.field = AddInput(b, obj, "input_ConfirmPWD", 20, "OnPwdConfirmChange");
    self->input_ConfirmPWD->isPassword = true;
    self->input_Email.field = AddInput(b, obj, "input_Email", -60, "OnEmailChange");
    // Shown only: the request carries the login screen's number, never this text.
    self->input_Phone.field = AddInput(b, obj, "input_Phone", -140, nullptr);
    // Input is switched off, but EnablePOP can still write the device's number into the field from
    // code.
    self->input_Phone->enabled = false;
    self->input_Phone->defaultText = kPhoneHint;
    self->lb_Hint =
        b.Label(obj, "lb_Hint", {0, -196, 0}, {560, 30}, {}, {.fontSize = 20, .color = kHintColor});

    self->spr_SmartIDCheck = AddMark(b, obj, "spr_SmartIDCheck", 180);
    self->spr_PwdCheck = AddMark(b, obj, "spr_PwdCheck", 100);
    self->spr_PwdConfirmCheck = AddMark(b, obj, "spr_PwdConfirmCheck", 20);
    self->spr_EmailCheck = AddMark(b, obj, "spr_EmailCheck", -60);

    self->btn_Join =
        b.Button(obj, "btn_Join", {0, -260, 0}, {220, 70}, "btn_01", "OnRegister", {}, {.fontSize = 22});
    self->lb_BTNJoin = eng::ui::WidgetBuilder::Caption(self->btn_Join);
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

// The exact comparison works because the stack assigns this very constant. AfterAnimation then
// moves the panel to kParkedX, so the clean-up runs once per closing; if the two constants were
// equal, it would run every frame.
void cPopRegister::Update() {
    // The stack closes a pop-up by moving it out at once, so that is where its closing ends.
    if (p_Pop && p_Pop->gameObject()->localPosition.x == PopupManager::kClosedX) AfterAnimation();
}

void cPopRegister::SetLabel() {
    // Must come before the lookups, which read the table in its current language. The hint line is
    // not refreshed here; it follows at the next change of a field.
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
        // Copied at each opening because the device delivers the number some time after the scene
        // has started.
        if (const cLoginManager* login = cLoginManager::g_Instance) input_Phone = login->strPhoneNumber;
        // Stays dimmed until a change handler runs and recomputes it from the marks.
        if (btn_Join) btn_Join->isEnabled = false;
    }
    if (PopupManager* stack = PopupManager::g_Instance) stack->EnablePOP(OnOff, p_Pop);
}

void cPopRegister::OnExit() {
    EnablePOP(false);
}

// Emptying the fields also fires their change handlers, which switch off the three marks, dim the
// join button and clear the hint. The e-mail is left alone, so an address supplied by the device
// is still there at the next opening.
void cPopRegister::AfterAnimation() {
    if (!p_Pop) return;
    p_Pop->depth = PopupManager::kParkedDepth;
    p_Pop->gameObject()->localPosition.x = PopupManager::kParkedX;
    input_ID = "";
    input_PWD = "";
    input_ConfirmPWD = "";
}

void cPopRegister::OnSmartIDChange() {
    // One character leaves the mark off, two turn it on.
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
    // This mark is for show only: neither the join button nor OnRegister looks at it, so joining
    // works without an e-mail.
    SetMark(spr_EmailCheck, Length(input_Email) > kEmailMarkAfter);
    UpdateJoinButton();
}

// Judges lengths only and does not compare the passwords. With "abcd" and "abce" the button is
// enabled, yet the hint already shows the mismatch and OnRegister refuses it.
void cPopRegister::UpdateJoinButton() {
    if (btn_Join)
        btn_Join->isEnabled = MarkOn(spr_SmartIDCheck) && MarkOn(spr_PwdCheck) && MarkOn(spr_PwdConfirmCheck);
    if (lb_Hint) lb_Hint->text = Hint();
}

std::string cPopRegister::Hint() const {
    // An untouched form shows no error. A typed e-mail alone does not count as a start, since only
    // the id and the two passwords are looked at.
    if (input_ID.value().empty() && input_PWD.value().empty() && input_ConfirmPWD.value().empty()) return {};
    // The tests run in the same order as in OnRegister, so the hint names the error a press would
    // report: id "ab" with password "abc" gives JOIN_ERROR2, whatever the confirmation holds.
    if (Length(input_ID) < kIdMinimum) return LTEXTUI::get(LTEXTUIIDX::JOIN_ERROR1);
    if (Length(input_PWD) < kPwdMinimum) return LTEXTUI::get(LTEXTUIIDX::JOIN_ERROR2);
    if (input_PWD.value() != input_ConfirmPWD.value()) return LTEXTUI::get(LTEXTUIIDX::JOIN_ERROR3);
    return {};
}

// Checks the entries again because an enabled button proves only their lengths. The first failed
// check shows its message and returns before any connection is opened.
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
    // Both objects are needed to send, so neither being absent is left to be found out after
    // connecting.
    if (!link || !cSocketProcess::GetInstance()) {
        StopLoading();
        return;
    }
    // The callback looks up the protocol and link objects again instead of capturing them, since
    // either may be gone by the time the connection attempt ends. It captures nothing from this
    // pop-up either, so it does not depend on the form still existing.
    link->ServerConnect(cGlobalInfos::m_MainIP, cGlobalInfos::m_MainPort, [](bool connected) {
        cSocketProcess* proto = cSocketProcess::GetInstance();
        IPWORKSSOCKET* main = IPWORKSSOCKET::g_Instance;
        // A failed connection ends here with the loading overlay taken down and no request sent.
        if (!connected || !proto || !main) {
            StopLoading();
            return;
        }
        // Only the device's number or id can still hold what the fields refuse.
        if (!proto->req_Register()) {
            // The connection was opened for this request alone, so it is closed again when nothing
            // was sent, before the player is told why.
            main->ServerDisConnect();
            ShowMessage(kSentNothingText);
        }
    });
}
