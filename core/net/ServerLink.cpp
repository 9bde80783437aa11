#include "core/net/ServerLink.h"

#include <algorithm>
#include <cstring>
#include <exception>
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

// What a queued piece costs in memory: a flood of empty messages is not free either.
size_t QueuedSize(const eng::net::Piece& piece) {
    return piece.bytes.capacity() + sizeof(eng::net::Piece);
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
    ipport1->OnConnect = [this](bool ok) {
        std::lock_guard lock(lockObject);
        connectOutcome_ = ok;
    };
    ipport1->OnDataIn = [this](eng::net::Piece&& p) { ipport1_OnDataIn(std::move(p)); };
    ipport1->OnError = [this](const std::string& d) { ipport1_OnError(d); };
}

void ServerLink::OnDestroy() {
    // Joins the reader thread, so no event can reach this link once it is gone.
    if (ipport1) ipport1->Disconnect();
}

void ServerLink::SendMsg(const std::string& Commend, const std::string& Msg) {
    if (Commend.size() != kHeadSize) {
        eng::Log::Warning(texts_.name, " link: bad command code dropped: ", Commend);
        return;
    }
    const bool flagged = Commend[6] == '1';
    if (!IsConnected()) {
        eng::Log::Warning(texts_.notConnected);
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
            eng::Log::Warning(texts_.name, " link: body holds the terminator, not sent: ", Commend);
            return;
        }
    } else {
        if (HoldsTerminator(text)) {
            eng::Log::Warning(texts_.name, " link: body holds the terminator, not sent: ", Commend);
            return;
        }
        frame_.insert(frame_.end(), text.begin(), text.end());
    }
    frame_.insert(frame_.end(), kTerminator, kTerminator + kTerminatorSize);
    ipport1->Send(frame_);
    eng::Log::Line(flagged ? texts_.adminRequest : texts_.request, Commend);
}

void ServerLink::ServerConnect(const std::string& IP, int Port, ConnectDone then) {
    // A new connection starts clean: nothing of the previous one may be glued to its first reply.
    // The old connection's thread is stopped first, so it cannot queue anything after the clearing.
    ipport1->Disconnect();
    {
        std::lock_guard lock(lockObject);
        ClearQueue();
        connectOutcome_.reset();
    }
    ++connects_;
    nDelayBytePos = 0;
    discarding_ = false;
    connecting_ = true;
    onConnected_ = std::move(then);
    ipport1->SetTimeout(kConnectTimeoutSeconds);
    if (!ipport1->BeginConnect(IP, Port)) {
        // Refused before any connecting: told in the next frame all the same, as every outcome is.
        std::lock_guard lock(lockObject);
        connectOutcome_ = false;
    }
}

void ServerLink::ServerDisConnect() {
    eng::Log::Write(texts_.out);
    if (!ipport1) return;
    ipport1->Disconnect();
    std::lock_guard lock(lockObject);
    connectOutcome_.reset();
    connecting_ = false;
    onConnected_ = nullptr;
}

void ServerLink::Connected(bool ok) {
    connecting_ = false;
    eng::Log::Write(ok ? texts_.connected : texts_.notConnected,
                    ok ? eng::Log::Level::Info : eng::Log::Level::Warning);
    const ConnectDone then = std::exchange(onConnected_, nullptr);
    if (!then) return;
    try {
        then(ok);
    } catch (const std::exception& e) {
        eng::Log::Error(texts_.name, " link: after the connect: ", e.what());
    } catch (...) {
        eng::Log::Error(texts_.name, " link: after the connect: failed");
    }
}

void ServerLink::ipport1_OnDataIn(eng::net::Piece&& piece) {
    std::lock_guard lock(lockObject);
    if (dropOpen_) {
        dropOpen_ = !piece.end;
        return;
    }
    // A message that cannot be joined, or that finds no room, goes whole and at once: its slices
    // never take the queue's room or a frame's time.
    const bool tooLong = openBytes_ + piece.bytes.size() > static_cast<size_t>(kJoinBufferSize);
    const size_t cost = QueuedSize(piece);
    if (tooLong || queuedBytes_ + cost > kMaxQueuedBytes) {
        DropOpenMessage();
        ++(tooLong ? droppedLong_ : droppedFull_);
        dropOpen_ = !piece.end;
        return;
    }
    queuedBytes_ += cost;
    if (piece.end) {
        openPieces_ = 0;
        openBytes_ = 0;
    } else {
        ++openPieces_;
        openBytes_ += piece.bytes.size();
    }
    lServerMsg.push_back(std::move(piece));
}

void ServerLink::DropOpenMessage() {
    for (; openPieces_ > 0 && !lServerMsg.empty(); --openPieces_) {
        queuedBytes_ -= std::min(queuedBytes_, QueuedSize(lServerMsg.back()));
        lServerMsg.pop_back();
    }
    openPieces_ = 0;
    openBytes_ = 0;
}

void ServerLink::ClearQueue() {
    lServerMsg.clear();
    queuedBytes_ = 0;
    openPieces_ = 0;
    openBytes_ = 0;
    dropOpen_ = false;
}

void ServerLink::TakeMessages() {
    for (int n = 0; n < kMessagesPerFrame; ++n) {
        const auto end = std::find_if(lServerMsg.begin(), lServerMsg.end(),
                                      [](const eng::net::Piece& p) { return p.end; });
        if (end == lServerMsg.end()) return;
        const auto last = std::next(end);
        for (auto it = lServerMsg.begin(); it != last; ++it) {
            queuedBytes_ -= std::min(queuedBytes_, QueuedSize(*it));
            taken_.push_back(std::move(*it));
        }
        lServerMsg.erase(lServerMsg.begin(), last);
    }
}

void ServerLink::ipport1_OnError(const std::string& description) {
    eng::Log::Warning(description);
}

void ServerLink::Update() {
    // Whole messages leave the queue under the lock and are handled after it is released, so a
    // handler that closes this link cannot wait on the reader thread holding it.
    size_t droppedFull = 0;
    size_t droppedLong = 0;
    std::optional<bool> outcome;
    {
        std::lock_guard lock(lockObject);
        outcome = std::exchange(connectOutcome_, std::nullopt);
        droppedFull = std::exchange(droppedFull_, 0);
        droppedLong = std::exchange(droppedLong_, 0);
        TakeMessages();
    }
    if (droppedFull > 0)
        eng::Log::Warning(texts_.name, " link: receive queue full, messages dropped: ", droppedFull);
    if (droppedLong > 0)
        eng::Log::Warning(texts_.name, " link: messages over ", kJoinBufferSize,
                          " bytes dropped: ", droppedLong);
    // What is left of the batch after a handler reconnects belongs to the old connection, and a
    // link destroyed by a handler hands nothing more on. The outcome of a connect comes before
    // anything its connection received.
    const uint64_t connects = connects_;
    if (outcome) Connected(*outcome);
    for (const eng::net::Piece& piece : taken_) {
        if (connects_ != connects || !IsAlive()) break;
        DateProcess(piece);
    }
    taken_.clear();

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
            eng::Log::Warning(texts_.name, " link: message over ", kJoinBufferSize, " bytes dropped");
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
        eng::Log::Warning(texts_.name, " link: message of ", total, " bytes has no head, dropped");
        return;
    }
    if (DelayByte[6] != '1') {
        Dispatch(DelayByte.data(), total);
        return;
    }
    // Inflated behind the head, into the buffer this link keeps: the handler reads it in place.
    if (!eng::zip::InflateRaw(DelayByte.data() + kHeadSize, static_cast<size_t>(total) - kHeadSize,
                              NETWORK_DEFINE::MAX_REPLY_BODY_LENGTH, inflated_)) {
        eng::Log::Warning(texts_.name, " link: flagged body does not inflate, dropped");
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
