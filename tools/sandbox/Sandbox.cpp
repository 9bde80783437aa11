/*
 * Runs the main, chat and gateway servers over one shared world. Requests left unmatched go to
 * Answer, and the frames it returns are sent back as the replies. Frames that fall due later reach
 * the main server's client through PushDue, called by the clock thread when the clock is running.
 * If one port cannot be opened, everything is stopped and problem_ says why.
 */
#include "tools/sandbox/Sandbox.h"

#include <utility>
#include <vector>

namespace sandbox {

namespace {

// Takes the requested port, since the server's own port reads 0 after a failure.
std::string Refusal(const char* name, int port, const testsupport::FakeServer& fake) {
    std::string text = std::string("cannot listen on 127.0.0.1:") + std::to_string(port) + " (" + name + ")";
    for (const std::string& p : fake.problems())
        text += ": " + p;
    return text;
}

}  // namespace

Sandbox::Sandbox(Ports ports, std::function<void(const std::string&)> print, Clock clock)
    : print_(std::move(print)),
      main_(ports.main),
      chat_(ports.chat),
      world_(main_.port(), chat_.port()),
      gateway_(ports.gateway) {
    // The first failure is the one reported; later checks are skipped once problem_ is set.
    if (main_.port() == 0) problem_ = Refusal("main", ports.main, main_);
    if (problem_.empty() && chat_.port() == 0) problem_ = Refusal("chat", ports.chat, chat_);
    if (problem_.empty() && gateway_.port() == 0) problem_ = Refusal("gateway", ports.gateway, gateway_);
    if (!problem_.empty()) {
        Stop();
        return;
    }
    Serve(main_, Server::Main);
    Serve(chat_, Server::Chat);
    Serve(gateway_, Server::Gateway);
    // Started last, when all three servers have their handlers. Without it, time moves only
    // through calls to PushDue.
    if (clock == Clock::Running) clock_ = std::thread([this] { RunClock(); });
}

Sandbox::~Sandbox() {
    Stop();
}

Ports Sandbox::ports() const {
    return {gateway_.port(), main_.port(), chat_.port()};
}

// The handlers use the world, which goes before the main and chat servers would.
void Sandbox::Stop() {
    {
        // Setting the flag under the mutex keeps the clock thread from missing the wake-up between
        // its check and its wait.
        std::lock_guard lock(clockMutex_);
        stopping_ = true;
    }
    clockWake_.notify_all();
    // Not joinable if the clock never started or was already joined, so the destructor can call
    // Stop again after an explicit one.
    if (clock_.joinable()) clock_.join();
    gateway_.Stop();
    main_.Stop();
    chat_.Stop();
}

void Sandbox::Serve(testsupport::FakeServer& fake, Server server) {
    fake.OnUnmatched([this, server](const testsupport::Request& r) {
        if (print_) print_(LogLine(server, r));
        std::vector<testsupport::Reply> steps;
        for (std::vector<uint8_t>& frame : Answer(world_, server, r))
            steps.push_back(testsupport::Reply::Send(std::move(frame)));
        return steps;
    });
}

size_t Sandbox::PushDue(World::Clock::time_point now) {
    if (!main_.HasClient()) return 0;  // it waits for the next client
    size_t sent = 0;
    // Counts the frames Push accepted, which may be fewer than were due.
    for (std::vector<uint8_t>& frame : world_.TakeDue(now))
        sent += main_.Push(std::move(frame)) ? 1 : 0;
    return sent;
}

void Sandbox::RunClock() {
    std::unique_lock lock(clockMutex_);
    // False after 100 ms without a stop, which runs one round; true once stopping_ is set, which
    // ends the thread.
    while (!clockWake_.wait_for(lock, std::chrono::milliseconds(100), [this] { return stopping_; })) {
        // Released while pushing, so Stop can set its flag without waiting for the round to
        // finish.
        lock.unlock();
        PushDue(World::Clock::now());
        lock.lock();
    }
}

}  // namespace sandbox
