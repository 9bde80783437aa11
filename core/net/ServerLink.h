#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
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

    static constexpr size_t kHeadSize = 7;  // six code digits and the body flag
    // The join buffer starts at kJoinBufferStart bytes and grows as a message needs, up to
    // kJoinBufferSize: a head and the largest body a reply may have. A longer message is dropped.
    static constexpr int32_t kJoinBufferStart = 10240;
    static constexpr int32_t kJoinBufferSize =
        static_cast<int32_t>(kHeadSize) + NETWORK_DEFINE::MAX_REPLY_BODY_LENGTH;
    static constexpr float kPingSeconds = 20.0f;
    static constexpr int kConnectTimeoutSeconds = 5;
    // Pieces waiting for their frame; beyond this the reader drops whole messages (logged).
    static constexpr size_t kMaxQueuedPieces = 1024;

    std::unique_ptr<eng::net::TcpClient> ipport1;
    std::deque<eng::net::Piece> lServerMsg;
    std::mutex lockObject;
    std::vector<uint8_t> DelayByte;
    int32_t nDelayBytePos = 0;
    float fPingTime = 0;

    void SendMsg(const std::string& Commend, const std::string& Msg);
    bool ServerConnect(const std::string& IP, int Port);
    void ServerDisConnect();
    bool IsConnected() const { return ipport1 && ipport1->Connected(); }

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

    Texts texts_;
    Dispatcher dispatcher_;
    bool discarding_ = false;     // dropping the rest of an over-long message
    bool queueFull_ = false;      // under lockObject: dropping the rest of a message that did not fit
    size_t droppedPieces_ = 0;    // under lockObject: dropped since the last frame
    std::vector<uint8_t> frame_;  // reused for every request
    eng::zip::InflateBuffer inflated_{kHeadSize};  // the head, then the body of a flagged reply
};
