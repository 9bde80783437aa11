#pragma once

#include <cstdint>
#include <string>

#include "engine/object/Behaviour.h"

namespace eng {
class GameObject;
}
namespace eng::ui {
class InputField;
class Label;
class Panel;
}  // namespace eng::ui

// The chat pop-up of the town and the town's one-line chat preview. For now the state the chat
// replies write: the last line of each channel, the tab shown and the two preview labels, and
// the whisper target and tab a connected lord's row opens; the other tabs, the message input and
// sending come with the screen. The town's chat button opens the pop-up.
class cChatZone : public eng::Behaviour {
  public:
    static inline cChatZone* g_Instance = nullptr;

    eng::ui::Label* lb_OneChat = nullptr;   // preview: last line of the previewed channel
    eng::ui::Label* lb_ChatType = nullptr;  // preview: the previewed channel's name and " ▲"

    // Last line received on channels 10, 12, 11 and 20, coloured, sender and text made inert.
    std::string strAllChat;
    std::string strCastleChat;
    std::string strWhisperChat;
    std::string strTavrelChat;

    uint8_t nChatType = 10;  // the tab shown: 10 all, 11 whisper, 12 castle, 20 world

    eng::ui::Panel* p_PopMessage = nullptr;     // the pop-up, object "P_CHATZONE"
    eng::ui::Panel* p_Chat = nullptr;           // the list's panel, kept one depth above the pop-up
    eng::ui::InputField* input_User = nullptr;  // whisper target; empty sends to the whole channel

    // Builds the zone with its preview labels under parent; the preview starts on the all channel.
    static cChatZone* Create(eng::GameObject* parent);

    // true: the pop-up on top of the pop-up stack with its list one depth above; false: taken off.
    void EnablePOP(bool OnOff);
    void OnExit();
    // The whisper tab: the kept whisper lines, oldest first; nothing is sent.
    void OnWhisperChatList();

    const eng::MethodTable& Methods() const override;

    void Awake() override;
    void OnDestroy() override;
};
