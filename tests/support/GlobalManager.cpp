/*
 * Builds the persistent G_GLOBALMANAGER object a test starts from, in one of two states: logged
 * in, with both sockets and the protocol component attached, or freshly started, with the scene
 * manager alone and the gateway's static address filled in. Scenes are registered before either
 * object is created.
 */
#include "support/GlobalManager.h"

#include "app/Scenes.h"
#include "core/cGlobalInfos.h"
#include "core/cSceneManager.h"
#include "core/cSocketProcess.h"
#include "core/net/IPWORKSSOCKET.h"
#include "core/net/IPWORKSSOCKET_CHAT.h"
#include "engine/object/GameObject.h"

namespace testsupport {

GlobalManager BuildLoggedInGlobals() {
    RegisterScenes();
    GlobalManager g;
    g.global = eng::GameObject::Create("G_GLOBALMANAGER");
    eng::GameObject::DontDestroyOnLoad(g.global);
    g.global->AddComponent<cSceneManager>();
    g.main = g.global->AddComponent<IPWORKSSOCKET>();
    g.chat = g.global->AddComponent<IPWORKSSOCKET_CHAT>();
    g.proto = g.global->AddComponent<cSocketProcess>();
    // Code that reaches the protocol through the static pointer gets this component; a second
    // build repoints it.
    cSocketProcess::_g_Instance = g.proto;
    return g;
}

eng::GameObject* BuildStartGlobals(int gatewayPort) {
    RegisterScenes();
    eng::GameObject* global = eng::GameObject::Create("G_GLOBALMANAGER");
    eng::GameObject::DontDestroyOnLoad(global);
    global->AddComponent<cSceneManager>();
    cGlobalInfos::m_GateWay = "127.0.0.1";
    cGlobalInfos::m_GateWayPort = gatewayPort;
    return global;
}

}  // namespace testsupport
