#pragma once

#include "engine/object/Behaviour.h"

namespace eng {
class GameObject;
}
namespace eng::ui {
class Panel;
}

// The log-out dialog of the world map and the town: log out to the login scene, quit, or cancel.
class LogOut : public eng::Behaviour {
  public:
    static inline LogOut* g_Instance = nullptr;

    eng::ui::Panel* p_Pop = nullptr;
    bool bLogOut = false;  // this dialog has started the way back to the login scene

    // Builds the dialog, parked, with its three buttons ("BTN_LOGOUT", "BTN_QUIT", "BTN_EXIT").
    static LogOut* Create(eng::GameObject* parent);

    void EnablePOP(bool OnOff);
    void OnGoLogin();
    void OnQuit();
    void OnExit();
    void AfterAnimation();

    const eng::MethodTable& Methods() const override;
    void Awake() override;
    void Start() override;
    void OnDestroy() override;
};
