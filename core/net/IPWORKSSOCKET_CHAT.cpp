/*
 * Gives the chat link its log texts, with a separate one for flagged requests, and publishes it
 * through g_Instance.
 */
#include "core/net/IPWORKSSOCKET_CHAT.h"

#include "core/cGlobalInfos.h"

IPWORKSSOCKET_CHAT::IPWORKSSOCKET_CHAT()
    : ServerLink(Texts{"Chat Server Connect", "Chat Server Not Connect", "Server Out",
                       "Req Chat = ", "Req Admin = ", "Chat"}) {}

void IPWORKSSOCKET_CHAT::Awake() {
    ServerLink::Awake();
    g_Instance = this;
    cGlobalInfos::onCloseChatLink = [] {
        // Looked up at each call, so the hook does nothing once OnDestroy has cleared the pointer.
        if (g_Instance) g_Instance->ServerDisConnect();
    };
}

void IPWORKSSOCKET_CHAT::OnDestroy() {
    ServerLink::OnDestroy();
    if (g_Instance == this) g_Instance = nullptr;
}
