#include "support/FakeWebServer.h"

#include <httplib.h>
#include <sys/socket.h>

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <utility>

namespace testsupport {

struct FakeWebServer::Impl {
    httplib::Server server;
    std::thread thread;
    int port = 0;
    // Atomic because the hold loop reads it without taking the mutex.
    std::atomic<bool> stopping{false};

    mutable std::mutex mutex;
    mutable std::condition_variable arrived;
    std::vector<WebRequest> requests;
    std::map<std::string, WebAnswer> exact;
    std::map<std::string, Handler> prefixes;
    std::vector<std::string> problems;

    // The request is recorded before an answer is chosen, so one that ends in 404 counts too. An
    // exact path beats every prefix. The handler is copied out and called after the lock is
    // released, so it may call back into this server without a deadlock.
    WebAnswer AnswerFor(const WebRequest& r) {
        Handler handler;
        {
            std::lock_guard lock(mutex);
            requests.push_back(r);
            arrived.notify_all();
            if (const auto it = exact.find(r.path); it != exact.end()) return it->second;
            size_t best = 0;
            // For "/api/item", the prefix "/api/item" (9) replaces "/api" (4). The comparison is
            // >= so that an empty prefix, of length 0, can still match as a catch-all.
            for (const auto& [prefix, h] : prefixes)
                if (r.path.compare(0, prefix.size(), prefix) == 0 && prefix.size() >= best) {
                    best = prefix.size();
                    handler = h;
                }
        }
        return handler ? handler(r) : WebAnswer::Status(404);
    }

    void Serve(const httplib::Request& req, httplib::Response& res) {
        WebRequest r{req.method, req.target, req.path, {}};
        // A name that occurs more than once keeps only the last value visited.
        for (const auto& [name, value] : req.params)
            r.form[name] = value;
        const WebAnswer answer = AnswerFor(r);
        // The condition is polled without the mutex, so it may query this server. Running out of
        // time does not change the answer, which is then sent as scripted.
        if (answer.holdUntil) {
            const auto giveUp = std::chrono::steady_clock::now() + answer.giveUp;
            while (!stopping && !answer.holdUntil() && std::chrono::steady_clock::now() < giveUp)
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        res.status = answer.status;
        if (!answer.body.empty()) res.set_content(answer.body, answer.contentType.c_str());
    }
};

FakeWebServer::FakeWebServer(int port) : impl_(std::make_unique<Impl>()) {
    // The lambdas keep this raw pointer. It stays valid because Impl lives on the heap and the
    // thread is joined before it is destroyed.
    Impl* impl = impl_.get();
    const auto serve = [impl](const httplib::Request& req, httplib::Response& res) { impl->Serve(req, res); };
    impl->server.Get(".*", serve);
    impl->server.Post(".*", serve);
    // httplib's default also sets SO_REUSEPORT, which would let a second server share a taken port.
    impl->server.set_socket_options([](int sock) {
        // SO_REUSEADDR allows a fixed port to be bound again while old connections on it linger in
        // TIME_WAIT.
        int yes = 1;
        ::setsockopt(sock, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    });
    constexpr const char* kHost = "127.0.0.1";
    if (port == 0) {
        impl->port = impl->server.bind_to_any_port(kHost);
        // httplib reports failure with a negative number; callers are promised 0.
        if (impl->port <= 0) impl->port = 0;
    } else if (impl->server.bind_to_port(kHost, port)) {
        impl->port = port;
    }
    if (impl->port == 0) {
        impl->problems.push_back(port == 0 ? "no free port on 127.0.0.1"
                                           : "port " + std::to_string(port) + " on 127.0.0.1 is taken");
        // No thread has been started at this point, so Stop finds nothing to join.
        return;
    }
    impl->thread = std::thread([impl] { impl->server.listen_after_bind(); });
    // A stop before the loop runs would be missed, and the join would then wait for ever.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!impl->server.is_running() && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

// Destroying a std::thread that is still joinable would terminate the process.
FakeWebServer::~FakeWebServer() {
    Stop();
}

int FakeWebServer::port() const {
    return impl_->port;
}

std::vector<std::string> FakeWebServer::problems() const {
    std::lock_guard lock(impl_->mutex);
    return impl_->problems;
}

// A request that has already copied its answer keeps the old one.
void FakeWebServer::On(const std::string& path, WebAnswer answer) {
    std::lock_guard lock(impl_->mutex);
    impl_->exact[path] = std::move(answer);
}

void FakeWebServer::OnPrefix(const std::string& prefix, Handler handler) {
    std::lock_guard lock(impl_->mutex);
    impl_->prefixes[prefix] = std::move(handler);
}

std::vector<WebRequest> FakeWebServer::requests() const {
    std::lock_guard lock(impl_->mutex);
    return impl_->requests;
}

size_t FakeWebServer::requestCount() const {
    std::lock_guard lock(impl_->mutex);
    return impl_->requests.size();
}

// Counts from the last ClearRequests, or from the start if there was none.
bool FakeWebServer::WaitForRequests(size_t n, std::chrono::milliseconds deadline) const {
    std::unique_lock lock(impl_->mutex);
    return impl_->arrived.wait_for(lock, deadline, [&] { return impl_->requests.size() >= n; });
}

void FakeWebServer::ClearRequests() {
    std::lock_guard lock(impl_->mutex);
    impl_->requests.clear();
}

// After an explicit Stop, the destructor's call finds no thread to join.
void FakeWebServer::Stop() {
    impl_->stopping = true;
    impl_->server.stop();
    if (impl_->thread.joinable()) impl_->thread.join();
}

}  // namespace testsupport
