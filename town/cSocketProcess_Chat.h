#pragma once

#include <cstdint>
#include <string>

#include "engine/object/Behaviour.h"

class ByteBuffer;

// The protocol of the chat link: its five requests, the dispatch of every message the link
// receives, and the three replies that find the chat server, log the lord in and hand received
// lines to the chat screens of the town.
class cSocketProcess_Chat : public eng::Behaviour {
  public:
    static inline cSocketProcess_Chat* _g_Instance = nullptr;
    static cSocketProcess_Chat* GetInstance() { return _g_Instance; }

    // Requests. Each returns false when nothing went to the chat link: refused text, nothing to
    // send, or no link at all. A link that is down still drops what it is handed, logging.
    bool req_GetIP(int32_t nType);
    bool req_Login(const std::string& UserId);
    bool req_ChatList(uint8_t nChatType);
    bool req_Chat(const std::string& SendUserId, const std::string& Msg, uint8_t nColor, uint8_t nChatType,
                  int16_t nItemCode, uint8_t nImage, int32_t nCastle);
    bool req_Pause(int32_t nType);

    // Connects the chat link straight to the chat server the gateway named (m_ChatIP, m_ChatPort)
    // and logs the lord into chat there; without one, or when it cannot be reached, the busy
    // overlay goes and the town stays without chat, silently.
    void ConnectChatServer();

    void DataProcess(const uint8_t* Data, int32_t nDataLength);

    void _rec_GetIP(int32_t nCommend2, int32_t nCount, ByteBuffer* _bytebuffer);
    void _rec_Login(int32_t nCommend2, int32_t nCount, ByteBuffer* _bytebuffer);
    void _rec_Chat(int32_t nCommend2, int32_t nCount, ByteBuffer* _bytebuffer);

    void Awake() override;
    void OnDestroy() override;
};
