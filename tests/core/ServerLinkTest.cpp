#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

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

    bool ConnectMain() {
        return main->ServerConnect("127.0.0.1", server.port()) && server.WaitForClient(10s);
    }
    std::vector<uint8_t> Received() { return server.rawReceived(); }
    bool WaitReceived(size_t n) {
        const auto end = std::chrono::steady_clock::now() + 10s;
        while (server.rawReceived().size() < n && std::chrono::steady_clock::now() < end)
            std::this_thread::sleep_for(1ms);
        return server.rawReceived().size() >= n;
    }
    static eng::net::Piece P(std::vector<uint8_t> b, bool end) { return eng::net::Piece{std::move(b), end}; }

    testsupport::TestClient app;
    FakeServer server;
    eng::GameObject* global = nullptr;
    IPWORKSSOCKET* main = nullptr;
    IPWORKSSOCKET_CHAT* chat = nullptr;
    std::vector<Message> got, chatGot;
};

TEST_F(ServerLinkTest, PingIsTwelveBytes) {
    ASSERT_TRUE(ConnectMain());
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
    const std::vector<uint8_t> expected = {'0',  '0',  '1',  '0',  '0', '0', '0', 0x38, 0x00,
                                           0x30, 0x00, 0x7C, 0x00, '<', 'E', 'n', 'd',  '>'};
    EXPECT_EQ(Received(), expected);
    EXPECT_TRUE(app.Logged("Req Main = 0010000"));
}

TEST_F(ServerLinkTest, FlaggedRequestIsRawDeflateRightAfterTheFlag) {
    ASSERT_TRUE(ConnectMain());
    main->SendMsg("1162001", "12|3456|1|");
    auto req = server.WaitForCode("116200", 10s);
    ASSERT_TRUE(req);
    EXPECT_EQ(req->codeString, "1162001");
    EXPECT_TRUE(req->error.empty()) << req->error;
    EXPECT_EQ(req->fields, (std::vector<std::string>{"12", "3456", "1"}));
    ASSERT_GE(req->rawBody.size(), 2u);
    // A zlib header would start 0x78 and pass the FCHECK test; a raw stream does not.
    EXPECT_FALSE(req->rawBody[0] == 0x78 && ((req->rawBody[0] << 8) | req->rawBody[1]) % 31 == 0);
    EXPECT_EQ(testsupport::RawInflate(req->rawBody), testsupport::Utf16Le(std::string_view("12|3456|1|")));
}

TEST_F(ServerLinkTest, ChatLinkLogsAdminForFlaggedRequests) {
    ASSERT_TRUE(chat->ServerConnect("127.0.0.1", server.port()));
    chat->SendMsg("2050000", "hi|");
    chat->SendMsg("9990001", "x|");
    ASSERT_TRUE(server.WaitForRequests(2, 10s));
    EXPECT_TRUE(app.Logged("Chat Server Connect"));
    EXPECT_TRUE(app.Logged("Req Chat = 2050000"));
    EXPECT_TRUE(app.Logged("Req Admin = 9990001"));
}

TEST_F(ServerLinkTest, ThreePiecesAreDispatchedOnceWithSummedLength) {
    main->lServerMsg.push_back(P(Bytes("1140000"), false));
    main->lServerMsg.push_back(P({0, 3}, false));
    main->lServerMsg.push_back(P({0, 9, 9}, true));
    app.RunFrames(2);
    EXPECT_TRUE(got.empty());
    app.RunFrames(1);
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].length, 12);
    EXPECT_EQ(got[0].bytes, (std::vector<uint8_t>{'1', '1', '4', '0', '0', '0', '0', 0, 3, 0, 9, 9}));
    EXPECT_EQ(main->nDelayBytePos, 0);
}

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
    main->ipport1->SetLineLimit(64);
    got.clear();
    ASSERT_TRUE(ConnectMain());
    ASSERT_TRUE(server.Push(frame));
    ASSERT_TRUE(app.RunUntil([&] { return !got.empty(); }));
    EXPECT_EQ(got[0].length, static_cast<int32_t>(7 + w.Body().size()));
}

TEST_F(ServerLinkTest, OnePiecePerFrame) {
    ASSERT_TRUE(ConnectMain());
    ASSERT_TRUE(server.Push(ReplyWriter("114000").Head(0, 0).Frame()));
    ASSERT_TRUE(server.Push(ReplyWriter("114000").Head(1, 0).Frame()));
    // Wait without running frames, so neither reply is taken before both are queued.
    const auto end = std::chrono::steady_clock::now() + 10s;
    auto queued = [&] {
        std::lock_guard lock(main->lockObject);
        return main->lServerMsg.size();
    };
    while (queued() < 2 && std::chrono::steady_clock::now() < end)
        std::this_thread::sleep_for(1ms);
    ASSERT_EQ(queued(), 2u);
    app.RunFrames(1);
    EXPECT_EQ(got.size(), 1u);
    app.RunFrames(1);
    EXPECT_EQ(got.size(), 2u);
}

// The frame in which a float sum of `step` first reaches 20 seconds.
int FramesToPing(float step) {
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
    for (int i = 0; i < n - 1; ++i)
        eng::Application::RunFrame(0.016f);
    EXPECT_EQ(app.CountLogged("Req Main = 0000000"), 0u);
    eng::Application::RunFrame(0.016f);
    EXPECT_EQ(app.CountLogged("Req Main = 0000000"), 1u);
    EXPECT_EQ(main->fPingTime, 0.0f);  // the excess over 20 s is dropped
}

TEST_F(ServerLinkTest, PingCountPausesWhileDisconnected) {
    ASSERT_TRUE(ConnectMain());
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
    ASSERT_TRUE(app.RunUntil([&] { return app.CountLogged("Req Main = 0000000") == 1; }, 700));
}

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
    ASSERT_TRUE(server.WaitForNoClient(10s));
    EXPECT_TRUE(Received().empty());
}

TEST_F(ServerLinkTest, ConnectToClosedPortFailsQuietly) {
    int closedPort = 0;
    {
        FakeServer gone;
        closedPort = gone.port();
    }
    EXPECT_FALSE(main->ServerConnect("127.0.0.1", closedPort));
    EXPECT_TRUE(app.Logged("Main Server Not Connect"));
    EXPECT_FALSE(main->IsConnected());
}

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
        for (size_t i = 0; i < c.body; ++i)
            message.push_back(static_cast<uint8_t>(i % 251));
        for (size_t at = 0; at < message.size(); at += 4096) {
            const size_t end = std::min(message.size(), at + 4096);
            main->lServerMsg.push_back(
                P({message.begin() + static_cast<long>(at), message.begin() + static_cast<long>(end)},
                  end == message.size()));
        }
        main->lServerMsg.push_back(P({'1', '1', '4', '0', '0', '0', '0', 0, 0, 0}, true));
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
    for (uint8_t& b : payload) {
        x = x * 1103515245u + 12345u;  // little to compress: the wire holds most of it
        b = static_cast<uint8_t>(x >> 24);
    }
    w.Raw(payload);
    const std::vector<uint8_t> frame = w.Frame(true);
    ASSERT_GT(frame.size(), static_cast<size_t>(ServerLink::kJoinBufferStart));
    ASSERT_TRUE(server.Push(frame));
    ASSERT_TRUE(app.RunUntil([&] { return !got.empty(); }));
    EXPECT_EQ(got[0].length, static_cast<int32_t>(7 + w.Body().size()));
    EXPECT_EQ(std::vector<uint8_t>(got[0].bytes.begin(), got[0].bytes.begin() + 7), Bytes("1150001"));
    EXPECT_EQ(std::vector<uint8_t>(got[0].bytes.begin() + 7, got[0].bytes.end()), w.Body());
}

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

TEST_F(ServerLinkTest, ConnectForgetsHalfAMessageOfThePreviousConnection) {
    main->lServerMsg.push_back(P(Bytes("1140000"), false));
    app.RunFrames(1);
    EXPECT_GT(main->nDelayBytePos, 0);
    main->lServerMsg.push_back(P(Bytes("stale"), true));
    ASSERT_TRUE(ConnectMain());
    EXPECT_EQ(main->nDelayBytePos, 0);
    EXPECT_TRUE(main->lServerMsg.empty());
    ASSERT_TRUE(server.Push(ReplyWriter("100000").Head(0, 0).Frame()));
    ASSERT_TRUE(app.RunUntil([&] { return !got.empty(); }));
    EXPECT_EQ(got[0].length, 10);
    EXPECT_EQ(std::string(got[0].bytes.begin(), got[0].bytes.begin() + 6), "100000");
}

TEST_F(ServerLinkTest, HandlerMayCloseItsOwnLinkWhileDataKeepsComing) {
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
    ASSERT_TRUE(server.Push(std::vector<Reply>{Reply::Send(Bytes("1140000")), Reply::Drop()}));
    ASSERT_TRUE(app.RunUntil([&] { return !main->IsConnected(); }));
    app.RunFrames(5);
    EXPECT_TRUE(got.empty());
}

TEST_F(ServerLinkTest, NoFrameHoldsTheTerminatorBeforeItsEnd) {
    ASSERT_TRUE(ConnectMain());
    // U+453C U+646E '>' is "<End>" in UTF-16LE bytes.
    const std::string sneaky = "\xE4\x94\xBC\xE6\x91\xAE>";
    main->SendMsg("2050000", sneaky + "|");
    EXPECT_TRUE(app.LoggedContaining("body holds the terminator, not sent: 2050000"));
    EXPECT_FALSE(app.Logged("Req Main = 2050000"));

    for (int repeat : {1, 3, 40}) {
        std::string text;
        for (int i = 0; i < repeat; ++i)
            text += sneaky + "|";
        main->SendMsg("1172001", text);
    }
    main->SendMsg("0000000", "");  // a last frame, so everything before it has arrived
    ASSERT_TRUE(server.WaitForCode("000000", 10s));
    for (const auto& r : server.requests()) {
        SCOPED_TRACE(r.codeString);
        EXPECT_TRUE(r.error.empty()) << r.error;
        EXPECT_TRUE(r.code == "117200" || r.code == "000000");
    }
}

TEST_F(ServerLinkTest, AFloodFillsTheQueueOnlySoFarAndDropsWholeMessages) {
    const std::vector<uint8_t> head = Bytes("1140000");
    for (size_t i = 0; i < ServerLink::kMaxQueuedPieces; ++i)
        main->ipport1_OnDataIn(P({'1', '1', '4', '0', '0', '0', '0', 1}, true));
    main->ipport1_OnDataIn(P(head, false));  // no room: this message is dropped whole
    main->ipport1_OnDataIn(P({9, 9}, true));
    main->ipport1_OnDataIn(P({'1', '1', '4', '0', '0', '0', '0', 2}, true));  // still no room
    EXPECT_EQ(main->lServerMsg.size(), ServerLink::kMaxQueuedPieces);
    app.RunFrames(1);
    EXPECT_TRUE(app.LoggedContaining("receive queue full, 3 pieces dropped"));
    app.RunFrames(1);                         // room for two again
    main->ipport1_OnDataIn(P({9, 9}, true));  // a message of its own now (too short: dropped later)
    main->ipport1_OnDataIn(P({'1', '1', '4', '0', '0', '0', '0', 3}, true));
    app.RunFrames(static_cast<int>(ServerLink::kMaxQueuedPieces) + 2);
    ASSERT_EQ(got.size(), ServerLink::kMaxQueuedPieces + 1);
    EXPECT_EQ(got.back().bytes.back(), 3);
    for (size_t i = 0; i < ServerLink::kMaxQueuedPieces; ++i)
        EXPECT_EQ(got[i].bytes.back(), 1);
}

TEST_F(ServerLinkTest, InstancesFollowTheLatestLink) {
    EXPECT_EQ(IPWORKSSOCKET::g_Instance, main);
    eng::GameObject::Destroy(main);
    EXPECT_EQ(IPWORKSSOCKET::g_Instance, nullptr);
    auto* fresh = global->AddComponent<IPWORKSSOCKET>();
    EXPECT_EQ(IPWORKSSOCKET::g_Instance, fresh);
    EXPECT_EQ(fresh->DelayByte.size(), 10240u);
    EXPECT_EQ(fresh->fPingTime, 0.0f);
}

}  // namespace
