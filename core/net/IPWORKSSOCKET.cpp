/*
 * Gives the main link its log texts and registers the object as g_Instance, through which the
 * close hook in cGlobalInfos reaches it.
 */
#include "core/net/IPWORKSSOCKET.h"

#include "core/cGlobalInfos.h"

IPWORKSSOCKET::IPWORKSSOCKET()
    : ServerLink(Texts{"Main Server Connect", "Main Server Not Connect", "Main Server Out",
                       "Req Main = ", "Req Main = ", "Main"}) {}

void IPWORKSSOCKET::Awake() {
    ServerLink::Awake();
    g_Instance = this;
    cGlobalInfos::onCloseMainLink = [] {
        if (g_Instance) g_Instance->ServerDisConnect();
    };
}

void IPWORKSSOCKET::OnDestroy() {
    ServerLink::OnDestroy();
    // A newer link may have taken the slot in its own Awake; it must stay registered.
    if (g_Instance == this) g_Instance = nullptr;
}
