#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace testsupport {

// One message received from the client, decoded.
struct Request {
    std::string code;              // the six digits
    char flag = 0;                 // '0' or '1' as sent
    std::string codeString;        // the 7 characters
    std::vector<uint8_t> rawBody;  // the body as it came, still deflated when flagged
    std::vector<uint8_t> body;     // the UTF-16LE body (inflated when flagged)
    std::u16string text;
    std::vector<std::string> fields;  // UTF-8, split on '|'; the empty piece after a final '|' dropped
    size_t frameSize = 0;             // on the wire, terminator included
    std::string error;                // what was wrong with the frame; empty when it decoded cleanly
    int connection = 0;               // 1 for the first accepted connection, 2 for the next, ...
};

// One scripted step of the server's answer. Steps run in order on the server thread, each after the
// one before has finished; a delay only postpones the following steps.
struct Reply {
    enum class Kind { Send, Delay, WaitUntil, Silent, Drop };
    Kind kind = Kind::Silent;
    std::vector<std::vector<uint8_t>> pieces;  // Send: one write per piece, each finished before the next
    std::chrono::milliseconds time{0};         // Delay: how long; WaitUntil: when to give up
    std::function<bool()> until;               // WaitUntil: polled on the server thread

    static Reply Send(std::vector<uint8_t> bytes);
    // The bytes cut at the given offsets, each piece written on its own. The receiver may still see
    // two pieces in one read; put a WaitUntil between two Sends to be sure it does not.
    static Reply Split(const std::vector<uint8_t>& bytes, std::vector<size_t> cuts);
    static Reply Delay(std::chrono::milliseconds d);
    static Reply WaitUntil(std::function<bool()> condition,
                           std::chrono::milliseconds giveUp = std::chrono::seconds(10));
    static Reply Silent();
    static Reply Garbage(size_t n = 64);  // bytes that hold no "<End>"
    static Reply Drop();
};

// A game server on 127.0.0.1, on an ephemeral port unless one is asked for. It records every frame
// the client sends and answers as scripted per code. Malformed input is noted in problems() and
// never stops it.
class FakeServer {
  public:
    using Handler = std::function<std::vector<Reply>(const Request&)>;

    // Port 0 takes an ephemeral one. When the port cannot be had, port() reads 0 and the reason is
    // in problems().
    explicit FakeServer(int port = 0);
    ~FakeServer();
    FakeServer(const FakeServer&) = delete;
    FakeServer& operator=(const FakeServer&) = delete;

    int port() const;

    // A 7-character code matches that code and flag only; a 6-digit code matches either flag.
    // The 7-character script wins when both exist. Without a script the server stays silent.
    void On(const std::string& code, Handler handler);
    void OnReply(const std::string& code, std::vector<uint8_t> bytes);
    // Answers every request that no code script matches, malformed frames included.
    void OnUnmatched(Handler handler);

    // Unasked messages to the latest connected client; false when there is none.
    bool Push(std::vector<uint8_t> bytes);
    bool Push(std::vector<Reply> steps);

    void DropClient();
    bool HasClient() const;
    bool WaitForClient(std::chrono::milliseconds deadline);
    bool WaitForNoClient(std::chrono::milliseconds deadline);
    size_t connectionCount() const;  // accepted so far

    std::vector<Request> requests() const;
    size_t requestCount() const;
    bool WaitForRequests(size_t n, std::chrono::milliseconds deadline);
    std::optional<Request> WaitForCode(const std::string& code, std::chrono::milliseconds deadline);
    void ClearRequests();
    std::vector<uint8_t> rawReceived() const;
    std::vector<std::string> problems() const;

    void Stop();

    struct Impl;

  private:
    std::unique_ptr<Impl> impl_;
};

}  // namespace testsupport
