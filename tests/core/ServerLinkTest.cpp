/*
 * Tests the main and chat links over a local socket to a fake server, and also by putting pieces
 * straight into the receive queue. A request goes out as a seven-character code, a body in
 * UTF-16LE, deflated when the seventh character is 1, and the terminator. On the way in, the
 * reader queues pieces in lServerMsg under lockObject; a frame joins them up to the piece marked
 * as the end, inflates a flagged body and hands the message to the dispatcher. SetUp installs
 * dispatchers that record into got and chatGot, so a frame has to run before a received message
 * can be seen there.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "core/codec/ByteBuffer.h"
#include "core/codec/NETWORK_DEFINE.h"
#include "core/net/IPWORKSSOCKET.h"
#include "core/net/IPWORKSSOCKET_CHAT.h"
#include "engine/app/Application.h"
#include "engine/object/GameObject.h"
#include "support/FakeServer.h"
#include "support/ReplyWriter.h"
#include "support/TestClient.h"

namespace {

using namespace std::chrono_literals;
using testsupport::Bytes;
using testsupport::FakeServer;
using testsupport::Reply;
using testsupport::ReplyWriter;

// Copied while the dispatcher runs, so a test can still look at a message after the link has gone
// on to the next one.
struct Message {
    std::vector<uint8_t> bytes;
    int32_t length;
};

class ServerLinkTest : public ::testing::Test {
  protected:
    void SetUp() override {
        global = eng::GameObject::Create("G_GLOBALMANAGER");
        main = global->AddComponent<IPWORKSSOCKET>();
        chat = global->AddComponent<IPWORKSSOCKET_CHAT>();
        main->SetDispatcher([this](const uint8_t* b, int32_t n) { got.push_back({{b, b + n}, n}); });
        chat->SetDispatcher([this](const uint8_t* b, int32_t n) { chatGot.push_back({{b, b + n}, n}); });
    }

    // Waits for both ends: the client must have its outcome and the server must hold the
    // connection. With the first alone, a push could come before the server has anyone to send to.
    bool ConnectMain() { return app.Connect(*main, "127.0.0.1", server.port()) && server.WaitForClient(10s); }
    std::vector<uint8_t> Received() { return server.rawReceived(); }
    // The bytes arrive while the test waits, so this polls for up to ten seconds and then checks
    // once more. It is also true when more than n bytes came; callers compare the content to rule
    // that out.
    bool WaitReceived(size_t n) {
        const auto end = std::chrono::steady_clock::now() + 10s;
        while (server.rawReceived().size() < n && std::chrono::steady_clock::now() < end)
            std::this_thread::sleep_for(1ms);
        return server.rawReceived().size() >= n;
    }
    static eng::net::Piece P(std::vector<uint8_t> b, bool end) { return eng::net::Piece{std::move(b), end}; }

    // The server is declared after the client, so it is destroyed first, while the client and its
    // objects still stand.
    testsupport::TestClient app;
    FakeServer server;
    eng::GameObject* global = nullptr;
    IPWORKSSOCKET* main = nullptr;
    IPWORKSSOCKET_CHAT* chat = nullptr;
    std::vector<Message> got, chatGot;
};

TEST_F(ServerLinkTest, PingIsTwelveBytes) {
    ASSERT_TRUE(ConnectMain());
    // One frame of 1/60 s takes 19.99 past 20, so the ping is sent in the very next frame. With an
    // empty body it is 7 bytes of code and 5 of terminator.
    main->fPingTime = 19.99f;
    app.RunFrames(1);
    ASSERT_TRUE(WaitReceived(12));
    EXPECT_EQ(Received(), Bytes("0000000<End>"));
    EXPECT_TRUE(app.Logged("Req Main = 0000000"));
}

TEST_F(ServerLinkTest, UnflaggedLookupIsEighteenBytes) {
    ASSERT_TRUE(ConnectMain());
    main->SendMsg("0010000", "80|");
    ASSERT_TRUE(WaitReceived(18));
    // Seven code bytes, then "80|" with two bytes for each character, low byte first, then the
    // five of "<End>": 7 + 6 + 5 = 18. The code and the terminator stay one byte a character.
    const std::vector<uint8_t> expected = {'0',  '0',  '1',  '0',  '0', '0', '0', 0x38, 0x00,
                                           0x30, 0x00, 0x7C, 0x00, '<', 'E', 'n', 'd',  '>'};
    EXPECT_EQ(Received(), expected);
    EXPECT_TRUE(app.Logged("Req Main = 0010000"));
}

// The seventh character is the flag, so "1162001" is request 116200 with a deflated body. The body
// starts right behind it, with no length or header in between.
TEST_F(ServerLinkTest, FlaggedRequestIsRawDeflateRightAfterTheFlag) {
    ASSERT_TRUE(ConnectMain());
    main->SendMsg("1162001", "12|3456|1|");
    auto req = server.WaitForCode("116200", 10s);
    ASSERT_TRUE(req);
    EXPECT_EQ(req->codeString, "1162001");
    EXPECT_TRUE(req->error.empty()) << req->error;
    EXPECT_EQ(req->fields, (std::vector<std::string>{"12", "3456", "1"}));
    // The check below reads two bytes, so there must be at least two.
    ASSERT_GE(req->rawBody.size(), 2u);
    // A zlib header would start 0x78 and pass the FCHECK test; a raw stream does not.
    EXPECT_FALSE(req->rawBody[0] == 0x78 && ((req->rawBody[0] << 8) | req->rawBody[1]) % 31 == 0);
    // Inflating gives back the UTF-16LE text with its last separator, which the field list above
    // does not show as an empty field.
    EXPECT_EQ(testsupport::RawInflate(req->rawBody), testsupport::Utf16Le(std::string_view("12|3456|1|")));
}

TEST_F(ServerLinkTest, ChatLinkLogsAdminForFlaggedRequests) {
    ASSERT_TRUE(app.Connect(*chat, "127.0.0.1", server.port()));
    chat->SendMsg("2050000", "hi|");
    chat->SendMsg("9990001", "x|");
    ASSERT_TRUE(server.WaitForRequests(2, 10s));
    app.RunFrames(1);  // the frame that takes in the connect's outcome
    EXPECT_TRUE(app.Logged("Chat Server Connect"));
    EXPECT_TRUE(app.Logged("Req Chat = 2050000"));
    EXPECT_TRUE(app.Logged("Req Admin = 9990001"));
}

// The pieces hold 7, 2 and 3 bytes and make one message of 12. The dispatcher gets the joined
// bytes once, in the frame after the end has arrived.
TEST_F(ServerLinkTest, ThreePiecesAreJoinedInOneFrameAndDispatchedOnceWithSummedLength) {
    main->lServerMsg.push_back(P(Bytes("1140000"), false));
    main->lServerMsg.push_back(P({0, 3}, false));
    app.RunFrames(2);
    EXPECT_TRUE(got.empty());  // the message waits whole for its end
    main->lServerMsg.push_back(P({0, 9, 9}, true));
    app.RunFrames(1);
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].length, 12);
    EXPECT_EQ(got[0].bytes, (std::vector<uint8_t>{'1', '1', '4', '0', '0', '0', '0', 0, 3, 0, 9, 9}));
    // The write position is back at the start of the join buffer; otherwise the next message would
    // be put behind this one.
    EXPECT_EQ(main->nDelayBytePos, 0);
}

// The length given to the dispatcher counts the inflated bytes: 7 for the head plus the plain
// body, not what came over the wire.
TEST_F(ServerLinkTest, FlaggedReplyLengthIsHeadPlusInflatedBody) {
    ASSERT_TRUE(ConnectMain());
    // A long line limit would keep it whole; a short one makes the reader deliver several pieces.
    ReplyWriter w("116000");
    w.Head(2, 30);
    for (int i = 0; i < 600; ++i)
        w.Int(i);
    const std::vector<uint8_t> frame = w.Frame(true);
    ASSERT_TRUE(server.Push(frame));
    ASSERT_TRUE(app.RunUntil([&] { return !got.empty(); }));
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].length, static_cast<int32_t>(7 + w.Body().size()));
    EXPECT_EQ(std::vector<uint8_t>(got[0].bytes.begin() + 7, got[0].bytes.end()), w.Body());

    main->ServerDisConnect();
    ASSERT_TRUE(server.WaitForNoClient(10s));  // else the push could go to the closed connection
    // With a limit of 64 the same frame reaches the queue in several pieces. Inflating has to wait
    // until they are joined, and the result must equal that of the undivided frame.
    main->ipport1->SetLineLimit(64);
    got.clear();
    ASSERT_TRUE(ConnectMain());
    ASSERT_TRUE(server.Push(frame));
    ASSERT_TRUE(app.RunUntil([&] { return !got.empty(); }));
    EXPECT_EQ(got[0].length, static_cast<int32_t>(7 + w.Body().size()));
}

// The budget counts whole messages, not pieces: each message here is two pieces, yet the first
// frame hands on the full budget and the second the remaining four. The last byte carries the
// number of the message, so kMessagesPerFrame must stay at 252 or below, or the numbers would pass
// 255 and wrap.
TEST_F(ServerLinkTest, AFrameHandsOnItsBudgetOfWholeMessagesInOrder) {
    const int n = ServerLink::kMessagesPerFrame + 4;
    for (int i = 0; i < n; ++i) {
        main->ipport1_OnDataIn(P(Bytes("1140000"), false));
        main->ipport1_OnDataIn(P({static_cast<uint8_t>(i)}, true));
    }
    app.RunFrames(1);
    ASSERT_EQ(got.size(), static_cast<size_t>(ServerLink::kMessagesPerFrame));
    app.RunFrames(1);
    ASSERT_EQ(got.size(), static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) {
        EXPECT_EQ(got[i].length, 8);
        EXPECT_EQ(got[i].bytes.back(), i);
    }
}

// Bursts as a server may send them after a busy moment, and one message far over the join buffer:
// every reply of the burst arrives, in order, in a frame count set by the budget, and so does the
// probe sent after it.
struct BurstCase {
    const char* name;
    int replies;
    size_t overlong;  // bytes of a message that cannot be joined, sent before the probe
};

// The test library finds this through the namespace of BurstCase and prints the name; without it a
// failure would show the raw bytes of the struct.
void PrintTo(const BurstCase& c, std::ostream* os) {
    *os << c.name;
}

class ServerLinkBurstTest : public ServerLinkTest, public ::testing::WithParamInterface<BurstCase> {};

TEST_P(ServerLinkBurstTest, EveryReplyAndTheProbeAfterThemArrive) {
    const BurstCase& c = GetParam();
    ASSERT_TRUE(ConnectMain());
    std::vector<uint8_t> stream;
    for (int i = 0; i < c.replies; ++i) {
        const auto f = ReplyWriter("114000").Head(0, 0).Int(i).Frame();
        stream.insert(stream.end(), f.begin(), f.end());
    }
    if (c.overlong > 0) {
        // A reply with nothing but a head is 7 bytes of code and 3 of body, followed by the
        // terminator. Filler put in at offset 10 therefore lies before the terminator and becomes
        // part of the body.
        std::vector<uint8_t> big = ReplyWriter("116000").Head(0, 0).Frame();
        const std::vector<uint8_t> filler(static_cast<size_t>(c.overlong), 'x');
        big.insert(big.begin() + 10, filler.begin(), filler.end());
        stream.insert(stream.end(), big.begin(), big.end());
    }
    const auto probe = ReplyWriter("999999").Head(0, 0).Frame();
    stream.insert(stream.end(), probe.begin(), probe.end());
    ASSERT_TRUE(server.Push(stream));

    // Everything is in the queue before the first frame, so the frame count is the link's alone.
    const size_t messages = static_cast<size_t>(c.replies) + 1;
    const auto end = std::chrono::steady_clock::now() + 60s;
    // Takes the lock because the reader may be adding pieces during the count. The number of end
    // marks is the number of complete messages.
    auto queued = [&] {  // whole messages
        std::lock_guard lock(main->lockObject);
        return static_cast<size_t>(std::count_if(main->lServerMsg.begin(), main->lServerMsg.end(),
                                                 [](const eng::net::Piece& p) { return p.end; }));
    };
    while (queued() < messages && std::chrono::steady_clock::now() < end)
        std::this_thread::sleep_for(1ms);
    ASSERT_EQ(queued(), messages);
    // Division rounded up. With a budget of 50, say, 61 messages would take (61 + 49) / 50 = 2
    // frames. Running exactly this many makes the test fail if a frame hands on less than its
    // budget.
    const int frames =
        static_cast<int>((messages + ServerLink::kMessagesPerFrame - 1) / ServerLink::kMessagesPerFrame);
    app.RunFrames(frames);

    ASSERT_EQ(got.size(), messages);
    for (int i = 0; i < c.replies; ++i) {
        SCOPED_TRACE(i);
        // Steps over the seven bytes of the code; the byte and the short read next are what Head
        // wrote, and the number of the reply follows them.
        ByteBuffer body(got[i].bytes.data() + 7, got[i].bytes.size() - 7);
        body.getByte();
        body.getShort();
        EXPECT_EQ(body.getInt(), i);
    }
    // The probe comes last, so finding it at the end shows that the stream was still split
    // correctly after the burst or the overlong message.
    EXPECT_EQ(std::string(got.back().bytes.begin(), got.back().bytes.begin() + 6), "999999");
    EXPECT_EQ(app.LoggedContaining("over " + std::to_string(ServerLink::kJoinBufferSize) + " bytes dropped"),
              c.overlong > 0);
    // The largest burst has to fit in the queue, since a full one would drop replies.
    EXPECT_FALSE(app.LoggedContaining("receive queue full"));
}

INSTANTIATE_TEST_SUITE_P(Bursts, ServerLinkBurstTest,
                         ::testing::Values(BurstCase{"SixtyReplies", 60, 0},
                                           BurstCase{"ElevenHundredReplies", 1100, 0},
                                           BurstCase{"ThreeThousandReplies", 3000, 0},
                                           BurstCase{"TwentyMegabyteMessage", 0, 20'000'000}),
                         [](const ::testing::TestParamInfo<BurstCase>& i) {
                             return std::string(i.param.name);
                         });

// The frame in which a float sum of `step` first reaches 20 seconds.
int FramesToPing(float step) {
    // Summed as a float one step at a time, because the rounding has to match that of fPingTime.
    // Dividing 20 by 0.016 gives 1250, but the running sum may reach 20 one step earlier or later.
    float sum = 0;
    int n = 0;
    while (sum < 20.0f) {
        sum += step;
        ++n;
    }
    return n;
}

TEST_F(ServerLinkTest, PingTimingWithSixteenMillisecondFrames) {
    ASSERT_TRUE(ConnectMain());
    const int n = FramesToPing(0.016f);
    // Stops one frame short, so the ping is pinned to a single frame: none before it, one in it.
    for (int i = 0; i < n - 1; ++i)
        eng::Application::RunFrame(0.016f);
    EXPECT_EQ(app.CountLogged("Req Main = 0000000"), 0u);
    eng::Application::RunFrame(0.016f);
    EXPECT_EQ(app.CountLogged("Req Main = 0000000"), 1u);
    EXPECT_EQ(main->fPingTime, 0.0f);  // the excess over 20 s is dropped
}

TEST_F(ServerLinkTest, PingCountPausesWhileDisconnected) {
    ASSERT_TRUE(ConnectMain());
    // 625 frames of 0.016 s are ten seconds, half of the ping interval.
    for (int i = 0; i < 625; ++i)
        eng::Application::RunFrame(0.016f);
    const float halfway = main->fPingTime;
    main->ServerDisConnect();
    for (int i = 0; i < 3750; ++i)
        eng::Application::RunFrame(0.016f);  // a minute
    EXPECT_EQ(main->fPingTime, halfway);
    EXPECT_EQ(app.CountLogged("Req Main = 0000000"), 0u);
    ASSERT_TRUE(ConnectMain());
    EXPECT_EQ(main->fPingTime, halfway);  // a connect does not restart it
    // About ten seconds are left to count, some 600 frames of 1/60 s, so 700 are enough. Had the
    // count restarted with the connect, the ping would need 1200 and this would fail.
    ASSERT_TRUE(app.RunUntil([&] { return app.CountLogged("Req Main = 0000000") == 1; }, 700));
}

// A closed link refuses flagged and unflagged requests alike, with one log line each and no
// request line. A second disconnect still writes its own line, which is why two are expected.
TEST_F(ServerLinkTest, SendAfterDisconnectSendsNothing) {
    ASSERT_TRUE(ConnectMain());
    main->ServerDisConnect();
    main->ServerDisConnect();  // already down: harmless
    EXPECT_EQ(app.CountLogged("Main Server Out"), 2u);
    app.ClearLog();
    main->SendMsg("1162001", "1|2|1|");
    main->SendMsg("0010000", "80|");
    EXPECT_EQ(app.CountLogged("Main Server Not Connect"), 2u);
    EXPECT_FALSE(app.LoggedContaining("Req Main"));
    // The server has to see the connection end before its bytes are looked at, otherwise something
    // still on its way would be missed.
    ASSERT_TRUE(server.WaitForNoClient(10s));
    EXPECT_TRUE(Received().empty());
}

TEST_F(ServerLinkTest, ConnectToClosedPortFailsQuietly) {
    int closedPort = 0;
    {
        // A server is started just to be given a port and is gone at the end of this block, so
        // nothing listens there when the link tries it.
        FakeServer gone;
        closedPort = gone.port();
    }
    // Empty until the callback has run, which tells a connect still pending from one that has
    // failed.
    std::optional<bool> outcome;
    main->ServerConnect("127.0.0.1", closedPort, [&](bool connected) { outcome = connected; });
    // ServerConnect returns before the attempt is decided. The outcome is handed over while frames
    // run.
    EXPECT_TRUE(main->IsConnecting());
    ASSERT_TRUE(app.RunUntil([&] { return outcome.has_value(); }));
    EXPECT_FALSE(*outcome);
    EXPECT_TRUE(app.Logged("Main Server Not Connect"));
    EXPECT_FALSE(main->IsConnected());
    EXPECT_FALSE(main->IsConnecting());
}

// The head and the first block make 614407 bytes and fit; the second block would make 1228807,
// over the limit of 1048583, which is 1 MiB and a 7-byte head. From there pieces are thrown away
// up to and including the one marked as the end, so the small message behind it is read from its
// own start.
TEST_F(ServerLinkTest, OverlongMessageIsDroppedAndTheNextOneStillArrives) {
    std::vector<uint8_t> big(600 * 1024, 'x');
    main->lServerMsg.push_back(P(Bytes("1140000"), false));
    main->lServerMsg.push_back(P(big, false));
    main->lServerMsg.push_back(P(big, false));  // past a head and 1 MiB: dropped from here
    main->lServerMsg.push_back(P(big, true));
    main->lServerMsg.push_back(P({'1', '1', '4', '0', '0', '0', '0', 0, 0, 0}, true));
    app.RunFrames(5);
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].length, 10);
    EXPECT_TRUE(app.LoggedContaining("message over 1048583 bytes dropped"));
}

// The join buffer grows as a message needs, up to a head and the largest body a reply may have.
TEST_F(ServerLinkTest, MessagesLongerThanTheFirstJoinBufferArriveWhole) {
    struct Case {
        const char* name;
        size_t body;
        bool arrives;
    };
    // A case gives the body length alone, and the head adds 7. A body of kJoinBufferStart - 6
    // therefore makes a message one byte longer than the first buffer, the smallest that needs it
    // to grow.
    const Case cases[] = {
        {"just over the first buffer", ServerLink::kJoinBufferStart - 7 + 1, true},
        {"40 KB", 40 * 1024, true},
        {"the largest body", NETWORK_DEFINE::MAX_REPLY_BODY_LENGTH, true},
        {"one byte more", NETWORK_DEFINE::MAX_REPLY_BODY_LENGTH + 1u, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        got.clear();
        app.ClearLog();
        std::vector<uint8_t> message = Bytes("1140000");
        // The pattern repeats after 251 bytes, which does not divide the piece size of 4096. A
        // lost or swapped piece therefore shifts the values instead of leaving them alike.
        for (size_t i = 0; i < c.body; ++i)
            message.push_back(static_cast<uint8_t>(i % 251));
        for (size_t at = 0; at < message.size(); at += 4096) {
            const size_t end = std::min(message.size(), at + 4096);
            main->lServerMsg.push_back(
                P({message.begin() + static_cast<long>(at), message.begin() + static_cast<long>(end)},
                  end == message.size()));
        }
        // A short message behind each case shows that the link goes on after growing its buffer as
        // well as after dropping a message.
        main->lServerMsg.push_back(P({'1', '1', '4', '0', '0', '0', '0', 0, 0, 0}, true));
        // The queue is read without its lock, which works here because no connection is open and
        // nothing else adds to it.
        ASSERT_TRUE(app.RunUntil([&] { return main->lServerMsg.empty(); }));
        ASSERT_EQ(got.size(), c.arrives ? 2u : 1u);
        if (c.arrives) {
            EXPECT_EQ(got[0].bytes, message);
        }
        EXPECT_EQ(got.back().length, 10);
        EXPECT_EQ(app.LoggedContaining("bytes dropped"), !c.arrives);
    }
}

TEST_F(ServerLinkTest, FlaggedReplyOverTheFirstJoinBufferOnTheWireArrivesInflated) {
    ASSERT_TRUE(ConnectMain());
    ReplyWriter w("115000");
    w.Head(0, 1);
    std::vector<uint8_t> payload(64 * 1024);
    uint32_t x = 7;
    // Fills the payload with noise that deflate can hardly shorten, so the frame stays longer than
    // the first join buffer even when packed. The top byte is used because the low bits of such a
    // generator repeat after short periods and would compress well.
    for (uint8_t& b : payload) {
        x = x * 1103515245u + 12345u;  // little to compress: the wire holds most of it
        b = static_cast<uint8_t>(x >> 24);
    }
    w.Raw(payload);
    const std::vector<uint8_t> frame = w.Frame(true);
    // Guards the premise: if the packed frame fitted the first buffer, the rest of the test would
    // not show that it grows.
    ASSERT_GT(frame.size(), static_cast<size_t>(ServerLink::kJoinBufferStart));
    ASSERT_TRUE(server.Push(frame));
    ASSERT_TRUE(app.RunUntil([&] { return !got.empty(); }));
    EXPECT_EQ(got[0].length, static_cast<int32_t>(7 + w.Body().size()));
    // Inflating replaces the body only; the code reaches the dispatcher with its flag still set.
    EXPECT_EQ(std::vector<uint8_t>(got[0].bytes.begin(), got[0].bytes.begin() + 7), Bytes("1150001"));
    EXPECT_EQ(std::vector<uint8_t>(got[0].bytes.begin() + 7, got[0].bytes.end()), w.Body());
}

// Five bytes are fewer than the seven of a head. The second message is flagged, but 0xff opens a
// block of the type deflate reserves, so it cannot be inflated. Each is logged and dropped on its
// own, and the third still arrives.
TEST_F(ServerLinkTest, ShortAndUninflatableMessagesAreDropped) {
    main->lServerMsg.push_back(P(Bytes("11400"), true));
    main->lServerMsg.push_back(P({'1', '1', '4', '0', '0', '0', '1', 0xff, 0xfe, 0x00}, true));
    main->lServerMsg.push_back(P({'1', '1', '4', '0', '0', '0', '0', 2, 0, 0}, true));
    app.RunFrames(3);
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].bytes[7], 2);
    EXPECT_TRUE(app.LoggedContaining("has no head"));
    EXPECT_TRUE(app.LoggedContaining("does not inflate"));
}

// A connect empties the queue. Otherwise the half message "1140000" would be joined with "stale"
// and handed on as a valid message of 12 bytes. Alone, "stale" has five bytes, too few for a head,
// and is dropped.
TEST_F(ServerLinkTest, ConnectForgetsHalfAMessageOfThePreviousConnection) {
    main->ipport1_OnDataIn(P(Bytes("1140000"), false));
    app.RunFrames(1);
    EXPECT_EQ(main->lServerMsg.size(), 1u);  // waiting for the rest
    ASSERT_TRUE(ConnectMain());
    main->ipport1_OnDataIn(P(Bytes("stale"), true));  // an end that would have finished it
    // One piece, not two: the half message is gone.
    EXPECT_EQ(main->lServerMsg.size(), 1u);
    app.RunFrames(1);
    EXPECT_TRUE(app.LoggedContaining("has no head"));  // a message of its own
    EXPECT_TRUE(got.empty());
    ASSERT_TRUE(server.Push(ReplyWriter("100000").Head(0, 0).Frame()));
    ASSERT_TRUE(app.RunUntil([&] { return !got.empty(); }));
    EXPECT_EQ(got[0].length, 10);
    EXPECT_EQ(std::string(got[0].bytes.begin(), got[0].bytes.begin() + 6), "100000");
}

TEST_F(ServerLinkTest, HandlerMayCloseItsOwnLinkWhileDataKeepsComing) {
    // The close comes from inside a frame that is handing on messages, while 200 of them keep the
    // reader busy. If the link held lockObject during this call and closing had to wait for a
    // reader that needs the lock, neither would go on.
    main->SetDispatcher([this](const uint8_t*, int32_t) { main->ServerDisConnect(); });
    ASSERT_TRUE(ConnectMain());
    std::vector<uint8_t> burst;
    for (int i = 0; i < 200; ++i) {
        auto f = ReplyWriter("114000").Head(0, 0).Frame();
        burst.insert(burst.end(), f.begin(), f.end());
    }
    ASSERT_TRUE(server.Push(burst));
    ASSERT_TRUE(app.RunUntil([&] { return !main->IsConnected(); }));
    app.RunFrames(10);  // no deadlock, no crash
    SUCCEED();
}

TEST_F(ServerLinkTest, PeerClosingMidMessageDropsTheLink) {
    ASSERT_TRUE(ConnectMain());
    // Sends a head without a terminator and then drops the connection. The link has to notice the
    // loss by itself, and the unfinished message must not reach the dispatcher.
    ASSERT_TRUE(server.Push(std::vector<Reply>{Reply::Send(Bytes("1140000")), Reply::Drop()}));
    ASSERT_TRUE(app.RunUntil([&] { return !main->IsConnected(); }));
    app.RunFrames(5);
    EXPECT_TRUE(got.empty());
}

TEST_F(ServerLinkTest, NoFrameHoldsTheTerminatorBeforeItsEnd) {
    ASSERT_TRUE(ConnectMain());
    // U+453C U+646E '>' is "<End>" in UTF-16LE bytes.
    const std::string sneaky = "\xE4\x94\xBC\xE6\x91\xAE>";
    // An unflagged body goes out as it is, so the five bytes inside it would end the frame early
    // and leave the rest to be read as another message. The link sends nothing and logs the code
    // instead.
    main->SendMsg("2050000", sneaky + "|");
    EXPECT_TRUE(app.LoggedContaining("body holds the terminator, not sent: 2050000"));
    EXPECT_FALSE(app.Logged("Req Main = 2050000"));

    // Deflating normally breaks the five bytes up, but a stored block would keep them as they are.
    // Three lengths give the packer different amounts of repetition to work with.
    for (int repeat : {1, 3, 40}) {
        std::string text;
        for (int i = 0; i < repeat; ++i)
            text += sneaky + "|";
        main->SendMsg("1172001", text);
    }
    main->SendMsg("0000000", "");  // a last frame, so everything before it has arrived
    ASSERT_TRUE(server.WaitForCode("000000", 10s));
    // A frame cut short by a terminator in its body would show here as a request with an error or
    // with an unknown code.
    for (const auto& r : server.requests()) {
        SCOPED_TRACE(r.codeString);
        EXPECT_TRUE(r.error.empty()) << r.error;
        EXPECT_TRUE(r.code == "117200" || r.code == "000000");
    }
}

TEST_F(ServerLinkTest, AFloodFillsTheQueueOnlySoFarAndDropsWholeMessages) {
    // Whole messages of 10000 bytes until the next one finds no room.
    const std::vector<uint8_t> head = Bytes("1140000");
    std::vector<uint8_t> body(10000 - head.size(), 1);
    size_t queued = 0;
    // Each round adds one message of two pieces, so the queue must hold 2 * (queued + 1) pieces.
    // Once it does not, the last message was refused and queued is the number that fitted.
    for (;; ++queued) {
        main->ipport1_OnDataIn(P(head, false));
        main->ipport1_OnDataIn(P(body, true));
        // Taken after the two calls and let go at the end of the round; OnDataIn is the reader's
        // way into the queue this lock guards, so the lock must not be held across it.
        std::lock_guard lock(main->lockObject);
        if (main->lServerMsg.size() != 2 * (queued + 1)) break;
    }
    EXPECT_GE(queued * 10000, ServerLink::kMaxQueuedBytes / 2);
    EXPECT_LE(queued * 10000, ServerLink::kMaxQueuedBytes);
    EXPECT_EQ(main->lServerMsg.size(), 2 * queued);  // the head of the one that did not fit is gone too
    main->ipport1_OnDataIn(P(std::vector<uint8_t>(10000, 2), true));  // still no room
    app.RunFrames(1);
    // Two were refused, the one that ended the loop and the one after it. They are reported
    // together by the frame.
    EXPECT_TRUE(app.LoggedContaining("receive queue full, messages dropped: 2"));
    main->ipport1_OnDataIn(P({'1', '1', '4', '0', '0', '0', '0', 3}, true));  // room again
    // A frame hands on at least one message, so as many frames as there are queued messages are
    // enough. The total is queued + 1 because neither of the dropped ones turns up.
    ASSERT_TRUE(app.RunUntil([&] { return got.size() == queued + 1; }, static_cast<int>(queued)));
    EXPECT_EQ(got.back().bytes.back(), 3);
    for (size_t i = 0; i < queued; ++i)
        EXPECT_EQ(got[i].length, 10000);
}

TEST_F(ServerLinkTest, TheReaderDropsAMessageOverTheJoinBufferWholeAndKeepsTheNext) {
    // Together with the seven bytes of the head this fills the join buffer to its last byte.
    const size_t fill = static_cast<size_t>(ServerLink::kJoinBufferSize) - 7;
    main->ipport1_OnDataIn(P(Bytes("1140000"), false));
    main->ipport1_OnDataIn(P(std::vector<uint8_t>(fill, 'x'), false));  // just fits
    EXPECT_EQ(main->lServerMsg.size(), 2u);
    // One byte more and the pieces already queued are taken out again at once, without waiting for
    // a frame.
    main->ipport1_OnDataIn(P({'x'}, false));  // past the join buffer: the message goes
    EXPECT_TRUE(main->lServerMsg.empty());
    main->ipport1_OnDataIn(P(std::vector<uint8_t>(20000, 'x'), false));
    // Still belongs to the dropped message and closes it. Without the end mark the next message
    // would be taken for more of the same and be lost as well.
    main->ipport1_OnDataIn(P({'x'}, true));
    EXPECT_TRUE(main->lServerMsg.empty());
    main->ipport1_OnDataIn(P({'1', '1', '4', '0', '0', '0', '0', 7}, true));
    app.RunFrames(1);
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].bytes.back(), 7);
    // The count is of messages: the later pieces of the dropped one do not add to it.
    EXPECT_TRUE(app.Logged("Main link: messages over " + std::to_string(ServerLink::kJoinBufferSize) +
                           " bytes dropped: 1"));
}

TEST_F(ServerLinkTest, InstancesFollowTheLatestLink) {
    EXPECT_EQ(IPWORKSSOCKET::g_Instance, main);
    // Destroys the component alone, so a new link can be added to the same object. The old pointer
    // must not be used from here on.
    eng::GameObject::Destroy(main);
    EXPECT_EQ(IPWORKSSOCKET::g_Instance, nullptr);
    auto* fresh = global->AddComponent<IPWORKSSOCKET>();
    EXPECT_EQ(IPWORKSSOCKET::g_Instance, fresh);
    // A new link begins with a join buffer of the first size and a ping count of 0, whatever the
    // one before it had reached.
    EXPECT_EQ(fresh->DelayByte.size(), 10240u);
    EXPECT_EQ(fresh->fPingTime, 0.0f);
}

}  // namespace
