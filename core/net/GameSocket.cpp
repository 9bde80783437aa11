/*
 * Runs one process-wide TCP connection whose state sits in a single State behind a mutex. Connect
 * opens a socket and installs handlers tagged with a connection number; incoming bytes gather in
 * m_TempBuffer, TakeFrames cuts them into payloads, and GetPacket hands these out one per call.
 * WritePacket sends a length prefix without a marker, so the two directions are framed
 * differently. Receive and write failures end in EndLocked, after which a new Connect is needed.
 */
#include "core/net/GameSocket.h"

#include <chrono>
#include <cstdio>
#include <cstring>
#include <deque>
#include <memory>
#include <mutex>
#include <utility>

#include "core/codec/ByteBuffer.h"
#include "engine/log/Log.h"
#include "engine/net/AsyncSocket.h"
#include "engine/time/Clock.h"

namespace {

using eng::net::AsyncSocket;

// Everything the socket's thread and the caller's share, under one lock.
struct State {
    // Not recursive: code that already holds it must call EndLocked, not End.
    std::mutex mutex;
    std::unique_ptr<AsyncSocket> m_Socket;
    uint64_t connection = 0;  // which socket the handlers belong to; a stale one is ignored
    std::string m_sServerIp;
    int32_t m_iServerPort = 0;
    // Turned on only by a successful Connect; it can differ for a while from the socket's own
    // IsOpen.
    bool isActive = false;
    // Raised when GetPacket finds the socket closed while isActive still stands; the next Connect
    // lowers it.
    bool m_bdisMessage = false;
    // Tells how the latest Connect went; losing the connection later does not change it.
    bool m_bfaileMsg = false;
    int32_t asynResult = 0;
    std::vector<uint8_t> m_TempBuffer;  // received bytes not yet framed; nTempSize is its size
    // Payloads without marker and length, oldest first. EndLocked leaves them here, but GetPacket
    // gives none out while inactive and the next Connect clears them.
    std::deque<std::vector<uint8_t>> m_ReadByteBuffer;
    std::vector<DELAYPACKET> _listDelayPacket;
};

State& S() {
    static State state;
    return state;
}

// Little-endian: 10 27 00 00 gives 0x2710, which is 10000. A set top bit comes back negative,
// which TakeFrames rejects.
int32_t ReadLength(const uint8_t* p) {
    uint32_t v = 0;
    for (int i = 3; i >= 0; --i)
        v = (v << 8) | p[i];
    return static_cast<int32_t>(v);
}

std::string TimeText() {
    const eng::DateTime t = eng::Clock::Now();
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d", t.year, t.month, t.day, t.hour,
                  t.minute, t.second);
    return text;
}

// Closes the connection and keeps nothing of what was waiting to be sent. Called with the lock
// held, from either thread.
void EndLocked(State& s) {
    // Done before the isActive test, so sends kept while already down are discarded as well.
    s._listDelayPacket.clear();
    if (!s.isActive) return;
    s.isActive = false;
    std::string error;
    // Closed but not destroyed, since this may be running inside a handler on the socket's own
    // thread.
    if (s.m_Socket && !s.m_Socket->Close(error)) eng::Log::Warning("INFO -> End, #ERROR ", error);
    eng::Log::Write("INFO -> SOCKET END ...");
}

// Cuts whole frames off the front of the received bytes. A frame whose length cannot be right
// would otherwise be waited for without end, or read backwards: it closes the connection.
void TakeFrames(State& s) {
    std::vector<uint8_t>& buf = s.m_TempBuffer;
    // Bytes before head are done with and erased together at the end. For FF 05 47 02 00 00 00 AA
    // BB 05 the marker is at 1 and frameEnd is 1 + 6 + 2 = 9: AA BB is queued, nine bytes go, and
    // the last 05 stays for the next call.
    size_t head = 0;
    while (true) {
        size_t marker = head;
        while (marker + 1 < buf.size() &&
               !(buf[marker] == GameSocket::kMarker0 && buf[marker + 1] == GameSocket::kMarker1))
            ++marker;
        if (marker + 1 >= buf.size()) {
            // No marker: only a last 05 can still begin one.
            head = !buf.empty() && buf.back() == GameSocket::kMarker0 ? buf.size() - 1 : buf.size();
            break;
        }
        head = marker;
        // The length is not all here yet; everything from the marker on is kept until more bytes
        // arrive.
        if (buf.size() - head < GameSocket::kHeadSize) break;
        const int32_t n = ReadLength(buf.data() + head + 2);
        // The largest length accepted is 49152 - 6 = 49146. A negative one must be caught before
        // the cast to size_t below, which would make it huge.
        if (n < 0 || n > GameSocket::kMaxPayload) {
            eng::Log::Warning("GameSocket: a frame claims ", n, " bytes (at most ", GameSocket::kMaxPayload,
                              " fit); connection closed");
            // The return skips the erase at the end, so the buffer is emptied here.
            buf.clear();
            EndLocked(s);
            return;
        }
        const size_t frameEnd = head + GameSocket::kHeadSize + static_cast<size_t>(n);
        if (buf.size() < frameEnd) break;
        if (s.m_ReadByteBuffer.size() >= static_cast<size_t>(NETWORK_DEFINE::MAX_QUEUE)) {
            eng::Log::Warning("GameSocket: ", NETWORK_DEFINE::MAX_QUEUE, " frames waiting; a new one of ", n,
                              " bytes dropped");
        } else {
            s.m_ReadByteBuffer.emplace_back(
                buf.begin() + static_cast<std::ptrdiff_t>(head + GameSocket::kHeadSize),
                buf.begin() + static_cast<std::ptrdiff_t>(frameEnd));
        }
        // Moves on for a dropped frame too, so the next search starts behind its payload and not
        // inside it.
        head = frameEnd;
    }
    buf.erase(buf.begin(), buf.begin() + static_cast<std::ptrdiff_t>(head));
}

void Received(uint64_t connection, const uint8_t* data, size_t n) {
    State& s = S();
    std::lock_guard lock(s.mutex);
    // Connect raises the number before it destroys the old socket, so late bytes from that socket
    // fail the first test.
    if (connection != s.connection || !s.isActive || s.m_bdisMessage) return;
    // Appended because one read may hold part of a frame or several.
    s.m_TempBuffer.insert(s.m_TempBuffer.end(), data, data + n);
    TakeFrames(s);
}

void ReceiveEnded(uint64_t connection, AsyncSocket::Ended how, const std::string& error) {
    State& s = S();
    std::lock_guard lock(s.mutex);
    // Ended here already: the report of that close must not clear what was kept since.
    if (connection != s.connection || !s.isActive) return;
    if (how == AsyncSocket::Ended::PeerClosed) eng::Log::Write("INFO -> DoRead : error# BytesRead = 0");
    if (how == AsyncSocket::Ended::Failed) eng::Log::Warning("INFO -> DoRead, #ERROR ", error);
    EndLocked(s);
}

void WriteFailed(uint64_t connection, const std::string& error) {
    State& s = S();
    std::lock_guard lock(s.mutex);
    // isActive is not tested, so a failure reported after the end is still logged; EndLocked then
    // only empties the delayed sends.
    if (connection != s.connection) return;
    eng::Log::Warning("do write => send packet error!!!!!", error);
    EndLocked(s);
}

}  // namespace

GameSocket::Target GameSocket::ConnectTarget(const std::vector<std::string>& resolved,
                                             const std::string& serverIP) {
    if (!resolved.empty() && AsyncSocket::IsV6(resolved.front())) return {true, resolved.front()};
    return {false, serverIP};
}

bool GameSocket::Connect(const std::string& serverIP, int32_t iPort) {
    State& s = S();
    std::unique_ptr<AsyncSocket> old;
    uint64_t connection = 0;
    {
        std::lock_guard lock(s.mutex);
        // When the link is already down this is skipped, so delayed sends stay in their list
        // across the connect.
        if (s.isActive) EndLocked(s);
        s.m_ReadByteBuffer.clear();
        s.m_TempBuffer.clear();
        s.m_iServerPort = 0;
        s.m_bdisMessage = false;
        s.asynResult = 0;
        old = std::move(s.m_Socket);
        connection = ++s.connection;
    }
    old.reset();  // outside the lock: its thread may be finishing a handler that takes it

    // Resolving and connecting run without the lock, so other calls are not held up by them;
    // isActive is false meanwhile.
    const Target target = ConnectTarget(AsyncSocket::Resolve(serverIP, iPort), serverIP);
    auto socket = std::make_unique<AsyncSocket>();
    std::string error;
    const AsyncSocket::Outcome outcome =
        socket->Connect(target.host, iPort, target.ipv6 ? AsyncSocket::Family::V6 : AsyncSocket::Family::V4,
                        std::chrono::milliseconds(kConnectMilliseconds), error);
    if (outcome == AsyncSocket::Outcome::TimedOut) eng::Log::Warning("time check : ", TimeText());
    if (outcome == AsyncSocket::Outcome::Failed) eng::Log::Warning("ConnectCallback, #ERROR ", error);

    std::lock_guard lock(s.mutex);
    s.m_sServerIp = target.host;
    s.m_iServerPort = iPort;
    s.m_Socket = std::move(socket);
    if (outcome == AsyncSocket::Outcome::Connected) {
        s.asynResult = 1;
        s.isActive = true;
        eng::Log::Write("connect server");
        // Started with the lock held: handlers on the socket's thread take the same lock, so the
        // first bytes wait until this function is done.
        s.m_Socket->StartReceiving({
            .received = [connection](const uint8_t* data, size_t n) { Received(connection, data, n); },
            .ended = [connection](AsyncSocket::Ended how,
                                  const std::string& e) { ReceiveEnded(connection, how, e); },
            .writeFailed = [connection](const std::string& e) { WriteFailed(connection, e); },
        });
    } else {
        // A timeout leaves 0, the same value as before the attempt; only an outright failure gives
        // 255.
        s.asynResult = outcome == AsyncSocket::Outcome::Failed ? 255 : 0;
        std::string ignored;
        s.m_Socket->Close(ignored);
        s.isActive = false;
    }
    s.m_bfaileMsg = !s.isActive;
    return s.isActive;
}

void GameSocket::WritePacket(int32_t iProtocol, std::span<const uint8_t> pPacket, int32_t iPacketLength) {
    State& s = S();
    std::lock_guard lock(s.mutex);
    if (!s.isActive) {
        // Kept as the design has it, but bounded: nothing ever sends these.
        if (s._listDelayPacket.size() >= kMaxDelayPackets) {
            eng::Log::Warning("GameSocket: ", kMaxDelayPackets, " sends kept while down; one more dropped");
            return;
        }
        s._listDelayPacket.emplace_back(iProtocol, std::vector<uint8_t>(pPacket.begin(), pPacket.end()),
                                        iPacketLength);
        return;
    }
    if (s.m_bdisMessage) return;
    // Leaves room for the 4-byte prefix, so the whole frame stays within INT32_MAX.
    if (pPacket.size() > static_cast<size_t>(INT32_MAX) - 4) {
        eng::Log::Warning("send packet error!!!!!, ", "a payload of ", pPacket.size(), " bytes");
        EndLocked(s);
        return;
    }
    // The length sent is the span's own size; iPacketLength has no part in it.
    const auto n = static_cast<uint32_t>(pPacket.size());
    std::vector<uint8_t> frame;
    frame.reserve(4 + pPacket.size());
    // Low byte first: 300 goes out as 2C 01 00 00.
    for (int i = 0; i < 4; ++i)
        frame.push_back(static_cast<uint8_t>(n >> (8 * i)));
    frame.insert(frame.end(), pPacket.begin(), pPacket.end());
    std::string error;
    if (!s.m_Socket || !s.m_Socket->Write(std::move(frame), error)) {
        eng::Log::Warning("send packet error!!!!!, ", s.m_Socket ? error : std::string("no socket"));
        EndLocked(s);
    }
}

bool GameSocket::GetPacket(int32_t& iData, ByteBuffer& bytebuffer) {
    State& s = S();
    std::lock_guard lock(s.mutex);
    if (!s.isActive) return false;
    // ClearResource closes the socket without touching isActive, so the two can disagree; here the
    // flag is brought into line.
    if (!s.m_Socket || !s.m_Socket->IsOpen()) {
        EndLocked(s);
        s.m_bdisMessage = true;
        eng::Log::Write("socket disconnect");
        return false;
    }
    if (s.m_ReadByteBuffer.empty()) return false;
    const std::vector<uint8_t> payload = std::move(s.m_ReadByteBuffer.front());
    s.m_ReadByteBuffer.pop_front();
    // An empty frame is used up yet answers false, so false does not prove that the queue is
    // empty.
    if (payload.empty()) return false;
    const auto n = static_cast<int32_t>(payload.size());
    // At most 49146, since TakeFrames queues nothing longer.
    bytebuffer.allocate(n);
    iData = n;
    bytebuffer.clear();
    bytebuffer.put(std::span<const uint8_t>(payload));
    return true;
}

bool GameSocket::GetDisconnect() {
    State& s = S();
    std::lock_guard lock(s.mutex);
    return !s.m_Socket || !s.m_Socket->IsOpen();
}

void GameSocket::End() {
    State& s = S();
    std::lock_guard lock(s.mutex);
    EndLocked(s);
}

// Closes the socket only; unlike End, it leaves isActive and the delayed sends as they are.
void GameSocket::ClearResource() {
    State& s = S();
    std::lock_guard lock(s.mutex);
    std::string error;
    if (s.m_Socket && !s.m_Socket->Close(error)) eng::Log::Warning("ClearResource, #ERROR ", error);
}

GameSocket::Status GameSocket::Snapshot() {
    State& s = S();
    std::lock_guard lock(s.mutex);
    // Filled by position, so this order must match the fields of Status.
    return {s.isActive,
            s.m_bdisMessage,
            s.m_bfaileMsg,
            s.asynResult,
            s.m_sServerIp,
            s.m_iServerPort,
            s.m_TempBuffer.size(),
            s.m_ReadByteBuffer.size(),
            s._listDelayPacket.size()};
}

void GameSocket::ResetForTests() {
    State& s = S();
    // Declared outside the block so that the socket is destroyed after the lock is released; its
    // thread may still need that lock.
    std::unique_ptr<AsyncSocket> old;
    {
        std::lock_guard lock(s.mutex);
        // Empties the delayed sends too, even when the link is already down.
        EndLocked(s);
        old = std::move(s.m_Socket);
        ++s.connection;
        s.m_sServerIp.clear();
        s.m_iServerPort = 0;
        s.m_bdisMessage = false;
        s.m_bfaileMsg = false;
        s.asynResult = 0;
        s.m_TempBuffer.clear();
        s.m_ReadByteBuffer.clear();
    }
}
