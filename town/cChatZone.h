#pragma once

#include <cstdint>
#include <string>

#include "engine/object/Behaviour.h"
#include "town/ChatLine.h"

namespace eng {
class GameObject;
}
namespace eng::ui {
class InputField;
class Label;
class Panel;
class Sprite;
}  // namespace eng::ui

// The chat pop-up of the town: four channel tabs, the list (cChat), a whisper target and a
// message with its send cooldown. It also owns the town's one-line chat preview and the last line
// of each channel. The town's chat button opens the pop-up.
class cChatZone : public eng::Behaviour {
  public:
    static inline cChatZone* g_Instance = nullptr;

    // Chat channels (nChatType), on the wire and in the pop-up.
    static constexpr uint8_t kAllChat = 10;
    static constexpr uint8_t kWhisperChat = 11;
    static constexpr uint8_t kCastleChat = 12;
    static constexpr uint8_t kTavrelChat = 20;

    // A send waits this long after the one before.
    static constexpr float kChatDelay = 2;

    eng::ui::InputField* input_Chat = nullptr;  // the message to send
    eng::ui::InputField* input_User = nullptr;  // whisper target; empty sends to the whole channel
    eng::ui::Panel* p_PopMessage = nullptr;     // the pop-up, object "P_CHATZONE"
    eng::ui::Panel* p_Chat = nullptr;           // the list's panel, kept one depth above the pop-up

    float fDelayChatTime = 0;  // seconds since the last send while the cooldown runs
    bool bChat = true;         // sending allowed

    // Not-selected overlay of each tab: enabled on every tab but the one shown.
    eng::ui::Sprite* spr_AllNotSelect = nullptr;
    eng::ui::Sprite* spr_CastleNotSelect = nullptr;
    eng::ui::Sprite* spr_WhisperNotSelect = nullptr;
    eng::ui::Sprite* spr_TavrelNotSelect = nullptr;
    eng::ui::Label* lb_Btn_All = nullptr;
    eng::ui::Label* lb_Btn_Castle = nullptr;
    eng::ui::Label* lb_Btn_Whisper = nullptr;
    eng::ui::Label* lb_Btn_Tavrel = nullptr;

    eng::ui::Label* lb_OneChat = nullptr;   // preview: last line of the previewed channel
    eng::ui::Label* lb_ChatType = nullptr;  // preview: the previewed channel's name and " ▲", display only

    // Last line received on channels 10, 12, 11 and 20, as received.
    ChatLine strAllChat;
    ChatLine strCastleChat;
    ChatLine strWhisperChat;
    ChatLine strTavrelChat;

    uint8_t nChatType = kAllChat;         // the tab shown
    uint8_t nPreviewChatType = kAllChat;  // the channel the preview follows, chosen in P_ChatBtnList

    // Builds the pop-up and the preview labels under parent; the preview starts on the all channel.
    static cChatZone* Create(eng::GameObject* parent);

    // true: the pop-up on top of the pop-up stack with its list one depth above; false: taken off.
    void EnablePOP(bool OnOff);
    void OnExit();

    // The tabs: all and world ask the server for the channel's history; castle and whisper show
    // the lines kept since the town opened and send nothing.
    void OnAllChatList();
    void OnWhisperChatList();
    void OnCastleChatList();
    void OnTavrelChatList();
    // Every kept castle (whisper) line added to the list, without emptying it first.
    void DelayCastle();
    void DelayWhisper();

    // Sends the typed line to the tab's channel, as a whisper when a target is typed.
    void OnChatSubmit();

    // The field keeping the last line of a channel; null for any other channel.
    ChatLine* LastLine(uint8_t channel);
    // lb_OneChat = the last line of the previewed channel.
    void ShowPreview();

    const eng::MethodTable& Methods() const override;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

  private:
    void SelectTab(uint8_t channel);
    void ShowKept(uint8_t channel);
};
