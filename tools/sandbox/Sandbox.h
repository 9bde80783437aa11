#pragma once

// The three servers of the sandbox on 127.0.0.1, answering from one world. The program and the
// tests both run it.

#include <functional>
#include <string>

#include "support/FakeServer.h"
#include "tools/sandbox/SandboxReplies.h"

namespace sandbox {

// Fixed by default, so that a client that looked the servers up once finds a restarted sandbox
// again. Port 0 takes any free one.
struct Ports {
    int gateway = 16008;  // the port the client always dials
    int main = 16009;
    int chat = 16010;
};

class Sandbox {
  public:
    // print, when given, gets one line per request received, from the servers' threads.
    explicit Sandbox(Ports ports, std::function<void(const std::string&)> print = {});
    ~Sandbox();
    Sandbox(const Sandbox&) = delete;
    Sandbox& operator=(const Sandbox&) = delete;

    // Empty when all three listen; else which one could not, and why.
    const std::string& problem() const { return problem_; }
    // As bound: a port asked as 0 reads the one taken.
    Ports ports() const;

    void Stop();

    // What the servers answer from; hold world().Lock() while changing it (they answer on threads
    // of their own), as a test that moves the sandbox's clock does.
    World& world() { return world_; }

  private:
    void Serve(testsupport::FakeServer& fake, Server server);

    std::function<void(const std::string&)> print_;
    testsupport::FakeServer main_;
    testsupport::FakeServer chat_;
    World world_;
    testsupport::FakeServer gateway_;
    std::string problem_;
};

}  // namespace sandbox
