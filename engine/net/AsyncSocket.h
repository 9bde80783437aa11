#pragma once

#include <atomic>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace eng::net {

// A TCP connection whose connect, receives and writes complete on a thread of its own, as a
// platform socket with completion callbacks does. Connect waits (without spinning) for the outcome
// up to its time-out; after it, received bytes, the end of receiving and failed writes are
// reported through the handlers on the socket's thread.
//
// Close and Write may be called from any thread, the handlers included. The object must not be
// destroyed from within one of its own handlers. Nothing here throws.
class AsyncSocket {
  public:
    enum class Family { V4, V6 };
    enum class Outcome { Connected, Failed, TimedOut };
    enum class Ended { PeerClosed, Failed, Closed };

    static constexpr size_t kReceiveSize = 49152;
    static constexpr size_t kMaxPendingWrites = 500;

    struct Handlers {
        std::function<void(const uint8_t* data, size_t n)> received;
        // Once: the peer closed (a read of 0 bytes), the socket failed, or it was closed here.
        std::function<void(Ended how, const std::string& error)> ended;
        // A write that had started failed as it completed.
        std::function<void(const std::string& error)> writeFailed;
    };

    // The addresses a host name (or address text) stands for, as texts in the resolver's order;
    // empty when it cannot be resolved.
    static std::vector<std::string> Resolve(const std::string& host, int port);
    static bool IsV6(const std::string& address);

    AsyncSocket();
    ~AsyncSocket();
    AsyncSocket(const AsyncSocket&) = delete;
    AsyncSocket& operator=(const AsyncSocket&) = delete;

    // Connects a socket of the family to host (an address, or a name resolved within the family).
    // On a failure error tells why; on a time-out the attempt is abandoned.
    Outcome Connect(const std::string& host, int port, Family family, std::chrono::milliseconds timeout,
                    std::string& error);

    // Starts receiving, up to kReceiveSize bytes a read, until the connection ends.
    void StartReceiving(Handlers handlers);

    // Queues bytes to be written after those already queued. False (with error) when the socket is
    // not open or too many writes wait.
    bool Write(std::vector<uint8_t> bytes, std::string& error);

    // Shuts the connection down both ways and closes it. False (with error) when the shutdown
    // failed, for instance on a socket that never connected; it is closed all the same.
    bool Close(std::string& error);

    bool IsOpen() const { return open_; }

    struct Impl;

  private:
    std::unique_ptr<Impl> impl_;
    std::atomic<bool> open_{false};
};

}  // namespace eng::net
