#pragma once

#include <string>

#include "engine/object/Behaviour.h"

namespace eng {
class GameObject;
}
namespace eng::ui {
class Label;
class Panel;
class Sprite;
}  // namespace eng::ui

// The town's notice: an outcome text with its icon (recruitment done, expedition won or lost,
// potion made, a board-war order refused...) and a close button.
class P_EventMsg : public eng::Behaviour {
  public:
    static inline P_EventMsg* g_Instance = nullptr;

    eng::ui::Panel* p_Pop = nullptr;  // object "P_EVENTMSG"
    eng::ui::Label* lb_Msg = nullptr;
    eng::ui::Sprite* spr_Icon = nullptr;  // the icon, by sprite name
    eng::ui::Sprite* spr_Hurt = nullptr;  // the troops were hurt; hidden on every close

    // Builds the pop-up under parent, parked.
    static P_EventMsg* Create(eng::GameObject* parent);

    // true: the icon named Event and the text Msg, on top of the pop-up stack; false: off the
    // stack, the hurt mark hidden.
    void EnablePOP(bool OnOff, const std::string& Msg, const std::string& Event);
    void OnExit();
    void AfterAnimation();

    const eng::MethodTable& Methods() const override;
    void Awake() override;
    void Start() override;
    void OnDestroy() override;
};
