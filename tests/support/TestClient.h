#pragma once

#include <chrono>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "support/TempDir.h"

class ServerLink;

namespace testsupport {

class FakeServer;
struct Request;

// A headless application for one test: a clean engine, a fixed 1/60 s step, a seeded random
// source, the log captured instead of echoed, a fresh data folder for the stores and a fresh
// session, and the build's resources.
class TestClient {
  public:
    static constexpr float kStep = 1.0f / 60.0f;

    explicit TestClient(unsigned seed = 1);
    ~TestClient();
    TestClient(const TestClient&) = delete;
    TestClient& operator=(const TestClient&) = delete;

    void RunFrames(int n);
    // Runs frames until pred holds, at most maxFrames and, for tests with real sockets, at most
    // `deadline` of wall time (generous: a loaded machine is slow). Returns whether pred held.
    bool RunUntil(const std::function<bool()>& pred, int maxFrames = 20000,
                  std::chrono::milliseconds deadline = std::chrono::seconds(20));
    void RunSeconds(float seconds);  // game time, in fixed steps
    // Runs frames until the server has received a request of that six-digit code; returns the first.
    // For requests the client makes in reply to something it must first take in a frame.
    std::optional<Request> RunUntilRequest(const FakeServer& server, std::string_view code);
    // Connects the link and waits, running no frame, until the socket is up or has failed; returns
    // whether the link is up. The link logs the outcome in the next frame, as after any connect.
    static bool Connect(ServerLink& link, const std::string& host, int port);
    // Runs frames of no length, so no game time passes, until the link has handled the outcome of
    // the connect under way (one a screen began, say). Returns whether it has.
    bool SettleConnect(const ServerLink& link);

    std::vector<std::string> log() const;
    bool Logged(std::string_view line) const;            // exact line
    bool LoggedContaining(std::string_view part) const;  // any line containing part
    size_t CountLogged(std::string_view line) const;
    void ClearLog();
    // Lines are no longer captured (log() keeps those already taken): for a measurement that must
    // see the client's own work only.
    void StopCapturingLog();

    const std::string& dataDir() const { return dataDir_; }

  private:
    mutable std::mutex mutex_;
    std::vector<std::string> log_;
    int sink_ = 0;
    TempDir temp_;
    std::string dataDir_;
};

}  // namespace testsupport
