#pragma once

#include <cstdint>
#include <string>

#include "engine/object/Behaviour.h"

namespace eng {
class GameObject;
}
namespace eng::ui {
class Button;
class InputField;
class Label;
class Sprite;
}  // namespace eng::ui

// The controller of the "Login" scene: fresh links on every visit, the gateway look-up, the
// automatic and manual login, the join and find-id buttons, the logo and the hidden switch to the
// other server groups.
class cLoginManager : public eng::Behaviour {
  public:
    static inline cLoginManager* g_Instance = nullptr;

    // Longer than the busy overlay's own 15 seconds, so the overlay has gone when the player is told.
    static constexpr float kLoginReplySeconds = 15.5f;
    static constexpr float kLookUpReplySeconds = 15.5f;

    static constexpr char kNoServerText[] = "서버에 접속할 수 없습니다.\n잠시후에 다시 시도해주세요.";
    static constexpr char kNoAnswerText[] = "서버의 응답이 없습니다.\n잠시후에 다시 시도해주세요.";
    static constexpr char kBadReplyText[] = "서버의 응답을 읽을 수 없습니다.\n잠시후에 다시 시도해주세요.";
    static constexpr char kBadTextText[] = "아이디와 비밀번호에는 '|' 문자를 쓸 수 없습니다.";

    eng::ui::InputField* input_Id = nullptr;
    eng::ui::InputField* input_Pwd = nullptr;
    eng::ui::Button* btn_Login = nullptr;
    eng::ui::Label* lb_Btn_Login = nullptr;
    eng::ui::Label* lb_Btn_Join = nullptr;
    eng::ui::Label* lb_Btn_FindID = nullptr;
    eng::ui::Label* lb_Version = nullptr;

    // The device's phone number as reported (normalised by CheckPhoneNumber before use) and its id.
    std::string strPhoneNumber;
    std::string strPhoneID;
    eng::ui::Label* lb_AndroidID = nullptr;

    eng::ui::Sprite* spr_Title = nullptr;
    int32_t nFrame_Title = 1;
    float fAniTime_Title = 0;
    int32_t nDelay_Title = 0;

    int32_t nDevelopCount = 0;

    // Builds the screen with its fields and buttons ("btn_Login", "btn_Join", "btn_FindID",
    // "btn_Develop") under parent, and gives "G_GLOBALMANAGER" two new link components.
    static cLoginManager* Create(eng::GameObject* parent);

    void AutoLogin();
    void OnLogin();
    void OnJoin();
    void OnFindID();
    void OnButton1();
    void SetGate(int32_t Gate);
    // The gateway's answer is in (`found`: with the main server's address): the wait is over, and a
    // look-up the login button asked for goes on to the login.
    void LookUpAnswered(bool found);
    // No gateway answer in time: its link is closed.
    void OnLookUpTimeOut();
    bool IsWaitingForGateway() const { return IsInvoking("OnLookUpTimeOut"); }
    void CheckPhoneNumber();
    void SetLabel();

    // A login that ended without entering the game: the link closed, the button back and the
    // player told why.
    void LoginRefused(const std::string& Msg, const std::string& strBtnEvnet);
    // The login reply arrived; the wait for it is over.
    void LoginAnswered();
    // No login reply in time.
    void OnLoginTimeOut();
    bool IsWaitingForLogin() const { return IsInvoking("OnLoginTimeOut"); }

    const eng::MethodTable& Methods() const override;
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

  private:
    // Asks the gateway for the main server of group Gate. One the login button asks for (no address
    // known yet) shows the busy overlay at once and says so when it fails.
    void LookUp(int32_t Gate, bool forLogin);
    void LookUpFailed(const char* Msg);
    bool bLookUpForLogin_ = false;

    void StepLogo();
    // The login's second half, once the main link's connect is done.
    void SendLogin(bool connected, const std::string& id, const std::string& pwd);
};
