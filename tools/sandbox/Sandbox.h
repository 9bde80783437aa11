#pragma once

// The three servers of the sandbox on 127.0.0.1, answering from one world. The program and the
// tests both run it.

#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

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
    // Running: the frames the world holds for later go out as they fall due, looked at ten times a
    // second. Manual: only when PushDue is called (tests, which run the client faster than time).
    enum class Clock { Running, Manual };

    // print, when given, gets one line per request received, from the servers' threads.
    explicit Sandbox(Ports ports, std::function<void(const std::string&)> print = {},
                     Clock clock = Clock::Running);
    ~Sandbox();
    Sandbox(const Sandbox&) = delete;
    Sandbox& operator=(const Sandbox&) = delete;

    // Empty when all three listen; else which one could not, and why.
    const std::string& problem() const { return problem_; }
    // As bound: a port asked as 0 reads the one taken.
    Ports ports() const;

    void Stop();

    // Sends the main client every frame due by `now`; returns how many went out.
    size_t PushDue(World::Clock::time_point now);

    // What the servers answer from; hold world().Lock() while changing it (they answer on threads
    // of their own), as a test that moves the sandbox's clock does.
    World& world() { return world_; }

  private:
    void Serve(testsupport::FakeServer& fake, Server server);
    void RunClock();

    std::function<void(const std::string&)> print_;
    testsupport::FakeServer main_;
    testsupport::FakeServer chat_;
    World world_;
    testsupport::FakeServer gateway_;
    std::string problem_;
    std::mutex clockMutex_;
    std::condition_variable clockWake_;
    bool stopping_ = false;
    std::thread clock_;  // last: it uses the servers and the world
};

}  // namespace sandbox
