#pragma once

#include <chrono>
#include <functional>

#include "support/TestClient.h"
#include "tools/sandbox/Sandbox.h"

namespace testsupport {

// A player's road through the whole client against the sandbox's servers on free ports of
// 127.0.0.1: the client from the login scene, and the sample account's login.
class SandboxRoad {
  public:
    // Manual: the road runs the sandbox's clock itself (PassTime); Running: as sandbox-server does.
    explicit SandboxRoad(sandbox::Sandbox::Clock clock = sandbox::Sandbox::Clock::Manual);

    // Logs in with the sample account and runs frames until the town is the active scene and
    // ready() holds as well; false when the servers did not start or the town never got there.
    bool LogIn(const std::function<bool()>& ready);
    // A ready() for LogIn: the town's field holds its first three monsters and the lord's fighter
    // has the sample lord's figures.
    static bool FieldReady();

    // The sandbox's own clock, which the road runs by hand (the client runs faster than time):
    // what the servers would send unasked within `d` from now goes out now. Returns how many
    // messages went out.
    size_t PassTime(std::chrono::seconds d);

    // The sandbox's state, for a road that moves its clock on; hold its Lock() while changing it.
    sandbox::World& world() { return servers_.world(); }

    TestClient app;  // first: it resets the engine and the session

  private:
    sandbox::Ports ports_;
    sandbox::Sandbox servers_;
};

}  // namespace testsupport
