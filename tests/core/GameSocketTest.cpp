/*
 * Runs the static GameSocket against a fake server on loopback and checks framing, queue limits,
 * impossible lengths, writes while down and the ways a connection ends. Tests push bytes from the
 * server, run the client through app until a Snapshot or a log line shows the effect, and then
 * take payloads off the queue. A received frame is a two-byte marker, a little-endian length and
 * the payload, while a sent one has no marker. GameSocket's state is static, so the fixture resets
 * it around each test.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

#include "core/codec/ByteBuffer.h"
#include "core/net/GameSocket.h"
#include "support/CaseName.h"
#include "support/FakeServer.h"
#include "support/TestClient.h"

namespace {

using namespace std::chrono_literals;
using Bytes = std::vector<uint8_t>;
using testsupport::Reply;

// The low byte goes first: 500 becomes F4 01 00 00. Going through uint32_t keeps the shifts well
// defined for negative lengths, so -1 becomes four FF bytes.
Bytes Le32(int32_t n) {
    const auto u = static_cast<uint32_t>(n);
    return {static_cast<uint8_t>(u), static_cast<uint8_t>(u >> 8), static_cast<uint8_t>(u >> 16),
            static_cast<uint8_t>(u >> 24)};
}

Bytes Cat(std::initializer_list<Bytes> parts) {
    Bytes out;
    for (const Bytes& p : parts)
        out.insert(out.end(), p.begin(), p.end());
    return out;
}

// A received frame: the marker, the length, the payload.
Bytes Frame(const Bytes& payload) {
    // "hello" becomes 05 47, then 05 00 00 00, then its five letters, 11 bytes in all.
    return Cat({{0x05, 0x47}, Le32(static_cast<int32_t>(payload.size())), payload});
}

Bytes Text(const std::string& s) {
    return Bytes(s.begin(), s.end());
}

// The spare socket connected to a fake server on loopback.
class GameSocketTest : public ::testing::Test {
  protected:
    void SetUp() override {
        GameSocket::ResetForTests();
        ASSERT_TRUE(GameSocket::Connect("127.0.0.1", server.port()));
        // Connect can return before the server has taken the client in, and a test may push at
        // once, so both ends have to be ready.
        ASSERT_TRUE(server.WaitForClient(10s));
    }
    void TearDown() override { GameSocket::ResetForTests(); }

    // Every payload taken off the queue until it is empty.
    std::vector<Bytes> Drain() {
        std::vector<Bytes> got;
        int32_t n = 0;
        ByteBuffer buffer;
        // The waiting count ends the loop, not the result of GetPacket, so a call that yields
        // nothing does not cut the draining short.
        while (GameSocket::Snapshot().framesWaiting > 0) {
            if (GameSocket::GetPacket(n, buffer)) {
                Bytes payload(static_cast<size_t>(buffer.GetDataSize()));
                buffer.get(payload, 0, n);
                got.push_back(payload);
            }
        }
        return got;
    }

    bool Waiting(size_t frames) {
        return app.RunUntil([&] { return GameSocket::Snapshot().framesWaiting >= frames; });
    }

    testsupport::TestClient app;
    testsupport::FakeServer server;
};

struct FrameCase {
    const char* name;
    std::vector<Bytes> reads;  // each reaches the socket on its own
    std::vector<Bytes> payloads;
};
void PrintTo(const FrameCase& c, std::ostream* os) {
    *os << c.name;
}

class GameSocketFrameTest : public GameSocketTest, public ::testing::WithParamInterface<FrameCase> {};

TEST_P(GameSocketFrameTest, CutsTheStreamIntoFrames) {
    std::vector<Reply> steps;
    for (const Bytes& read : GetParam().reads) {
        // Held until the socket has taken in what went before, so each piece is a read of its own.
        if (!steps.empty())
            steps.push_back(Reply::WaitUntil([] {
                // An unfinished frame counts in nTempSize and a whole one in framesWaiting, so the
                // sum rises above zero whichever way the first piece was taken in. No case has
                // more than two reads.
                const GameSocket::Status s = GameSocket::Snapshot();
                return s.nTempSize + s.framesWaiting > 0;
            }));
        steps.push_back(Reply::Send(read));
    }
    ASSERT_TRUE(server.Push(steps));
    ASSERT_TRUE(Waiting(GetParam().payloads.size()));
    // The expected frames are already here. The extra rounds give a surplus frame time to show up,
    // and the comparison would then fail.
    app.RunFrames(20);
    EXPECT_EQ(Drain(), GetParam().payloads);
    // Junk, split reads and an empty frame must not cost the connection.
    EXPECT_TRUE(GameSocket::Snapshot().isActive);
}

// The junk holds a lone 05, so the search has to match both marker bytes. SplitInTheMarker ends
// its first read on 05, which must be kept in case 47 comes next. SplitInTheHead cuts the length 3
// into 03 00 and 00 00, so no length may be read before all four bytes are there. The empty frame
// reaches no reader, yet its six bytes must be consumed for the next frame to be found.
INSTANTIATE_TEST_SUITE_P(
    GameSocket, GameSocketFrameTest,
    ::testing::Values(
        FrameCase{"OneFrame", {Frame(Text("hello"))}, {Text("hello")}},
        FrameCase{"JunkBeforeTheMarker", {Cat({Text("junk\x05junk"), Frame(Text("a"))})}, {Text("a")}},
        FrameCase{
            "SplitInTheHead", {Bytes{0x05, 0x47, 3, 0}, Cat({Bytes{0, 0}, Text("abc")})}, {Text("abc")}},
        FrameCase{"SplitInTheMarker",
                  {Cat({Text("xx"), Bytes{0x05}}), Cat({Bytes{0x47}, Le32(1), Text("z")})},
                  {Text("z")}},
        FrameCase{"SplitInThePayload",
                  {Cat({Bytes{0x05, 0x47}, Le32(6), Text("abc")}), Text("def")},
                  {Text("abcdef")}},
        FrameCase{
            "TwoInOneRead", {Cat({Frame(Text("one")), Frame(Text("two"))})}, {Text("one"), Text("two")}},
        FrameCase{"AnEmptyFrameGivesNothing", {Cat({Frame({}), Frame(Text("after"))})}, {Text("after")}}),
    testsupport::CaseName());

TEST_F(GameSocketTest, WithFiveHundredWaitingTheNewestIsDropped) {
    Bytes all;
    // The loop includes the limit, so 501 frames go out, numbered 0 to 500. The last payload is
    // "500", the 3 bytes named in the log line below.
    for (int i = 0; i <= NETWORK_DEFINE::MAX_QUEUE; ++i) {
        const Bytes f = Frame(Text(std::to_string(i)));
        all.insert(all.end(), f.begin(), f.end());
    }
    ASSERT_TRUE(server.Push(all));
    ASSERT_TRUE(app.RunUntil(
        [&] { return app.Logged("GameSocket: 500 frames waiting; a new one of 3 bytes dropped"); }));
    EXPECT_EQ(GameSocket::Snapshot().framesWaiting, 500u);
    const std::vector<Bytes> got = Drain();
    ASSERT_EQ(got.size(), 500u);
    // The oldest frame comes out first and 499 last, so the frame refused was the newcomer and
    // nothing queued made room for it.
    EXPECT_EQ(got.front(), Text("0"));
    EXPECT_EQ(got.back(), Text("499"));
}

TEST_F(GameSocketTest, ALengthThatCannotBeRightClosesTheConnection) {
    // Two negative lengths and the first one above the limit.
    for (const int32_t bad : {-1, INT32_MIN, GameSocket::kMaxPayload + 1}) {
        SCOPED_TRACE(bad);
        // The end of the connection is logged in every round, so an old line would satisfy this
        // round's check.
        app.ClearLog();
        // The good frame comes first to show that closing also discards what was already queued.
        ASSERT_TRUE(server.Push(Cat({Frame(Text("ok")), Bytes{0x05, 0x47}, Le32(bad), Text("rest")})));
        ASSERT_TRUE(server.WaitForNoClient(10s));
        ASSERT_TRUE(app.RunUntil([] { return !GameSocket::Snapshot().isActive; }));
        EXPECT_TRUE(app.LoggedContaining("GameSocket: a frame claims " + std::to_string(bad) + " bytes"));
        EXPECT_TRUE(app.Logged("INFO -> SOCKET END ..."));
        EXPECT_FALSE(GameSocket::Snapshot().isActive);
        // A closed socket hands out nothing, not even the frame that came whole before.
        int32_t n = 0;
        ByteBuffer buffer;
        EXPECT_FALSE(GameSocket::GetPacket(n, buffer));
        // The next round needs a live connection, as SetUp left it.
        ASSERT_TRUE(GameSocket::Connect("127.0.0.1", server.port()));
        ASSERT_TRUE(server.WaitForClient(10s));
    }
}

TEST_F(GameSocketTest, AFrameGoesOutAsItsLengthAndItsBytes) {
    // The first argument does not show in the bytes sent: the server gets 04 00 00 00 and "ping",
    // 8 bytes.
    GameSocket::WritePacket(7, Text("ping"), 4);
    ASSERT_TRUE(app.RunUntil([&] { return server.rawReceived().size() >= 8; }));
    EXPECT_EQ(server.rawReceived(), Cat({Le32(4), Text("ping")}));
}

TEST_F(GameSocketTest, WritesWhileDownSendNothingAndAreKeptWithinBounds) {
    GameSocket::End();
    EXPECT_TRUE(app.Logged("INFO -> SOCKET END ..."));
    // One write more than the limit, so the last is dropped and logged.
    for (size_t i = 0; i <= GameSocket::kMaxDelayPackets; ++i)
        GameSocket::WritePacket(1, Text("x"), 1);
    EXPECT_EQ(GameSocket::Snapshot().delayPackets, GameSocket::kMaxDelayPackets);
    EXPECT_TRUE(app.Logged("GameSocket: 500 sends kept while down; one more dropped"));
    // Once the server has seen the connection close, nothing more can arrive on it, so the empty
    // check is final.
    ASSERT_TRUE(server.WaitForNoClient(10s));
    EXPECT_TRUE(server.rawReceived().empty());
    // Nothing ever sends them; the next end of a connection forgets them.
    ASSERT_TRUE(GameSocket::Connect("127.0.0.1", server.port()));
    ASSERT_TRUE(server.WaitForClient(10s));
    EXPECT_EQ(GameSocket::Snapshot().delayPackets, GameSocket::kMaxDelayPackets);
    GameSocket::End();
    EXPECT_EQ(GameSocket::Snapshot().delayPackets, 0u);
    EXPECT_TRUE(server.rawReceived().empty());
}

TEST_F(GameSocketTest, ThePeerClosingEndsTheConnection) {
    server.DropClient();
    ASSERT_TRUE(app.RunUntil([] { return !GameSocket::Snapshot().isActive; }));
    // A read of 0 bytes is how TCP reports that the peer has closed.
    EXPECT_TRUE(app.Logged("INFO -> DoRead : error# BytesRead = 0"));
    EXPECT_TRUE(app.Logged("INFO -> SOCKET END ..."));
    EXPECT_TRUE(GameSocket::GetDisconnect());
}

TEST_F(GameSocketTest, ARefusedConnectIsReported) {
    // The probe is started to obtain a port and then stopped, so nothing should be listening there
    // when Connect tries it.
    testsupport::FakeServer probe;
    const int port = probe.port();
    probe.Stop();
    EXPECT_FALSE(GameSocket::Connect("127.0.0.1", port));
    const GameSocket::Status s = GameSocket::Snapshot();
    EXPECT_TRUE(s.m_bfaileMsg);
    EXPECT_EQ(s.asynResult, 255);
    EXPECT_FALSE(s.isActive);
    EXPECT_TRUE(app.LoggedContaining("ConnectCallback, #ERROR "));
    // The earlier connection was closed first.
    EXPECT_TRUE(server.WaitForNoClient(10s));
}

// ConnectTarget works from a list of addresses, so this needs neither a server nor the fixture.
// The first entry decides: if it is IPv6 the target becomes that address, otherwise the host name
// is kept, as it is for an empty list. With the IPv4 address first, a later IPv6 one changes
// nothing.
TEST(GameSocketTarget, AnIpv6FirstAddressMakesAnIpv6Socket) {
    const struct {
        const char* name;
        std::vector<std::string> resolved;
        bool ipv6;
        const char* host;
    } cases[] = {
        {"v4 only", {"10.0.0.5"}, false, "game.example"},
        {"v6 first", {"2001:db8::7", "10.0.0.5"}, true, "2001:db8::7"},
        {"v4 first", {"10.0.0.5", "2001:db8::7"}, false, "game.example"},
        {"nothing resolved", {}, false, "game.example"},
        {"loopback v6", {"::1"}, true, "::1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const GameSocket::Target t = GameSocket::ConnectTarget(c.resolved, "game.example");
        EXPECT_EQ(t.ipv6, c.ipv6);
        EXPECT_EQ(t.host, c.host);
    }
}

}  // namespace
