#pragma once

class IPWORKSSOCKET;
class IPWORKSSOCKET_CHAT;
class cSocketProcess;

namespace eng {
class GameObject;
}

namespace testsupport {

struct GlobalManager {
    eng::GameObject* global = nullptr;
    IPWORKSSOCKET* main = nullptr;
    IPWORKSSOCKET_CHAT* chat = nullptr;
    cSocketProcess* proto = nullptr;
};

// The scenes registered and "G_GLOBALMANAGER" as a login leaves it: persistent, with the scene
// manager, both links (not connected) and the protocol object.
GlobalManager BuildLoggedInGlobals();

// The scenes registered and "G_GLOBALMANAGER" as the program starts: persistent, with the scene
// manager alone; the gateway is looked for on 127.0.0.1 at gatewayPort (a sandbox's, say).
eng::GameObject* BuildStartGlobals(int gatewayPort);

}  // namespace testsupport
