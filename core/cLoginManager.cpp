/*
 * Drives the login scene: it builds the widgets, finds the main server through the gateway, sends
 * the login and reports failures. Create replaces both links and lays out the screen; Start fills
 * the fields from the stored settings and calls SetGate unless the main server's address is
 * already known. OnLogin checks the text, saves it and connects, SendLogin sends the request and
 * starts a timer, and then LoginAnswered stops that timer or LoginRefused ends the attempt.
 * Connect callbacks look up the singletons again, since these may have changed while the connect
 * was under way.
 */
#include "core/cLoginManager.h"

#include "core/ReplyCommon.h"

#include <string_view>

#include "core/AdMobManager.h"
#include "core/Config.h"
#include "core/LTEXTUI.h"
#include "core/PANEL_Loading.h"
#include "core/SOUND01.h"
#include "core/Test.h"
#include "core/cGlobalInfos.h"
#include "core/cPopMsg.h"
#include "core/cPopRegister.h"
#include "core/cSocketProcess.h"
#include "core/net/IPWORKSSOCKET.h"
#include "core/net/IPWORKSSOCKET_CHAT.h"
#include "core/requests/RequestRule.h"
#include "engine/app/Settings.h"
#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/object/GameObject.h"
#include "engine/platform/Device.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Label.h"
#include "engine/ui/Panel.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/WidgetBuilder.h"

namespace {

using reply::HideOverlay;
using reply::ShowMessage;

constexpr float kLogoStep = 0.2f;
constexpr int32_t kLogoLastFrame = 6;
constexpr int32_t kLogoHoldSteps = 7;   // extra steps on the last frame, less one
constexpr int32_t kDevelopPresses = 9;  // the press that goes past this one switches the groups
// These two overwrite the start values 80 and 10 in cGlobalInfos, and stay in force for later
// visits to the screen in the same run.
constexpr int32_t kDevelopMainGateWay = 180;
constexpr int32_t kDevelopChatGateWay = 104;
constexpr char kFindPasswordPath[] = "/find/password";

// The fields' hints; the text tables have none for the login screen.
constexpr char kIdHint[] = "아이디";
constexpr char kPwdHint[] = "비밀번호";

eng::ui::InputField* AddInput(const eng::ui::WidgetBuilder& b, eng::GameObject* parent, const char* name,
                              float y, const char* hint) {
    eng::ui::InputField* input = b.Input(parent, name, {0, y, 0}, {440, 64}, hint,
                                         {.fontSize = 24, .alignment = eng::ui::Label::Alignment::Left});
    input->characterLimit = 20;
    // A '|' would shift every later field of the request, so it is never taken in.
    input->onValidate = [](char32_t c) { return c != U'|'; };
    return input;
}

// The caption is built empty and handed back through the out parameter, so that SetLabel can fill
// it in the chosen language.
eng::ui::Button* AddButton(const eng::ui::WidgetBuilder& b, eng::GameObject* parent, const char* name,
                           float x, float y, const char* method, eng::ui::Label** caption) {
    eng::ui::Button* button =
        b.Button(parent, name, {x, y, 0}, {200, 70}, "btn_01", method, {}, {.fontSize = 22});
    *caption = eng::ui::WidgetBuilder::Caption(button);
    return button;
}

ServerLink* MainLink() {
    return IPWORKSSOCKET::g_Instance;
}

// Replaces every occurrence, left to right, as the phone-number rule asks; a replacement is never
// searched again.
void ReplaceAll(std::string& s, std::string_view from, std::string_view to) {
    std::string out;
    size_t start = 0;
    for (size_t at = s.find(from); at != std::string::npos; at = s.find(from, start)) {
        out.append(s, start, at - start).append(to);
        start = at + from.size();
    }
    // start moves past each match, so 0 here means none was found and s stays as it is. This needs
    // a non-empty from; an empty one would match at the same spot forever.
    if (start == 0) return;
    s = std::move(out.append(s, start));
}

// The component of a link class on "G_GLOBALMANAGER" is dropped and a new one added, so each
// visit starts with a new connection, queue, join buffer and ping counter.
template <class Link>
void RenewLink(eng::GameObject* global) {
    if (Link* old = global->GetComponent<Link>()) eng::GameObject::Destroy(old);
    global->AddComponent<Link>();
}

}  // namespace

cLoginManager* cLoginManager::Create(eng::GameObject* parent) {
    eng::GameObject* obj = eng::ui::WidgetBuilder().Panel(parent, "cLoginManager")->gameObject();
    auto* self = obj->AddComponent<cLoginManager>();
    if (eng::GameObject* global = eng::GameObject::Find("G_GLOBALMANAGER")) {
        RenewLink<IPWORKSSOCKET>(global);
        RenewLink<IPWORKSSOCKET_CHAT>(global);
    } else {
        eng::Log::Error("Login: no G_GLOBALMANAGER to carry the links");
    }

    const eng::ui::WidgetBuilder b(self);
    self->spr_Title = b.Sprite(obj, "spr_Title", {0, 380, 0}, "로반로고애니1", {400, 200});
    self->spr_Title->atlas = "Login";

    self->input_Id = AddInput(b, obj, "input_Id", 60, kIdHint);
    self->input_Pwd = AddInput(b, obj, "input_Pwd", -20, kPwdHint);
    self->input_Pwd->isPassword = true;

    self->btn_Login = AddButton(b, obj, "btn_Login", 0, -120, "OnLogin", &self->lb_Btn_Login);
    AddButton(b, obj, "btn_Join", -110, -220, "OnJoin", &self->lb_Btn_Join);
    AddButton(b, obj, "btn_FindID", 110, -220, "OnFindID", &self->lb_Btn_FindID);

    // The hidden switch: an invisible square in the top right corner.
    b.TapArea(obj, "btn_Develop", {310, 590, 0}, {80, 80}, "OnButton1");

    self->lb_Version = b.Label(obj, "lb_Version", {0, -560, 0}, {400, 56}, {}, {.fontSize = 18});
    self->lb_Version->spacingY = 4;
    self->lb_AndroidID = b.Label(obj, "lb_AndroidID", {0, -610, 0}, {400, 24}, {}, {.fontSize = 16});
    return self;
}

// Buttons and Invoke refer to methods by these texts, so an entry renamed here must be renamed
// there as well.
const eng::MethodTable& cLoginManager::Methods() const {
    static const auto table =
        eng::MethodTable::Of<cLoginManager>({{"AutoLogin", &cLoginManager::AutoLogin},
                                             {"OnLogin", &cLoginManager::OnLogin},
                                             {"OnJoin", &cLoginManager::OnJoin},
                                             {"OnFindID", &cLoginManager::OnFindID},
                                             {"OnButton1", &cLoginManager::OnButton1},
                                             {"SetLabel", &cLoginManager::SetLabel},
                                             {"OnLoginTimeOut", &cLoginManager::OnLoginTimeOut}},
                                            &Behaviour::Methods());
    return table;
}

void cLoginManager::Awake() {
    g_Instance = this;
}

void cLoginManager::OnDestroy() {
    if (g_Instance == this) g_Instance = nullptr;
}

void cLoginManager::Start() {
    if (Test* video = Test::Instance) video->ResetAd();

    // Effects off (EFFECT not 0) silences the sound player as well.
    const bool effectsOff = Config::getInt(CONFIGIDX::EFFECT) != 0;
    if (SOUND01* sound = SOUND01::Instance) sound->mute(effectsOff);

    // The flag is run-wide, so later visits do not request the adverts again; it is set even when
    // there is no AdMobManager.
    if (!cGlobalInfos::bFirstBanner) {
        cGlobalInfos::bFirstBanner = true;
        if (AdMobManager* ads = AdMobManager::Instance) {
            ads->RequestBannerAd();
            ads->RequestInterstitialAd();
            ads->ShowBannerAd();
        }
    }

    SetLabel();
    if (lb_Version)
        lb_Version->text =
            "Version - " + cGlobalInfos::m_strMainVersion + "\nStore - " + cGlobalInfos::m_ClinetVersion;

    const std::string id = Config::getString(CONFIGIDX::LOGIN_ID);
    if (!id.empty() && input_Id) input_Id->Set(id, false);
    const std::string pwd = Config::getString(CONFIGIDX::LOGIN_PWD);
    if (!pwd.empty() && input_Pwd) input_Pwd->Set(pwd, false);

    // An earlier look-up of this run found the main server: wait for the button.
    if (!cGlobalInfos::m_MainIP.empty()) return;
    SetGate(cGlobalInfos::m_MainGateWay);
}

void cLoginManager::SetLabel() {
    // Must come before the reads below, so that the captions follow the stored country.
    LTEXTUI::Reset(Config::getInt(CONFIGIDX::COUNTRY));
    if (lb_Btn_Login) lb_Btn_Login->text = LTEXTUI::get(LTEXTUIIDX::LOGIN_BTN_LOGIN);
    if (lb_Btn_Join) lb_Btn_Join->text = LTEXTUI::get(LTEXTUIIDX::LOGIN_BTN_JOIN);
    if (lb_Btn_FindID) lb_Btn_FindID->text = LTEXTUI::get(LTEXTUIIDX::LOGIN_BTN_FINDID);
}

// Connects to the gateway, then asks it for the address of group Gate. The callback captures the
// number and not this, so it can still run if the screen is destroyed while connecting. A missing
// link or a failed connect just hides the overlay.
void cLoginManager::SetGate(int32_t Gate) {
    ServerLink* link = MainLink();
    if (!link || !cSocketProcess::GetInstance()) {
        HideOverlay();
        return;
    }
    link->ServerConnect(cGlobalInfos::m_GateWay, cGlobalInfos::m_GateWayPort, [Gate](bool connected) {
        cSocketProcess* proto = cSocketProcess::GetInstance();
        if (connected && proto) {
            proto->req_GetIP(Gate);
            return;
        }
        HideOverlay();
    });
}

// Does nothing with an empty field or while nMyLogOut is set; otherwise it takes the same path as
// a press of the login button.
void cLoginManager::AutoLogin() {
    if (!input_Id || !input_Pwd) return;
    if (input_Id->value.empty() || input_Pwd->value.empty() || cGlobalInfos::nMyLogOut) return;
    OnLogin();
}

void cLoginManager::OnLogin() {
    if (!input_Id || !input_Pwd || !btn_Login) return;
    const std::string id = input_Id->value;
    const std::string pwd = input_Pwd->value;
    // Saved settings could still hold what the fields refuse; such a login would never be sent.
    if (!requests::IsSendableText(id) || !requests::IsSendableText(pwd)) {
        ShowMessage(kBadTextText, "OnExit");
        return;
    }
    // Stays disabled until LoginRefused turns it back on, so a second press cannot start another
    // login meanwhile.
    btn_Login->isEnabled = false;
    CheckPhoneNumber();
    // Saved before connecting, so the typed values return on the next visit even if this login
    // fails.
    Config::setString(CONFIGIDX::LOGIN_ID, id);
    Config::setString(CONFIGIDX::LOGIN_PWD, pwd);

    ServerLink* link = MainLink();
    if (!link || !cSocketProcess::GetInstance()) {
        LoginRefused(kNoServerText, "OnExit");
        return;
    }
    // id and pwd are copied into the callback, so edits to the fields while connecting do not
    // reach the request. If the screen has gone by then and no other has replaced it, g_Instance
    // is null and nothing is sent.
    link->ServerConnect(cGlobalInfos::m_MainIP, cGlobalInfos::m_MainPort, [id, pwd](bool connected) {
        if (cLoginManager* login = g_Instance) login->SendLogin(connected, id, pwd);
    });
}

void cLoginManager::SendLogin(bool connected, const std::string& id, const std::string& pwd) {
    cSocketProcess* proto = cSocketProcess::GetInstance();
    if (!connected || !proto) {
        LoginRefused(kNoServerText, "OnExit");
        return;
    }
    if (!proto->req_Login(id, pwd)) {
        LoginRefused(kBadTextText, "OnExit");
        return;
    }
    // A login sent again (the hidden switch can re-run the automatic one) waits afresh.
    CancelInvoke("OnLoginTimeOut");
    Invoke("OnLoginTimeOut", kLoginReplySeconds);
}

// Common end of a failed attempt. The timer is cancelled first so that the same attempt cannot
// report a second failure, and the overlay is hidden before the message is shown.
void cLoginManager::LoginRefused(const std::string& Msg, const std::string& strBtnEvnet) {
    CancelInvoke("OnLoginTimeOut");
    if (ServerLink* link = MainLink()) link->ServerDisConnect();
    if (btn_Login) btn_Login->isEnabled = true;
    HideOverlay();
    ShowMessage(Msg, strBtnEvnet);
}

// Stops only the timer: the link stays open and the button disabled. A reply that turns the player
// away still needs LoginRefused.
void cLoginManager::LoginAnswered() {
    CancelInvoke("OnLoginTimeOut");
}

void cLoginManager::OnLoginTimeOut() {
    eng::Log::Warning("Login: no reply from the main server");
    LoginRefused(kNoAnswerText, "OnExit");
}

void cLoginManager::OnJoin() {
    CheckPhoneNumber();
    if (cPopRegister* pop = cPopRegister::g_Instance) pop->EnablePOP(true);
}

void cLoginManager::OnFindID() {
    std::string host = eng::Settings::Current().account_web_host;
    if (host.empty()) {
        eng::Log::Warning("Login: no account web site is set");
        return;
    }
    // Trailing slashes go because the path begins with one; https is put in front only where the
    // setting names no scheme.
    while (!host.empty() && host.back() == '/')
        host.pop_back();
    if (host.find("://") == std::string::npos) host = "https://" + host;
    eng::platform::Device::Current().OpenURL(host + kFindPasswordPath);
}

void cLoginManager::OnButton1() {
    ++nDevelopCount;
    // The first nine presses only count; the tenth clears the count, switches both groups and asks
    // the gateway for 180. The presses need not be quick, as no timer clears the count.
    if (nDevelopCount <= kDevelopPresses) return;
    nDevelopCount = 0;
    cGlobalInfos::m_MainGateWay = kDevelopMainGateWay;
    cGlobalInfos::m_ChatGateWay = kDevelopChatGateWay;
    SetGate(kDevelopMainGateWay);
}

// Rewrites country prefixes in place. "+8210" becomes "010" by the +82 rule; without the plus,
// "8210" gets there through the last step, which drops the 8 and turns the 2 into 0. An empty
// number stays empty.
void cLoginManager::CheckPhoneNumber() {
    std::string& n = strPhoneNumber;
    ReplaceAll(n, "+63", "2");
    ReplaceAll(n, "+82", "0");
    ReplaceAll(n, "+84", "8");
    ReplaceAll(n, "+853", "9");
    if (n.size() >= 2 && n.compare(0, 2, "82") == 0) {
        n.erase(0, 1);  // "82..." becomes "02..."
        n[0] = '0';
    }
}

void cLoginManager::Update() {
    StepLogo();
    // The else matters: as a separate test, the second could see the password field just selected
    // and send the focus straight back.
    if (eng::Input::GetKeyUp(eng::KeyCode::Tab) && input_Id && input_Pwd) {
        if (input_Id->isSelected())
            input_Pwd->SetSelected(true);
        else if (input_Pwd->isSelected())
            input_Id->SetSelected(true);
    }
}

void cLoginManager::StepLogo() {
    fAniTime_Title += eng::Time::deltaTime;
    if (fAniTime_Title < kLogoStep) return;
    // The remainder is dropped, so a long frame moves the logo one step, not several.
    fAniTime_Title = 0;
    if (spr_Title) spr_Title->spriteName = "로반로고애니" + std::to_string(nFrame_Title);
    ++nFrame_Title;
    if (nFrame_Title <= kLogoLastFrame) return;
    // The counter is held at 6 while nDelay_Title counts. Frame 6 is set on 8 steps in all, until
    // nDelay_Title reaches 8 and 8 > 7 starts over at frame 1. With frames 1 to 5 that makes 13
    // steps a cycle, at least 2.6 seconds at 0.2 each.
    nFrame_Title = kLogoLastFrame;
    ++nDelay_Title;
    if (nDelay_Title > kLogoHoldSteps) {
        nDelay_Title = 0;
        nFrame_Title = 1;
    }
}
