#pragma once

#include <string>
#include <string_view>

#include "engine/object/Behaviour.h"

namespace eng {
class GameObject;
}
namespace eng::ui {
class Button;
class InputField;
class Label;
class Panel;
class Sprite;
}  // namespace eng::ui

// One input of the pop-up: the input widget once the pop-up is built, text of its own while it
// stands without one (a bare component, as the request tests use).
class RegisterInput {
  public:
    eng::ui::InputField* field = nullptr;

    // Sets the widget's text (firing its change handlers) or, without a widget, the own text.
    RegisterInput& operator=(std::string_view text);
    const std::string& value() const;
    eng::ui::InputField* operator->() const { return field; }

  private:
    std::string text_;
};

// The account registration pop-up of the "Login" scene: id, password twice and e-mail, with marks
// for the entries long enough; joining sends the registration request to the main server.
class cPopRegister : public eng::Behaviour {
  public:
    static inline cPopRegister* g_Instance = nullptr;

    eng::ui::Panel* p_Pop = nullptr;
    RegisterInput input_ID;
    RegisterInput input_PWD;
    RegisterInput input_ConfirmPWD;
    RegisterInput input_Email;
    RegisterInput input_Phone;
    eng::ui::Sprite* spr_SmartIDCheck = nullptr;
    eng::ui::Sprite* spr_PwdCheck = nullptr;
    eng::ui::Sprite* spr_PwdConfirmCheck = nullptr;
    eng::ui::Sprite* spr_EmailCheck = nullptr;
    eng::ui::Button* btn_Join = nullptr;
    eng::ui::Label* lb_BTNJoin = nullptr;
    eng::ui::Label* lb_Title = nullptr;
    // Once something is typed, why joining would fail: the first of the three error captions that
    // applies, empty when none does. The join button alone would only dim.
    eng::ui::Label* lb_Hint = nullptr;

    // What the player typed; the registration request reads the fields only through these.
    const std::string& TypedID() const { return input_ID.value(); }
    const std::string& TypedPWD() const { return input_PWD.value(); }
    const std::string& TypedEmail() const { return input_Email.value(); }

    // Builds the pop-up, parked, under parent.
    static cPopRegister* Create(eng::GameObject* parent);

    void EnablePOP(bool OnOff);
    void OnExit();
    void OnSmartIDChange();
    void OnPwdChange();
    void OnPwdConfirmChange();
    void OnEmailChange();
    void OnRegister();
    void SetLabel();
    void AfterAnimation();

    const eng::MethodTable& Methods() const override;
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

  private:
    void UpdateJoinButton();
    std::string Hint() const;
};
