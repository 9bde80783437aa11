#pragma once

#include <cstdint>

#include "engine/object/Behaviour.h"

namespace eng {
class GameObject;
}
namespace eng::ui {
class InputField;
class Label;
class Panel;
}  // namespace eng::ui

// The market's quantity dialog. For now what the item details write before opening it for a sale
// of a stack; its OK and the buying come with the market.
class P_EXCHANGE_MSG : public eng::Behaviour {
  public:
    static inline P_EXCHANGE_MSG* g_Instance = nullptr;

    eng::ui::Panel* p_Pop = nullptr;    // object "P_EXCHANGE_MSG"
    eng::ui::Label* lb_Info = nullptr;  // the prompt, which also tells a sale from a purchase
    eng::ui::InputField* ip_Value = nullptr;
    int32_t nValue = 0;  // the largest count allowed

    // Builds the dialog under parent, parked.
    static P_EXCHANGE_MSG* Create(eng::GameObject* parent);

    // true: the typed count emptied, on top of the pop-up stack; false: off it.
    void EnablePOP(bool OnOff);

    void Awake() override;
    void OnDestroy() override;
};
