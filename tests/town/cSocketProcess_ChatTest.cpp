/*
 * Tests the chat protocol from the bytes of a reply to what the town shows, and from a call to the
 * request on the wire. One link serves the whole chain: it asks the gateway for the chat server's
 * address, drops the gateway, connects to the chat server, logs in and asks for the history. Tests
 * either hand a message straight to DataProcess with Dispatch, or push it through a fake server
 * when the link itself matters. Screens are built only by the tests that need them, because
 * replies must also be taken without any. Static state, such as hooks, ids and test handlers,
 * outlives a single call.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

#include "app/Scenes.h"
#include "core/Config.h"
#include "core/PANEL_Loading.h"
#include "core/PopupManager.h"
#include "core/ReplyCodeTable.h"
#include "core/SceneBase.h"
#include "core/cGlobalInfos.h"
#include "core/cPopMsg.h"
#include "core/cSocketProcess.h"
#include "core/codec/ByteBuffer.h"
#include "core/net/IPWORKSSOCKET.h"
#include "core/net/IPWORKSSOCKET_CHAT.h"
#include "engine/app/Application.h"
#include "engine/object/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Label.h"
#include "engine/ui/Panel.h"
#include "support/CaseName.h"
#include "support/FakeServer.h"
#include "support/ReplyWriter.h"
#include "support/TestClient.h"
#include "support/UnansweringPort.h"
#include "town/cChat.h"
#include "town/cChatZone.h"
#include "town/cSocketProcess_Chat.h"

namespace {

using namespace std::chrono_literals;
using testsupport::Bytes;
using testsupport::FakeServer;
using testsupport::Reply;
using testsupport::ReplyWriter;
using testsupport::Request;

// Expected for result 250 on each of the three replies: look-up, login and chat lines.
constexpr const char* kDatabaseText = "통신이 원활하지 않아 잠시후에 다시 시도해주세요.(DB)";

struct Line {
    uint8_t nChatType;
    std::string sender;
    std::string msg;
};

// Writes one record in the order the protocol reads it. The name and text fields have a fixed size
// however short the text is, so every record is equally long. The writer is returned for chaining.
ReplyWriter& PutLine(ReplyWriter& w, const Line& l) {
    return w.Byte(l.nChatType)
        .FixedText(l.sender, 50)
        .Byte(3)
        .FixedText(l.msg, 200)
        .Short(7)
        .Short(0)
        .Byte(0);
}

std::vector<uint8_t> ChatReply(uint8_t result, const std::vector<Line>& lines) {
    ReplyWriter w("205000");
    // The body opens with the result in one byte and the number of records in two; the count
    // always matches the lines written here. Tests that need a false count patch the bytes
    // themselves.
    w.Head(result, static_cast<int16_t>(lines.size()));
    for (const Line& l : lines)
        PutLine(w, l);
    return w.Frame(true);
}

// The same reply as the link hands it on: code, flag and body, no terminator.
std::vector<uint8_t> ChatMessage(uint8_t result, const std::vector<Line>& lines) {
    ReplyWriter w("205000");
    w.Head(result, static_cast<int16_t>(lines.size()));
    for (const Line& l : lines)
        PutLine(w, l);
    // The six-digit code 205000 followed by the flag digit 0.
    std::vector<uint8_t> m = Bytes("2050000");
    m.insert(m.end(), w.Body().begin(), w.Body().end());
    return m;
}

// Does not escape anything: a caller whose sender or text has brackets must escape them first, as
// the markup test does.
std::string Coloured(const std::string& sender, const std::string& msg) {
    return "[ede096]" + sender + " : [-][ffffff]" + msg + "[-]";
}

std::u16string U16(const std::string& utf8) {
    return testsupport::Utf8ToUtf16(utf8);
}

class cSocketProcess_ChatTest : public ::testing::Test {
  protected:
    // Builds only the links and the protocol objects. Screens and connections are left to each
    // test, since several check what happens without them.
    void SetUp() override {
        global = eng::GameObject::Create("G_GLOBALMANAGER");
        eng::GameObject::DontDestroyOnLoad(global);
        main = global->AddComponent<IPWORKSSOCKET>();
        chat = global->AddComponent<IPWORKSSOCKET_CHAT>();
        eng::GameObject::Create("cSocketProcess")->AddComponent<cSocketProcess>();
        protoObject = eng::GameObject::Create("cSocketProcess_Chat");
        proto = protoObject->AddComponent<cSocketProcess_Chat>();
        // Both ids show up in the expected requests: 1234 as the first field and the castle type
        // 12 as the last field of a chat line.
        cGlobalInfos::nUniqueID = 1234;
        cGlobalInfos::nCastleType = 12;
    }

    // The handler table is static and the handler put into it refers to a counter local to its
    // test, so it has to go before another test can receive that code.
    void TearDown() override { ReplyCodeTable::ClearTestHandlers(); }

    // The parts of the town that chat writes to: message box, overlay, chat zone and list.
    void BuildChatScreens() {
        eng::GameObject* root = BuildUISceneBase();
        zone = cChatZone::Create(root);
        // The list and the zone get the same root, which is what lets CloseChatScreens remove both
        // in one go.
        list = cChat::Create(root);
        app.RunFrames(1);  // started: captions set, the all tab shown
    }

    // The town itself, with the main link up so the town's link watch stays quiet. The town opens
    // the chat link to the gateway as it starts; that gateway stays silent, and the test connects
    // the chat link itself once the town has started.
    void OpenTown() {
        cGlobalInfos::m_GateWay = "127.0.0.1";
        cGlobalInfos::m_GateWayPort = gateway.port();
        // A failed ASSERT leaves only this helper, not the test that called it, so a test may run
        // on after it and fail again further down.
        ASSERT_TRUE(app.Connect(*main, "127.0.0.1", mainServer.port()));
        ASSERT_TRUE(mainServer.WaitForClient(10s));
        RegisterScenes();
        ASSERT_TRUE(eng::SceneManager::LoadScene("MainGame"));
        app.RunFrames(3);
        // Lets the connection the town opened itself come to an end state first, so the test's own
        // connect does not run into it.
        ASSERT_TRUE(app.SettleConnect(*chat));
        zone = cChatZone::Create(nullptr);
        list = cChat::Create(nullptr);
    }

    // Leaves the scene without the chat screens, as a new town would find it.
    void CloseChatScreens() {
        // The zone's parent is the root that also holds the list. Afterwards zone and list point
        // at destroyed objects until BuildChatScreens sets them again.
        eng::GameObject::Destroy(zone->gameObject()->parent());
        app.RunFrames(1);
    }

    bool ConnectChat(FakeServer& server) {
        return app.Connect(*chat, "127.0.0.1", server.port()) && server.WaitForClient(10s);
    }

    // Works without a connection and returns when the reply has been handled. The message must
    // come as the link would pass it on, without the terminator.
    void Dispatch(const std::vector<uint8_t>& message) {
        proto->DataProcess(message.data(), static_cast<int32_t>(message.size()));
    }

    // Pushes one chat reply and runs until the protocol has taken it.
    void PushChat(const std::vector<uint8_t>& frame) {
        // The log may already hold this entry from an earlier reply, so the wait is for one more
        // than before and not just for its presence.
        const size_t before = app.CountLogged("Rec Chat = 205000");
        ASSERT_TRUE(chatServer.Push(frame));
        ASSERT_TRUE(app.RunUntil([&] { return app.CountLogged("Rec Chat = 205000") > before; }));
    }

    // The chat requests a server got, pings left out, up to a pause report sent as a marker.
    std::vector<Request> RequestsUpToMarker(FakeServer& server) {
        // Requests on one link arrive in the order they were sent, so once the marker is there,
        // everything before it is too. The app's own pause reports carry 1 or 0, so 9 cannot be
        // mistaken for one.
        proto->req_Pause(9);
        EXPECT_TRUE(server.WaitForCode("000002", 10s));
        std::vector<Request> out;
        for (const Request& r : server.requests()) {
            if (r.code == "000000") continue;
            // Stops at the first marker found. A test that calls this repeatedly on one server has
            // to clear the requests in between, or it would only see those before the old marker.
            if (r.code == "000002" && r.text == u"1234|9|") break;
            out.push_back(r);
        }
        return out;
    }

    std::vector<std::string> ListedTexts() const {
        std::vector<std::string> out;
        // Rows may have been destroyed, so each handle is checked. The label is looked up among
        // inactive objects too.
        for (const auto& row : list->lChat)
            if (eng::GameObject* obj = row.get())
                out.push_back(obj->GetComponentInChildren<eng::ui::Label>(true)->text);
        return out;
    }

    static bool OverlayShown() {
        PANEL_Loading* loading = PANEL_Loading::GetInstance();
        return loading && loading->IsLoadingActive();
    }
    // Needs a panel to exist already, so call it only after the screens or the town have been
    // built.
    static void ShowOverlay() { PANEL_Loading::GetInstance()->EnableShow(LOADING_TYPE::LOADING, true, ""); }
    static bool BoxShown() {
        cPopMsg* box = cPopMsg::g_Instance;
        return box && box->p_Pop->gameObject()->localPosition.x == PopupManager::kShownX;
    }

    // Members are destroyed in reverse order, so the fake servers go before the client does.
    testsupport::TestClient app;
    FakeServer gateway;
    FakeServer chatServer;
    FakeServer mainServer;
    eng::GameObject* global = nullptr;
    IPWORKSSOCKET* main = nullptr;
    IPWORKSSOCKET_CHAT* chat = nullptr;
    eng::GameObject* protoObject = nullptr;
    cSocketProcess_Chat* proto = nullptr;
    cChatZone* zone = nullptr;
    cChat* list = nullptr;
};

TEST_F(cSocketProcess_ChatTest, ChainFindsTheChatServerLogsInAndFillsTheAllChannel) {
    BuildChatScreens();
    // Set to something easy to spot, to show that the login request is made without it.
    Config::setString(CONFIGIDX::LOGIN_ID, "secret-login");
    // The fake server picks its port at run time, so the look-up reply has to be put together
    // here.
    const std::string chatPort = std::to_string(chatServer.port());
    gateway.OnReply("0010000",
                    ReplyWriter("001000").Head(0, 0).Text("10|127.0.0.1|" + chatPort + "|").Frame());
    chatServer.OnReply("1000000", ReplyWriter("100000").Head(0, 0).Frame());
    // Result 2 is one of the two results that take the overlay down, which is checked at the end
    // of the chain.
    chatServer.OnReply("2051000", ChatReply(2, {{10, "길동", "안녕하세요"}, {10, "철수", "반가워요"}}));

    ASSERT_TRUE(ConnectChat(gateway));
    ASSERT_TRUE(proto->req_GetIP(cGlobalInfos::m_ChatGateWay));
    EXPECT_TRUE(OverlayShown());
    // The two rows are the last effect of the chain, so waiting for them covers the look-up, the
    // reconnect, the login and the history.
    ASSERT_TRUE(app.RunUntil([&] { return list->lChat.size() == 2; }));

    const std::vector<Request> asked = gateway.requests();
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].codeString, "0010000");
    EXPECT_EQ(asked[0].text, u"10|");
    EXPECT_EQ(asked[0].rawBody, asked[0].body);
    // The look-up connection must be closed by then, since the same link now talks to the chat
    // server.
    EXPECT_TRUE(gateway.WaitForNoClient(10s));
    EXPECT_EQ(cGlobalInfos::m_ChatIP, "127.0.0.1");
    EXPECT_EQ(cGlobalInfos::m_ChatPort, chatServer.port());

    const std::vector<Request> chatAsked = RequestsUpToMarker(chatServer);
    ASSERT_EQ(chatAsked.size(), 2u);
    EXPECT_EQ(chatAsked[0].codeString, "1000000");
    EXPECT_EQ(chatAsked[0].text, u"7|1234|100|");  // the login id stays off the wire
    EXPECT_EQ(chatAsked[1].codeString, "2051000");
    EXPECT_EQ(chatAsked[1].text, u"1234|10|");
    for (const Request& r : chatAsked) {
        EXPECT_TRUE(r.error.empty()) << r.error;
        EXPECT_EQ(r.rawBody, r.body);
    }

    EXPECT_TRUE(app.Logged("Rec Chat = 001000"));
    EXPECT_TRUE(app.Logged("Rec Chat = 100000"));
    EXPECT_FALSE(OverlayShown());
    EXPECT_EQ(ListedTexts(),
              (std::vector<std::string>{Coloured("길동", "안녕하세요"), Coloured("철수", "반가워요")}));
    // The zone keeps just the newest line of a channel, so of the two received the second one
    // stays.
    EXPECT_EQ(zone->strAllChat, (ChatLine{"철수", "반가워요"}));
    EXPECT_EQ(zone->lb_OneChat->text, Coloured("철수", "반가워요"));
}

TEST_F(cSocketProcess_ChatTest, HistoryRequestEmptiesTheListFirst) {
    BuildChatScreens();
    list->SetList("길동", "이전 줄");
    ASSERT_TRUE(ConnectChat(chatServer));
    EXPECT_TRUE(proto->req_ChatList(20));
    // Emptied when the request is made, not when the reply comes: the server has no reply set up
    // here, which is also why the overlay is still up.
    EXPECT_TRUE(list->lChat.empty());
    EXPECT_TRUE(OverlayShown());
    const std::vector<Request> asked = RequestsUpToMarker(chatServer);
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].codeString, "2051000");
    EXPECT_EQ(asked[0].text, u"1234|20|");
}

// One live line's way through the screens. The two member pointers name the zone field that holds
// the channel's last line and the list's store of kept lines; the second is null for all and
// world, which have no such store. Whether the line is listed depends on the tab, whether it is
// previewed depends on the preview's channel.
struct LiveCase {
    const char* name;
    uint8_t channel;
    uint8_t tab;      // the chat pop-up's tab
    uint8_t preview;  // the channel the preview follows
    ChatLine cChatZone::*stored;
    std::vector<ChatLine> cChat::*kept;
    bool listed;
    bool previewed;
};

TEST_F(cSocketProcess_ChatTest, LiveLinesReachTheirChannelPreviewAndList) {
    const std::vector<LiveCase> cases = {
        {"all on the all tab", 10, 10, 10, &cChatZone::strAllChat, nullptr, true, true},
        {"world on the world tab", 20, 20, 20, &cChatZone::strTavrelChat, nullptr, true, true},
        {"channel 0 counts as world", 0, 20, 20, &cChatZone::strTavrelChat, nullptr, true, true},
        {"whisper on the whisper tab", 11, 11, 11, &cChatZone::strWhisperChat, &cChat::lWhisperChat, true,
         true},
        {"castle under the whisper tab", 12, 11, 12, &cChatZone::strCastleChat, &cChat::lCastleChat, false,
         true},
        {"world under the all tab", 20, 10, 20, &cChatZone::strTavrelChat, nullptr, false, true},
        {"all while the preview follows the castle", 10, 10, 12, &cChatZone::strAllChat, nullptr, true,
         false},
    };
    // Connected once for all cases: replacing the screens does not touch the link.
    ASSERT_TRUE(ConnectChat(chatServer));
    for (const LiveCase& c : cases) {
        SCOPED_TRACE(c.name);
        BuildChatScreens();
        zone->nChatType = c.tab;
        zone->nPreviewChatType = c.preview;
        // Two lines are pushed to tell the stores apart: the zone's field must end up with the
        // second one only, the kept lines and the list with both in order.
        PushChat(ChatReply(0, {{c.channel, "길동", "첫 줄"}, {c.channel, "길동", "둘째 줄"}}));

        const ChatLine first{"길동", "첫 줄"}, second{"길동", "둘째 줄"};
        const std::string last = Coloured("길동", "둘째 줄");
        // Goes through all four fields, so a line that lands in its own channel and in another one
        // as well is caught.
        for (auto field : {&cChatZone::strAllChat, &cChatZone::strCastleChat, &cChatZone::strWhisperChat,
                           &cChatZone::strTavrelChat})
            EXPECT_EQ(zone->*field, field == c.stored ? second : ChatLine{});
        for (auto kept : {&cChat::lWhisperChat, &cChat::lCastleChat}) {
            const std::vector<ChatLine> want =
                kept == c.kept ? std::vector<ChatLine>{first, second} : std::vector<ChatLine>{};
            EXPECT_EQ(list->*kept, want);
        }
        const std::vector<std::string> listed{Coloured("길동", "첫 줄"), last};
        EXPECT_EQ(ListedTexts(), c.listed ? listed : std::vector<std::string>{});
        // A fresh preview label is empty, so it stays that way when the line belongs to a channel
        // it does not follow.
        EXPECT_EQ(zone->lb_OneChat->text, c.previewed ? last : "");
        CloseChatScreens();
    }
}

TEST_F(cSocketProcess_ChatTest, UnknownChannelIsNotKeptButThePreviewIsRefreshed) {
    BuildChatScreens();
    // The preview follows the all channel from the start. The label is given a stale text, so a
    // refresh can be seen even though channel 5 brings no line that is stored.
    zone->strAllChat = {"길동", "남은 줄"};
    zone->lb_OneChat->text = "옛 미리보기";
    Dispatch(ChatMessage(0, {{5, "길동", "어디에도"}}));
    EXPECT_EQ(zone->lb_OneChat->text, Coloured("길동", "남은 줄"));
    for (const ChatLine* line : {&zone->strTavrelChat, &zone->strCastleChat, &zone->strWhisperChat})
        EXPECT_EQ(*line, ChatLine{});
    EXPECT_TRUE(list->lChat.empty());
}

TEST_F(cSocketProcess_ChatTest, PreviewFollowsItsChannelWhateverTheLabelReads) {
    BuildChatScreens();
    zone->nPreviewChatType = 12;
    zone->lb_ChatType->text = "Castle ▲";  // another text table's caption
    // The castle line comes first and the line for all second, so a preview that simply took the
    // latest line would show the wrong one.
    Dispatch(ChatMessage(0, {{12, "길동", "성 안"}, {10, "철수", "전체"}}));
    EXPECT_EQ(zone->lb_OneChat->text, Coloured("길동", "성 안"));
    EXPECT_EQ(zone->lb_ChatType->text, "Castle ▲");
}

TEST_F(cSocketProcess_ChatTest, LinesArriveWithNoChatScreenOpen) {
    // Castle lines are normally kept by the list and result 2 hides the overlay, so this message
    // covers both paths while none of those objects exist. Handling it must not create them
    // either.
    Dispatch(ChatMessage(2, {{10, "길동", "아무도 없나요"}, {12, "길동", "성 안"}}));
    EXPECT_TRUE(app.Logged("Rec Chat = 205000"));
    EXPECT_EQ(cChatZone::g_Instance, nullptr);
    EXPECT_EQ(cChat::g_Instance, nullptr);
}

TEST_F(cSocketProcess_ChatTest, OverlayHidesOnlyForResultsTwoAndTwoFifty) {
    struct Case {
        uint8_t result;
        bool hidden;
        bool databaseMessage;
    };
    // Results 1 and 3 are there as neighbours of 2: they change nothing on the screen besides the
    // line itself.
    for (const Case& c : {Case{0, false, false}, Case{1, false, false}, Case{2, true, false},
                          Case{250, true, true}, Case{3, false, false}}) {
        SCOPED_TRACE(static_cast<int>(c.result));
        // New screens for each case, so neither an overlay nor a message box is carried over from
        // the one before.
        BuildChatScreens();
        ShowOverlay();
        Dispatch(ChatMessage(c.result, {{10, "길동", "결과"}}));
        EXPECT_EQ(zone->strAllChat,
                  (ChatLine{"길동", "결과"}));  // the records come first, whatever the result
        EXPECT_EQ(OverlayShown(), !c.hidden);
        EXPECT_EQ(BoxShown(), c.databaseMessage);
        if (c.databaseMessage) {
            EXPECT_EQ(cPopMsg::g_Instance->lb_Msg->text, kDatabaseText);
            EXPECT_EQ(cPopMsg::g_Instance->Callback(), "OnExit");
        }
        CloseChatScreens();
    }
}

TEST_F(cSocketProcess_ChatTest, RepliesThatPromiseMoreThanTheyHoldShowOnlyWholeRecords) {
    struct Case {
        const char* name;
        int16_t count;
        size_t bodyRecordBytes;  // bytes of records actually in the body
        size_t shown;
    };
    // The text fields hold 50 and 200 UTF-16 units of two bytes each: 1 + 100 + 1 + 400 + 2 + 2 +
    // 1 = 507.
    const size_t record = 507;
    // Whole records are counted from the bytes present, and the promised count only sets an upper
    // limit. In the second case 607 bytes hold one record of 507 and 100 bytes of another, so one
    // line is shown although two were promised.
    const std::vector<Case> cases = {
        {"count past the body", 3, record, 1}, {"second record cut short", 2, record + 100, 1},
        {"only a cut record", 1, 200, 0},      {"count of zero", 0, 2 * record, 0},
        {"negative count", -4, 2 * record, 0}, {"head only, count of two", 2, 0, 0},
        {"all there", 2, 2 * record, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BuildChatScreens();
        ReplyWriter w("205000");
        w.Head(0, 0);
        PutLine(w, {10, "길동", "하나"});
        PutLine(w, {10, "철수", "둘"});
        std::vector<uint8_t> body = w.Body();
        // The 3 is the head, one byte of result and two of count. Two records were written, so the
        // body is 1017 bytes long and is cut to what the case asks for, 510 in the first one.
        body.resize(3 + c.bodyRecordBytes);
        // The count is stored low byte first. Going through the unsigned type keeps the sign bits:
        // -4 becomes 0xFFFC and is written as FC FF.
        body[1] = static_cast<uint8_t>(static_cast<uint16_t>(c.count) & 0xFF);
        body[2] = static_cast<uint8_t>(static_cast<uint16_t>(c.count) >> 8);
        // Exactly the message's bytes, so the sanitizer sees any read past them.
        std::vector<uint8_t> message = Bytes("2050000");
        message.insert(message.end(), body.begin(), body.end());
        Dispatch(message);

        const std::vector<std::string> all{Coloured("길동", "하나"), Coloured("철수", "둘")};
        EXPECT_EQ(ListedTexts(), std::vector<std::string>(all.begin(), all.begin() + c.shown));
        EXPECT_EQ(zone->strAllChat.Markup(), c.shown ? all[c.shown - 1] : "");
        CloseChatScreens();
    }
    // This entry comes from the first case, which promised three lines and held one; the log is
    // not cleared between cases.
    EXPECT_TRUE(app.Logged("Chat reply holds 1 whole lines of 3, the rest dropped"));
}

TEST_F(cSocketProcess_ChatTest, MarkupInAnotherPlayersLineIsShownLiterally) {
    BuildChatScreens();
    const std::string sender = "[ff0000]운영자[-]";
    const std::string msg = "[00ff00]무료 곡옥[-] [[]";
    const eng::Color pale = eng::ui::Label::Parse("[ede096]x", {})[0].color;
    const eng::Color white = eng::ui::Label::Parse("[ffffff]x", {})[0].color;
    // Channel 11 is used as well as 10 because whispers are also kept, and the check after the
    // loop needs a kept line.
    for (uint8_t channel : {uint8_t{10}, uint8_t{11}}) {
        SCOPED_TRACE(static_cast<int>(channel));
        list->ClearItem();
        zone->nChatType = channel;
        zone->nPreviewChatType = channel;
        Dispatch(ChatMessage(0, {{channel, sender, msg}}));
        ASSERT_EQ(list->lChat.size(), 1u);
        // The list and the preview set their labels separately, so each has to make the markup
        // inert on its own.
        for (eng::ui::Label* label :
             {list->lChat[0]->GetComponentInChildren<eng::ui::Label>(true), zone->lb_OneChat}) {
            EXPECT_EQ(label->processedText(), sender + " : " + msg);
            // Only the line's own two colours: pale yellow for the sender, white for the text.
            for (const eng::ui::TextRun& run : eng::ui::Label::Parse(label->text, {})) {
                if (run.text.empty()) continue;
                // Tells the runs apart by a word that occurs only in the sender's name.
                const bool isSender = run.text.find("운영자") != std::string::npos;
                EXPECT_EQ(run.color, isSender ? pale : white) << run.text;
            }
        }
    }
    // The line is kept as received and made inert once, where a label shows it.
    EXPECT_EQ(list->lWhisperChat.front(), (ChatLine{sender, msg}));
    EXPECT_EQ(list->lChat[0]->GetComponent<eng::ui::Label>()->text,
              Coloured(eng::ui::Label::Escape(sender), eng::ui::Label::Escape(msg)));
}

struct SendCase {
    const char* name;
    std::string target;
    std::string msg;
    int16_t item;
    const char16_t* body;  // null: nothing is sent
};

TEST_F(cSocketProcess_ChatTest, TypedTextCannotChangeTheChatRequest) {
    // The bar separates the fields and the terminator ends the frame, so text that contains either
    // would change where the request is cut. Such a line is refused as a whole rather than
    // altered. A line without text still goes out when it carries an item.
    const std::vector<SendCase> cases = {
        {"line to the channel", "", "안녕 [ff0000]", 0, u"1234|10|0||안녕 [ff0000]|0|0|12|"},
        {"whisper", "친구", "비밀", 0, u"1234|10|0|친구|비밀|0|0|12|"},
        {"item without text", "", "", 33, u"1234|10|0|||33|0|12|"},
        {"empty line", "", "", 0, nullptr},
        {"bar in the line", "", "1|2", 0, nullptr},
        {"bar in the target", "a|b", "안녕", 0, nullptr},
        // Typed, the terminator's letters are UTF-16 units, not the frame's bytes: harmless.
        {"terminator typed", "<End>", "끝<End>", 0, u"1234|10|0|<End>|끝<End>|0|0|12|"},
        // Code units whose bytes spell the terminator, at either alignment.
        {"terminator in the bytes", "", "\xe4\x94\xbc\xe6\x91\xae\xe2\x80\xbe", 0, nullptr},
        {"terminator across units", "", "\xe3\xb1\x81\xe6\xb9\x85\xe3\xb9\xa4", 0, nullptr},
    };
    // Low byte first, these units are 3C 45, 6E 64 and 3E 20, and the first five bytes spell
    // <End>.
    ASSERT_EQ(U16("\xe4\x94\xbc\xe6\x91\xae\xe2\x80\xbe"), (std::u16string{0x453C, 0x646E, 0x203E}));
    // Here the units are 41 3C, 45 6E and 64 3E, so <End> begins at the second byte, in the middle
    // of a character. A search that only looked at even positions would miss it.
    ASSERT_EQ(U16("\xe3\xb1\x81\xe6\xb9\x85\xe3\xb9\xa4"), (std::u16string{0x3C41, 0x6E45, 0x3E64}));
    BuildChatScreens();
    ASSERT_TRUE(ConnectChat(chatServer));
    for (const SendCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Overlay and requests are reset for each case, so what is found afterwards comes from
        // this call alone. A marker left from the last case would also end the reading too early.
        PANEL_Loading::GetInstance()->StopLoading();
        chatServer.ClearRequests();
        const bool sent = proto->req_Chat(c.target, c.msg, 0, 10, c.item, 0, cGlobalInfos::nCastleType);
        EXPECT_EQ(sent, c.body != nullptr);
        // A refused line must not raise the overlay, because no reply would ever come to take it
        // down.
        EXPECT_EQ(OverlayShown(), c.body != nullptr);
        const std::vector<Request> asked = RequestsUpToMarker(chatServer);
        if (c.body == nullptr) {
            EXPECT_TRUE(asked.empty());
            continue;
        }
        ASSERT_EQ(asked.size(), 1u);
        EXPECT_EQ(asked[0].codeString, "2050000");
        EXPECT_EQ(asked[0].text, c.body);
        EXPECT_EQ(asked[0].rawBody, asked[0].body);
    }
}

TEST_F(cSocketProcess_ChatTest, LinkPingsEveryTwentySecondsWhileConnected) {
    ASSERT_TRUE(ConnectChat(chatServer));
    // No ping may come before 20 seconds. One more second makes 20.5 and brings the first, and a
    // further 20.5 makes 41 and brings the second.
    app.RunSeconds(19.5f);
    app.RunFrames(2);
    EXPECT_EQ(chatServer.requestCount(), 0u);
    app.RunSeconds(1.0f);
    const std::optional<Request> ping = chatServer.WaitForCode("000000", 10s);
    ASSERT_TRUE(ping);
    EXPECT_EQ(ping->codeString, "0000000");
    EXPECT_TRUE(ping->body.empty());
    app.RunSeconds(20.5f);
    ASSERT_TRUE(chatServer.WaitForRequests(2, 10s));

    chat->ServerDisConnect();
    ASSERT_TRUE(chatServer.WaitForNoClient(10s));
    // Long enough for two more pings if the timer still sent them after the link was closed.
    app.RunSeconds(45.0f);
    EXPECT_EQ(chatServer.requestCount(), 2u);
}

TEST_F(cSocketProcess_ChatTest, PauseAndResumeAreReportedOnTheChatLink) {
    // The pause report reaches the chat link through this static hook, which is set once the chat
    // protocol object exists.
    EXPECT_TRUE(static_cast<bool>(cSocketProcess::chatPauseReport));
    ASSERT_TRUE(ConnectChat(chatServer));
    // Pausing is reported as 1 and resuming as 0, and the order in which they arrive matters.
    eng::Application::Pause(true);
    eng::Application::Pause(false);
    ASSERT_TRUE(chatServer.WaitForRequests(2, 10s));
    const std::vector<Request> asked = chatServer.requests();
    ASSERT_EQ(asked.size(), 2u);
    for (size_t i = 0; i < asked.size(); ++i) {
        EXPECT_EQ(asked[i].codeString, "0000020");
        EXPECT_EQ(asked[i].rawBody, asked[i].body);
    }
    EXPECT_EQ(asked[0].text, u"1234|1|");
    EXPECT_EQ(asked[1].text, u"1234|0|");
    EXPECT_EQ(mainServer.requestCount(), 0u);
}

// One refusing reply and what it should lead to. A null message means that no box opens, and the
// callback is then not looked at. The callback is the name of the method the box's button calls.
struct RefusalCase {
    const char* name;
    const char* code;
    uint8_t result;
    std::string text;  // rest of the body
    const char* message;
    const char* callback;
    bool closes;
};

// GoogleTest looks for this function to print a parameter; without it a failure would show the
// struct as raw bytes.
void PrintTo(const RefusalCase& c, std::ostream* os) {
    *os << c.name;
}

class cSocketProcess_ChatRefusalTest : public cSocketProcess_ChatTest,
                                       public ::testing::WithParamInterface<RefusalCase> {};

// Runs each refusal in the real town scene, with the main link up as well, to show that a refused
// chat costs the player nothing but the chat. The overlay must go in every case, even for a result
// without a message, or the town would stay covered.
TEST_P(cSocketProcess_ChatRefusalTest, ClosesOnlyTheChatLinkAndStaysInTheTown) {
    const RefusalCase& c = GetParam();
    OpenTown();
    ASSERT_TRUE(ConnectChat(chatServer));
    ShowOverlay();
    // Starting the town may have logged replies already; the wait below must see only the one
    // pushed here.
    app.ClearLog();
    ASSERT_TRUE(chatServer.Push(ReplyWriter(c.code).Head(c.result, 0).Text(c.text).Frame()));
    ASSERT_TRUE(app.RunUntil([&] { return app.Logged(std::string("Rec Chat = ") + c.code); }));
    app.RunFrames(3);

    EXPECT_FALSE(OverlayShown());
    EXPECT_EQ(BoxShown(), c.message != nullptr);
    if (c.message) {
        EXPECT_EQ(cPopMsg::g_Instance->lb_Msg->text, c.message);
        EXPECT_EQ(cPopMsg::g_Instance->Callback(), c.callback);
    }
    if (c.closes) {
        EXPECT_TRUE(chatServer.WaitForNoClient(10s));
        EXPECT_FALSE(chat->IsConnected());
    } else {
        EXPECT_TRUE(chat->IsConnected());
    }
    EXPECT_TRUE(main->IsConnected());
    EXPECT_TRUE(mainServer.HasClient());
    EXPECT_EQ(eng::SceneManager::GetActiveSceneName(), "MainGame");
}

// Result 9 stands for a result neither reply knows: no box opens and the link stays up. Result 250
// differs between the two codes, since a failed look-up keeps the link while a failed login closes
// it. For a version mismatch, the text before the bar is put into the message.
INSTANTIATE_TEST_SUITE_P(
    Replies, cSocketProcess_ChatRefusalTest,
    ::testing::Values(
        RefusalCase{"LookUpNoServer", "001000", 1, "", "채팅서버를 찾을 수 없습니다", "OnExit", true},
        RefusalCase{"LookUpInactive", "001000", 2, "", "채팅서버가 비활성화중입니다.", "OnExit", true},
        RefusalCase{"LookUpDatabase", "001000", 250, "", kDatabaseText, "OnExit", false},
        RefusalCase{"LookUpOther", "001000", 9, "", nullptr, nullptr, false},
        RefusalCase{"LoginVersion", "100000", 1, "101|", "버전이 일치하지 않습니다.\n현재 버전 : 101",
                    "OnDownload", true},
        RefusalCase{"LoginNoId", "100000", 2, "", "스마트아이디가 존재하지 않습니다.", "OnExit", true},
        RefusalCase{"LoginNoMain", "100000", 3, "", "메인서버에 접속되어있지 않습니다.", "OnExit", true},
        RefusalCase{"LoginTwice", "100000", 4, "", "중복접속상태입니다.(M)", "OnExit", true},
        RefusalCase{"LoginBusy", "100000", 5, "", "접속자가 많아 잠시후에 다시 접속해주세요.", "OnExit",
                    true},
        RefusalCase{"LoginServerError", "100000", 6, "", "서버에러", "OnExit", true},
        RefusalCase{"LoginDatabase", "100000", 250, "", kDatabaseText, "OnExit", true},
        RefusalCase{"LoginOther", "100000", 9, "", nullptr, nullptr, false}),
    testsupport::CaseName());

TEST_F(cSocketProcess_ChatTest, VersionTextFromTheServerCannotColourTheBox) {
    BuildChatScreens();
    // Built in place as code, flag and body, since the version text has to arrive with a tag in
    // it.
    Dispatch([] {
        std::vector<uint8_t> m = Bytes("1000000");
        const std::vector<uint8_t> body = ReplyWriter("100000").Head(1, 0).Text("[ff0000]9|").Body();
        m.insert(m.end(), body.begin(), body.end());
        return m;
    }());
    // The processed text is what the label prints, so the brackets appearing in it show that the
    // tag was not obeyed.
    EXPECT_EQ(cPopMsg::g_Instance->lb_Msg->processedText(),
              "버전이 일치하지 않습니다.\n현재 버전 : [ff0000]9");
}

TEST_F(cSocketProcess_ChatTest, UnusableOrUnreachableChatServerLeavesTheTownWithoutChatOrMessage) {
    // Started only to get a port number and then stopped, so nothing listens on that port any
    // more.
    FakeServer closed;
    const int deadPort = closed.port();
    closed.Stop();
    // In order: a port nobody listens on, a missing port, a port that is not a number, an empty
    // address, and a port above the highest possible one, 65535.
    const std::vector<std::string> replies = {
        "10|127.0.0.1|" + std::to_string(deadPort) + "|", "10|127.0.0.1|",       "10|127.0.0.1|포트|",
        "10||" + std::to_string(chatServer.port()) + "|", "10|127.0.0.1|70000|",
    };
    BuildChatScreens();
    for (const std::string& text : replies) {
        SCOPED_TRACE(text);
        gateway.OnReply("0010000", ReplyWriter("001000").Head(0, 0).Text(text).Frame());
        ASSERT_TRUE(ConnectChat(gateway));
        ASSERT_TRUE(proto->req_GetIP(10));
        // Each reply ends with the link down, whether a connect was tried and failed or was never
        // begun.
        ASSERT_TRUE(app.RunUntil([&] { return !chat->IsConnected(); }));
        app.RunFrames(3);
        EXPECT_FALSE(OverlayShown());
        EXPECT_FALSE(BoxShown());
        EXPECT_FALSE(chat->IsConnected());
        EXPECT_EQ(chatServer.connectionCount(), 0u);
        // The gateway must have let go of the old connection before the next round connects to it
        // again.
        ASSERT_TRUE(gateway.WaitForNoClient(10s));
    }
}

// A look-up naming a chat server that never answers once froze the whole client for the connect's
// five seconds: now the town's frames and the main link go on meanwhile, and the wait ends as a
// chat server that cannot be reached does.
TEST_F(cSocketProcess_ChatTest, ChatServerThatNeverAnswersKeepsTheFrameRunningAndEndsWithoutChat) {
    // A port where the handshake neither succeeds nor fails. Some systems cannot provide that, and
    // the test is then skipped, not failed.
    testsupport::UnansweringPort silent;
    if (!silent.hangs()) GTEST_SKIP() << "this network stack never lets a handshake hang";
    BuildChatScreens();
    int handled = 0;
    // The counter rises when the main link's reply is handled, which proves that frames still run
    // while the chat connect is waiting.
    ASSERT_TRUE(ReplyCodeTable::SetTestHandler("114000", [&](int32_t, int32_t, ByteBuffer*) { ++handled; }));
    ASSERT_TRUE(app.Connect(*main, "127.0.0.1", mainServer.port()) && mainServer.WaitForClient(10s));
    ShowOverlay();

    const auto start = std::chrono::steady_clock::now();
    std::vector<uint8_t> lookUp =
        ReplyWriter("001000").Head(0, 0).Text("10|127.0.0.1|" + std::to_string(silent.port()) + "|").Frame();
    // The terminator <End> is five bytes long.
    lookUp.resize(lookUp.size() - 5);  // as the link hands it on: no terminator
    Dispatch(lookUp);
    // Dispatch has returned and the connect is still open, so it was started without waiting for
    // its outcome.
    EXPECT_TRUE(chat->IsConnecting());
    ASSERT_TRUE(mainServer.Push(ReplyWriter("114000").Head(0, 0).Frame()));
    ASSERT_TRUE(app.RunUntil([&] { return handled == 1; }));
    EXPECT_TRUE(chat->IsConnecting());  // the main link's reply did not wait for the connect

    ASSERT_TRUE(app.RunUntil([&] { return !chat->IsConnecting(); }, 100000, 30s));
    // Measured on the real clock, with a second of slack below the five of the time-out.
    EXPECT_GE(std::chrono::steady_clock::now() - start, 4s);  // the connect's time-out stays
    EXPECT_TRUE(app.Logged("Chat Server Not Connect"));
    // Without a connection no login may be sent, so its request must not show up in the log.
    EXPECT_FALSE(app.LoggedContaining("Req Chat = 1000000"));
    EXPECT_FALSE(chat->IsConnected());
    EXPECT_FALSE(OverlayShown());
    EXPECT_FALSE(BoxShown());
}

TEST_F(cSocketProcess_ChatTest, OtherCodesAndShortMessagesEndAtTheLog) {
    struct Case {
        std::vector<uint8_t> message;
        std::vector<std::string> log;
    };
    // The first two have a full code that chat does not handle, one with a body byte and one
    // without. The third has five characters, too few for the six-digit code, and is dropped
    // before a code is read.
    const std::vector<Case> cases = {
        {Bytes("9999990\x02"), {"Rec Chat = 999999"}},
        {Bytes("0000000"), {"Rec Chat = 000000"}},
        {Bytes("20500"), {"Chat reply of 5 bytes has no code, dropped"}},
    };
    for (const Case& c : cases) {
        app.ClearLog();
        Dispatch(c.message);
        // The whole log is compared, so anything beyond the one expected entry fails the case.
        EXPECT_EQ(app.log(), c.log);
    }
    app.ClearLog();
    // A null pointer is refused whatever length comes with it, and the entry reports the length as
    // it was given.
    proto->DataProcess(nullptr, 30);
    EXPECT_EQ(app.log(), (std::vector<std::string>{"Chat reply of 30 bytes has no code, dropped"}));
}

TEST_F(cSocketProcess_ChatTest, FirstInstanceWinsAndTakesItsHooksAlong) {
    eng::GameObject* later = eng::GameObject::Create("cSocketProcess_Chat (2)");
    // The second component finds the first one in place and its own object is destroyed. The hooks
    // must survive that, since they belong to the first.
    later->AddComponent<cSocketProcess_Chat>();
    EXPECT_EQ(cSocketProcess_Chat::GetInstance(), proto);
    EXPECT_FALSE(later->alive());
    EXPECT_TRUE(protoObject->alive());
    EXPECT_TRUE(protoObject->persistent());
    EXPECT_TRUE(static_cast<bool>(IPWORKSSOCKET_CHAT::dispatcher));

    // Both hooks are static and lead to this object. They have to be emptied along with it, or the
    // next reply or pause would call into a destroyed object.
    eng::GameObject::Destroy(protoObject);
    EXPECT_EQ(cSocketProcess_Chat::GetInstance(), nullptr);
    EXPECT_FALSE(static_cast<bool>(IPWORKSSOCKET_CHAT::dispatcher));
    EXPECT_FALSE(static_cast<bool>(cSocketProcess::chatPauseReport));
}

}  // namespace
