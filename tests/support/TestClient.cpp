#include "support/TestClient.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <thread>
#include <utility>

#include "core/Config.h"
#include "core/cGlobalInfos.h"
#include "core/net/ServerLink.h"
#include "engine/app/Settings.h"
#include "engine/resources/Resources.h"

#include "engine/app/Application.h"
#include "engine/log/Log.h"
#include "engine/time/Random.h"
#include "support/FakeServer.h"

namespace testsupport {

TestClient::TestClient(unsigned seed) {
    eng::Application::Reset();
    eng::Random::InitState(seed);
    eng::Log::SetConsoleEcho(false);
    sink_ = eng::Log::AddSink([this](const std::string& line) {
        std::lock_guard lock(mutex_);
        log_.push_back(line);
    });
    dataDir_ = temp_.string();
    eng::Settings::Current() = eng::Settings{};
    eng::Settings::Current().data_dir = dataDir_;
    eng::Resources::SetRoot(CLIENT_RESOURCES_DIR);
    Config::ResetForTests(dataDir_);
    cGlobalInfos::ResetSession();
    // Nothing listens on port 1: a scene that reaches for the gateway by itself never finds a
    // real one (or a sandbox server) by accident. Tests that want a gateway point it at a fake.
    cGlobalInfos::m_GateWayPort = 1;
}

TestClient::~TestClient() {
    eng::Application::Reset();
    StopCapturingLog();
    eng::Log::SetConsoleEcho(true);
}

void TestClient::StopCapturingLog() {
    if (sink_ != 0) eng::Log::RemoveSink(std::exchange(sink_, 0));
}

void TestClient::RunFrames(int n) {
    for (int i = 0; i < n; ++i)
        eng::Application::RunFrame(kStep);
}

bool TestClient::RunUntil(const std::function<bool()>& pred, int maxFrames,
                          std::chrono::milliseconds deadline) {
    const auto end = std::chrono::steady_clock::now() + deadline;
    for (int i = 0; i < maxFrames; ++i) {
        if (pred()) return true;
        eng::Application::RunFrame(kStep);
        // While waiting on a socket, let its threads run instead of racing through game time: at a
        // millisecond a frame, the 20-second ping is over a second of wall time away.
        if (i >= 8) {
            if (std::chrono::steady_clock::now() > end) break;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
    return pred();
}

std::optional<Request> TestClient::RunUntilRequest(const FakeServer& server, std::string_view code) {
    std::optional<Request> hit;
    RunUntil([&] {
        for (const Request& r : server.requests())
            if (r.code == code) {
                hit = r;
                return true;
            }
        return false;
    });
    return hit;
}

bool TestClient::Connect(ServerLink& link, const std::string& host, int port) {
    link.ServerConnect(host, port);
    // No frame: one would start whatever the test has built, and that may connect the link itself.
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (link.ipport1->Connecting() && std::chrono::steady_clock::now() < end)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return link.IsConnected();
}

bool TestClient::SettleConnect(const ServerLink& link) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (link.IsConnecting() && std::chrono::steady_clock::now() < end) {
        eng::Application::RunFrame(0);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return !link.IsConnecting();
}

void TestClient::RunSeconds(float seconds) {
    RunFrames(static_cast<int>(seconds / kStep + 0.5f));
}

std::vector<std::string> TestClient::log() const {
    std::lock_guard lock(mutex_);
    return log_;
}

bool TestClient::Logged(std::string_view line) const {
    return CountLogged(line) > 0;
}

bool TestClient::LoggedContaining(std::string_view part) const {
    std::lock_guard lock(mutex_);
    return std::any_of(log_.begin(), log_.end(),
                       [&](const std::string& l) { return l.find(part) != std::string::npos; });
}

size_t TestClient::CountLogged(std::string_view line) const {
    std::lock_guard lock(mutex_);
    return static_cast<size_t>(std::count(log_.begin(), log_.end(), line));
}

void TestClient::ClearLog() {
    std::lock_guard lock(mutex_);
    log_.clear();
}

}  // namespace testsupport
