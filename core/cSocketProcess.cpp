#include "core/cSocketProcess.h"

#include <algorithm>
#include <exception>
#include <string>

#include "core/ReplyCodeTable.h"
#include "core/ReplyCommon.h"
#include "core/cGlobalInfos.h"
#include "core/cPopMsg.h"
#include "core/codec/ByteBuffer.h"
#include "core/codec/NETWORK_DEFINE.h"
#include "core/codec/stCOMMAND.h"
#include "core/net/IPWORKSSOCKET.h"
#include "core/net/IPWORKSSOCKET_CHAT.h"
#include "engine/log/Log.h"
#include "engine/object/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Button.h"

namespace {

bool Connected(const ServerLink* link) {
    return link != nullptr && link->IsConnected();
}

}  // namespace

// The handlers' steps that run later, called by name.
const eng::MethodTable& cSocketProcess::Methods() const {
    static const auto table = eng::MethodTable::Of<cSocketProcess>(
        {{"DelayLoginMent", &cSocketProcess::DelayLoginMent}, {"AIFightEnd", &cSocketProcess::AIFightEnd}},
        &Behaviour::Methods());
    return table;
}

void cSocketProcess::Awake() {
    if (_g_Instance != nullptr && _g_Instance != this) {
        // The first one keeps the run's handler state; a later copy would only split it.
        eng::GameObject::Destroy(gameObject());
        return;
    }
    _g_Instance = this;
    eng::GameObject::DontDestroyOnLoad(gameObject());
    // Class-wide, because the login screen renews the link components on every visit.
    IPWORKSSOCKET::dispatcher = [](const uint8_t* bytes, int32_t length) {
        if (cSocketProcess* proto = GetInstance()) proto->DataProcess(bytes, length);
    };
}

void cSocketProcess::OnDestroy() {
    if (_g_Instance == this) _g_Instance = nullptr;
}

void cSocketProcess::DataProcess(const uint8_t* Data, int32_t nDataLength) {
    std::optional<reply::Message> message = reply::Read(Data, nDataLength, "Rec = ");
    if (!message) return;
    const std::string& code = message->code;
    ByteBuffer& buffer = message->buffer;
    const stCOMMAND& head = message->head;

    const ReplyCodeRow* row = ReplyCodeTable::Find(code);
    if (row == nullptr) return;
    try {
        if (const ReplyCodeTable::TestHandler* stand_in = ReplyCodeTable::FindTestHandler(code)) {
            (*stand_in)(head.usnCommand, head.usnCount, &buffer);
        } else if (row->fn != nullptr) {
            (this->*(row->fn))(head.usnCommand, head.usnCount, &buffer);
        } else {
            // The features still to be built; the log file names them, the terminal does not.
            eng::Log::Line("No handler yet: ", row->handler);
        }
    } catch (const std::exception& e) {
        // One bad reply must not end the frame, the link's queue or the run.
        eng::Log::Error("Reply ", code, " handler ", row->handler, " failed: ", e.what());
    } catch (...) {
        eng::Log::Error("Reply ", code, " handler ", row->handler, " failed");
    }
}

void cSocketProcess::Update() {
    // Only the town watches the main link; elsewhere a lost link just drops what is sent on it.
    if (Connected(IPWORKSSOCKET::g_Instance)) return;
    if (bLogout || bOneServerOut || eng::SceneManager::GetActiveSceneName() != "MainGame") return;
    bOneServerOut = true;
    if (IPWORKSSOCKET_CHAT::g_Instance) IPWORKSSOCKET_CHAT::g_Instance->ServerDisConnect();
    cPopMsg* box = cPopMsg::g_Instance;
    if (box == nullptr) {
        eng::Log::Warning("Main link lost in the town with no message box to say so");
        return;
    }
    // Confirm only: the one way on is back to the login.
    if (box->btn_Exit) box->btn_Exit->gameObject()->SetActive(false);
    box->EnablePOP(true, "통신이 원활하지 않아 재접속하여 주세요.", "OnGoLogin");
}

void cSocketProcess::OnApplicationPause(bool paused) {
    const int32_t nType = paused ? 1 : 0;
    if (Connected(IPWORKSSOCKET::g_Instance)) req_Pause(nType);
    if (!Connected(IPWORKSSOCKET_CHAT::g_Instance)) return;
    if (chatPauseReport)
        chatPauseReport(nType);
    else
        SendChatPause(nType);
}

void cSocketProcess::SendChatPause(int32_t nType) {
    IPWORKSSOCKET_CHAT* chat = IPWORKSSOCKET_CHAT::g_Instance;
    if (chat == nullptr) return;
    chat->SendMsg("0000020", std::to_string(cGlobalInfos::nUniqueID) + "|" + std::to_string(nType) + "|");
}

void cSocketProcess::OnApplicationQuit() {
    if (IPWORKSSOCKET::g_Instance) IPWORKSSOCKET::g_Instance->ServerDisConnect();
    if (IPWORKSSOCKET_CHAT::g_Instance) IPWORKSSOCKET_CHAT::g_Instance->ServerDisConnect();
}
