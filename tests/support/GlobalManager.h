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

}  // namespace testsupport
