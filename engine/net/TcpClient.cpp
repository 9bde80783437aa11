/*
 * Runs each TCP connection on its own thread around a shared Connection object, while TcpClient
 * holds only the current Connection, its thread and the last early failure. BeginConnect builds
 * the Connection and starts Run, which opens the socket, publishes the outcome and then stays in
 * ReadLoop, passing received bytes through the cutter to the data event. Sends run on the caller's
 * thread over a second socket. Every ending goes through Close: Fail records a reason first so the
 * reader can report it, whereas Cancel sets closing first so the reader stays silent.
 */
#include "engine/net/TcpClient.h"

#include <sys/socket.h>
#include <unistd.h>

#include <array>
#include <asio.hpp>
#include <atomic>
#include <condition_variable>
#include <exception>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>

#include "engine/log/Log.h"

namespace eng::net {

using asio::ip::tcp;

namespace {

// A host name's look-up, shared with the thread that does it: the system resolver cannot be
// interrupted, so a connect whose time runs out, or that is cancelled, returns and leaves the
// look-up to finish alone.
struct Lookup {
    std::mutex mutex;
    std::condition_variable cv;
    bool done = false;
    bool cancelled = false;
    std::error_code ec;
    tcp::resolver::results_type results;
};

// Returns the endpoints, or nothing with ec set to the cause: cancelled, timed out, or the
// resolver's own error. The detached thread captures the shared pointer, host and port by value
// because it may outlive this call and the Connection.
std::optional<tcp::resolver::results_type> ResolveWithin(const std::shared_ptr<Lookup>& lookup,
                                                         const std::string& host, int port,
                                                         std::chrono::milliseconds timeout,
                                                         std::error_code& ec) {
    std::thread([lookup, host, port] {
        asio::io_context io;
        tcp::resolver resolver(io);
        std::error_code e;
        tcp::resolver::results_type results = resolver.resolve(host, std::to_string(port), e);
        std::lock_guard lock(lookup->mutex);
        lookup->ec = e;
        lookup->results = std::move(results);
        lookup->done = true;
        lookup->cv.notify_all();
    }).detach();
    std::unique_lock lock(lookup->mutex);
    // The predicate also covers a look-up that finished, or a cancel that arrived, before the wait
    // began, so neither notification can be missed.
    lookup->cv.wait_for(lock, timeout, [&] { return lookup->done || lookup->cancelled; });
    // Tested before done, so a cancel wins even when the look-up has finished too.
    if (lookup->cancelled) {
        ec = asio::error::operation_aborted;
        return std::nullopt;
    }
    if (!lookup->done) {
        ec = asio::error::timed_out;
        return std::nullopt;
    }
    if (lookup->ec) {
        ec = lookup->ec;
        return std::nullopt;
    }
    return lookup->results;
}

// Guards gate, which is shared by all clients in the process.
std::mutex gateMutex;
TcpClient::ConnectGate gate;

}  // namespace

// The reader and the senders each get their own socket object over a duplicate of the same
// descriptor, so no asio object is ever used by two threads at once. Closing is done with a plain
// shutdown on the descriptor, which is safe from any thread and wakes the blocked reader; a connect
// under way is woken by stopping its io_context.
struct TcpClient::Connection {
    // Connecting is left once, for Up or Failed. A connection that drops later keeps the state Up;
    // whether it is still usable is told by the flag up.
    enum class State { Connecting, Up, Failed };

    Connection(std::string terminator, size_t lineLimit, std::function<void(bool)> onConnect,
               std::function<void(Piece&&)> onData, std::function<void(const std::string&)> onError)
        : cutter(std::move(terminator), lineLimit),
          onConnect(std::move(onConnect)),
          onData(std::move(onData)),
          onError(std::move(onError)) {}

    // The connection's thread: connect, report, then read until closed.
    void Run(const std::string& host, int port, std::chrono::milliseconds timeout);
    std::error_code Open(const std::string& host, int port, std::chrono::milliseconds timeout);
    bool Write(const uint8_t* data, size_t n, std::chrono::milliseconds timeout);
    void ReadLoop();
    void Fail(const std::string& reason);
    void Close();
    // A local Disconnect: nothing more is reported, a connect under way gives up at once.
    void Cancel();
    void WaitConnected();
    State CurrentState();
    std::string Error();

    asio::io_context readIo;
    tcp::socket readSock{readIo};
    asio::io_context writeIo;
    tcp::socket writeSock{writeIo};
    // Borrowed from readSock, which owns and closes it. It stays -1 until Open has finished, and
    // Close then has nothing to shut down.
    std::atomic<int> fd{-1};
    std::shared_ptr<Lookup> lookup = std::make_shared<Lookup>();

    std::atomic<bool> up{false};
    // Set by Cancel and never cleared, so a Connection serves one connect and is then discarded.
    std::atomic<bool> closing{false};
    std::atomic<uint64_t> received{0};

    std::mutex stateMutex;  // guards state and error
    std::condition_variable stateChanged;
    State state = State::Connecting;
    std::string error;

    std::mutex writeMutex;   // one send at a time
    std::mutex reasonMutex;  // guards failReason
    std::string failReason;

    StreamCutter cutter;
    std::function<void(bool)> onConnect;
    std::function<void(Piece&&)> onData;
    std::function<void(const std::string&)> onError;
};

void TcpClient::Connection::Run(const std::string& host, int port, std::chrono::milliseconds timeout) {
    std::error_code ec = Open(host, port, timeout);
    // A cancel can land after Open's wait has ended but before fd is set, where it finds nothing
    // to shut down. This check turns such a success into a failure.
    if (!ec && closing) ec = asio::error::operation_aborted;
    {
        std::lock_guard lock(stateMutex);
        state = ec ? State::Failed : State::Up;
        error = ec ? ec.message() : std::string();
        // Set before the waiters are released, so Connect finds it true when it wakes after a
        // success.
        if (!ec) up = true;
    }
    // Waiters are released before the connect event runs, so Connect may return while onConnect is
    // still executing.
    stateChanged.notify_all();
    if (closing) return;
    if (onConnect) {
        try {
            onConnect(!ec);
        } catch (const std::exception& e) {
            Log::Error("TcpClient: connect event failed: ", e.what());
        } catch (...) {
            Log::Error("TcpClient: connect event failed");
        }
    }
    if (!ec) ReadLoop();
}

std::error_code TcpClient::Connection::Open(const std::string& host, int port,
                                            std::chrono::milliseconds timeout) {
    bool done = false;
    std::error_code result;
    auto onConnected = [&](const std::error_code& ec) {
        result = ec;
        done = true;
    };

    // Fixed before the look-up so that both phases share one allowance: with a time-out of 5 s and
    // a look-up taking 2 s, connecting has 3 s left.
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    std::error_code parseEc;
    const asio::ip::address addr = asio::ip::make_address(host, parseEc);
    // A numeric IP address needs no look-up, so no resolver thread is started for it.
    if (!parseEc) {
        readSock.async_connect(tcp::endpoint(addr, static_cast<unsigned short>(port)), onConnected);
    } else {
        std::error_code resolveEc;
        const std::optional<tcp::resolver::results_type> endpoints =
            ResolveWithin(lookup, host, port, timeout, resolveEc);
        if (!endpoints) return resolveEc;
        // Tries the resolved endpoints in turn until one accepts, all within the same deadline.
        asio::async_connect(readSock, *endpoints,
                            [&](const std::error_code& e, const tcp::endpoint&) { onConnected(e); });
    }
    readIo.run_until(deadline);
    if (!done) {
        // Let the aborted handlers run before the locals they refer to go away. Should a cancel stop
        // the io_context again meanwhile, they are never run, only destroyed with it.
        std::error_code ignored;
        readSock.close(ignored);
        readIo.restart();
        readIo.run();
        result = closing ? asio::error::operation_aborted : asio::error::timed_out;
    }
    if (result) return result;

    std::error_code ec;
    readSock.set_option(tcp::no_delay(true), ec);  // small request frames should not wait
    // Each socket object closes its own descriptor when destroyed, so the two cannot share one
    // number.
    const int dupFd = ::dup(readSock.native_handle());
    if (dupFd < 0) return std::error_code(errno, std::system_category());
    writeSock.assign(readSock.local_endpoint(ec).protocol(), dupFd, ec);
    // Until assign succeeds no object owns the duplicate, so it has to be closed by hand here.
    if (ec) {
        ::close(dupFd);
        return ec;
    }
    fd = readSock.native_handle();
    return {};
}

// closing must be set before Close: the shutdown wakes the reader, which would otherwise report
// the local disconnect as an error. The remaining steps wake a connect wherever it is waiting,
// stop for the io_context and the flag with its notification for the look-up.
void TcpClient::Connection::Cancel() {
    closing = true;
    Close();
    readIo.stop();
    {
        std::lock_guard lock(lookup->mutex);
        lookup->cancelled = true;
    }
    lookup->cv.notify_all();
}

void TcpClient::Connection::WaitConnected() {
    std::unique_lock lock(stateMutex);
    stateChanged.wait(lock, [this] { return state != State::Connecting; });
}

TcpClient::Connection::State TcpClient::Connection::CurrentState() {
    std::lock_guard lock(stateMutex);
    return state;
}

std::string TcpClient::Connection::Error() {
    std::lock_guard lock(stateMutex);
    return error;
}

bool TcpClient::Connection::Write(const uint8_t* data, size_t n, std::chrono::milliseconds timeout) {
    std::lock_guard lock(writeMutex);
    // Checked under the lock, so a send that queued behind a failing one gives up instead of
    // writing into a broken stream.
    if (!up) return false;
    bool done = false;
    std::error_code result;
    // An io_context that has run out of work counts as stopped, and without this the second send's
    // run_for would return at once.
    writeIo.restart();
    asio::async_write(writeSock, asio::buffer(data, n), [&](const std::error_code& ec, size_t) {
        result = ec;
        done = true;
    });
    writeIo.run_for(timeout);
    if (!done) {
        std::error_code ignored;
        // The pending write still refers to data, result and done. Cancelling it and running the
        // handler to its end lets go of them before this call returns.
        writeSock.cancel(ignored);
        writeIo.run();
        Fail("Send timed out");
        return false;
    }
    if (result) {
        Fail(result.message());
        return false;
    }
    return true;
}

void TcpClient::Connection::Fail(const std::string& reason) {
    {
        std::lock_guard lock(reasonMutex);
        // The first reason is kept, as later failures are usually consequences of it.
        if (failReason.empty()) failReason = reason;
    }
    Close();
}

void TcpClient::Connection::Close() {
    up = false;
    const int f = fd;
    // The shutdown acts on the connection itself, so it ends the duplicate's use too, while the
    // descriptor number stays reserved until readSock closes it.
    if (f >= 0) ::shutdown(f, SHUT_RDWR);
}

void TcpClient::Connection::ReadLoop() {
    // Lets a disconnect made inside a data event suppress the remaining pieces of the same chunk.
    cutter.SetStop([this] { return closing.load(); });
    const auto emit = [this](Piece&& p) {
        if (!onData) return;
        try {
            onData(std::move(p));
        } catch (const std::exception& e) {
            Log::Error("TcpClient: data event failed: ", e.what());
        } catch (...) {
            Log::Error("TcpClient: data event failed");
        }
    };
    std::array<uint8_t, 8192> buf;
    std::error_code ec;
    while (!closing) {
        const size_t n = readSock.read_some(asio::buffer(buf), ec);
        if (ec) break;
        received += n;
        cutter.Feed(buf.data(), n, emit);
    }
    up = false;
    if (closing) return;
    std::string description;
    {
        std::lock_guard lock(reasonMutex);
        description = failReason;
    }
    // After Fail the read ends because of our own shutdown, which looks like a close by the peer.
    // The recorded reason, such as "Send timed out", therefore takes precedence.
    if (description.empty()) {
        description = ec == asio::error::eof ? "Connection closed by peer" : ec.message();
    }
    if (!onError) return;
    try {
        onError(description);
    } catch (const std::exception& e) {
        Log::Error("TcpClient: error event failed: ", e.what());
    } catch (...) {
        Log::Error("TcpClient: error event failed");
    }
}

TcpClient::TcpClient() = default;

// Needed even after the connection has dropped: destroying a std::thread that is still joinable
// terminates the process.
TcpClient::~TcpClient() {
    Disconnect();
}

std::shared_ptr<TcpClient::Connection> TcpClient::Current() const {
    std::lock_guard lock(mutex_);
    return conn_;
}

void TcpClient::SetConnectGate(ConnectGate g) {
    std::lock_guard lock(gateMutex);
    gate = std::move(g);
}

bool TcpClient::BeginConnect(const std::string& host, int port, std::chrono::milliseconds timeout) {
    // Also leaves thread_ empty, which the assignment below relies on, since assigning over a
    // joinable thread terminates the process.
    Disconnect();
    auto fail = [this](std::string why) {
        std::lock_guard lock(mutex_);
        lastError_ = std::move(why);
        return false;
    };
    if (host.empty()) return fail("No host");
    // Open narrows the port to 16 bits, where 65536 would become 0.
    if (port < 1 || port > 65535) return fail("Port out of range");
    {
        std::lock_guard lock(gateMutex);
        // Called with gateMutex held, so a gate must not call SetConnectGate itself.
        if (gate && !gate(host, port)) return fail("Refused by the connect gate");
    }
    try {
        auto c = std::make_shared<Connection>(terminator_, lineLimit_, OnConnect, OnDataIn, OnError);
        // The thread is made under the lock so an event that disconnects at once finds it in place.
        std::lock_guard lock(mutex_);
        lastError_.clear();
        conn_ = c;
        thread_ = std::thread([c, host, port, timeout] { c->Run(host, port, timeout); });
        return true;
    } catch (const std::exception& e) {
        // Unwinding has already released the lock taken in the try block. Dropping conn_ keeps
        // Connecting from staying true for a connection whose thread never started.
        std::lock_guard lock(mutex_);
        conn_.reset();
        lastError_ = e.what();
        return false;
    }
}

bool TcpClient::Connect(const std::string& host, int port, std::chrono::milliseconds timeout) {
    if (!BeginConnect(host, port, timeout)) return false;
    const std::shared_ptr<Connection> c = Current();
    if (!c) return false;  // an event already disconnected it
    c->WaitConnected();
    // Reads up rather than the state, because the connection may have dropped again since the
    // outcome was published.
    return c->up;
}

bool TcpClient::Send(const uint8_t* data, size_t n) {
    const std::shared_ptr<Connection> c = Current();
    if (!c || !c->up) return false;
    if (n == 0) return true;
    try {
        return c->Write(data, n, timeout_);
    } catch (const std::exception& e) {
        c->Fail(e.what());
        return false;
    }
}

void TcpClient::Disconnect() {
    std::shared_ptr<Connection> c;
    std::thread t;
    {
        // Both are moved out so that the join happens without the lock. An event still running may
        // call Connected or LastError, which take mutex_, and joining while holding it would
        // deadlock.
        std::lock_guard lock(mutex_);
        c = std::move(conn_);
        t = std::move(thread_);
    }
    // Must precede the join, as it is what wakes a thread blocked in connecting or reading.
    if (c) c->Cancel();
    if (!t.joinable()) return;
    if (t.get_id() == std::this_thread::get_id()) {
        t.detach();  // called from an event: the reader ends by itself once the event returns
    } else {
        t.join();
    }
}

bool TcpClient::Connected() const {
    const std::shared_ptr<Connection> c = Current();
    return c && c->up;
}

bool TcpClient::Connecting() const {
    const std::shared_ptr<Connection> c = Current();
    return c && c->CurrentState() == Connection::State::Connecting;
}

uint64_t TcpClient::BytesReceived() const {
    const std::shared_ptr<Connection> c = Current();
    return c ? c->received.load() : 0;
}

// While a Connection exists its own error is the answer; lastError_ covers attempts that failed
// before a thread was running.
std::string TcpClient::LastError() const {
    std::shared_ptr<Connection> c;
    {
        std::lock_guard lock(mutex_);
        if (!conn_) return lastError_;
        c = conn_;
    }
    return c->Error();
}

}  // namespace eng::net
