/*
 * Builds a full-screen wall with a spinning circle and a message line, and switches them on and
 * off for different kinds of wait. EnableShow records the kind, arms the timeout and chooses the
 * parts, while EnableWindow moves the overlay in or out and keeps _bIsActive. Once shown, Update
 * runs the clocks for giving up a connection, for the timeout and for the spinner. Delayed hiding
 * goes by method name through Invoke to StopLoading, which ends in EnableShow as well.
 */
#include "core/PANEL_Loading.h"

#include <cmath>

#include "core/cPopMsg.h"
#include "engine/object/GameObject.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/Panel.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/WidgetBuilder.h"

namespace {

constexpr float kReConnectStep = 3;
constexpr float kReConnectGiveUp = 9;
constexpr float kSpinnerTick = 0.02f;
constexpr float kSpinnerStep = -5;  // degrees, clockwise
constexpr int kShownDepth = 300;
constexpr int kHiddenOwnDepth = -150;
constexpr float kWallAlpha = 0.5f;
constexpr float kWallAlphaOnlyCircle = 0.01f;

void Show(eng::Component* c, bool on) {
    if (c) c->gameObject()->SetActive(on);
}

}  // namespace

PANEL_Loading* PANEL_Loading::Create(eng::GameObject* parent) {
    const eng::ui::WidgetBuilder b;
    eng::GameObject* obj = b.Panel(parent, "PANEL_Loading", {}, kHiddenOwnDepth)->gameObject();
    eng::ui::Panel* mainPanel = b.Panel(obj, "Main");
    eng::GameObject* main = mainPanel->gameObject();

    // The wall covers far more than any screen and, as the overlay's background, takes every tap.
    eng::ui::Sprite* wall = b.Background(main, {6000, 6000}, "white");
    eng::ui::Sprite* circle = b.Sprite(main, "Circle", {}, "loading_circle", {96, 96}, 2);
    eng::ui::Sprite* back = b.Sprite(main, "MessageBack", {0, -100, 0}, "loading_msg_bg", {500, 60}, 1);
    eng::ui::Label* msg = b.Label(main, "Msg", {0, -100, 0}, {480, 50}, {}, {.fontSize = 24});

    auto* self = obj->AddComponent<PANEL_Loading>();
    self->m_panelMain = mainPanel;
    self->m_sprWallScreen = wall;
    self->m_sprCircle = circle;
    self->m_lbMsg = msg;
    self->m_sprMessageBack = back;
    // Hidden last, because EnableWindow(false) moves the main panel off screen through the pointer
    // set above.
    self->EnableWindow(false);
    return self;
}

const eng::MethodTable& PANEL_Loading::Methods() const {
    // The string has to match the name given to Invoke and CancelInvoke below.
    static const auto table = eng::MethodTable::Of<PANEL_Loading>(
        {{"StopLoading", &PANEL_Loading::StopLoading}}, &Behaviour::Methods());
    return table;
}

void PANEL_Loading::Awake() {
    _g_Instance = this;
}

void PANEL_Loading::OnDestroy() {
    // A newer overlay may have registered itself in Awake already; clearing without the test would
    // lose it.
    if (_g_Instance == this) _g_Instance = nullptr;
}

void PANEL_Loading::EnableShow(LOADING_TYPE type, bool bShow, const std::string& strMessage) {
    if (!_g_Instance) return;
    // Drops a hide left over from AutoHide, so an old timer can't close the overlay that is being
    // shown now.
    CancelInvoke("StopLoading");
    // Set before EnableWindow, which reads it to choose how opaque the wall is.
    actionType = type;
    if (bShow) {
        _fTimeout = kTimeout;
        EnableWindow(true);
        switch (type) {
            case LOADING_TYPE::BLOCK_INPUT:
                Show(m_sprCircle, false);
                Show(m_lbMsg, false);
                break;
            case LOADING_TYPE::CONNECTING:
                Show(m_sprCircle, true);
                Show(m_lbMsg, true);
                fReConnectDelay = 0;
                fReConnect = 0;
                bReConnect = true;
                break;
            case LOADING_TYPE::LOADING:
                Show(m_sprCircle, true);
                Show(m_lbMsg, true);
                break;
            case LOADING_TYPE::ONLY_CIRCLE:
                Show(m_sprCircle, true);
                Show(m_lbMsg, false);
                break;
            case LOADING_TYPE::MESSAGE_CIRCLE:
                Show(m_lbMsg, true);
                // EnableWindow has already set _bIsActive here, so SetMessage writes the text and
                // doesn't call back into EnableShow.
                SetMessage(strMessage);
                break;
        }
    } else {
        _fTimeout = 0;
        _fPasttime = 0;
        EnableWindow(false);
    }
    _fFrameTick = 0;
}

void PANEL_Loading::StopLoading() {
    EnableShow(LOADING_TYPE::LOADING, false, "");
}

void PANEL_Loading::SetMessage(const std::string& strMessage) {
    if (m_lbMsg) m_lbMsg->text = strMessage;
    if (!_bIsActive) EnableShow(LOADING_TYPE::MESSAGE_CIRCLE, true, strMessage);
}

void PANEL_Loading::AutoHide(float fHideTime) {
    if (!_bIsActive) return;
    // A second call replaces the first: with AutoHide(5) and then AutoHide(2), the overlay goes
    // two seconds after the second call.
    CancelInvoke("StopLoading");
    Invoke("StopLoading", fHideTime);
}

void PANEL_Loading::PauseLoading() {
    Show(m_sprCircle, false);
    Show(m_lbMsg, false);
    Show(m_sprWallScreen, false);
    _bPause = true;
}

void PANEL_Loading::ResumeLoading() {
    Show(m_sprCircle, true);
    Show(m_lbMsg, true);
    Show(m_sprWallScreen, true);
    _bPause = false;
}

void PANEL_Loading::EnableWindow(bool bEnable) {
    if (bEnable) {
        _bIsActive = true;
        if (m_panelMain) {
            m_panelMain->depth = kShownDepth;
            m_panelMain->gameObject()->localPosition = {0, -160, 0};
        }
        SetBlendWallScreen(actionType == LOADING_TYPE::ONLY_CIRCLE ? kWallAlphaOnlyCircle : kWallAlpha);
        gameObject()->SetActive(true);
        return;
    }
    if (m_panelMain) m_panelMain->gameObject()->localPosition = {-1500, 0, 0};
    _bIsActive = false;
    _fTimeout = 0;
    _fPasttime = 0;
    if (auto* own = gameObject()->GetComponent<eng::ui::Panel>()) own->depth = kHiddenOwnDepth;
    gameObject()->SetActive(false);
}

void PANEL_Loading::SetBlendWallScreen(float blend) {
    if (m_sprWallScreen) m_sprWallScreen->color = eng::Color{1, 1, 1, blend};
}

void PANEL_Loading::Update() {
    // While paused no clock here advances, so neither the timeout nor the reconnect count can
    // close the overlay.
    if (_bPause) return;

    if (bReConnect) {
        fReConnectDelay += eng::Time::deltaTime;
        // Waits in steps of 3 seconds: fReConnect goes 3, 6, 9, and at 9 the wait is given up,
        // sooner than the 15 seconds of kTimeout.
        if (fReConnectDelay >= kReConnectStep) {
            fReConnectDelay = 0;
            fReConnect += kReConnectStep;
            if (fReConnect >= kReConnectGiveUp) {
                fReConnect = 0;
                bReConnect = false;
                EnableShow(LOADING_TYPE::CONNECTING, false, "");
                if (cPopMsg* box = cPopMsg::g_Instance)
                    box->EnablePOP(true, "통신이 원활하지 않아 재접속하여 주세요.", "OnGoLogin");
                return;
            }
        }
    }

    // Zero means that no timeout is armed.
    if (_fTimeout != 0) {
        if (_fPasttime < _fTimeout) {
            _fPasttime += eng::Time::smoothDeltaTime;
        } else {
            EnableWindow(false);
            _fTimeout = 0;
            _fPasttime = 0;
            return;
        }
    }

    _fFrameTick += eng::Time::deltaTime;
    // At most one step a frame, with the surplus time dropped: at 60 frames a second a tick takes
    // two frames, which gives 30 steps or 150 degrees a second.
    if (_fFrameTick >= kSpinnerTick) {
        _fFrameTick = 0;
        if (m_sprCircle) {
            float& z = m_sprCircle->gameObject()->localEulerAngles.z;
            // fmod keeps the sign, so from 0 the angle runs down to -355 and starts again at 0.
            z = std::fmod(z + kSpinnerStep, 360.0f);
        }
    }
}
