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

namespace {

using reply::HideOverlay;
using reply::ShowMessage;

constexpr float kLogoStep = 0.2f;
constexpr int32_t kLogoLastFrame = 6;
constexpr int32_t kLogoHoldSteps = 7;   // extra steps on the last frame, less one
constexpr int32_t kDevelopPresses = 9;  // the press that goes past this one switches the groups
constexpr int32_t kDevelopMainGateWay = 180;
constexpr int32_t kDevelopChatGateWay = 104;
constexpr char kFindPasswordPath[] = "/find/password";

eng::ui::Label* AddLabel(eng::GameObject* parent, const char* name, float x, float y, int depth) {
    eng::GameObject* obj = eng::GameObject::Create(name, parent);
    obj->localPosition = {x, y, 0};
    auto* label = obj->AddComponent<eng::ui::Label>();
    label->alignment = eng::ui::Label::Alignment::Center;
    label->depth = depth;
    return label;
}

eng::ui::InputField* AddInput(eng::GameObject* parent, const char* name, float y) {
    eng::GameObject* obj = eng::GameObject::Create(name, parent);
    obj->localPosition = {0, y, 0};
    auto* back = obj->AddComponent<eng::ui::Sprite>();
    back->spriteName = "input_bg";
    back->SetDimensions(440, 64);
    auto* input = obj->AddComponent<eng::ui::InputField>();
    input->label = AddLabel(obj, "Label", 0, 0, 1);
    input->characterLimit = 20;
    // A '|' would shift every later field of the request, so it is never taken in.
    input->onValidate = [](char32_t c) { return c != U'|'; };
    return input;
}

eng::ui::Button* AddButton(eng::GameObject* parent, const char* name, float x, float y, cLoginManager* target,
                           const char* method, eng::ui::Label** caption) {
    eng::GameObject* obj = eng::GameObject::Create(name, parent);
    obj->localPosition = {x, y, 0};
    auto* sprite = obj->AddComponent<eng::ui::Sprite>();
    sprite->spriteName = "btn_01";
    sprite->SetDimensions(200, 70);
    auto* button = obj->AddComponent<eng::ui::Button>();
    button->SetOnClick(target, method);
    if (caption) *caption = AddLabel(obj, "Label", 0, 0, 1);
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
    eng::GameObject* obj = eng::GameObject::Create("cLoginManager", parent);
    obj->AddComponent<eng::ui::Panel>();
    auto* self = obj->AddComponent<cLoginManager>();
    if (eng::GameObject* global = eng::GameObject::Find("G_GLOBALMANAGER")) {
        RenewLink<IPWORKSSOCKET>(global);
        RenewLink<IPWORKSSOCKET_CHAT>(global);
    } else {
        eng::Log::Write("Login: no G_GLOBALMANAGER to carry the links");
    }

    eng::GameObject* titleObj = eng::GameObject::Create("spr_Title", obj);
    titleObj->localPosition = {0, 380, 0};
    self->spr_Title = titleObj->AddComponent<eng::ui::Sprite>();
    self->spr_Title->atlas = "Login";
    self->spr_Title->spriteName = "로반로고애니1";
    self->spr_Title->SetDimensions(400, 200);

    self->input_Id = AddInput(obj, "input_Id", 60);
    self->input_Pwd = AddInput(obj, "input_Pwd", -20);
    self->input_Pwd->isPassword = true;

    self->btn_Login = AddButton(obj, "btn_Login", 0, -120, self, "OnLogin", &self->lb_Btn_Login);
    AddButton(obj, "btn_Join", -110, -220, self, "OnJoin", &self->lb_Btn_Join);
    AddButton(obj, "btn_FindID", 110, -220, self, "OnFindID", &self->lb_Btn_FindID);

    // The hidden switch: an invisible square in the top right corner.
    eng::GameObject* hidden = eng::GameObject::Create("btn_Develop", obj);
    hidden->localPosition = {310, 590, 0};
    auto* area = hidden->AddComponent<eng::ui::Widget>();
    area->SetDimensions(80, 80);
    hidden->AddComponent<eng::ui::Button>()->SetOnClick(self, "OnButton1");

    self->lb_Version = AddLabel(obj, "lb_Version", 0, -560, 0);
    self->lb_Version->fontSize = 18;
    self->lb_AndroidID = AddLabel(obj, "lb_AndroidID", 0, -610, 0);
    self->lb_AndroidID->fontSize = 16;
    return self;
}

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
    // By name: the advert components offer these once they have them.
    if (Test* video = Test::Instance) video->CallByName("ResetAd");

    // Effects off (EFFECT not 0) silences the sound player as well.
    const bool effectsOff = Config::getInt(CONFIGIDX::EFFECT) != 0;
    if (SOUND01* sound = SOUND01::Instance) sound->mute(effectsOff);

    if (!cGlobalInfos::bFirstBanner) {
        cGlobalInfos::bFirstBanner = true;
        if (AdMobManager* ads = AdMobManager::Instance) {
            ads->CallByName("RequestBannerAd");
            ads->RequestInterstitialAd();
            ads->CallByName("ShowBannerAd");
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
    LTEXTUI::Reset(Config::getInt(CONFIGIDX::COUNTRY));
    if (lb_Btn_Login) lb_Btn_Login->text = LTEXTUI::get(LTEXTUIIDX::LOGIN_BTN_LOGIN);
    if (lb_Btn_Join) lb_Btn_Join->text = LTEXTUI::get(LTEXTUIIDX::LOGIN_BTN_JOIN);
    if (lb_Btn_FindID) lb_Btn_FindID->text = LTEXTUI::get(LTEXTUIIDX::LOGIN_BTN_FINDID);
}

void cLoginManager::SetGate(int32_t Gate) {
    ServerLink* link = MainLink();
    cSocketProcess* proto = cSocketProcess::GetInstance();
    if (link && proto && link->ServerConnect(cGlobalInfos::m_GateWay, cGlobalInfos::m_GateWayPort)) {
        proto->req_GetIP(Gate);
        return;
    }
    HideOverlay();
}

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
    btn_Login->isEnabled = false;
    CheckPhoneNumber();
    Config::setString(CONFIGIDX::LOGIN_ID, id);
    Config::setString(CONFIGIDX::LOGIN_PWD, pwd);

    ServerLink* link = MainLink();
    cSocketProcess* proto = cSocketProcess::GetInstance();
    if (!link || !proto || !link->ServerConnect(cGlobalInfos::m_MainIP, cGlobalInfos::m_MainPort)) {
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

void cLoginManager::LoginRefused(const std::string& Msg, const std::string& strBtnEvnet) {
    CancelInvoke("OnLoginTimeOut");
    if (ServerLink* link = MainLink()) link->ServerDisConnect();
    if (btn_Login) btn_Login->isEnabled = true;
    HideOverlay();
    ShowMessage(Msg, strBtnEvnet);
}

void cLoginManager::LoginAnswered() {
    CancelInvoke("OnLoginTimeOut");
}

void cLoginManager::OnLoginTimeOut() {
    eng::Log::Write("Login: no reply from the main server");
    LoginRefused(kNoAnswerText, "OnExit");
}

void cLoginManager::OnJoin() {
    CheckPhoneNumber();
    if (cPopRegister* pop = cPopRegister::g_Instance) pop->EnablePOP(true);
}

void cLoginManager::OnFindID() {
    std::string host = eng::Settings::Current().account_web_host;
    if (host.empty()) {
        eng::Log::Write("Login: no account web site is set");
        return;
    }
    while (!host.empty() && host.back() == '/')
        host.pop_back();
    if (host.find("://") == std::string::npos) host = "https://" + host;
    eng::platform::Device::Current().OpenURL(host + kFindPasswordPath);
}

void cLoginManager::OnButton1() {
    ++nDevelopCount;
    if (nDevelopCount <= kDevelopPresses) return;
    nDevelopCount = 0;
    cGlobalInfos::m_MainGateWay = kDevelopMainGateWay;
    cGlobalInfos::m_ChatGateWay = kDevelopChatGateWay;
    SetGate(kDevelopMainGateWay);
}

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
    fAniTime_Title = 0;
    if (spr_Title) spr_Title->spriteName = "로반로고애니" + std::to_string(nFrame_Title);
    ++nFrame_Title;
    if (nFrame_Title <= kLogoLastFrame) return;
    nFrame_Title = kLogoLastFrame;
    ++nDelay_Title;
    if (nDelay_Title > kLogoHoldSteps) {
        nDelay_Title = 0;
        nFrame_Title = 1;
    }
}
