#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "core/codec/NETWORK_DEFINE.h"
#include "engine/net/TcpClient.h"
#include "engine/object/Behaviour.h"
#include "engine/zip/Deflate.h"

// What the main and the chat link share: one TCP connection, framing of requests, the receive
// queue filled by the connection's thread, the join of pieces into messages, inflating flagged
// bodies and the 20-second ping. A link knows nothing of what messages mean; it hands each whole
// message to its dispatcher as bytes and a length (code, flag and body, terminator removed).
class ServerLink : public eng::Behaviour {
  public:
    using Dispatcher = std::function<void(const uint8_t* bytes, int32_t length)>;
    using ConnectDone = std::function<void(bool connected)>;

    static constexpr size_t kHeadSize = 7;  // six code digits and the body flag
    // The join buffer starts at kJoinBufferStart bytes and grows as a message needs, up to
    // kJoinBufferSize: a head and the largest body a reply may have. A longer message is dropped.
    static constexpr int32_t kJoinBufferStart = 10240;
    static constexpr int32_t kJoinBufferSize =
        static_cast<int32_t>(kHeadSize) + NETWORK_DEFINE::MAX_REPLY_BODY_LENGTH;
    static constexpr float kPingSeconds = 20.0f;
    static constexpr int kConnectTimeoutSeconds = 5;
    // What the receive queue may hold, in bytes (each piece counted with its bookkeeping); past it
    // the reader drops whole messages, logged. Generous: a burst waits, it is not lost.
    static constexpr size_t kMaxQueuedBytes = size_t{16} << 20;
    // Whole messages a frame hands to the dispatcher, one at a time; the rest wait for the next frame.
    static constexpr int kMessagesPerFrame = 16;

    std::unique_ptr<eng::net::TcpClient> ipport1;
    std::deque<eng::net::Piece> lServerMsg;
    std::mutex lockObject;
    std::vector<uint8_t> DelayByte;
    int32_t nDelayBytePos = 0;
    float fPingTime = 0;

    void SendMsg(const std::string& Commend, const std::string& Msg);
    // Starts connecting (5-second time-out) and returns at once, so the frame never waits on the
    // network. In a later frame of this link the outcome is logged and `then` is called with it,
    // before any reply of the new connection is handed on. A later connect or a disconnect forgets
    // an outcome still to come.
    void ServerConnect(const std::string& IP, int Port, ConnectDone then = nullptr);
    // Closes the connection; nothing it received is handed on after this.
    void ServerDisConnect();
    // Drops whatever was received and not yet handed on, the rest of this frame's batch included;
    // returns how many whole messages were still queued.
    size_t DiscardReceived();
    bool IsConnected() const { return ipport1 && ipport1->Connected(); }
    // A connect has begun whose outcome this link has not handled yet.
    bool IsConnecting() const { return connecting_; }

    void ipport1_OnDataIn(eng::net::Piece&& piece);
    void ipport1_OnError(const std::string& description);
    void InitializeComponent();
    void DateProcess(const eng::net::Piece& piece);

    // This link's own dispatcher; without one, the class-wide one of its kind is used (the
    // protocol objects set those once, while the links are renewed on every login screen).
    void SetDispatcher(Dispatcher d) { dispatcher_ = std::move(d); }

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

  protected:
    struct Texts {
        const char* connected;     // "Main Server Connect"
        const char* notConnected;  // "Main Server Not Connect"
        const char* out;           // "Main Server Out"
        const char* request;       // "Req Main = "
        const char* adminRequest;  // flagged requests; same as request on the main link
        const char* name;          // for our own log lines
    };
    explicit ServerLink(const Texts& texts);
    virtual const Dispatcher& ClassDispatcher() const = 0;

  private:
    void Dispatch(const uint8_t* bytes, int32_t length);
    // Under lockObject: moves whole messages, up to the frame's budget, from the queue to taken_.
    void TakeMessages();
    // Under lockObject: forgets the pieces of the message still being received.
    void DropOpenMessage();
    // Under lockObject: an empty queue and no message under way, as a new connection starts.
    void ClearQueue();

    // Logs the outcome of the connect under way and calls its follow-up.
    void Connected(bool ok);

    Texts texts_;
    Dispatcher dispatcher_;
    bool discarding_ = false;  // dropping the rest of an over-long message
    bool connecting_ = false;
    ConnectDone onConnected_;
    std::optional<bool> connectOutcome_;  // under lockObject: raised by the connection, not yet handled

    // The reader's side, under lockObject. Only whole messages leave the queue, so the pieces of
    // the message under way are still at its back when it turns out not to fit.
    size_t queuedBytes_ = 0;
    size_t openPieces_ = 0;   // pieces of the message under way
    size_t openBytes_ = 0;    // and their bytes
    bool dropOpen_ = false;   // dropping the rest of it, up to its end piece
    size_t droppedFull_ = 0;  // messages dropped since the last frame: no room in the queue
    size_t droppedLong_ = 0;  // messages dropped since the last frame: over the join buffer

    std::vector<eng::net::Piece> taken_;  // this frame's pieces, handled once the lock is released
    uint64_t discards_ = 0;               // a handler that reconnects or closes ends the frame's batch
    std::vector<uint8_t> frame_;          // reused for every request
    eng::zip::InflateBuffer inflated_{kHeadSize};  // the head, then the body of a flagged reply
};
