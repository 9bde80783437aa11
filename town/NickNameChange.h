#pragma once

#include "engine/object/Behaviour.h"

namespace eng {
class GameObject;
}
namespace eng::ui {
class InputField;
class Panel;
}  // namespace eng::ui

// The lord's renaming in the town, opened by using the rename ticket: a new name, checked as at
// creation, sent to the server; the name changes only when the server accepts it.
class NickNameChange : public eng::Behaviour {
  public:
    static inline NickNameChange* g_Instance = nullptr;

    static constexpr const char* kEmptyNameText = "군주명을 입력해주세요.";

    eng::ui::Panel* p_Pop = nullptr;  // object "P_NICKNAMECHANGE"
    eng::ui::InputField* ip_Nickname = nullptr;

    // Builds the pop-up under parent, parked.
    static NickNameChange* Create(eng::GameObject* parent);

    // true: the input emptied, brought on top of the pop-up stack; false: taken off it.
    void EnablePOP(bool OnOff);
    void OnExit();
    void OnChange();

    const eng::MethodTable& Methods() const override;
    void Awake() override;
    void OnDestroy() override;
};
