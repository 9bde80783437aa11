#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/Scenes.h"
#include "core/PopupManager.h"
#include "core/ReplyCodeTable.h"
#include "core/cGlobalInfos.h"
#include "core/cPopMsg.h"
#include "core/cSocketProcess.h"
#include "core/codec/ByteBuffer.h"
#include "core/codec/NETWORK_DEFINE.h"
#include "core/net/IPWORKSSOCKET.h"
#include "core/net/IPWORKSSOCKET_CHAT.h"
#include "core/records/stCONNECTUSER.h"
#include "engine/app/Application.h"
#include "engine/input/Input.h"
#include "engine/object/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/Panel.h"
#include "support/CaseName.h"
#include "support/FakeServer.h"
#include "support/ReplyWriter.h"
#include "support/TestClient.h"

namespace {

using namespace std::chrono_literals;
using testsupport::Bytes;
using testsupport::FakeServer;
using testsupport::ReplyWriter;
using testsupport::Request;

// What a stand-in handler saw of one call.
struct Seen {
    // Starts at -1 so that a field the handler never filled cannot pass for a result or count of
    // zero.
    int32_t result = -1;
    int32_t count = -1;
    int32_t cursor = -1;
    std::vector<uint8_t> unread;
};

class cSocketProcessTest : public ::testing::Test {
  protected:
    void SetUp() override {
        global = eng::GameObject::Create("G_GLOBALMANAGER");
        // The links sit on an object that survives scene loads, as the link-loss tests load scenes
        // under them. Nothing is connected here; each test brings up the links it needs.
        eng::GameObject::DontDestroyOnLoad(global);
        main = global->AddComponent<IPWORKSSOCKET>();
        chat = global->AddComponent<IPWORKSSOCKET_CHAT>();
        protoObject = eng::GameObject::Create("cSocketProcess");
        proto = protoObject->AddComponent<cSocketProcess>();
        cGlobalInfos::nUniqueID = 1234;
    }
    void TearDown() override { ReplyCodeTable::ClearTestHandlers(); }

    // Records every call of the code's handler in `seen`.
    void Watch(const std::string& code) {
        ASSERT_TRUE(ReplyCodeTable::SetTestHandler(code, [this](int32_t r, int32_t n, ByteBuffer* b) {
            // The cursor and the number of unread bytes are noted before the body is read. The
            // bytes are copied out, so a record holds no pointer into the buffer after the call.
            Seen s{r, n, b->_nPos, std::vector<uint8_t>(static_cast<size_t>(b->GetDataSize()))};
            b->get(s.unread, 0, b->GetDataSize());
            seen.push_back(std::move(s));
        }));
    }

    bool ConnectMain() {
        return app.Connect(*main, "127.0.0.1", mainServer.port()) && mainServer.WaitForClient(10s);
    }
    bool ConnectChat() {
        return app.Connect(*chat, "127.0.0.1", chatServer.port()) && chatServer.WaitForClient(10s);
    }

    // Goes past the socket and runs the dispatcher at once, so the log and the records can be
    // checked as soon as it returns, with no frames in between.
    void Dispatch(const std::vector<uint8_t>& message) {
        proto->DataProcess(message.data(), static_cast<int32_t>(message.size()));
    }

    // A message as the link hands it on: code, flag and body, no terminator.
    static std::vector<uint8_t> Message(std::string_view code7, std::vector<uint8_t> body = {}) {
        std::vector<uint8_t> m = Bytes(code7);
        m.insert(m.end(), body.begin(), body.end());
        return m;
    }

    testsupport::TestClient app;
    FakeServer mainServer;
    FakeServer chatServer;
    eng::GameObject* global = nullptr;
    IPWORKSSOCKET* main = nullptr;
    IPWORKSSOCKET_CHAT* chat = nullptr;
    eng::GameObject* protoObject = nullptr;
    cSocketProcess* proto = nullptr;
    std::vector<Seen> seen;
    std::vector<int32_t> ids;
    std::vector<std::string> names;
};

TEST_F(cSocketProcessTest, ListEndReplyReachesItsHandlerWithResultAndCount) {
    Watch("116200");
    ASSERT_TRUE(ConnectMain());
    ASSERT_TRUE(mainServer.Push(ReplyWriter("116200").Head(2, 0).Frame(true)));
    // The reply crosses a real socket and is handed on while frames run, so the test has to run
    // frames until the handler has been called.
    ASSERT_TRUE(app.RunUntil([&] { return !seen.empty(); }));
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].result, 2);
    EXPECT_EQ(seen[0].count, 0);
    EXPECT_TRUE(seen[0].unread.empty());
    EXPECT_TRUE(app.Logged("Rec = 116200"));
}

TEST_F(cSocketProcessTest, RecordsStartAtTheCursorTheHandlerGets) {
    ASSERT_TRUE(ReplyCodeTable::SetTestHandler("114100", [this](int32_t r, int32_t n, ByteBuffer* b) {
        seen.push_back({r, n, b->_nPos, {}});
        for (int i = 0; i < n; ++i) {
            stCONNECTUSER user;
            user.set(b);
            names.push_back(user.Nickname());
            ids.push_back(user.nUnique);
        }
    }));
    ASSERT_TRUE(ConnectMain());
    ReplyWriter w("114100");
    w.Head(0, 3);
    w.Int(501).FixedText(std::string_view("하나"), 16);
    w.Int(502).FixedText(std::string_view("둘"), 16);
    w.Int(503).FixedText(std::string_view("셋"), 16);
    ASSERT_TRUE(mainServer.Push(w.Frame(true)));
    ASSERT_TRUE(app.RunUntil([&] { return !seen.empty(); }));
    EXPECT_EQ(seen[0].result, 0);
    EXPECT_EQ(seen[0].count, 3);
    // The head with result and count takes three bytes and is already consumed, so the first
    // record can be read without skipping anything. Three correct ids and names in a row also show
    // that each record reads exactly its own length; one byte too many would spoil the next id.
    EXPECT_EQ(seen[0].cursor, 3);
    EXPECT_EQ(ids, (std::vector<int32_t>{501, 502, 503}));
    EXPECT_EQ(names, (std::vector<std::string>{"하나", "둘", "셋"}));
}

TEST_F(cSocketProcessTest, BodyOverTheUsualCapacityReadsItsOwnHead) {
    Watch("116000");
    ASSERT_TRUE(ConnectMain());
    ReplyWriter w("116000");
    w.Head(2, 300);
    // 61440 bytes in a pattern that repeats every 251. That length does not divide any power of
    // two, so a block lost, doubled or shifted while the message is put together changes the
    // bytes. The count of 300 likewise needs more than one byte.
    std::vector<uint8_t> payload(60 * 1024);
    for (size_t i = 0; i < payload.size(); ++i)
        payload[i] = static_cast<uint8_t>(i % 251);
    w.Raw(payload);
    // Guards the point of the test: if the usual capacity were raised above this body, the check
    // would fail here and the test could not pass without covering the larger case.
    ASSERT_GT(w.Body().size(), static_cast<size_t>(NETWORK_DEFINE::MAX_BUFFER_LENGTH));
    ASSERT_TRUE(mainServer.Push(w.Frame(true)));
    ASSERT_TRUE(app.RunUntil([&] { return !seen.empty(); }));
    EXPECT_EQ(seen[0].result, 2);
    EXPECT_EQ(seen[0].count, 300);
    EXPECT_EQ(seen[0].unread, payload);
}

TEST_F(cSocketProcessTest, ThrowingHandlerIsLoggedAndTheNextReplyStillArrives) {
    ASSERT_TRUE(ReplyCodeTable::SetTestHandler(
        "114000", [](int32_t, int32_t, ByteBuffer*) { throw std::runtime_error("bad money"); }));
    Watch("116200");
    ASSERT_TRUE(ConnectMain());
    ASSERT_TRUE(mainServer.Push(ReplyWriter("114000").Head(0, 0).Frame(true)));
    ASSERT_TRUE(mainServer.Push(ReplyWriter("116200").Head(1, 0).Frame(true)));
    ASSERT_TRUE(app.RunUntil([&] { return !seen.empty(); }));
    EXPECT_TRUE(app.Logged("Reply 114000 handler _rec_NewMoney failed: bad money"));
    EXPECT_EQ(seen[0].result, 1);
}

TEST_F(cSocketProcessTest, RenewedMainLinkStillDispatches) {
    Watch("116200");
    // Only the link component is replaced, while the protocol object stays and is told nothing by
    // the test. Replies on the new link must reach it all the same. The member is set again before
    // connecting because the old pointer is dead.
    eng::GameObject::Destroy(main);
    main = global->AddComponent<IPWORKSSOCKET>();
    ASSERT_TRUE(ConnectMain());
    ASSERT_TRUE(mainServer.Push(ReplyWriter("116200").Head(3, 0).Frame()));
    ASSERT_TRUE(app.RunUntil([&] { return !seen.empty(); }));
    EXPECT_EQ(seen[0].result, 3);
}

TEST_F(cSocketProcessTest, MessagesWithoutAHandlerEndAtTheLog) {
    Watch("116200");
    struct Case {
        const char* name;
        std::vector<uint8_t> message;
        std::vector<std::string> log;
        size_t calls;
    };
    // The whole log is compared, so an additional line fails too. "1162000" is code 116200 with
    // flag 0 and no body: its handler still runs, with result and count read as 0. "116" is
    // shorter than the six characters of a code and is dropped before any lookup.
    const std::vector<Case> cases = {
        {"unknown code", Message("9999990", {2, 0, 0}), {"Rec = 999999"}, 0},
        {"ping echo", Message("0000000"), {"Rec = 000000"}, 0},
        {"empty body", Message("1162000"), {"Rec = 116200"}, 1},
        {"no whole code", Message("116"), {"Reply of 3 bytes has no code, dropped"}, 0},
        {"nothing", {}, {"Reply of 0 bytes has no code, dropped"}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        app.ClearLog();
        seen.clear();
        Dispatch(c.message);
        EXPECT_EQ(app.log(), c.log);
        ASSERT_EQ(seen.size(), c.calls);
        if (c.calls) {
            EXPECT_EQ(seen[0].result, 0);
            EXPECT_EQ(seen[0].count, 0);
        }
    }
}

TEST_F(cSocketProcessTest, NullMessageIsDropped) {
    app.ClearLog();
    // The length claims 20 bytes, but the pointer is null, so the pointer has to be checked before
    // anything is read. The log line still gives the claimed length.
    proto->DataProcess(nullptr, 20);
    EXPECT_EQ(app.log(), (std::vector<std::string>{"Reply of 20 bytes has no code, dropped"}));
}

TEST_F(cSocketProcessTest, BodyOverTheCapIsDroppedNotReadAsSuccess) {
    Watch("116000");
    std::vector<uint8_t> message = Message("1160001");
    // Code and flag take 7 bytes and do not count towards the cap, so the body is 1048577 bytes,
    // one over 1048576. It is filled with zeros, which would read as result 0; the handler must
    // therefore not be called at all.
    message.resize(7 + NETWORK_DEFINE::MAX_REPLY_BODY_LENGTH + 1, 0);
    app.ClearLog();
    Dispatch(message);
    EXPECT_TRUE(seen.empty());
    EXPECT_EQ(app.log(), (std::vector<std::string>{"Rec = 116000",
                                                   "Reply 116000 body of 1048577 bytes is over "
                                                   "1048576, dropped"}));
}

TEST_F(cSocketProcessTest, RowWithoutAHandlerYetNamesIt) {
    // Looks for a table row that has no function and keeps the last one found. When there is none
    // the test is skipped, as there is nothing left for it to show.
    const ReplyCodeRow* empty = nullptr;
    for (const ReplyCodeRow& row : ReplyCodeTable::Rows())
        if (row.fn == nullptr) empty = &row;
    if (!empty) GTEST_SKIP() << "every handler is built";
    app.ClearLog();
    Dispatch(Message(std::string(empty->code) + "0", {0, 0, 0}));
    EXPECT_EQ(app.log(), (std::vector<std::string>{"Rec = " + std::string(empty->code),
                                                   "No handler yet: " + std::string(empty->handler)}));
}

TEST_F(cSocketProcessTest, StandInsAreRefusedForCodesWithoutARow) {
    // The refusal lets Watch fail at once on a mistyped code; otherwise its test would wait for a
    // call that can never come.
    EXPECT_FALSE(ReplyCodeTable::SetTestHandler("999999", [](int32_t, int32_t, ByteBuffer*) {}));
    EXPECT_EQ(ReplyCodeTable::FindTestHandler("999999"), nullptr);
}

TEST_F(cSocketProcessTest, FirstInstanceWins) {
    eng::GameObject* later = eng::GameObject::Create("cSocketProcess (2)");
    later->AddComponent<cSocketProcess>();
    EXPECT_EQ(cSocketProcess::GetInstance(), proto);
    // The later component takes its whole object down with it, while the first one stays
    // registered and is kept across scene loads.
    EXPECT_FALSE(later->alive());
    EXPECT_TRUE(protoObject->alive());
    EXPECT_TRUE(protoObject->persistent());

    eng::GameObject::Destroy(protoObject);
    // Destroying the registered object clears the instance, so callers get null and not a pointer
    // to something gone.
    EXPECT_EQ(cSocketProcess::GetInstance(), nullptr);
}

struct PauseCase {
    const char* name;
    bool mainUp;
    bool chatUp;
};

// GoogleTest finds this by the argument's type and prints the case name in failure messages in
// place of raw bytes.
void PrintTo(const PauseCase& c, std::ostream* os) {
    *os << c.name;
}

class cSocketProcessPauseTest : public cSocketProcessTest, public ::testing::WithParamInterface<PauseCase> {
  protected:
    // The bodies of the pause reports a server got, up to a marker sent after them on its link.
    static std::vector<std::string> PauseBodies(FakeServer& server, ServerLink* link, bool up) {
        // A link that is down cannot carry a marker, so for its server the request count itself
        // must be zero. On a link that is up, everything before the marker is a pause report.
        if (!up) {
            EXPECT_EQ(server.requestCount(), 0u);
            return {};
        }
        link->SendMsg("9999990", "");
        EXPECT_TRUE(server.WaitForCode("999999", 10s));
        std::vector<std::string> out;
        for (const Request& r : server.requests()) {
            if (r.code == "999999") break;
            EXPECT_EQ(r.codeString, "0000020");
            EXPECT_TRUE(r.error.empty()) << r.error;
            out.push_back(testsupport::Utf16ToUtf8(r.text));
        }
        return out;
    }
};

TEST_P(cSocketProcessPauseTest, ReportGoesOnEveryLinkThatIsUp) {
    const PauseCase& c = GetParam();
    if (c.mainUp) {
        ASSERT_TRUE(ConnectMain());
    }
    if (c.chatUp) {
        ASSERT_TRUE(ConnectChat());
    }
    // Pausing and resuming give one report each, in that order: the lord's id followed by 1 for
    // the pause and 0 for the return, so "1234|1|" and then "1234|0|".
    eng::Application::Pause(true);
    eng::Application::Pause(false);

    const std::vector<std::string> both = {"1234|1|", "1234|0|"};
    const std::vector<std::string> none;
    EXPECT_EQ(PauseBodies(mainServer, main, c.mainUp), c.mainUp ? both : none);
    EXPECT_EQ(PauseBodies(chatServer, chat, c.chatUp), c.chatUp ? both : none);
}

INSTANTIATE_TEST_SUITE_P(Links, cSocketProcessPauseTest,
                         ::testing::Values(PauseCase{"MainUpChatUp", true, true},
                                           PauseCase{"MainDownChatUp", false, true},
                                           PauseCase{"MainUpChatDown", true, false},
                                           PauseCase{"BothDown", false, false}),
                         testsupport::CaseName());

TEST_F(cSocketProcessTest, ChatPauseGoesThroughTheChatDispatcherOnceItIsThere) {
    ASSERT_TRUE(ConnectChat());
    std::vector<int32_t> reported;
    auto before = cSocketProcess::chatPauseReport;
    cSocketProcess::chatPauseReport = [&](int32_t nType) { reported.push_back(nType); };
    eng::Application::Pause(true);
    eng::Application::Pause(false);
    cSocketProcess::chatPauseReport = before;
    EXPECT_EQ(reported, (std::vector<int32_t>{1, 0}));
    EXPECT_EQ(chatServer.requestCount(), 0u);
}

TEST_F(cSocketProcessTest, QuitClosesBothLinks) {
    ASSERT_TRUE(ConnectMain());
    ASSERT_TRUE(ConnectChat());
    eng::Application::Quit();
    // Both ends are checked: the servers must see their clients leave, and the client's own state
    // must say the links are down.
    EXPECT_TRUE(mainServer.WaitForNoClient(10s));
    EXPECT_TRUE(chatServer.WaitForNoClient(10s));
    EXPECT_FALSE(main->IsConnected());
    EXPECT_FALSE(chat->IsConnected());
    EXPECT_TRUE(app.Logged("Main Server Out"));
    EXPECT_TRUE(app.Logged("Server Out"));
}

class cSocketProcessLinkLossTest : public cSocketProcessTest {
  protected:
    static constexpr const char* kLostText = "통신이 원활하지 않아 재접속하여 주세요.";

    // Both links up in the given scene, then the main server drops the client; returns once the
    // watch has had a few frames to see it.
    void LoseMainLinkIn(const char* scene) {
        RegisterScenes();
        // The login and the town connect to a gateway by themselves. Pointing them at a local
        // server that never answers keeps those attempts inside the test and apart from the two
        // servers being observed.
        cGlobalInfos::m_GateWay = "127.0.0.1";
        cGlobalInfos::m_GateWayPort = silentGateway.port();
        ASSERT_TRUE(eng::SceneManager::LoadScene(scene));
        ASSERT_NE(cPopMsg::g_Instance, nullptr);
        // The login screen renews the links and the town reaches for the chat gateway as it starts:
        // use the links in force once the scene has started, with the main one up from the first
        // frame so the town's watch never sees it down.
        main = IPWORKSSOCKET::g_Instance;
        ASSERT_NE(main, nullptr);
        ASSERT_TRUE(ConnectMain());
        app.RunFrames(3);
        // Again, as the login screen has turned the main link to the gateway meanwhile.
        main = IPWORKSSOCKET::g_Instance;
        ASSERT_TRUE(ConnectMain());
        chat = IPWORKSSOCKET_CHAT::g_Instance;
        ASSERT_NE(chat, nullptr);
        ASSERT_TRUE(ConnectChat());
        app.RunFrames(3);
        ASSERT_FALSE(BoxShown());
        mainServer.DropClient();
        // The client notices the drop only while frames run. The extra frames afterwards give the
        // watch its chance to act, without which the tests that expect no box would prove nothing.
        ASSERT_TRUE(app.RunUntil([&] { return !main->IsConnected(); }));
        app.RunFrames(3);
    }
    testsupport::FakeServer silentGateway;

    // Looks the box up on each call, since every scene load brings a new one, and counts a missing
    // box as not shown.
    static bool BoxShown() {
        cPopMsg* box = cPopMsg::g_Instance;
        return box && box->p_Pop->gameObject()->localPosition.x == PopupManager::kShownX;
    }
};

TEST_F(cSocketProcessLinkLossTest, TownShowsAnOkOnlyBoxAndClosesChat) {
    LoseMainLinkIn("MainGame");
    cPopMsg* box = cPopMsg::g_Instance;
    EXPECT_TRUE(BoxShown());
    EXPECT_EQ(box->lb_Msg->text, kLostText);
    EXPECT_EQ(box->Callback(), "OnGoLogin");
    EXPECT_FALSE(box->btn_Exit->gameObject()->activeSelf());
    EXPECT_TRUE(box->btn_OK->gameObject()->activeSelf());
    // The flag records that the loss has been dealt with. Closing the chat link belongs to the
    // same step, so the player is not left half connected behind the notice.
    EXPECT_TRUE(proto->bOneServerOut);
    EXPECT_FALSE(chat->IsConnected());
    EXPECT_TRUE(chatServer.WaitForNoClient(10s));
}

// Shown once, and held: whatever else opens or closes the box, or goes back, the loss stays on top
// until its OK.
TEST_F(cSocketProcessLinkLossTest, TownShowsItOnceAndHoldsItUntilOk) {
    LoseMainLinkIn("MainGame");
    ASSERT_TRUE(BoxShown());
    cPopMsg* box = cPopMsg::g_Instance;
    // Four ways to get rid of the notice, one after another: closing the box, opening it with
    // another text, closing its panel through the stack and pressing the back key. None may change
    // the text, the callback or the position.
    box->EnablePOP(false, "", "");
    box->EnablePOP(true, "다른 말", "OnExit");
    PopupManager::g_Instance->EnablePOP(false, box->p_Pop);
    eng::Input::InjectKeyPress(eng::KeyCode::Escape);
    app.RunFrames(10);
    EXPECT_TRUE(BoxShown());
    EXPECT_EQ(box->lb_Msg->text, kLostText);
    EXPECT_EQ(box->Callback(), "OnGoLogin");
    // One line after ten more frames means the loss was handled a single time, although the link
    // stays down throughout.
    EXPECT_EQ(app.CountLogged("Server Out"), 1u);
}

TEST_F(cSocketProcessLinkLossTest, OtherScenesDoNotWatch) {
    for (const char* scene : {"AllMap", "Login"}) {
        SCOPED_TRACE(scene);
        LoseMainLinkIn(scene);
        EXPECT_FALSE(BoxShown());
        EXPECT_TRUE(cPopMsg::g_Instance->lb_Msg->text.empty());
        EXPECT_FALSE(proto->bOneServerOut);
        EXPECT_TRUE(chat->IsConnected());
        // The loss leaves chat up in these scenes, so it is closed by hand. The next round must
        // wait for a fresh chat client and not find the one from this round.
        chat->ServerDisConnect();
        ASSERT_TRUE(chatServer.WaitForNoClient(10s));
    }
}

TEST_F(cSocketProcessLinkLossTest, NothingAfterTheLordChoseToLogOut) {
    // Set before the link drops, because the watch would otherwise react first. With it set, the
    // same loss in the same scene brings no box and leaves the chat link open.
    proto->bLogout = true;
    LoseMainLinkIn("MainGame");
    EXPECT_FALSE(BoxShown());
    EXPECT_FALSE(proto->bOneServerOut);
    EXPECT_TRUE(chat->IsConnected());
}

}  // namespace
