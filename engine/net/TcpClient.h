#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/net/StreamCutter.h"

namespace eng::net {

// A TCP client with one thread per connection: it connects under a time-out, then reads and cuts
// the received stream at a terminator into pieces. Sends block for at most the time-out.
//
// BeginConnect, Connect, Send and Disconnect belong to the owner's thread. Disconnect (and
// destroying the client) may also be done from within an event: the connection's thread then lets
// itself go instead of joining itself, and it only ever touches its own connection state, never
// this object. A connect still under way is cancelled by Disconnect at once.
//
// The events, the terminator and the line limit are taken when a connect begins; changing them
// later affects the next connection. Nothing here throws.
class TcpClient {
  public:
    TcpClient();
    ~TcpClient();
    TcpClient(const TcpClient&) = delete;
    TcpClient& operator=(const TcpClient&) = delete;

    // Starts resolving and connecting and returns at once; the outcome is raised through OnConnect
    // on the connection's thread, before any data event of it. Any earlier connection is closed
    // first. False, and nothing raised, when the host or port is refused before any connecting
    // (LastError says why).
    bool BeginConnect(const std::string& host, int port, std::chrono::milliseconds timeout);
    bool BeginConnect(const std::string& host, int port) { return BeginConnect(host, port, timeout_); }

    // BeginConnect, then waits for the outcome (at most the time-out). Returns whether the
    // connection stands.
    bool Connect(const std::string& host, int port, std::chrono::milliseconds timeout);
    bool Connect(const std::string& host, int port) { return Connect(host, port, timeout_); }

    // Tests and fuzzing only: when set, every later connect asks the gate first, and one it refuses
    // fails as a refused host does, so hostile input can never make the process reach out.
    using ConnectGate = std::function<bool(const std::string& host, int port)>;
    static void SetConnectGate(ConnectGate gate);

    // Writes all bytes, blocking for at most the time-out. False when down, on error or time-out;
    // a failed send closes the connection, as its stream is no longer whole, and the reason is then
    // raised through OnError.
    bool Send(const uint8_t* data, size_t n);
    bool Send(const std::vector<uint8_t>& bytes) { return Send(bytes.data(), bytes.size()); }

    // Closes the connection; safe when already down. Nothing is reported after it.
    void Disconnect();

    bool Connected() const;
    // A connect has begun and its outcome is not known yet.
    bool Connecting() const;

    void SetTimeout(int seconds) { timeout_ = std::chrono::seconds(seconds > 0 ? seconds : 0); }
    void SetTimeout(std::chrono::milliseconds t) { timeout_ = t; }
    std::chrono::milliseconds Timeout() const { return timeout_; }

    void SetTerminator(std::string terminator) { terminator_ = std::move(terminator); }
    const std::string& Terminator() const { return terminator_; }
    void SetLineLimit(size_t limit) { lineLimit_ = limit; }
    size_t LineLimit() const { return lineLimit_; }

    // Bytes read on the current connection so far (0 when none).
    uint64_t BytesReceived() const;

    // Why the last connect failed ("" after a successful one, or while it is under way).
    std::string LastError() const;

    // Raised on the connection's thread.
    std::function<void(bool connected)> OnConnect;
    std::function<void(Piece&&)> OnDataIn;
    std::function<void(const std::string& description)> OnError;

    struct Connection;  // one connection's sockets and state, shared with its thread

  private:
    std::shared_ptr<Connection> Current() const;

    mutable std::mutex mutex_;  // guards conn_, thread_ and lastError_; never held while blocking
    std::shared_ptr<Connection> conn_;
    std::thread thread_;
    std::string lastError_;

    std::chrono::milliseconds timeout_{std::chrono::seconds(5)};
    std::string terminator_ = "<End>";
    size_t lineLimit_ = 16384;
};

}  // namespace eng::net
