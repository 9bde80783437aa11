/*
 * Opens the pop-up box with a text and a callback name, clicks its real buttons and checks what
 * the named callback did. The outcome is read from outside the box: requests at a fake main
 * server, clips at the null audio backend, log lines, scene names and panel positions. The fixture
 * builds a bare UI root with the main link up; tests that need the town swap that root for the
 * real scene and fetch the box and the stack again. A second fixture adds a running board battle
 * for the callback that leaves it. Where nothing may be sent, a marker request sent last proves
 * it.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include "army_battle/P_BARRACKS_MANAGEMENT.h"
#include "core/Config.h"
#include "core/LTEXTUI.h"
#include "core/LoadingSceneManager.h"
#include "core/PANEL_Loading.h"
#include "core/PopupManager.h"
#include "core/SOUND01.h"
#include "core/cGlobalInfos.h"
#include "core/cPopMsg.h"
#include "core/cSceneManager.h"
#include "core/cSocketProcess.h"
#include "core/net/IPWORKSSOCKET.h"
#include "core/net/IPWORKSSOCKET_CHAT.h"
#include "engine/app/Application.h"
#include "engine/app/Settings.h"
#include "engine/audio/Audio.h"
#include "engine/input/Input.h"
#include "engine/object/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/Panel.h"
#include "engine/ui/Root.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Sprite.h"
#include "heroes_items/P_EXCHANGE_ITEMINFO.h"
#include "miniwar/P_MINIWAR_ARRANGEMENT.h"
#include "miniwar/P_MINIWAR_ATK.h"
#include "miniwar/P_MINIWAR_LIST.h"
#include "miniwar/P_MINIWAR_RANKING.h"
#include "miniwar/P_MINIWAR_WIN_DEFEAT.h"
#include "miniwar/P_MINI_WAR_TAP.h"
#include "support/FakeServer.h"
#include "support/GlobalManager.h"
#include "support/TestClient.h"
#include "tower_raid/P_HAOMOON.h"
#include "town/CastleInfo.h"

namespace {

using namespace std::chrono_literals;
using Fields = std::vector<std::string>;

constexpr const char* kQuestion = "정말 아이템을 판매하시겠습니까?";
constexpr const char* kSellClip = "아이템판매1";
// Compared with the box's text character for character, so the wording here has to match what the
// town's watch and the tests write into the box.
constexpr const char* kLostText = "통신이 원활하지 않아 재접속하여 주세요.";
constexpr const char* kMiniwarQuestion = "지금 게임을 종료하면 패배합니다.\n그래도 종료하시겠습니까?";

// Both links and the protocol object on the persistent global object, as after a login, and a UI
// root with the stack, the box and the screens the callbacks read. No scene is loaded, so nothing
// else talks to the server; the tests that need the town load it (OpenTown).
class cPopMsgTest : public ::testing::Test {
  protected:
    // The main link is connected before any UI exists, and the ASSERT ends the set-up if that
    // fails, so no test body runs without a server to read from. The chat link is built but left
    // down; tests that need it call ConnectChat.
    void SetUp() override {
        const testsupport::GlobalManager g = testsupport::BuildLoggedInGlobals();
        main = g.main;
        chat = g.chat;
        proto = g.proto;
        // Comes back as the text "1234", the first field of each request that the tables below
        // expect.
        cGlobalInfos::nUniqueID = 1234;
        ASSERT_TRUE(app.Connect(*main, "127.0.0.1", mainServer.port()) && mainServer.WaitForClient(10s));

        root = eng::GameObject::Create("UI Root (3D)");
        root->AddComponent<eng::ui::Root>();
        stack = eng::GameObject::Create("PopupManager", root)->AddComponent<PopupManager>();
        box = cPopMsg::Create(root);
        PANEL_Loading::Create(root);
        eng::GameObject::Create("SOUND01", root)->AddComponent<SOUND01>();
        P_HAOMOON::Create(root);
        P_MINIWAR_ARRANGEMENT::Create(root);
        app.RunFrames(1);
    }

    // The town scene in place of the test's root; its watch needs the main link up, as it is.
    void OpenTown() {
        ASSERT_TRUE(eng::SceneManager::LoadScene("MainGame"));
        app.RunFrames(1);
        // The pointers from SetUp belong to the root that the scene replaced, so both are taken
        // again from the instances the town made. The member root is not renewed, so nothing may
        // be parented to it after this call.
        box = cPopMsg::g_Instance;
        ASSERT_NE(box, nullptr);
        stack = PopupManager::g_Instance;
        ASSERT_NE(stack, nullptr);
        // An empty stack is the starting point that later checks rely on: whatever is found on it
        // afterwards was opened by the test or by the watch.
        ASSERT_TRUE(stack->lPanel.empty());
    }

    // True only when the client reports the link up and the server has seen the client too. A
    // later wait for the client to be gone then really observes a closing and not a connection
    // that never arrived.
    bool ConnectChat() {
        return app.Connect(*chat, "127.0.0.1", chatServer.port()) && chatServer.WaitForClient(10s);
    }

    float X(const eng::ui::Panel* panel) const { return panel->gameObject()->localPosition.x; }
    // Open and closed are told apart by the panel's x position, as the box is moved aside when it
    // closes. An exact comparison of floats works because the position is expected to equal the
    // constant itself.
    bool BoxShown() const { return X(box->p_Pop) == PopupManager::kShownX; }
    // Clip names in the order the backend recorded them. Tests compare the whole list, so an extra
    // or repeated sound fails as well as a missing one.
    std::vector<std::string> Heard() const {
        std::vector<std::string> clips;
        for (const auto& e : audio.Heard())
            clips.push_back(e.clipName);
        return clips;
    }
    // Nothing of a request not sent can be waited for, so a marker sent after the action shows
    // that the link has passed on everything before it.
    std::vector<testsupport::Request> RequestsUpToMarker() {
        proto->req_RewardAd();
        EXPECT_TRUE(mainServer.WaitForCode("111800", 10s));
        auto requests = mainServer.requests();
        // The last request is the marker itself and is not part of the answer: one real request
        // gives two entries, of which one is returned. The check for an empty list matters after a
        // timeout, because EXPECT lets the function go on and pop_back on an empty vector is
        // undefined.
        if (!requests.empty()) requests.pop_back();
        return requests;
    }

    // Members are built in this order and destroyed in reverse, so the client is there before the
    // servers and outlives them. The null audio backend is in place before SetUp creates the sound
    // object.
    testsupport::TestClient app;
    testsupport::FakeServer mainServer;
    testsupport::FakeServer chatServer;
    eng::NullAudioBackend& audio = eng::Audio::UseNullBackend();
    // The pointers below own nothing. They refer to objects in the engine's tree and go stale when
    // a scene load replaces that tree, which is why OpenTown sets two of them again.
    IPWORKSSOCKET* main = nullptr;
    IPWORKSSOCKET_CHAT* chat = nullptr;
    cSocketProcess* proto = nullptr;
    cPopMsg* box = nullptr;
    PopupManager* stack = nullptr;
    eng::GameObject* root = nullptr;
};

TEST_F(cPopMsgTest, StartsParkedWithTheCaptionsOfTheStoredLanguage) {
    EXPECT_EQ(box->p_Pop->depth, PopupManager::kParkedDepth);
    EXPECT_EQ(box->lb_BTNOK->text, "확인");
    EXPECT_EQ(box->lb_Title->text, "알림");
    EXPECT_TRUE(box->ItemCount.empty());

    // Writing the setting does not touch labels that are already filled, so the test calls
    // SetLabel itself before it looks for the English captions.
    Config::setInt(CONFIGIDX::COUNTRY, 1);
    box->SetLabel();
    EXPECT_EQ(box->lb_BTNOK->text, "OK");
    EXPECT_EQ(box->lb_Title->text, "Notice");
    LTEXTUI::Reset(0);
}

// The box is already on the stack, under another panel, when it is opened again. It must move to
// the top and not be added twice: the stack stays at two entries, the box is last with the greater
// depth, and the other panel stays where it was.
TEST_F(cPopMsgTest, ReopeningWhileOpenReplacesTextAndCallbackAndComesOnTop) {
    box->ItemUnique = 5678;
    box->EnablePOP(true, kQuestion, "OnItemSell");
    eng::ui::Panel* other = PopupManager::CreateParkedPanel("P_OTHER", root);
    stack->EnablePOP(true, other);
    ASSERT_EQ(stack->lPanel.back().get(), other);

    box->EnablePOP(true, "피로도를 충전하시겠습니까?", "OnFatiguePlus");
    ASSERT_EQ(stack->lPanel.size(), 2u);
    EXPECT_EQ(stack->lPanel.back().get(), box->p_Pop);
    EXPECT_GT(box->p_Pop->depth, other->depth);
    EXPECT_EQ(X(other), 0);
    EXPECT_EQ(box->lb_Msg->text, "피로도를 충전하시겠습니까?");
    EXPECT_EQ(box->Callback(), "OnFatiguePlus");
    // One handler only. If each opening added its own, a single click after the second opening
    // would run the action twice or run the old one too.
    ASSERT_EQ(box->btn_OK->onClick.size(), 1u);

    EXPECT_TRUE(box->btn_OK->Click());
    const auto sent = RequestsUpToMarker();
    // The first opening had a sale pending for item 5678. Exactly one request, with the fatigue
    // code, shows that the sale was replaced and not queued.
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].codeString, "1181001");
    EXPECT_TRUE(Heard().empty());  // no sale, so no sell sound
}

// A name that matches no callback is stored as given and fails only when OK is pressed: the box
// stays open with its text, and nothing reaches the server. The result of Click is left unchecked
// here.
TEST_F(cPopMsgTest, AnUnknownCallbackMakesOkDoNothing) {
    box->EnablePOP(true, "무엇을 할까요?", "OnNoSuchMethod");
    EXPECT_EQ(box->Callback(), "OnNoSuchMethod");
    box->btn_OK->Click();
    app.RunFrames(2);
    EXPECT_TRUE(BoxShown());
    EXPECT_EQ(box->lb_Msg->text, "무엇을 할까요?");
    EXPECT_TRUE(RequestsUpToMarker().empty());
}

TEST_F(cPopMsgTest, CancelClosesWithoutRunningTheCallback) {
    box->EnablePOP(true, kQuestion, "OnItemSell");
    EXPECT_TRUE(box->btn_Exit->Click());
    // The panel's position and the stack's list are separate state, so both are checked; a panel
    // moved away but still listed would keep receiving what is meant for the top panel.
    EXPECT_EQ(X(box->p_Pop), PopupManager::kClosedX);
    EXPECT_TRUE(stack->lPanel.empty());
    EXPECT_TRUE(RequestsUpToMarker().empty());
}

// One callback with everything a click on OK must cause: the request code with its flag character,
// the body split into fields, whether the box closes and whether the sell clip plays.
struct SendRow {
    const char* callback;
    const char* code;  // all seven characters
    Fields fields;
    bool closes;  // the few callbacks that close the box after sending
    bool sells;
};

// The ids have thirteen digits, far over the 32-bit limit of 2147483647, so a callback that
// narrows an id on the way to the request fails here, as does one that takes the id from another
// field.
TEST_F(cPopMsgTest, EveryRequestCallbackSendsItsCodeAndTheIdsTheOpenersWrote) {
    // A distinct id in every field an opener writes, so a callback reading the wrong one shows.
    box->nFindHeroUnique = 1100000000101;
    box->nSelectHeroUnique = 1100000000102;
    box->nOutHeroUnique = 1100000000103;
    box->ItemUnique = 1100000000104;
    box->nArmyCreateUnique = 1100000000105;
    box->nKing = 1;
    auto* army =
        eng::GameObject::Create("P_BARRACKS_MANAGEMENT", root)->AddComponent<P_BARRACKS_MANAGEMENT>();
    army->nHeroUnique = 1100000000106;
    auto* listing = eng::GameObject::Create("P_EXCHANGE_ITEMINFO", root)->AddComponent<P_EXCHANGE_ITEMINFO>();
    // This is 2 to the power 53, plus 1, the first whole number a double cannot hold. A path
    // through a double would send 9007199254740992, so the market rows prove that the id stays an
    // integer all the way.
    listing->nUnique = 9007199254740993;
    ASSERT_NE(P_HAOMOON::g_Instance, nullptr);
    // OnHao sends its request only while entries are left, so its row in the table depends on this
    // count not being zero.
    ASSERT_EQ(P_HAOMOON::g_Instance->count, 3);

    const std::string L = "1234";
    // clang-format off
    const std::vector<SendRow> rows = {
        {"OnFindHeroCancel", "1156501", {L, "1100000000101", "1"}, false, false},
        {"OnSelectHeroCancel", "1156001", {L, "1100000000102", "1"}, false, false},
        {"OnOutHero", "1158001", {L, "1100000000103"}, false, false},
        {"OnFatiguePlus", "1181001", {L}, false, false},
        {"OnItemSell", "1162001", {L, "1100000000104", "1"}, false, true},
        {"OnMoveHomeCancel", "1159101", {L}, false, false},
        {"OnHao", "1340101", {L}, false, false},
        {"OnHaoFin", "1340301", {L}, true, false},
        {"OnItemSlotUpgrade", "1165301", {L}, true, false},
        {"OnMarketDelete", "1190301", {L, "9007199254740993"}, false, false},
        {"OnMarketBuy", "1190501", {L, "9007199254740993", "1"}, false, false},
        {"OnArmyCreateCancel", "1260201", {L, "1100000000105"}, false, false},
        {"OnArmyFree", "1261001", {L, "1100000000106"}, false, false},
        {"OnArmyReward", "1261301", {L, "1100000000106"}, false, false},
        {"OnArmyFood", "1261401", {L, "1100000000106"}, false, false},
        {"OnArmyTraning", "1261501", {L, "1100000000106"}, false, false},
        {"OnArmyHeal", "1261601", {L, "1100000000106"}, false, false},
        {"OnArmyRest", "1261701", {L, "1100000000106"}, false, false},
        {"OnCommandCancel", "1270701", {L, "1100000000105"}, false, false},
        {"OnArmyRestCancel", "1261901", {L, "1100000000105"}, false, false},
        {"OnCashMerchant", "1370201", {L, "0"}, false, false},
    };
    // clang-format on
    for (const SendRow& r : rows) {
        SCOPED_TRACE(r.callback);
        // Requests and markers of earlier rows would otherwise still be in the server's list, and
        // the check for exactly one request would fail from the second row on.
        mainServer.ClearRequests();
        audio.Clear();
        box->EnablePOP(true, "질문", r.callback);

        EXPECT_TRUE(box->btn_OK->Click());
        const auto sent = RequestsUpToMarker();
        ASSERT_EQ(sent.size(), 1u);
        EXPECT_EQ(sent[0].codeString, r.code);
        EXPECT_EQ(sent[0].fields, r.fields);
        EXPECT_EQ(Heard(), r.sells ? std::vector<std::string>{kSellClip} : std::vector<std::string>{});
        EXPECT_EQ(BoxShown(), !r.closes);
        // Text and callback survive the click whether or not the box closed, so a callback that
        // rewrites the box, as the refused sale does, would show here.
        EXPECT_EQ(box->lb_Msg->text, "질문");
        EXPECT_EQ(box->Callback(), r.callback);
        // Closes the box for the next row. For the rows whose callback has closed it already, this
        // is a second close and must do no harm.
        box->OnExit();
    }
}

// These four callbacks do no more to the box than close it. The position and the stack change
// while the label and the stored name stay, so closing is not the same as clearing.
TEST_F(cPopMsgTest, ClosingCallbacksCloseAndKeepTextAndCallback) {
    for (const char* callback : {"OnExit", "OnMiniwarMsg", "cancelwar", "firstwar"}) {
        SCOPED_TRACE(callback);
        box->EnablePOP(true, "알림 내용", callback);
        ASSERT_TRUE(BoxShown());
        EXPECT_TRUE(box->btn_OK->Click());
        EXPECT_EQ(X(box->p_Pop), PopupManager::kClosedX);
        EXPECT_TRUE(stack->lPanel.empty());
        EXPECT_EQ(box->lb_Msg->text, "알림 내용");
        EXPECT_EQ(box->Callback(), callback);
    }
}

// Quantity parsing from the text field to the request. Plain spaces, tabs and line ends around the
// number are dropped, a plus sign and leading zeros are accepted, and the number is sent in its
// shortest form: " 7 " and "007" both go out as "7". Anything else that is not a whole number from
// 1 to 2147483647 is refused before a request is made.
TEST_F(cPopMsgTest, MaterialSaleReadsTheTypedQuantity) {
    box->ItemUnique = 5678;
    // The limits stand next to each other: 2147483647 is sold and 2147483648 refused. The string
    // holding a zero byte is built with an explicit length, because as a C string it would end
    // after the 5 and be a valid count. The longest row, 100000 nines, must be refused like any
    // other overflow.
    const struct {
        std::string typed;
        int kind;  // 0 nothing happens, 1 refused, 2 sold
        std::string count;
    } rows[] = {
        {"", 0, ""},
        {"5", 2, "5"},
        {" 7 ", 2, "7"},
        {"\t12\r\n", 2, "12"},
        {"+3", 2, "3"},
        {"007", 2, "7"},
        {"2147483647", 2, "2147483647"},  // more than anyone owns: the server judges the count
        {"0", 1, ""},
        {"-0", 1, ""},
        {"-2", 1, ""},
        {"-2147483648", 1, ""},
        {"2147483648", 1, ""},
        {"99999999999999999999999999", 1, ""},
        {"-99999999999999999999999999", 1, ""},
        {"abc", 1, ""},
        {"5abc", 1, ""},
        {"5 5", 1, ""},
        {"1.5", 1, ""},
        {"1e3", 1, ""},
        {"0x10", 1, ""},
        {" ", 1, ""},
        {"+", 1, ""},
        {"-", 1, ""},
        {"+-3", 1, ""},
        {"--3", 1, ""},
        {"１２", 1, ""},  // full-width digits
        {"\xc2\xa0"
         "5",
         1, ""},  // a no-break space is no blank here
        {std::string("5\0", 2), 1, ""},
        {"\xff\xfe\x80", 1, ""},
        {std::string(100000, '9'), 1, ""},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(testing::Message() << "typed \"" << r.typed << "\"");
        mainServer.ClearRequests();
        audio.Clear();
        // The quantity is written into the box's field before opening, and the callback reads it
        // on OK, so opening the box must leave the field alone.
        box->ItemCount = r.typed;
        box->EnablePOP(true, kQuestion, "OnMaterialItemSell");

        EXPECT_TRUE(box->btn_OK->Click());
        const auto sent = RequestsUpToMarker();
        // The box stays open in all three kinds, so its position cannot tell them apart; the text
        // and the stored callback do that below.
        EXPECT_TRUE(BoxShown());
        if (r.kind == 2) {
            ASSERT_EQ(sent.size(), 1u);
            EXPECT_EQ(sent[0].codeString, "1162001");
            EXPECT_EQ(sent[0].fields, (Fields{"1234", "5678", r.count}));
            EXPECT_EQ(Heard(), std::vector<std::string>{kSellClip});
        } else {
            EXPECT_TRUE(sent.empty());
            EXPECT_TRUE(Heard().empty());
        }
        // A refusal turns the open box into a notice: the text becomes kBadCount and the callback
        // OnExit, so the next OK closes it. An empty field is different: the question stays and OK
        // can be pressed again once a number is typed.
        const bool refused = r.kind == 1;
        EXPECT_EQ(box->lb_Msg->text, refused ? cPopMsg::kBadCount : kQuestion);
        EXPECT_EQ(box->Callback(), refused ? "OnExit" : "OnMaterialItemSell");
        box->OnExit();
    }
}

// Every one-byte string except the zero byte. Values from 128 up are no valid UTF-8 on their own
// and must be refused like letters. The box is never closed between rounds, so each opening has to
// replace the notice that the round before may have left.
TEST_F(cPopMsgTest, MaterialSaleSurvivesEverySingleCharacter) {
    int sales = 0;
    for (int c = 1; c < 256; ++c) {
        SCOPED_TRACE(c);
        box->ItemCount = std::string(1, static_cast<char>(c));
        box->EnablePOP(true, kQuestion, "OnMaterialItemSell");
        box->btn_OK->Click();
        // Only '1' to '9' make a sale, nine in all; '0' is a number but not a quantity, and a lone
        // sign or blank holds no number.
        const bool sells = c >= '1' && c <= '9';
        sales += sells;
        EXPECT_EQ(box->Callback(), sells ? "OnMaterialItemSell" : "OnExit");
    }
    // One marker serves for the whole run. The sales must have arrived in the order of the clicks,
    // so the request at index 0 ends in "1" and the one at index 8 in "9".
    const auto sent = RequestsUpToMarker();
    ASSERT_EQ(static_cast<int>(sent.size()), sales);
    for (size_t i = 0; i < sent.size(); ++i)
        EXPECT_EQ(sent[i].fields.back(), std::to_string(i + 1));
}

// The counterpart of the OnHao row in the request table, which runs with three entries left. With
// none, the question is replaced by a notice and its callback by OnExit, so the next OK closes the
// box and cannot ask the server again.
TEST_F(cPopMsgTest, RaidWithNoEntriesLeftSaysSoAndSendsNothing) {
    ASSERT_NE(P_HAOMOON::g_Instance, nullptr);
    P_HAOMOON::g_Instance->count = 0;
    box->EnablePOP(true, "호아문에 입장하시겠습니까?", "OnHao");
    box->btn_OK->Click();
    EXPECT_TRUE(BoxShown());
    EXPECT_EQ(box->lb_Msg->text, cPopMsg::kNoRaidEntry);
    EXPECT_EQ(box->Callback(), "OnExit");
    EXPECT_TRUE(RequestsUpToMarker().empty());
}

TEST_F(cPopMsgTest, LostMainLinkGivesAnOkOnlyBoxWhoseOkReturnsToLogin) {
    OpenTown();
    // The chat link is brought up so that its closing can be observed at the end; in the plain
    // fixture it is down from the start.
    ASSERT_TRUE(ConnectChat());
    app.RunFrames(2);
    mainServer.DropClient();
    ASSERT_TRUE(app.RunUntil([&] { return BoxShown(); }));
    EXPECT_EQ(box->lb_Msg->text, kLostText);
    EXPECT_EQ(box->Callback(), "OnGoLogin");
    // Without Cancel the only way on is OK, which leads to the login.
    EXPECT_FALSE(box->btn_Exit->gameObject()->activeSelf());
    ASSERT_TRUE(box->btn_OK->gameObject()->activeSelf());

    EXPECT_TRUE(box->btn_OK->Click());
    EXPECT_TRUE(cGlobalInfos::nMyLogOut);
    EXPECT_FALSE(main->IsConnected());
    EXPECT_FALSE(chat->IsConnected());
    EXPECT_EQ(LoadingSceneManager::nextScene, "Login");
    // The change goes through the Loading scene, which takes its target from nextScene, and a fade
    // comes before it. Hence the wait of up to 600 frames and the check that Loading was entered
    // just once.
    ASSERT_TRUE(app.RunUntil([] { return eng::SceneManager::GetActiveSceneName() == "Login"; }, 600));
    EXPECT_EQ(app.CountLogged("Scene = Loading"), 1u);
    EXPECT_TRUE(chatServer.WaitForNoClient(10s));
}

// Here the game closes the links itself, with both still up. The town goes on running its watch
// until the scene changes, so this deliberate closing must not bring up the notice for a lost
// link.
TEST_F(cPopMsgTest, GoingBackToLoginWithTheLinksUpIsNoLostLink) {
    OpenTown();
    ASSERT_TRUE(ConnectChat());
    box->EnablePOP(true, kLostText, "OnGoLogin");
    EXPECT_TRUE(box->btn_OK->Click());
    EXPECT_TRUE(cGlobalInfos::nMyLogOut);
    EXPECT_FALSE(main->IsConnected());
    EXPECT_FALSE(chat->IsConnected());
    EXPECT_TRUE(mainServer.WaitForNoClient(10s));
    EXPECT_TRUE(chatServer.WaitForNoClient(10s));

    // The town's watch must not take the closing for a lost link while the screen fades.
    box->OnExit();
    app.RunFrames(5);
    EXPECT_FALSE(BoxShown());
    // The notice for a lost link hides Cancel, so finding it still active is a second sign that
    // the watch kept quiet.
    EXPECT_TRUE(box->btn_Exit->gameObject()->activeSelf());
    ASSERT_TRUE(app.RunUntil([] { return eng::SceneManager::GetActiveSceneName() == "Login"; }, 600));
    EXPECT_EQ(app.CountLogged("Scene = Login"), 1u);
}

// The box stays clickable while the screen fades. The second click three frames later must still
// be accepted as a click but start no second scene change.
TEST_F(cPopMsgTest, OkPressedAgainDuringTheFadeChangesSceneOnce) {
    const struct {
        const char* callback;
        const char* scene;
    } rows[] = {{"OnGoLogin", "Login"}, {"OnSelectFirstCastle", "MainGame"}};
    for (const auto& r : rows) {
        SCOPED_TRACE(r.callback);
        OpenTown();
        // Cleared after the town is open, so that only scene changes caused by the clicks are
        // counted. This matters most for the second row, whose target is the town itself.
        app.ClearLog();
        box->EnablePOP(true, "질문", r.callback);
        EXPECT_TRUE(box->btn_OK->Click());
        app.RunFrames(3);
        EXPECT_TRUE(box->btn_OK->Click());
        ASSERT_TRUE(
            app.RunUntil([&] { return app.CountLogged(std::string("Scene = ") + r.scene) == 1; }, 600));
        // Three more seconds give a second change, had one been queued, time to show up in the
        // log.
        app.RunSeconds(3);
        EXPECT_EQ(app.CountLogged("Scene = Loading"), 1u);
        EXPECT_EQ(app.CountLogged(std::string("Scene = ") + r.scene), 1u);
        EXPECT_EQ(eng::SceneManager::GetActiveSceneName(), r.scene);
    }
}

// The store page is a deployment setting; without one there is nothing to open, but the old
// version still has to go.
class cPopMsgDownloadTest : public cPopMsgTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(cPopMsgDownloadTest, OpensTheStorePageAndQuits) {
    const std::string page = GetParam();
    // Set before the click, when the callback needs it. With an empty page no "Open page" line may
    // appear, yet the application must quit in both cases.
    eng::Settings::Current().store_page = page;
    box->EnablePOP(true, "새 버전이 있습니다.", "OnDownload");
    box->btn_OK->Click();
    EXPECT_EQ(app.LoggedContaining("Open page: "), !page.empty());
    if (!page.empty()) {
        EXPECT_TRUE(app.Logged("Open page: " + page));
    }
    EXPECT_TRUE(eng::Application::IsQuitting());
}

INSTANTIATE_TEST_SUITE_P(StorePages, cPopMsgDownloadTest,
                         ::testing::Values("market://details?id=kr.example.game", ""), [](const auto& info) {
                             // Test names may hold only letters, digits and underscores, so the
                             // address itself cannot serve. The first character decides: an empty
                             // string starts with its zero byte, which counts as false.
                             return std::string(*info.param ? "WithAStorePage" : "WithoutAStorePage");
                         });

// Quitting from the box has to bring down both links, so the chat link is connected first;
// otherwise its check would hold without the callback doing anything.
TEST_F(cPopMsgTest, QuitClosesTheLinksAndQuits) {
    ASSERT_TRUE(ConnectChat());
    box->EnablePOP(true, "권한이 필요합니다.", "OnQuit");
    box->btn_OK->Click();
    EXPECT_FALSE(main->IsConnected());
    EXPECT_FALSE(chat->IsConnected());
    EXPECT_TRUE(eng::Application::IsQuitting());
}

// The town's name is taken from the label of the castle bubble and not from the box, so the bubble
// has to exist with its text set before OK is pressed. The name is stored at once, while the scene
// change waits for the fade.
TEST_F(cPopMsgTest, FirstCastleStoresTheBubblesTownAndLoadsTheTown) {
    CastleInfo* bubble = CastleInfo::Create(root);
    bubble->lb_Name->text = "낙양";
    box->EnablePOP(true, "이 성을 선택하시겠습니까?", "OnSelectFirstCastle");
    box->btn_OK->Click();
    EXPECT_EQ(cGlobalInfos::m_Town, "낙양");
    EXPECT_EQ(LoadingSceneManager::nextScene, "MainGame");
    EXPECT_TRUE(cSceneManager::Fading());
    ASSERT_TRUE(app.RunUntil([&] { return app.CountLogged("Scene = MainGame") == 1; }, 600));
    EXPECT_EQ(app.CountLogged("Scene = Loading"), 1u);
}

// Only x and the depth may change. Y and z start at 40 and 7 so that a callback that writes a
// whole new position, with zeros in them, is caught.
TEST_F(cPopMsgTest, AfterAnimationParksTheBoxKeepingYAndZ) {
    box->p_Pop->gameObject()->localPosition = {0, 40, 7};
    box->p_Pop->depth = 204;
    EXPECT_TRUE(box->CallByName("AfterAnimation"));
    EXPECT_EQ(box->p_Pop->depth, -200);
    EXPECT_EQ(box->p_Pop->gameObject()->localPosition, (eng::Vec3{-1000, 40, 7}));
}

// The board war open on a running battle, with the lobby tabs and the result pop-up beside it.
class cPopMsgMiniwarTest : public cPopMsgTest {
  protected:
    void SetUp() override {
        // The base set-up comes first because it creates the root and the board; the board is then
        // fetched from its instance and not created a second time.
        cPopMsgTest::SetUp();
        window = P_MINI_WAR_TAP::Create(root);
        board = P_MINIWAR_ARRANGEMENT::g_Instance;
        ASSERT_NE(board, nullptr);
        atk = P_MINIWAR_ATK::Create(root);
        ranking = P_MINIWAR_RANKING::Create(root);
        list = P_MINIWAR_LIST::Create(root);
        result = P_MINIWAR_WIN_DEFEAT::Create(root);
        app.RunFrames(1);

        window->EnablePOPmain(true);
        for (int i = 0; i < 3; ++i)
            board->ATKHero.emplace_back(
                eng::GameObject::Create("ATK" + std::to_string(i), board->gameObject()));
        board->Enavlestartbattle(true);
        ranking->EnablePOP(true);
    }

    P_MINI_WAR_TAP* window = nullptr;
    P_MINIWAR_ARRANGEMENT* board = nullptr;
    P_MINIWAR_ATK* atk = nullptr;
    P_MINIWAR_RANKING* ranking = nullptr;
    P_MINIWAR_LIST* list = nullptr;
    P_MINIWAR_WIN_DEFEAT* result = nullptr;
};

TEST_F(cPopMsgMiniwarTest, OpeningShowsTheBoardTabOnTheStack) {
    // Of all the war's panels only the main one is on the stack. The tabs are shown by position
    // alone, so the back key and the box deal with a single entry for the whole war.
    ASSERT_EQ(stack->lPanel.size(), 1u);
    EXPECT_EQ(stack->lPanel.back().get(), window->p_popmain);
    EXPECT_EQ(window->p_popmain->depth, P_MINI_WAR_TAP::kMainDepth);
    EXPECT_EQ(X(window->p_Pop), 0);
    EXPECT_EQ(X(board->p_Pop), 0);
    EXPECT_EQ(board->box1->spriteName, "btn_03");
    EXPECT_EQ(window->sprset->spriteName, "btn_03");
    EXPECT_EQ(board->whatnow, 1);
    EXPECT_EQ(ranking->box1->spriteName, "btn_03");
    // The scrolling list has a panel of its own, which must lie one above its tab to be drawn over
    // it.
    EXPECT_EQ(ranking->SV->panel()->depth, ranking->p_Pop->depth + 1);
}

TEST_F(cPopMsgMiniwarTest, BackKeyDuringTheBattleAndOkLeaveTheWholeWar) {
    ASSERT_EQ(X(board->p_Pop3), 0);
    // A copy of the references, taken before the click because leaving empties the board's own
    // list. A reference turns false once its object is destroyed, which separates cards really
    // removed from cards merely forgotten.
    std::vector<eng::Ref<eng::GameObject>> cards = board->ATKHero;
    // The question is raised through the back key and not by opening the box directly, so the step
    // from key press to the OnMiniwarExit callback is covered as well.
    eng::Input::InjectKeyPress(eng::KeyCode::Escape);
    app.RunFrames(2);
    ASSERT_TRUE(BoxShown());
    ASSERT_EQ(box->lb_Msg->text, kMiniwarQuestion);
    ASSERT_EQ(box->Callback(), "OnMiniwarExit");

    EXPECT_TRUE(box->btn_OK->Click());
    for (const auto& card : cards)
        EXPECT_FALSE(card);
    EXPECT_TRUE(board->ATKHero.empty());
    for (const auto* tab :
         {atk->p_Pop, ranking->p_Pop, list->p_Pop, board->p_Pop, board->p_Pop2, board->p_Pop3})
        EXPECT_EQ(X(tab), PopupManager::kClosedX);
    for (const auto* tab : {atk->box1, ranking->box1, list->box1, board->box1})
        EXPECT_EQ(tab->spriteName, "box01");
    // This panel has a resting place of its own, so its whole position is compared and not just x
    // against kClosedX.
    EXPECT_EQ(board->p_Pop1->gameObject()->localPosition, (eng::Vec3{1500, 30, 0}));
    EXPECT_FALSE(board->movemode);
    EXPECT_EQ(X(window->p_Pop), PopupManager::kClosedX);
    EXPECT_EQ(X(window->p_popmain), PopupManager::kClosedX);
    EXPECT_EQ(X(box->p_Pop), PopupManager::kClosedX);
    EXPECT_TRUE(stack->lPanel.empty());
    EXPECT_FALSE(result->fin);
}

TEST_F(cPopMsgMiniwarTest, CancellingTheQuestionLeavesTheBattleRunning) {
    box->EnablePOP(true, kMiniwarQuestion, "OnMiniwarExit");
    EXPECT_TRUE(box->btn_Exit->Click());
    EXPECT_EQ(X(board->p_Pop3), 0);
    EXPECT_EQ(board->ATKHero.size(), 3u);
    // Cancel takes away only the question: the stack goes back to the war's main panel, and the
    // battle panel and all three cards are as before.
    EXPECT_EQ(stack->lPanel.size(), 1u);
    EXPECT_EQ(stack->lPanel.back().get(), window->p_popmain);
}

}  // namespace
