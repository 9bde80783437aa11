#pragma once

#include <functional>

#include "support/TestClient.h"
#include "tools/sandbox/Sandbox.h"

namespace testsupport {

// A player's road through the whole client against the sandbox's servers on free ports of
// 127.0.0.1: the client from the login scene, and the sample account's login.
class SandboxRoad {
  public:
    SandboxRoad();

    // Logs in with the sample account and runs frames until the town is the active scene and
    // ready() holds as well; false when the servers did not start or the town never got there.
    bool LogIn(const std::function<bool()>& ready);

    // The sandbox's state, for a road that moves its clock on; hold its Lock() while changing it.
    sandbox::World& world() { return servers_.world(); }

    TestClient app;  // first: it resets the engine and the session

  private:
    sandbox::Ports ports_;
    sandbox::Sandbox servers_;
};

}  // namespace testsupport
