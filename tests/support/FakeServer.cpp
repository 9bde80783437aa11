/*
 * Runs a scripted TCP server on the loopback address, with one thread of its own. Received bytes
 * are gathered per connection, cut into frames at the terminator, decoded, recorded and matched to
 * a handler, whose reply steps join the connection's queue and run one after another. Sessions
 * belong to the server thread while it runs, so calls from other threads that act on them are
 * posted to it and waited for. What tests read back is guarded by a mutex, and a condition
 * variable wakes those waiting for a request or a change of connection.
 */
#include "support/FakeServer.h"

#include <algorithm>
#include <array>
#include <asio.hpp>
#include <atomic>
#include <condition_variable>
#include <cstdio>
#include <deque>
#include <future>
#include <mutex>
#include <string_view>
#include <thread>

#include "support/ReplyWriter.h"

namespace testsupport {

using asio::ip::tcp;
using Clock = std::chrono::steady_clock;

namespace {

constexpr std::string_view kTerminator = "<End>";
constexpr size_t kMaxPending = 4u << 20;  // bytes without a terminator before they are thrown away

// A key of seven characters must match code and flag; any other is compared with the code alone.
// "123456" matches both "1234560" and "1234561", while "1234561" matches just the second.
bool Matches(const std::string& key, const Request& r) {
    return key.size() == 7 ? key == r.codeString : key == r.code;
}

// Takes a frame without its terminator: six digits of code, a flag, then a UTF-16LE body, deflated
// if the flag is '1'. It does not reject a bad frame but keeps the first problem in error and
// fills in what it can. "1234560" followed by "A|B" in UTF-16 is 7 + 6 bytes, so frameSize is 18
// and the fields are "A" and "B".
Request Decode(const uint8_t* data, size_t n) {
    Request r;
    r.frameSize = n + kTerminator.size();
    if (n < 7) {
        r.codeString.assign(reinterpret_cast<const char*>(data), n);
        r.error = "frame shorter than its code and flag";
        return r;
    }
    r.codeString.assign(reinterpret_cast<const char*>(data), 7);
    r.code = r.codeString.substr(0, 6);
    r.flag = r.codeString[6];
    // Neither problem ends the decoding. A flag other than '1' has its body read as it stands.
    if (!std::all_of(r.code.begin(), r.code.end(), [](char c) { return c >= '0' && c <= '9'; }))
        r.error = "code is not six digits";
    else if (r.flag != '0' && r.flag != '1')
        r.error = "flag is neither '0' nor '1'";
    r.rawBody.assign(data + 7, data + n);
    if (r.flag == '1') {
        std::optional<std::vector<uint8_t>> inflated = RawInflate(r.rawBody);
        // Without inflated bytes there is no text to split, so body, text and fields stay empty;
        // rawBody still holds what arrived.
        if (!inflated) {
            if (r.error.empty()) r.error = "flagged body does not inflate";
            return r;
        }
        r.body = std::move(*inflated);
    } else {
        r.body = r.rawBody;
    }
    if (r.body.size() % 2 != 0 && r.error.empty()) r.error = "body has an odd number of bytes";
    r.text = FromUtf16Le(r.body.data(), r.body.size());
    const std::string utf8 = Utf16ToUtf8(r.text);
    size_t start = 0;
    // The byte '|' cannot occur inside a multi-byte UTF-8 character, so a byte search is enough.
    // "a||b" gives "a", "" and "b", but a closing bar adds no empty field: "a|b|" gives two, and
    // an empty body none.
    while (start < utf8.size()) {
        const size_t bar = utf8.find('|', start);
        if (bar == std::string::npos) {
            r.fields.push_back(utf8.substr(start));
            break;
        }
        r.fields.push_back(utf8.substr(start, bar - start));
        start = bar + 1;
    }
    return r;
}

}  // namespace

Reply Reply::Send(std::vector<uint8_t> bytes) {
    Reply r;
    r.kind = Kind::Send;
    r.pieces.push_back(std::move(bytes));
    return r;
}

// Cuts are byte offsets from the start of the reply, in any order. Those past the end are clamped,
// and zeros and duplicates skipped, so no piece is empty. Ten bytes cut at {7, 3, 3, 20} become
// pieces of 3, 4 and 3 bytes.
Reply Reply::Split(const std::vector<uint8_t>& bytes, std::vector<size_t> cuts) {
    std::sort(cuts.begin(), cuts.end());
    Reply r;
    r.kind = Kind::Send;
    size_t from = 0;
    for (size_t cut : cuts) {
        cut = std::min(cut, bytes.size());
        if (cut <= from) continue;
        r.pieces.emplace_back(bytes.begin() + static_cast<std::ptrdiff_t>(from),
                              bytes.begin() + static_cast<std::ptrdiff_t>(cut));
        from = cut;
    }
    if (from < bytes.size())
        r.pieces.emplace_back(bytes.begin() + static_cast<std::ptrdiff_t>(from), bytes.end());
    return r;
}

Reply Reply::Delay(std::chrono::milliseconds d) {
    Reply r;
    r.kind = Kind::Delay;
    r.time = d;
    return r;
}

// The condition is called on the server thread, repeatedly until it holds or giveUp has passed.
// After that the steps behind it run all the same.
Reply Reply::WaitUntil(std::function<bool()> condition, std::chrono::milliseconds giveUp) {
    Reply r;
    r.kind = Kind::WaitUntil;
    r.until = std::move(condition);
    r.time = giveUp;
    return r;
}

Reply Reply::Silent() {
    return Reply{};
}

// The generator starts from a fixed value, so the same n gives the same bytes on every call. The
// top byte is taken because the low bits of such a generator repeat quickly.
Reply Reply::Garbage(size_t n) {
    std::vector<uint8_t> bytes(n);
    uint32_t x = 0x2545F491u;
    for (uint8_t& b : bytes) {
        x = x * 1664525u + 1013904223u;
        b = static_cast<uint8_t>(x >> 24);
        if (b == '<') b = '?';  // keeps "<End>" out
    }
    return Send(std::move(bytes));
}

Reply Reply::Drop() {
    Reply r;
    r.kind = Kind::Drop;
    return r;
}

namespace {

// One client connection. Pending callbacks hold a shared_ptr to it, so its socket, timer and
// buffers outlast its removal from the sessions list until the last callback has run.
struct Session : std::enable_shared_from_this<Session> {
    Session(tcp::socket s, int id) : sock(std::move(s)), timer(sock.get_executor()), id(id) {}
    tcp::socket sock;
    asio::steady_timer timer;
    int id;
    bool open = true;
    std::array<uint8_t, 8192> readBuf{};
    std::vector<uint8_t> pending;  // bytes after the last terminator
    std::deque<Reply> steps;
    bool busy = false;  // a step is under way
    // Owns the bytes a write is sending, so it must not be replaced before that write ends; busy
    // sees to that.
    Reply current;
    size_t piece = 0;
    Clock::time_point waitEnd;
};

}  // namespace

struct FakeServer::Impl {
    // Declared first and so destroyed last, after the acceptor and the sessions list, which depend
    // on it.
    asio::io_context io;
    // Keeps run() from returning when nothing is pending, so the thread can still take posted work
    // with no client or no open port.
    asio::executor_work_guard<asio::io_context::executor_type> work{io.get_executor()};
    tcp::acceptor acceptor{io};
    std::vector<std::shared_ptr<Session>> sessions;  // open ones, latest last (server thread only)
    std::thread thread;
    // Until the thread has stored its id this equals no running thread's id, so OnServer posts its
    // work.
    std::atomic<std::thread::id> serverId{};
    int port = 0;
    std::atomic<bool> stopped{false};

    mutable std::mutex mutex;  // guards what follows
    std::condition_variable changed;
    std::vector<Request> requests;
    std::vector<uint8_t> raw;
    std::vector<std::string> problems;
    std::vector<std::pair<std::string, Handler>> handlers;
    Handler unmatched;
    size_t openCount = 0;
    size_t accepted = 0;

    // Takes the mutex, which is not recursive, so never call it with the lock held.
    void Note(const std::string& what) {
        std::fprintf(stderr, "FakeServer: %s\n", what.c_str());
        std::lock_guard lock(mutex);
        problems.push_back(what);
    }

    // Runs fn on the server thread and waits for it; inline when already there.
    template <class F>
    auto OnServer(F fn) -> decltype(fn()) {
        // A handler or wait condition may call back into the server. Posting from its own thread
        // and waiting would block for ever, as that thread is the one to run the task.
        if (std::this_thread::get_id() == serverId.load()) return fn();
        std::packaged_task<decltype(fn())()> task(std::move(fn));
        auto result = task.get_future();
        asio::post(io, [&task] { task(); });
        return result.get();
    }

    // Keeps one accept pending and starts the next from its callback. An aborted accept means the
    // acceptor was closed and ends the chain silently; other errors are noted and retried while it
    // is open.
    void Accept() {
        acceptor.async_accept([this](const std::error_code& ec, tcp::socket s) {
            if (ec) {
                if (ec != asio::error::operation_aborted) Note("accept failed: " + ec.message());
                if (acceptor.is_open() && ec != asio::error::operation_aborted) Accept();
                return;
            }
            std::error_code ignored;
            s.set_option(tcp::no_delay(true), ignored);  // each piece of a split reply goes out alone
            int id;
            {
                std::lock_guard lock(mutex);
                // Connection ids start at 1 and are not reused. openCount mirrors the size of
                // sessions so that other threads can read it under the mutex.
                id = static_cast<int>(++accepted);
                ++openCount;
            }
            auto session = std::make_shared<Session>(std::move(s), id);
            sessions.push_back(session);
            changed.notify_all();
            Read(session);
            Accept();
        });
    }

    void Close(std::shared_ptr<Session> s) {  // by value: the caller's may live in sessions
        // Makes a second call harmless. Closing the socket fails its pending read or write, whose
        // callbacks call Close again, and openCount must go down just once.
        if (!s->open) return;
        s->open = false;
        std::error_code ignored;
        s->sock.shutdown(tcp::socket::shutdown_both, ignored);
        s->sock.close(ignored);
        s->timer.cancel();
        s->steps.clear();
        std::erase(sessions, s);
        {
            std::lock_guard lock(mutex);
            --openCount;
        }
        changed.notify_all();
    }

    // One read is pending at a time, since the next starts after this one's bytes have been copied
    // out of readBuf.
    void Read(const std::shared_ptr<Session>& s) {
        s->sock.async_read_some(asio::buffer(s->readBuf), [this, s](const std::error_code& ec, size_t n) {
            if (ec) {
                Close(s);
                return;
            }
            {
                // Recorded before any cutting, so rawReceived also shows bytes that never formed a
                // whole frame.
                std::lock_guard lock(mutex);
                raw.insert(raw.end(), s->readBuf.begin(),
                           s->readBuf.begin() + static_cast<std::ptrdiff_t>(n));
            }
            s->pending.insert(s->pending.end(), s->readBuf.begin(),
                              s->readBuf.begin() + static_cast<std::ptrdiff_t>(n));
            CutFrames(s);
            if (s->open) Read(s);
        });
    }

    // A read may hold several frames or part of one; whatever follows the last terminator waits
    // for more bytes. "AB<End>CD<En" yields the frame "AB" and keeps "CD<En" until "d>" arrives.
    void CutFrames(const std::shared_ptr<Session>& s) {
        size_t from = 0;
        for (;;) {
            const std::string_view view(reinterpret_cast<const char*>(s->pending.data()), s->pending.size());
            const size_t at = view.find(kTerminator, from);
            if (at == std::string_view::npos) break;
            Request r = Decode(s->pending.data() + from, at - from);
            r.connection = s->id;
            from = at + kTerminator.size();
            Handle(s, std::move(r));
            // A reply can drop the connection from within Handle; frames still waiting behind it
            // are then left unhandled.
            if (!s->open) return;
        }
        s->pending.erase(s->pending.begin(), s->pending.begin() + static_cast<std::ptrdiff_t>(from));
        if (s->pending.size() > kMaxPending) {
            Note("no terminator in " + std::to_string(s->pending.size()) + " bytes; dropped them");
            s->pending.clear();
        }
    }

    // A frame with an error is noted but still recorded and answered, so tests can script replies
    // to malformed ones. The request is announced before its handler runs, so a waiting test may
    // wake before the reply is sent.
    void Handle(const std::shared_ptr<Session>& s, Request r) {
        if (!r.error.empty()) Note("frame \"" + r.codeString + "\": " + r.error);
        // Copied under the lock but called outside it, because a handler may use On, requests or
        // other members that take the same mutex.
        Handler handler;
        {
            std::lock_guard lock(mutex);
            requests.push_back(r);
            // The first pass tries just the seven-character keys and the second the rest, so
            // "1234561" wins over "123456" in whichever order they were registered.
            for (int pass = 0; pass < 2 && !handler; ++pass) {
                for (auto& [key, h] : handlers) {
                    if ((pass == 0) == (key.size() == 7) && Matches(key, r)) handler = h;
                }
            }
            if (!handler) handler = unmatched;
        }
        changed.notify_all();
        if (!handler) return;
        std::vector<Reply> steps;
        try {
            steps = handler(r);
        } catch (const std::exception& e) {
            // A handler that throws sends no reply, but the connection stays open.
            Note("handler for " + r.codeString + " failed: " + e.what());
        }
        Queue(s, std::move(steps));
    }

    // Steps join the end of the queue, so a push never cuts into a reply under way. If a step is
    // busy, Pump returns at once and the new ones run when their turn comes.
    void Queue(const std::shared_ptr<Session>& s, std::vector<Reply> steps) {
        for (Reply& step : steps)
            s->steps.push_back(std::move(step));
        Pump(s);
    }

    // Runs steps until one has to wait. Such a step sets busy, which ends the loop, and on
    // completion clears it and calls Pump again.
    void Pump(const std::shared_ptr<Session>& s) {
        while (s->open && !s->busy && !s->steps.empty()) {
            s->current = std::move(s->steps.front());
            s->steps.pop_front();
            switch (s->current.kind) {
                case Reply::Kind::Send:
                    s->piece = 0;
                    s->busy = true;
                    WritePiece(s);
                    break;
                case Reply::Kind::Delay:
                    s->busy = true;
                    s->timer.expires_after(s->current.time);
                    // The error is not looked at: when Close cancels the timer, Pump finds the
                    // session closed and does nothing.
                    s->timer.async_wait([this, s](const std::error_code&) {
                        s->busy = false;
                        Pump(s);
                    });
                    break;
                case Reply::Kind::WaitUntil:
                    s->busy = true;
                    s->waitEnd = Clock::now() + s->current.time;
                    // A condition that already holds finishes here and now: Poll calls Pump again,
                    // and this loop then checks afresh what is left.
                    Poll(s);
                    break;
                case Reply::Kind::Silent:
                    break;
                case Reply::Kind::Drop:
                    // Closing also clears the queue, so steps after a drop never run.
                    Close(s);
                    break;
            }
        }
    }

    // Starts a piece only after the one before has been written in full, which keeps the pieces as
    // separate writes. A reply without pieces completes at once.
    void WritePiece(const std::shared_ptr<Session>& s) {
        if (!s->open) return;
        if (s->piece >= s->current.pieces.size()) {
            s->busy = false;
            Pump(s);
            return;
        }
        asio::async_write(s->sock, asio::buffer(s->current.pieces[s->piece]),
                          [this, s](const std::error_code& ec, size_t) {
                              if (ec) {
                                  Close(s);
                                  return;
                              }
                              ++s->piece;
                              WritePiece(s);
                          });
    }

    // The condition is tried before the clock, so it gets at least one try even with a zero time
    // limit. An empty condition counts as true, and one that throws is noted and ends the wait.
    void Poll(const std::shared_ptr<Session>& s) {
        if (!s->open) return;
        bool ready = false;
        try {
            ready = !s->current.until || s->current.until();
        } catch (const std::exception& e) {
            Note(std::string("wait condition failed: ") + e.what());
            ready = true;
        }
        if (!ready && Clock::now() >= s->waitEnd) {
            Note("wait condition did not hold in time; going on");
            ready = true;
        }
        if (ready) {
            s->busy = false;
            Pump(s);
            return;
        }
        // Waiting on the timer instead of sleeping leaves the thread free for other connections
        // between tries.
        s->timer.expires_after(std::chrono::milliseconds(1));
        s->timer.async_wait([this, s](const std::error_code& ec) {
            if (!ec) Poll(s);
        });
    }
};

// With port 0 the system picks a free one, which port() then reports. Each step runs only if those
// before it succeeded; on failure the problem is noted, port() stays 0 and the thread starts
// anyway. Listening begins before the constructor returns, so a client can connect straight away.
FakeServer::FakeServer(int port) : impl_(std::make_unique<Impl>()) {
    Impl& m = *impl_;
    std::error_code ec;
    if (port < 0 || port > 65535) ec = asio::error::invalid_argument;
    const tcp::endpoint ep(asio::ip::make_address("127.0.0.1"), static_cast<uint16_t>(port > 0 ? port : 0));
    if (!ec) m.acceptor.open(ep.protocol(), ec);
    // A fixed port must be taken again at once after a restart, while old connections linger.
    if (!ec && port > 0) m.acceptor.set_option(tcp::acceptor::reuse_address(true), ec);
    if (!ec) m.acceptor.bind(ep, ec);
    if (!ec) m.acceptor.listen(asio::socket_base::max_listen_connections, ec);
    if (ec) {
        m.Note("cannot listen on port " + std::to_string(port) + ": " + ec.message());
        std::error_code ignored;
        m.acceptor.close(ignored);
    } else {
        m.port = m.acceptor.local_endpoint(ec).port();
        m.Accept();
    }
    m.thread = std::thread([&m] {
        m.serverId = std::this_thread::get_id();
        // An exception from a callback leaves run() but does not stop the context, so it is noted
        // and run() entered again. A normal return means Stop was called.
        for (;;) {
            try {
                m.io.run();
                return;
            } catch (const std::exception& e) {
                m.Note(std::string("server thread: ") + e.what());
            }
        }
    });
}

FakeServer::~FakeServer() {
    Stop();
}

int FakeServer::port() const {
    return impl_->port;
}

// Replaces the handler of the same key. A code with and without its flag are two separate keys.
void FakeServer::On(const std::string& code, Handler handler) {
    std::lock_guard lock(impl_->mutex);
    auto& list = impl_->handlers;
    std::erase_if(list, [&](const auto& e) { return e.first == code; });
    list.emplace_back(code, std::move(handler));
}

void FakeServer::OnUnmatched(Handler handler) {
    std::lock_guard lock(impl_->mutex);
    impl_->unmatched = std::move(handler);
}

void FakeServer::OnReply(const std::string& code, std::vector<uint8_t> bytes) {
    On(code, [bytes = std::move(bytes)](const Request&) { return std::vector<Reply>{Reply::Send(bytes)}; });
}

bool FakeServer::Push(std::vector<uint8_t> bytes) {
    return Push(std::vector<Reply>{Reply::Send(std::move(bytes))});
}

bool FakeServer::Push(std::vector<Reply> steps) {
    Impl& m = *impl_;
    // After Stop no thread is left to run a posted task, so waiting for one would not end.
    if (m.stopped) return false;
    return m.OnServer([&m, &steps] {
        if (m.sessions.empty()) {
            m.Note("push with no client");
            return false;
        }
        // Goes to the client that connected last among those still open. True means queued, not
        // yet sent.
        m.Queue(m.sessions.back(), std::move(steps));
        return true;
    });
}

// Closes the newest connection at once, discarding steps it still had queued.
void FakeServer::DropClient() {
    Impl& m = *impl_;
    if (m.stopped) return;
    m.OnServer([&m] {
        if (m.sessions.empty()) return;
        const std::shared_ptr<Session> s = m.sessions.back();
        m.Close(s);
    });
}

bool FakeServer::HasClient() const {
    std::lock_guard lock(impl_->mutex);
    return impl_->openCount > 0;
}

bool FakeServer::WaitForClient(std::chrono::milliseconds deadline) {
    std::unique_lock lock(impl_->mutex);
    return impl_->changed.wait_for(lock, deadline, [&] { return impl_->openCount > 0; });
}

bool FakeServer::WaitForNoClient(std::chrono::milliseconds deadline) {
    std::unique_lock lock(impl_->mutex);
    return impl_->changed.wait_for(lock, deadline, [&] { return impl_->openCount == 0; });
}

// Counts connections since the start, closed ones included.
size_t FakeServer::connectionCount() const {
    std::lock_guard lock(impl_->mutex);
    return impl_->accepted;
}

std::vector<Request> FakeServer::requests() const {
    std::lock_guard lock(impl_->mutex);
    return impl_->requests;
}

size_t FakeServer::requestCount() const {
    std::lock_guard lock(impl_->mutex);
    return impl_->requests.size();
}

// Counts from the last ClearRequests and returns at once if n have already arrived.
bool FakeServer::WaitForRequests(size_t n, std::chrono::milliseconds deadline) {
    std::unique_lock lock(impl_->mutex);
    return impl_->changed.wait_for(lock, deadline, [&] { return impl_->requests.size() >= n; });
}

std::optional<Request> FakeServer::WaitForCode(const std::string& code, std::chrono::milliseconds deadline) {
    std::unique_lock lock(impl_->mutex);
    std::optional<Request> found;
    // Searches from the oldest request at each wake, so one that arrived before the call is found
    // too, and the earliest match is returned.
    impl_->changed.wait_for(lock, deadline, [&] {
        for (const Request& r : impl_->requests) {
            if (Matches(code, r)) {
                found = r;
                return true;
            }
        }
        return false;
    });
    return found;
}

// Clears both records under one lock so they stay in step; problems and handlers are kept.
void FakeServer::ClearRequests() {
    std::lock_guard lock(impl_->mutex);
    impl_->requests.clear();
    impl_->raw.clear();
}

std::vector<uint8_t> FakeServer::rawReceived() const {
    std::lock_guard lock(impl_->mutex);
    return impl_->raw;
}

std::vector<std::string> FakeServer::problems() const {
    std::lock_guard lock(impl_->mutex);
    return impl_->problems;
}

// Marks the server stopped first so that later pushes are refused, then ends the loop and joins
// the thread. The records stay readable afterwards.
void FakeServer::Stop() {
    Impl& m = *impl_;
    if (m.stopped) return;
    m.stopped = true;
    m.io.stop();
    if (m.thread.joinable()) m.thread.join();
    // The server thread is gone, so its objects can be closed from here.
    std::error_code ignored;
    m.acceptor.close(ignored);
    // Loops over a copy because Close erases from sessions.
    for (auto s : std::vector<std::shared_ptr<Session>>(m.sessions))
        m.Close(s);
}

}  // namespace testsupport
