#pragma once

#include <cstdint>
#include <string>

#include "engine/object/Behaviour.h"

namespace eng {
class GameObject;
}
namespace eng::ui {
class Label;
class Panel;
}  // namespace eng::ui

// The small picker of the channel that the town's chat preview shows. It is moved on and off the
// screen by itself, not through the pop-up stack.
class P_ChatBtnList : public eng::Behaviour {
  public:
    static inline P_ChatBtnList* g_Instance = nullptr;

    // The world channel's name on the preview, fixed whatever the text table.
    static constexpr const char* kTavrelPreview = "월드채팅";

    static constexpr int kShownDepth = 210;

    eng::ui::Panel* p_Pop = nullptr;  // object "P_CHATBTNLIST"
    eng::ui::Label* lb_Btn_All = nullptr;
    eng::ui::Label* lb_Btn_Castle = nullptr;
    eng::ui::Label* lb_Btn_Whisper = nullptr;

    // Builds the picker under parent, parked.
    static P_ChatBtnList* Create(eng::GameObject* parent);

    // true: depth 210 at local x 0, y and z kept; false: parked.
    void EnablePOP(bool OnOff);
    void OnExit();
    // The previewed channel: all, castle, whisper and world. Each names the channel on the preview,
    // shows its last line there, makes the preview follow it and parks the picker.
    void OnAll();
    void OnCastle();
    void OnWhisper();
    void OnTavrel();
    // Parks the picker: depth -200, local x -1000, y and z kept.
    void AfterAnimation();

    const eng::MethodTable& Methods() const override;
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

  private:
    void Choose(uint8_t channel, const std::string& caption);
};
