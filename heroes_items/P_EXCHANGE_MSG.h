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

// The market's quantity dialog: how many of a listed stack to buy, or, opened by the item
// details for the sale registration, how many of a stack in the bag to put up for sale.
class P_EXCHANGE_MSG : public eng::Behaviour {
  public:
    static inline P_EXCHANGE_MSG* g_Instance = nullptr;

    // Buying from a listed stack, or putting part of a stack in the bag up for sale.
    enum class Mode : uint8_t { Buy, Sale };

    static constexpr const char* kSalePrompt = "판매 할 아이템의 수량을 입력해주세요.";
    static constexpr const char* kBuyPrompt = "구매 할 아이템의 수량을 입력해주세요.";
    static constexpr int kDigits = 9;

    eng::ui::Panel* p_Pop = nullptr;    // object "P_EXCHANGE_MSG"
    eng::ui::Label* lb_Info = nullptr;  // the prompt of the mode
    eng::ui::InputField* ip_Value = nullptr;
    Mode mode = Mode::Buy;
    int32_t nValue = 0;  // the largest count allowed

    // Builds the dialog under parent, parked.
    static P_EXCHANGE_MSG* Create(eng::GameObject* parent);

    // Opens the dialog in the mode with its prompt, for a count of at most nLimit.
    void Open(Mode eMode, int32_t nLimit);
    // true: the typed count emptied, on top of the pop-up stack; false: off it.
    void EnablePOP(bool OnOff);
    void OnbtnOk();
    void OnCancel();

    const eng::MethodTable& Methods() const override;
    void Awake() override;
    void OnDestroy() override;
};
