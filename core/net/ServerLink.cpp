#include "core/net/ServerLink.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "core/codec/NETWORK_DEFINE.h"
#include "engine/log/Log.h"
#include "engine/text/Utf16.h"
#include "engine/time/Time.h"
#include "engine/zip/Deflate.h"

namespace {

constexpr char kTerminator[] = "<End>";
constexpr size_t kTerminatorSize = 5;

bool HoldsTerminator(const std::vector<uint8_t>& bytes) {
    return std::search(bytes.begin(), bytes.end(), kTerminator, kTerminator + kTerminatorSize) != bytes.end();
}

}  // namespace

ServerLink::ServerLink(const Texts& texts) : texts_(texts) {}

void ServerLink::Awake() {
    ipport1 = std::make_unique<eng::net::TcpClient>();
    DelayByte.assign(kJoinBufferStart, 0);
    // Bound here rather than in Start: the login screen renews the links and connects in the same
    // frame, before any Start could run.
    InitializeComponent();
}

void ServerLink::InitializeComponent() {
    ipport1->SetTerminator(kTerminator);
    ipport1->OnDataIn = [this](eng::net::Piece&& p) { ipport1_OnDataIn(std::move(p)); };
    ipport1->OnError = [this](const std::string& d) { ipport1_OnError(d); };
}

void ServerLink::OnDestroy() {
    // Joins the reader thread, so no event can reach this link once it is gone.
    if (ipport1) ipport1->Disconnect();
}

void ServerLink::SendMsg(const std::string& Commend, const std::string& Msg) {
    if (Commend.size() != kHeadSize) {
        eng::Log::Line(texts_.name, " link: bad command code dropped: ", Commend);
        return;
    }
    const bool flagged = Commend[6] == '1';
    if (!IsConnected()) {
        eng::Log::Write(texts_.notConnected);
        return;
    }
    frame_.assign(Commend.begin(), Commend.end());
    std::vector<uint8_t> text;
    eng::text::AppendUtf16Le(Msg, text);
    if (flagged) {
        // Nothing escapes the terminator, so a compressed body must not hold it by chance: another
        // compression level gives other bytes for the same text.
        bool framed = false;
        for (int level : {-1, 9, 1, 0}) {
            const std::vector<uint8_t> body = eng::zip::DeflateRaw(text.data(), text.size(), level);
            if (HoldsTerminator(body)) continue;
            frame_.insert(frame_.end(), body.begin(), body.end());
            framed = true;
            break;
        }
        if (!framed) {
            eng::Log::Line(texts_.name, " link: body holds the terminator, not sent: ", Commend);
            return;
        }
    } else {
        if (HoldsTerminator(text)) {
            eng::Log::Line(texts_.name, " link: body holds the terminator, not sent: ", Commend);
            return;
        }
        frame_.insert(frame_.end(), text.begin(), text.end());
    }
    frame_.insert(frame_.end(), kTerminator, kTerminator + kTerminatorSize);
    ipport1->Send(frame_);
    eng::Log::Line(flagged ? texts_.adminRequest : texts_.request, Commend);
}

bool ServerLink::ServerConnect(const std::string& IP, int Port) {
    // A new connection starts clean: nothing of the previous one may be glued to its first reply.
    // The old reader is stopped first, so it cannot queue anything after the clearing.
    ipport1->Disconnect();
    {
        std::lock_guard lock(lockObject);
        lServerMsg.clear();
        queueFull_ = false;
    }
    nDelayBytePos = 0;
    discarding_ = false;
    ipport1->SetTimeout(kConnectTimeoutSeconds);
    const bool ok = ipport1->Connect(IP, Port);
    eng::Log::Write(ok ? texts_.connected : texts_.notConnected);
    return ok;
}

void ServerLink::ServerDisConnect() {
    eng::Log::Write(texts_.out);
    if (ipport1) ipport1->Disconnect();
}

void ServerLink::ipport1_OnDataIn(eng::net::Piece&& piece) {
    std::lock_guard lock(lockObject);
    // The frame takes one piece at a time; a server that sends faster than that for long is not
    // allowed to grow the queue without end. Whole messages are dropped, up to the next end piece.
    if (queueFull_ || lServerMsg.size() >= kMaxQueuedPieces) {
        queueFull_ = !piece.end;
        ++droppedPieces_;
        return;
    }
    lServerMsg.push_back(std::move(piece));
}

void ServerLink::ipport1_OnError(const std::string& description) {
    eng::Log::Write(description);
}

void ServerLink::Update() {
    // One piece a frame. It leaves the queue under the lock and is handled after the lock is
    // released, so a handler that closes this link cannot wait on the reader thread holding it.
    eng::net::Piece piece;
    bool have = false;
    size_t dropped = 0;
    {
        std::lock_guard lock(lockObject);
        dropped = std::exchange(droppedPieces_, 0);
        if (!lServerMsg.empty()) {
            piece = std::move(lServerMsg.front());
            lServerMsg.pop_front();
            have = true;
        }
    }
    if (dropped > 0) eng::Log::Line(texts_.name, " link: receive queue full, ", dropped, " pieces dropped");
    if (have) DateProcess(piece);

    if (IsConnected()) {
        fPingTime += eng::Time::deltaTime;
        if (fPingTime >= kPingSeconds) {
            fPingTime = 0;
            SendMsg("0000000", "");
        }
    }
}

void ServerLink::DateProcess(const eng::net::Piece& piece) {
    const size_t len = piece.bytes.size();
    const size_t joined = static_cast<size_t>(nDelayBytePos) + len;
    if (discarding_ || joined > static_cast<size_t>(kJoinBufferSize)) {
        if (!discarding_)
            eng::Log::Line(texts_.name, " link: message over ", kJoinBufferSize, " bytes dropped");
        discarding_ = !piece.end;  // resume with the message after the next terminator
        nDelayBytePos = 0;
        return;
    }
    if (joined > DelayByte.size())
        DelayByte.resize(
            std::min(static_cast<size_t>(kJoinBufferSize), std::max(joined, 2 * DelayByte.size())));
    if (len > 0) std::memcpy(DelayByte.data() + nDelayBytePos, piece.bytes.data(), len);
    if (!piece.end) {
        nDelayBytePos = static_cast<int32_t>(joined);
        return;
    }
    const auto total = static_cast<int32_t>(joined);
    nDelayBytePos = 0;
    if (total < static_cast<int32_t>(kHeadSize)) {
        eng::Log::Line(texts_.name, " link: message of ", total, " bytes has no head, dropped");
        return;
    }
    if (DelayByte[6] != '1') {
        Dispatch(DelayByte.data(), total);
        return;
    }
    // Inflated behind the head, into the buffer this link keeps: the handler reads it in place.
    if (!eng::zip::InflateRaw(DelayByte.data() + kHeadSize, static_cast<size_t>(total) - kHeadSize,
                              NETWORK_DEFINE::MAX_REPLY_BODY_LENGTH, inflated_)) {
        eng::Log::Line(texts_.name, " link: flagged body does not inflate, dropped");
        return;
    }
    std::memcpy(inflated_.data(), DelayByte.data(), kHeadSize);
    Dispatch(inflated_.data(), static_cast<int32_t>(inflated_.size()));
}

void ServerLink::Dispatch(const uint8_t* bytes, int32_t length) {
    if (dispatcher_) {
        dispatcher_(bytes, length);
    } else if (const Dispatcher& d = ClassDispatcher()) {
        d(bytes, length);
    }
}
