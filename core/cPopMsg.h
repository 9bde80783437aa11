#pragma once

#include <string>

#include "engine/object/Behaviour.h"

namespace eng {
class GameObject;
}
namespace eng::ui {
class Panel;
class Label;
class Button;
}  // namespace eng::ui

// The message box of the current scene: a text, OK running the box method named when it was
// opened, and a cancel button. For now the opening and closing; the callbacks come with the box.
class cPopMsg : public eng::Behaviour {
  public:
    static inline cPopMsg* g_Instance = nullptr;

    eng::ui::Panel* p_Pop = nullptr;
    eng::ui::Label* lb_Msg = nullptr;
    eng::ui::Button* btn_OK = nullptr;  // the method of its first click action is the callback
    eng::ui::Button* btn_Exit = nullptr;

    // Builds the box, parked, under parent.
    static cPopMsg* Create(eng::GameObject* parent);

    // true: text and OK's callback replaced, the box brought on top; false: closed, text and
    // callback kept.
    void EnablePOP(bool OnOff, const std::string& Msg, const std::string& strBtnEvnet);
    // The callback that OK runs; empty when none was given.
    std::string Callback() const;

    void OnExit();

    const eng::MethodTable& Methods() const override;
    void Awake() override;
    void OnDestroy() override;
};
