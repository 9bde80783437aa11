#include "town/cSocketProcess_Chat.h"

#include <algorithm>
#include <array>
#include <exception>
#include <optional>
#include <string>
#include <string_view>

#include "core/Config.h"
#include "core/PANEL_Loading.h"
#include "core/ReplyCommon.h"
#include "core/cGlobalInfos.h"
#include "core/cPopMsg.h"
#include "core/cSocketProcess.h"
#include "core/codec/ByteBuffer.h"
#include "core/codec/NETWORK_DEFINE.h"
#include "core/codec/R_STRING.h"
#include "core/codec/ReplyFields.h"
#include "core/codec/stCOMMAND.h"
#include "core/net/IPWORKSSOCKET_CHAT.h"
#include "core/records/stChatItem.h"
#include "core/requests/RequestRule.h"
#include "engine/log/Log.h"
#include "engine/object/GameObject.h"
#include "engine/ui/Label.h"
#include "town/cChat.h"
#include "town/cChatZone.h"

namespace {

using reply::HideOverlay;
using reply::kDatabaseError;
using reply::kDatabaseText;
using reply::ReadFields;
using reply::ShowLoading;
using reply::ShowMessage;

constexpr uint8_t kListEnd = 2;
// The fixed first field of the chat login; what it means is the server's business.
constexpr int32_t kLoginKind = 7;

using ChatHandler = void (cSocketProcess_Chat::*)(int32_t, int32_t, ByteBuffer*);

struct ChatReplyRow {
    std::string_view code;
    ChatHandler fn;
    bool passesCount;  // only the chat lines carry records; the other two get a count of 0
};

constexpr std::array<ChatReplyRow, 3> kChatReplies{{
    {"001000", &cSocketProcess_Chat::_rec_GetIP, false},
    {"100000", &cSocketProcess_Chat::_rec_Login, false},
    {"205000", &cSocketProcess_Chat::_rec_Chat, true},
}};

constexpr uint8_t kWorldChannel = cChatZone::kTavrelChat;

using reply::FindResult;
using reply::ResultText;

// Look-up results that close the chat link; 250 only says so.
constexpr std::array<ResultText, 2> kLookUpRefusals{{
    {1, "채팅서버를 찾을 수 없습니다"},
    {2, "채팅서버가 비활성화중입니다."},
}};

// Login results that close the chat link; 1 (version) is read apart, it carries a field.
constexpr std::array<ResultText, 6> kLoginRefusals{{
    {2, "스마트아이디가 존재하지 않습니다."},
    {3, "메인서버에 접속되어있지 않습니다."},
    {4, "중복접속상태입니다.(M)"},
    {5, "접속자가 많아 잠시후에 다시 접속해주세요."},
    {6, "서버에러"},
    {kDatabaseError, kDatabaseText},
}};

void CloseChatLink() {
    if (IPWORKSSOCKET_CHAT* link = IPWORKSSOCKET_CHAT::g_Instance) link->ServerDisConnect();
}

// Hands a finished body to the chat link. No chat body is deflated: every code ends in '0'.
bool Send(const char* code, const requests::Body& body, bool overlay) {
    if (!body.sendable()) {
        eng::Log::Warning("Chat request ", code, " holds a separator or the terminator, not sent");
        return false;
    }
    if (overlay) ShowLoading();
    IPWORKSSOCKET_CHAT* link = IPWORKSSOCKET_CHAT::g_Instance;
    if (link == nullptr) {
        eng::Log::Warning("Chat Server Not Connect");
        return false;
    }
    link->SendMsg(code, body.text());
    return true;
}

// The line is kept as received; its markup is made, sender and text shown literally, only when a
// label is written.
void ShowLine(const stChatItem& item) {
    const uint8_t channel = item.nChatType == 0 ? kWorldChannel : item.nChatType;
    const ChatLine line{item.SmartID(), item.Msg()};
    cChatZone* zone = cChatZone::g_Instance;
    cChat* chat = cChat::g_Instance;

    if (zone)
        if (ChatLine* last = zone->LastLine(channel)) *last = line;
    if (chat)
        if (std::vector<ChatLine>* kept = chat->KeptLines(channel)) cChat::Keep(*kept, line);
    if (zone == nullptr) return;
    // Every line refreshes the preview, whatever its channel, from the channel the preview follows.
    zone->ShowPreview();
    if (chat == nullptr || channel != zone->nChatType) return;
    if (chat->KeptLines(channel))
        chat->SetWhisperList(line.Markup());
    else
        chat->SetList(line.id, line.text);
}

}  // namespace

void cSocketProcess_Chat::Awake() {
    if (_g_Instance != nullptr && _g_Instance != this) {
        eng::GameObject::Destroy(gameObject());
        return;
    }
    _g_Instance = this;
    eng::GameObject::DontDestroyOnLoad(gameObject());
    // Class-wide, because the login screen renews the link components on every visit.
    IPWORKSSOCKET_CHAT::dispatcher = [](const uint8_t* bytes, int32_t length) {
        if (cSocketProcess_Chat* proto = GetInstance()) proto->DataProcess(bytes, length);
    };
    cSocketProcess::chatPauseReport = [](int32_t nType) {
        if (cSocketProcess_Chat* proto = GetInstance()) proto->req_Pause(nType);
    };
}

void cSocketProcess_Chat::OnDestroy() {
    if (_g_Instance != this) return;
    _g_Instance = nullptr;
    IPWORKSSOCKET_CHAT::dispatcher = nullptr;
    cSocketProcess::chatPauseReport = nullptr;
}

bool cSocketProcess_Chat::req_GetIP(int32_t nType) {
    return Send("0010000", requests::Body::Of(nType), true);
}

bool cSocketProcess_Chat::req_Login(const std::string& UserId) {
    (void)UserId;  // the server knows the lord by id; the login id stays off the wire
    return Send("1000000",
                requests::Body::Of(kLoginKind, cGlobalInfos::nUniqueID, cGlobalInfos::m_strChatVersion),
                true);
}

bool cSocketProcess_Chat::req_ChatList(uint8_t nChatType) {
    if (cChat* chat = cChat::g_Instance) chat->ClearItem();
    return Send("2051000", requests::Body::Of(cGlobalInfos::nUniqueID, int32_t{nChatType}), true);
}

bool cSocketProcess_Chat::req_Chat(const std::string& SendUserId, const std::string& Msg, uint8_t nColor,
                                   uint8_t nChatType, int16_t nItemCode, uint8_t nImage, int32_t nCastle) {
    if (Msg.empty() && nItemCode == 0) return false;
    // A typed '|' would shift every later field, and "<End>" would cut the frame: refused whole.
    const requests::Body body =
        requests::Body::Of(cGlobalInfos::nUniqueID, int32_t{nChatType}, int32_t{nColor}, SendUserId, Msg,
                           int32_t{nItemCode}, int32_t{nImage}, nCastle);
    return Send("2050000", body, true);
}

bool cSocketProcess_Chat::req_Pause(int32_t nType) {
    return Send("0000020", requests::Body::Of(cGlobalInfos::nUniqueID, nType), false);
}

void cSocketProcess_Chat::DataProcess(const uint8_t* Data, int32_t nDataLength) {
    std::optional<reply::Message> message = reply::Read(Data, nDataLength, "Rec Chat = ", "Chat reply");
    if (!message) return;
    const std::string& code = message->code;
    ByteBuffer& buffer = message->buffer;
    const stCOMMAND& head = message->head;

    for (const ChatReplyRow& row : kChatReplies) {
        if (row.code != code) continue;
        try {
            (this->*(row.fn))(head.usnCommand, row.passesCount ? head.usnCount : 0, &buffer);
        } catch (const std::exception& e) {
            // One bad reply must not end the frame or the link's queue.
            eng::Log::Error("Chat reply ", code, " failed: ", e.what());
        } catch (...) {
            eng::Log::Error("Chat reply ", code, " failed");
        }
        return;
    }
}

void cSocketProcess_Chat::_rec_GetIP(int32_t nCommend2, int32_t, ByteBuffer* _bytebuffer) {
    HideOverlay();
    if (nCommend2 == kDatabaseError) {
        ShowMessage(kDatabaseText, "OnExit");
        return;
    }
    if (const ResultText* r = FindResult(kLookUpRefusals, nCommend2)) {
        CloseChatLink();
        ShowMessage(r->text, "OnExit");
        return;
    }
    if (nCommend2 != 0) return;

    const ReplyFields f = ReadFields(_bytebuffer);
    const std::string ip = f.String(1);
    const std::optional<int32_t> port = f.Int(2);
    if (ip.empty() || !port || *port < 1 || *port > 65535) {
        // As a chat server that cannot be reached: the town goes on without chat.
        CloseChatLink();
        eng::Log::Warning("Chat gateway reply without a usable address, refused");
        return;
    }
    cGlobalInfos::m_ChatIP = ip;
    cGlobalInfos::m_ChatPort = *port;
    ConnectChatServer();
}

void cSocketProcess_Chat::ConnectChatServer() {
    CloseChatLink();
    IPWORKSSOCKET_CHAT* link = IPWORKSSOCKET_CHAT::g_Instance;
    const bool known = !cGlobalInfos::m_ChatIP.empty() && cGlobalInfos::m_ChatPort > 0;
    if (link == nullptr || !known) {
        // The town goes on without chat, and says nothing.
        HideOverlay();
        return;
    }
    link->ServerConnect(cGlobalInfos::m_ChatIP, cGlobalInfos::m_ChatPort, [](bool connected) {
        cSocketProcess_Chat* proto = GetInstance();
        if (!connected || !proto) {
            HideOverlay();
            return;
        }
        cGlobalInfos::bFirstChatSeverData = false;
        proto->req_Login(Config::getString(CONFIGIDX::LOGIN_ID));
    });
}

void cSocketProcess_Chat::_rec_Login(int32_t nCommend2, int32_t, ByteBuffer* _bytebuffer) {
    HideOverlay();
    if (nCommend2 == 0) {
        req_ChatList(10);
        return;
    }
    if (nCommend2 == 1) {
        const std::string expected = ReadFields(_bytebuffer).String(0);
        CloseChatLink();
        ShowMessage("버전이 일치하지 않습니다.\n현재 버전 : " + eng::ui::Label::Escape(expected),
                    "OnDownload");
        return;
    }
    if (const ResultText* r = FindResult(kLoginRefusals, nCommend2)) {
        CloseChatLink();
        ShowMessage(r->text, "OnExit");
    }
}

void cSocketProcess_Chat::_rec_Chat(int32_t nCommend2, int32_t nCount, ByteBuffer* _bytebuffer) {
    for (int32_t i = 0; i < nCount; ++i) {
        const int32_t left = _bytebuffer->GetDataSize();
        if (left < static_cast<int32_t>(stChatItem::kSize)) {
            // A count past the body, or a record cut short: nothing of it is shown.
            eng::Log::Warning("Chat reply holds ", i, " whole lines of ", nCount, ", the rest dropped");
            break;
        }
        stChatItem item;
        item.set(_bytebuffer);
        ShowLine(item);
    }
    if (nCommend2 == kDatabaseError) {
        HideOverlay();
        ShowMessage(kDatabaseText, "OnExit");
    } else if (nCommend2 == kListEnd) {
        HideOverlay();
    }
}
