#pragma once

#include <cstdint>
#include <string>

#include "engine/object/Behaviour.h"

namespace eng {
class GameObject;
}
namespace eng::ui {
class Panel;
class Sprite;
class Label;
}  // namespace eng::ui

enum class LOADING_TYPE : int32_t {
    BLOCK_INPUT = 0,
    CONNECTING = 1,
    LOADING = 2,
    ONLY_CIRCLE = 3,
    MESSAGE_CIRCLE = 4,
};

// The busy overlay of the current scene: shown by request builders, hidden by reply handlers, and
// hiding itself after 15 seconds whatever happens.
class PANEL_Loading : public eng::Behaviour {
  public:
    static inline PANEL_Loading* _g_Instance = nullptr;
    static PANEL_Loading* GetInstance() { return _g_Instance; }

    // Seconds after which the overlay hides itself, whether or not the reply came.
    static constexpr float kTimeout = 15;

    eng::ui::Panel* m_panelMain = nullptr;
    eng::ui::Sprite* m_sprWallScreen = nullptr;
    eng::ui::Sprite* m_sprCircle = nullptr;
    eng::ui::Label* m_lbMsg = nullptr;
    eng::ui::Sprite* m_sprMessageBack = nullptr;

    float _fTimeout = 0;
    float _fPasttime = 0;
    float _fFrameTick = 0;
    LOADING_TYPE actionType = LOADING_TYPE::LOADING;
    bool _bIsActive = false;
    bool _bPause = false;
    bool bReConnect = false;
    float fReConnectDelay = 0;
    float fReConnect = 0;

    // Builds the overlay, hidden, under parent.
    static PANEL_Loading* Create(eng::GameObject* parent);

    void EnableShow(LOADING_TYPE type, bool bShow, const std::string& strMessage);
    void StopLoading();
    void SetMessage(const std::string& strMessage);
    void AutoHide(float fHideTime);
    void PauseLoading();
    void ResumeLoading();
    bool IsLoadingActive() const { return _bIsActive; }
    void EnableWindow(bool bEnable);
    void SetBlendWallScreen(float blend);

    const eng::MethodTable& Methods() const override;
    void Awake() override;
    void Update() override;
    void OnDestroy() override;
};
