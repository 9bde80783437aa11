#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "core/codec/NETWORK_DEFINE.h"

class ByteBuffer;

// One send asked for while the spare socket was down. Kept, never sent.
struct DELAYPACKET {
    int32_t m_nProtocol = 0;
    std::vector<uint8_t> m_pPacket;
    int32_t m_nPacketLength = 0;

    DELAYPACKET(int32_t nProtocol, std::vector<uint8_t> pPacket, int32_t nPacketLength)
        : m_nProtocol(nProtocol), m_pPacket(std::move(pPacket)), m_nPacketLength(nPacketLength) {}
};

// The spare TCP client, beside the two links and wired to nothing. One connection for the whole
// client. Frames out: a little-endian int32 length, then the payload. Frames in: the marker 05 47,
// the length, the payload; bytes before a marker are skipped.
//
// Received frames wait in one queue under one lock, at most MAX_QUEUE of them: a frame arriving
// when it is full is dropped with a log line, so waiting frames are never overwritten. A length
// below 0 or one whose frame cannot fit the receive buffer closes the connection.
class GameSocket {
  public:
    static constexpr uint8_t kMarker0 = 0x05;
    static constexpr uint8_t kMarker1 = 0x47;
    static constexpr size_t kHeadSize = 6;  // marker and length
    static constexpr int32_t kMaxPayload =
        NETWORK_DEFINE::MAX_BUFFER_LENGTH - static_cast<int32_t>(kHeadSize);
    static constexpr int32_t kConnectMilliseconds = 2000;
    static constexpr size_t kMaxDelayPackets = NETWORK_DEFINE::MAX_QUEUE;

    // Connects (closing an earlier connection first), waiting at most 2 seconds, and starts
    // receiving. Returns whether the connection stands.
    static bool Connect(const std::string& serverIP, int32_t iPort);
    // Sends pPacket as one frame; kept aside while down.
    static void WritePacket(int32_t iProtocol, std::span<const uint8_t> pPacket, int32_t iPacketLength);
    // The oldest received frame into bytebuffer and its length into iData; whether a payload was
    // taken.
    static bool GetPacket(int32_t& iData, ByteBuffer& bytebuffer);
    // No socket, or not connected.
    static bool GetDisconnect();
    static void End();
    static void ClearResource();

    // The socket a connect makes for the addresses serverIP resolved to: IPv6, to the first address,
    // when that one is IPv6; otherwise IPv4, to serverIP itself (also when nothing resolved).
    struct Target {
        bool ipv6 = false;
        std::string host;
    };
    static Target ConnectTarget(const std::vector<std::string>& resolved, const std::string& serverIP);

    // The state as it stands, read under the lock.
    struct Status {
        bool isActive = false;
        bool m_bdisMessage = false;
        bool m_bfaileMsg = false;
        int32_t asynResult = 0;  // 0 pending, 1 connected, 255 failed
        std::string m_sServerIp;
        int32_t m_iServerPort = 0;
        size_t nTempSize = 0;
        size_t framesWaiting = 0;
        size_t delayPackets = 0;
    };
    static Status Snapshot();

    // Ends the connection and forgets everything: the queues, the delayed sends, the socket.
    static void ResetForTests();
};
