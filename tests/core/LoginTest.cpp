/*
 * Runs the login scene against two fake servers: the gateway, which hands out the main server's
 * address, and the main server, which answers the login itself. A test first sets the saved
 * entries, the known address and the prepared replies, then opens the scene, types or presses, and
 * runs frames until a request arrives or the message box shows. An empty main address makes the
 * scene ask the gateway, while a preset one lets the press go straight to the main server. The
 * global session fields and the one message box are shared by all steps of a test, so loops over
 * several rows reset what their waits depend on.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/Boot.h"
#include "app/Scenes.h"
#include "core/Config.h"
#include "core/LoadingSceneManager.h"
#include "core/PANEL_Loading.h"
#include "core/PopupManager.h"
#include "core/cGlobalInfos.h"
#include "core/cLoginManager.h"
#include "core/cPopMsg.h"
#include "core/cSceneManager.h"
#include "core/cSocketProcess.h"
#include "core/net/IPWORKSSOCKET.h"
#include "core/net/IPWORKSSOCKET_CHAT.h"
#include "engine/app/Settings.h"
#include "engine/input/Input.h"
#include "engine/object/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Label.h"
#include "engine/ui/Panel.h"
#include "engine/ui/Sprite.h"
#include "support/FakeServer.h"
#include "support/ReplyWriter.h"
#include "support/TestClient.h"
#include "support/UnansweringPort.h"

namespace {

using namespace std::chrono_literals;
using testsupport::FakeServer;
using testsupport::Reply;
using testsupport::ReplyWriter;
using testsupport::Request;
using Fields = std::vector<std::string>;

constexpr const char* kId = "hong";
// Has to be text that no ordinary log line contains, because ExpectNoPasswordLogged searches whole
// lines for it.
constexpr const char* kPwd = "s3cr3t-Pw";
constexpr const char* kDbText = "통신이 원활하지 않아 잠시후에 다시 시도해주세요.(DB)";

// Builds a complete framed reply. A result of 0 means accepted and other values are refusals; the
// text carries the fields, each closed by a pipe.
std::vector<uint8_t> TextReply(const char* code, uint8_t result, const std::string& text) {
    return ReplyWriter(code).Head(result, 0).Text(text).Frame();
}

// The ten fields of an accepted login. Only the name, the strength and the castle vary, as these
// decide the next scene: with strength 7 and castle 4 the text has 4 as its fourth field and 7 as
// its seventh. The other values are fixed so that tests can compare them.
std::string Lord(const std::string& name, int str, int castle) {
    return "5001|lord@example.com|01099998888|" + std::to_string(castle) + "|2|" + name + "|" +
           std::to_string(str) + "|11|12|13|";
}

const std::string& Active() {
    return eng::SceneManager::GetActiveSceneName();
}

// The login scene on the persistent global object, with a gateway and a main server on loopback.
class LoginTest : public ::testing::Test {
  protected:
    // Prepares the servers and the persistent object but doesn't open the login scene, so that a
    // test can still change the saved entries, the address or the replies before OpenLogin.
    void SetUp() override {
        RegisterScenes();
        global = eng::GameObject::Create("G_GLOBALMANAGER");
        eng::GameObject::DontDestroyOnLoad(global);
        global->AddComponent<cSceneManager>();
        cGlobalInfos::m_GateWay = "127.0.0.1";
        cGlobalInfos::m_GateWayPort = gateway.port();
        gateway.On("0010000", [this](const Request& r) {
            // The town's chat look-up is no business of these tests.
            if (r.fields.empty() || (r.fields[0] != "80" && r.fields[0] != "180") || gatewaySilent)
                return std::vector<Reply>{Reply::Silent()};
            if (gatewayReply.empty())
                return std::vector<Reply>{Reply::Send(TextReply(
                    "001000", 0, r.fields.at(0) + "|127.0.0.1|" + std::to_string(mainServer.port()) + "|"))};
            return std::vector<Reply>{Reply::Send(gatewayReply)};
        });
        mainServer.On("1000001", [this](const Request&) {
            if (loginReply.empty()) return std::vector<Reply>{Reply::Silent()};
            return std::vector<Reply>{Reply::Send(loginReply)};
        });
    }

    // Call it before OpenLogin, which fills the two input fields from these entries. With both of
    // them non-empty the scene may log in without a press.
    void Save(const std::string& id, const std::string& pwd) {
        Config::setString(CONFIGIDX::LOGIN_ID, id);
        Config::setString(CONFIGIDX::LOGIN_PWD, pwd);
    }

    void OpenLogin() {
        ASSERT_TRUE(eng::SceneManager::LoadScene("Login"));
        // Fetched again on each opening, so that tests which open the scene several times don't
        // keep a pointer from an earlier one.
        login = cLoginManager::g_Instance;
        ASSERT_NE(login, nullptr);
        app.RunFrames(1);
    }

    // The look-up has been answered (or refused) once the overlay it raised is down again.
    bool LookedUp() const { return !cGlobalInfos::m_MainIP.empty(); }

    void Type(const std::string& id, const std::string& pwd) {
        // Set writes the value directly, past the filter that Insert applies to typed text.
        login->input_Id->Set(id);
        login->input_Pwd->Set(pwd);
    }

    static cPopMsg* Box() { return cPopMsg::g_Instance; }
    // The box counts as shown by the position of its panel, and as hidden while there is no box.
    static bool BoxShown() {
        return Box() && Box()->p_Pop->gameObject()->localPosition.x == PopupManager::kShownX;
    }
    static std::string BoxText() { return Box() ? Box()->lb_Msg->text : std::string(); }
    bool ButtonEnabled() const { return login->btn_Login->isEnabled; }
    static bool OverlayShown() { return PANEL_Loading::GetInstance()->IsLoadingActive(); }
    // The same link talks first to the gateway and later to the main server, so true may mean
    // either of them. Tests tell the two apart by the servers' connection counts.
    static bool MainUp() { return IPWORKSSOCKET::g_Instance && IPWORKSSOCKET::g_Instance->IsConnected(); }

    // Looks at what the log holds at this moment, so callers run some frames after the login
    // first; lines removed by ClearLog would not be seen.
    void ExpectNoPasswordLogged() const {
        for (const std::string& line : app.log())
            EXPECT_EQ(line.find(kPwd), std::string::npos) << line;
    }

    // Logs in with the button and waits for the reply's message box.
    void LoginWithReply(std::vector<uint8_t> reply) {
        // Stored before the press, since the server's thread reads it when the request comes in.
        // An empty reply keeps the server silent, and the box then comes from the time-out.
        loginReply = std::move(reply);
        // With the address preset no look-up is needed and the press connects to the main server
        // directly.
        cGlobalInfos::m_MainIP = "127.0.0.1";
        cGlobalInfos::m_MainPort = mainServer.port();
        OpenLogin();
        Type(kId, kPwd);
        ASSERT_TRUE(login->btn_Login->Click());
        // A box left open by an earlier round could end this wait at once, which is why callers
        // that loop close it at the end of each row.
        ASSERT_TRUE(app.RunUntil([] { return BoxShown(); }));
    }

    testsupport::TestClient app;
    // What the servers answer, read on their threads: declared before them, so that the servers
    // stop before it goes.
    std::vector<uint8_t> gatewayReply;  // empty: the main server's address
    // Takes the look-up and never answers; the gateway's thread reads it while the test switches it.
    std::atomic<bool> gatewaySilent = false;
    std::vector<uint8_t> loginReply;  // empty: silent
    FakeServer gateway;
    FakeServer mainServer;
    eng::GameObject* global = nullptr;
    cLoginManager* login = nullptr;
};

TEST_F(LoginTest, FirstStartAsksTheGatewayAndWaitsForTheButton) {
    OpenLogin();
    const auto lookup = app.RunUntilRequest(gateway, "001000");
    ASSERT_TRUE(lookup);
    EXPECT_EQ(lookup->codeString, "0010000");
    // 80 is the group held in m_MainGateWay; the hidden button changes it to 180.
    EXPECT_EQ(lookup->fields, (Fields{"80"}));
    ASSERT_TRUE(app.RunUntil([&] { return LookedUp(); }));

    EXPECT_EQ(cGlobalInfos::m_MainIP, "127.0.0.1");
    EXPECT_EQ(cGlobalInfos::m_MainPort, mainServer.port());
    // The look-up's connection is closed once the address is in; the login opens another one.
    EXPECT_TRUE(gateway.WaitForNoClient(10s));
    EXPECT_TRUE(app.Logged("80  127.0.0.1   " + std::to_string(mainServer.port())));
    EXPECT_FALSE(OverlayShown());
    // Ten idle frames show that without saved entries nothing is sent to the main server until the
    // button is pressed.
    app.RunFrames(10);
    EXPECT_EQ(mainServer.connectionCount(), 0u);
    EXPECT_TRUE(login->input_Id->value.empty());
    EXPECT_TRUE(ButtonEnabled());
    EXPECT_EQ(login->lb_Version->text, "Version - 103\nStore - 20211013");
    EXPECT_EQ(login->lb_Btn_Login->text, "로그인");
}

TEST_F(LoginTest, ButtonSendsTheLoginAndStoresTheEntriesWithoutLoggingThePassword) {
    OpenLogin();
    ASSERT_TRUE(app.RunUntil([&] { return LookedUp(); }));
    // The country prefix is turned into a leading zero before sending: "+821012345678" goes out as
    // "01012345678" in the first field below.
    login->strPhoneNumber = "+821012345678";
    Type(kId, kPwd);
    EXPECT_TRUE(login->input_Pwd->isPassword);
    EXPECT_EQ(login->input_Pwd->DisplayText(), std::string(std::string(kPwd).size(), '*'));
    EXPECT_EQ(login->input_Pwd->label->text, login->input_Pwd->DisplayText());

    ASSERT_TRUE(login->btn_Login->Click());
    // Off as soon as the click returns, without any frame in between, so a second press can't send
    // the login again while the first is under way.
    EXPECT_FALSE(ButtonEnabled());
    EXPECT_EQ(Config::getString(CONFIGIDX::LOGIN_ID), kId);
    EXPECT_EQ(Config::getString(CONFIGIDX::LOGIN_PWD), kPwd);
    const auto sent = app.RunUntilRequest(mainServer, "100000");
    ASSERT_TRUE(sent);
    EXPECT_EQ(sent->codeString, "1000001");
    // The order on the wire is phone number, id, password and client version.
    EXPECT_EQ(sent->fields, (Fields{"01012345678", kId, kPwd, "103"}));
    app.RunFrames(5);
    ExpectNoPasswordLogged();
}

TEST_F(LoginTest, SavedEntriesLogInByThemselvesWithTheNumberKnownSoFar) {
    Save(kId, kPwd);
    OpenLogin();
    EXPECT_EQ(login->input_Id->value, kId);
    EXPECT_EQ(login->input_Pwd->value, kPwd);
    const auto sent = app.RunUntilRequest(mainServer, "100000");  // after the look-up's reply
    ASSERT_TRUE(sent);
    // Sent before the device has said its number.
    EXPECT_EQ(sent->fields, (Fields{"", kId, kPwd, "103"}));
    // One connection to the gateway is enough: the login waits for that answer, because the main
    // server's address isn't known before it.
    EXPECT_EQ(gateway.connectionCount(), 1u);
    app.RunFrames(5);
    // The main server stays silent here, so the login is still pending and the button must still
    // be off.
    EXPECT_FALSE(ButtonEnabled());
    ExpectNoPasswordLogged();
}

TEST_F(LoginTest, NoAutomaticLoginWithoutBothEntriesOrAfterALogOut) {
    // Each row takes away one condition of the automatic login. The last has both entries, so only
    // the log-out flag can hold it back.
    const struct {
        const char* name;
        const char* id;
        const char* pwd;
        bool loggedOut;
    } rows[] = {
        {"id only", kId, "", false},
        {"password only", "", kPwd, false},
        {"after a log-out", kId, kPwd, true},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        // Emptied for each row, since LookedUp would otherwise be true from the row before and the
        // wait would end before the new look-up.
        cGlobalInfos::m_MainIP.clear();
        cGlobalInfos::nMyLogOut = r.loggedOut;
        Save(r.id, r.pwd);
        OpenLogin();
        ASSERT_TRUE(app.RunUntil([&] { return LookedUp(); }));
        app.RunFrames(10);
        EXPECT_EQ(mainServer.connectionCount(), 0u);
        EXPECT_TRUE(ButtonEnabled());
    }
}

TEST_F(LoginTest, AfterALogOutTheKnownServerIsNotAskedAgain) {
    Save(kId, kPwd);
    cGlobalInfos::m_MainIP = "127.0.0.1";
    cGlobalInfos::m_MainPort = mainServer.port();
    cGlobalInfos::nMyLogOut = true;
    OpenLogin();
    app.RunFrames(30);
    // The address survives the log-out, so neither server is contacted, yet the saved id is still
    // put into its field.
    EXPECT_EQ(gateway.connectionCount(), 0u);
    EXPECT_EQ(mainServer.connectionCount(), 0u);
    EXPECT_EQ(login->input_Id->value, kId);
}

TEST_F(LoginTest, EveryOpeningGivesTheGlobalObjectNewLinks) {
    auto* oldMain = global->AddComponent<IPWORKSSOCKET>();
    auto* oldChat = global->AddComponent<IPWORKSSOCKET_CHAT>();
    ASSERT_TRUE(app.Connect(*oldMain, "127.0.0.1", mainServer.port()));
    // The server must have seen the client first; otherwise the wait for no client below could
    // succeed before the connection was even accepted.
    ASSERT_TRUE(mainServer.WaitForClient(10s));
    cGlobalInfos::m_MainIP = "127.0.0.1";  // no look-up, so nothing else connects
    OpenLogin();
    EXPECT_TRUE(mainServer.WaitForNoClient(10s));
    ASSERT_NE(IPWORKSSOCKET::g_Instance, nullptr);
    ASSERT_NE(IPWORKSSOCKET_CHAT::g_Instance, nullptr);
    // The old pointers are only compared from here on, not dereferenced, as the opening has
    // replaced the components they pointed to.
    EXPECT_NE(IPWORKSSOCKET::g_Instance, oldMain);
    EXPECT_NE(IPWORKSSOCKET_CHAT::g_Instance, oldChat);
    EXPECT_EQ(global->GetComponent<IPWORKSSOCKET>(), IPWORKSSOCKET::g_Instance);
    EXPECT_EQ(global->GetComponent<IPWORKSSOCKET_CHAT>(), IPWORKSSOCKET_CHAT::g_Instance);
    EXPECT_FALSE(MainUp());
}

TEST_F(LoginTest, RefusalsCloseTheLinkGiveTheButtonBackAndSayWhy) {
    // The first row shows how reply text gets into a message: "104|" yields the server's version
    // 104. It's also the one refusal whose box leads to OnDownload instead of OnExit.
    const struct {
        uint8_t result;
        std::string text;
        std::string message;
        const char* callback;
    } rows[] = {
        {1, "104|", "버전이 일치하지 않습니다.\n현재 버전 : 104", "OnDownload"},
        {2, "", "스마트아이디가 존재하지 않습니다.", "OnExit"},
        {3, "", "비밀번호가 일치하지 않습니다.", "OnExit"},
        {4, "", "중복접속상태입니다.", "OnExit"},
        {5, "", "중복접속상태입니다.(M)", "OnExit"},
        {6, "", "접속자가 많아 잠시후에 다시 접속해주세요.", "OnExit"},
        // The database message alone would leave the button off for good.
        {250, "", kDbText, "OnExit"},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(static_cast<int>(r.result));
        LoginWithReply(TextReply("100000", r.result, r.text));
        EXPECT_EQ(BoxText(), r.message);
        EXPECT_EQ(Box()->Callback(), r.callback);
        EXPECT_TRUE(ButtonEnabled());
        EXPECT_FALSE(OverlayShown());
        // Each refusal has to end in the same state: link closed, overlay down, button on and no
        // login waiting, so that the user can try again from the same scene.
        EXPECT_FALSE(MainUp());
        EXPECT_TRUE(mainServer.WaitForNoClient(10s));
        EXPECT_EQ(Active(), "Login");
        EXPECT_FALSE(login->IsWaitingForLogin());
        Box()->EnablePOP(false, "", "");
    }
}

TEST_F(LoginTest, AcceptedLoginFillsTheSessionAndPicksTheNextScene) {
    // The first three rows each lack one thing, and m_StartAllMap tells which: 1 for a name of
    // blanks only, 2 for zero strength, 3 for castle 0. The fourth has a blank inside its name,
    // which doesn't count as a blank name, so it gets 0 and goes to the town.
    const struct {
        std::string name;
        int str;
        int castle;
        int startAllMap;
        const char* scene;
    } rows[] = {
        {"   ", 7, 4, 1, "AllMap"},
        {"홍길동", 0, 4, 2, "AllMap"},
        {"홍길동", 7, 0, 3, "AllMap"},
        {"홍 길동", 7, 4, 0, "MainGame"},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.scene + std::string(" ") + std::to_string(r.startAllMap));
        eng::SceneManager::LoadScene("Login");
        app.RunFrames(1);
        loginReply = TextReply("100000", 0, Lord(r.name, r.str, r.castle));
        cGlobalInfos::m_MainIP = "127.0.0.1";
        cGlobalInfos::m_MainPort = mainServer.port();
        login = cLoginManager::g_Instance;
        Type(kId, kPwd);
        // Both flags are raised beforehand, or the later checks that an accepted login clears them
        // would prove nothing.
        cSocketProcess::GetInstance()->bLogout = true;
        cSocketProcess::GetInstance()->bOneServerOut = true;
        ASSERT_TRUE(login->btn_Login->Click());
        ASSERT_TRUE(app.RunUntil([&] { return cGlobalInfos::nUniqueID == 5001; }));

        EXPECT_EQ(cGlobalInfos::strGmail, "lord@example.com");
        EXPECT_EQ(cGlobalInfos::strPhoneNumber, "01099998888");
        EXPECT_EQ(cGlobalInfos::nCastleType, r.castle);
        EXPECT_EQ(cGlobalInfos::nProfile, 2);
        EXPECT_EQ(cGlobalInfos::strNickname, r.name);
        EXPECT_EQ(cGlobalInfos::nSTR, r.str);
        EXPECT_EQ(cGlobalInfos::nLEAD, 11);
        EXPECT_EQ(cGlobalInfos::nINT, 12);
        EXPECT_EQ(cGlobalInfos::nATR, 13);
        EXPECT_EQ(cGlobalInfos::m_StartAllMap, r.startAllMap);
        EXPECT_EQ(LoadingSceneManager::nextScene, r.scene);
        EXPECT_FALSE(cSocketProcess::GetInstance()->bLogout);
        EXPECT_FALSE(cSocketProcess::GetInstance()->bOneServerOut);
        // The change passes through a fade and the loading scene, hence the higher frame limit.
        ASSERT_TRUE(app.RunUntil([&] { return Active() == r.scene; }, 1200));
        // The login's link is the game's link from now on.
        EXPECT_TRUE(MainUp());
        // Back to 0, because the next row again waits for 5001 and would otherwise be satisfied
        // before its own reply arrived.
        cGlobalInfos::nUniqueID = 0;
        mainServer.DropClient();
        ASSERT_TRUE(mainServer.WaitForNoClient(10s));
    }
}

TEST_F(LoginTest, LoginReplyInTheTownFillsTheSessionButStays) {
    // Keeps the opening from asking the gateway.
    cGlobalInfos::m_MainIP = "127.0.0.1";
    OpenLogin();
    // The town's link is up, or the town would take the reply for one of a lost link.
    ASSERT_TRUE(app.Connect(*IPWORKSSOCKET::g_Instance, "127.0.0.1", mainServer.port()));
    ASSERT_TRUE(eng::SceneManager::LoadScene("MainGame"));
    app.RunFrames(1);
    ASSERT_NE(cSocketProcess::GetInstance(), nullptr);
    std::vector<uint8_t> message = ReplyWriter("100000").Head(0, 0).Text(Lord("홍길동", 7, 4)).Frame();
    message.resize(message.size() - 5);  // as the link hands it on, without the terminator
    // Handed over directly, so the reply is processed within this call and the session can be
    // checked without running frames.
    cSocketProcess::GetInstance()->DataProcess(message.data(), static_cast<int32_t>(message.size()));
    EXPECT_EQ(cGlobalInfos::nUniqueID, 5001);
    // The same reply that leaves the login scene for MainGame must not start a scene change when
    // the town is already active; the frames that follow would bring a late one to light.
    EXPECT_FALSE(cSceneManager::Fading());
    app.RunFrames(60);
    EXPECT_EQ(Active(), "MainGame");
}

TEST_F(LoginTest, MalformedLoginReplyIsRefusedWithAMessage) {
    // Every row breaks one rule of the ten-field reply. "Nine fields" stops one short, the two
    // number rows put letters where digits belong, and the last two hold well-formed numbers
    // outside their range, 99 and -1.
    const struct {
        const char* name;
        std::string text;
    } rows[] = {
        {"empty", ""},
        {"nine fields", "5001|a@b.c|010|4|2|홍길동|7|11|12|"},
        {"id not a number", "abc|a@b.c|010|4|2|홍길동|7|11|12|13|"},
        {"stat not a number", "5001|a@b.c|010|4|2|홍길동|7|11|x|13|"},
        {"town out of range", "5001|a@b.c|010|99|2|홍길동|7|11|12|13|"},
        {"portrait out of range", "5001|a@b.c|010|4|-1|홍길동|7|11|12|13|"},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        LoginWithReply(TextReply("100000", 0, r.text));
        EXPECT_EQ(BoxText(), cLoginManager::kBadReplyText);
        EXPECT_EQ(Box()->Callback(), "OnExit");
        EXPECT_TRUE(ButtonEnabled());
        // Stays 0 even in rows that begin with a valid 5001: the whole reply is checked before
        // anything of it is stored.
        EXPECT_EQ(cGlobalInfos::nUniqueID, 0);
        EXPECT_TRUE(mainServer.WaitForNoClient(10s));
        EXPECT_FALSE(cSceneManager::Fading());
        EXPECT_TRUE(app.Logged("Login reply with missing or malformed fields, refused"));
        Box()->EnablePOP(false, "", "");
    }
}

TEST_F(LoginTest, GatewayRefusalsAndMalformedAnswers) {
    // The database refusal is the one row that leaves the gateway link open. The malformed rows
    // each spoil the group, address and port text in one place; 70000, for instance, is a number
    // but lies above 65535, the highest port.
    const struct {
        const char* name;
        uint8_t result;
        std::string text;
        std::string message;
        const char* callback;
        bool linkStays;
    } rows[] = {
        {"no server", 1, "", "서버를 찾을 수 없습니다.", "OnQuit", false},
        {"database", 250, "", kDbText, "OnExit", true},
        {"empty", 0, "", cLoginManager::kBadReplyText, "OnExit", false},
        {"no port", 0, "80|127.0.0.1|", cLoginManager::kBadReplyText, "OnExit", false},
        {"no address", 0, "80||16000|", cLoginManager::kBadReplyText, "OnExit", false},
        {"port not a number", 0, "80|127.0.0.1|abc|", cLoginManager::kBadReplyText, "OnExit", false},
        {"port out of range", 0, "80|127.0.0.1|70000|", cLoginManager::kBadReplyText, "OnExit", false},
    };
    // With both entries saved, an answer wrongly taken as good would be followed by an automatic
    // login. The main server's connection count of 0 rules that out.
    Save(kId, kPwd);
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        gatewayReply = TextReply("001000", r.result, r.text);
        OpenLogin();
        ASSERT_TRUE(app.RunUntil([] { return BoxShown(); }));
        EXPECT_EQ(BoxText(), r.message);
        EXPECT_EQ(Box()->Callback(), r.callback);
        EXPECT_TRUE(cGlobalInfos::m_MainIP.empty());
        EXPECT_FALSE(OverlayShown());
        EXPECT_EQ(MainUp(), r.linkStays);
        EXPECT_EQ(mainServer.connectionCount(), 0u);
        if (!r.linkStays) {
            EXPECT_TRUE(gateway.WaitForNoClient(10s));
        }
        // Ends the link that the database row leaves open, so that the next row starts with no
        // client at the gateway.
        gateway.DropClient();
        ASSERT_TRUE(gateway.WaitForNoClient(10s));
    }
}

TEST_F(LoginTest, TenthPressOfTheHiddenButtonSwitchesTheGroupsAndAsksAgain) {
    OpenLogin();
    ASSERT_TRUE(app.RunUntil([&] { return LookedUp(); }));
    ASSERT_TRUE(gateway.WaitForNoClient(10s));
    eng::ui::Button* hidden =
        eng::GameObject::Find("UI Root (3D)/cLoginManager/btn_Develop")->GetComponent<eng::ui::Button>();
    // Nine presses are one short of the switch, so the group is still 80 and only the opening's
    // look-up has connected.
    for (int i = 0; i < 9; ++i)
        ASSERT_TRUE(hidden->Click());
    app.RunFrames(5);
    EXPECT_EQ(gateway.connectionCount(), 1u);
    EXPECT_EQ(cGlobalInfos::m_MainGateWay, 80);

    // The first round needs a single press to reach ten; the second makes nine more and then the
    // deciding one. The counter starts over at 0 after each switch, and the second switch keeps
    // group 180 instead of returning to 80.
    for (int press = 10; press <= 20; press += 10) {
        SCOPED_TRACE(press);
        // Removes the earlier look-up, which RunUntilRequest could otherwise take for the new one.
        gateway.ClearRequests();
        if (press == 20)
            for (int i = 0; i < 9; ++i)
                hidden->Click();
        ASSERT_TRUE(hidden->Click());
        EXPECT_EQ(login->nDevelopCount, 0);
        EXPECT_EQ(cGlobalInfos::m_MainGateWay, 180);
        EXPECT_EQ(cGlobalInfos::m_ChatGateWay, 104);
        const auto lookup = app.RunUntilRequest(gateway, "001000");
        ASSERT_TRUE(lookup);
        EXPECT_EQ(lookup->fields, (Fields{"180"}));
        // One connection from the opening plus one for each switch: 2 after press 10, 3 after
        // press 20.
        EXPECT_EQ(gateway.connectionCount(), press == 10 ? 2u : 3u);
        ASSERT_TRUE(app.RunUntil([] { return !MainUp(); }));
        ASSERT_TRUE(gateway.WaitForNoClient(10s));
    }
}

TEST_F(LoginTest, ServerThatNeverAnswersGivesTheButtonBackAfterTheWait) {
    LoginWithReply({});  // silent: the box comes from the time-out
    // The clock must have passed the full reply wait, which shows that the box was not raised
    // early.
    EXPECT_GE(eng::Time::timeAsDouble, cLoginManager::kLoginReplySeconds);
    EXPECT_EQ(BoxText(), cLoginManager::kNoAnswerText);
    EXPECT_EQ(Box()->Callback(), "OnExit");
    EXPECT_TRUE(ButtonEnabled());
    EXPECT_FALSE(OverlayShown());
    EXPECT_TRUE(mainServer.WaitForNoClient(10s));
    // The login is sent once and not repeated during the wait.
    EXPECT_EQ(mainServer.requestCount(), 1u);
}

TEST_F(LoginTest, GatewayDownHidesTheOverlayAndTheLoginSaysItCannotConnect) {
    int closedPort = 0;
    {
        // Starting a server and letting it go at the end of the block yields a port on which
        // nothing listens any more, so the connect is refused.
        FakeServer gone;
        closedPort = gone.port();
    }
    cGlobalInfos::m_GateWayPort = closedPort;
    OpenLogin();
    app.RunFrames(5);
    EXPECT_FALSE(OverlayShown());
    // A look-up started by the opening fails without a box; the user is told only after pressing
    // the button, as checked further down.
    EXPECT_FALSE(BoxShown());
    EXPECT_TRUE(cGlobalInfos::m_MainIP.empty());

    Type(kId, kPwd);
    ASSERT_TRUE(login->btn_Login->Click());
    EXPECT_TRUE(app.RunUntil([] { return BoxShown(); }));
    EXPECT_EQ(BoxText(), cLoginManager::kNoServerText);
    EXPECT_TRUE(ButtonEnabled());
    EXPECT_FALSE(OverlayShown());
    ExpectNoPasswordLogged();
}

// The connect once ran on the frame: for its five seconds the screen stood still.
TEST_F(LoginTest, MainServerThatNeverAnswersKeepsTheScreenRunningAndGivesTheButtonBack) {
    testsupport::UnansweringPort silent;
    // The test needs a connect that stays open, so it's skipped where the platform refuses or
    // accepts it at once.
    if (!silent.hangs()) GTEST_SKIP() << "this network stack never lets a handshake hang";
    cGlobalInfos::m_MainIP = "127.0.0.1";
    cGlobalInfos::m_MainPort = silent.port();
    OpenLogin();
    Type(kId, kPwd);
    ASSERT_TRUE(login->btn_Login->Click());
    EXPECT_FALSE(ButtonEnabled());
    std::vector<std::string> logo;  // the logo's frames while the connect waits
    // The condition also records: it notes the logo's sprite whenever it differs from the last one
    // noted, and ends the run when the box appears.
    ASSERT_TRUE(app.RunUntil(
        [&] {
            if (logo.empty() || logo.back() != login->spr_Title->spriteName)
                logo.push_back(login->spr_Title->spriteName);
            return BoxShown();
        },
        100000, 30s));
    // The first entry is the logo as it stood, so six entries mean at least five changes while the
    // connect was waiting. A blocked frame loop would leave far fewer.
    EXPECT_GE(logo.size(), 6u);
    EXPECT_EQ(BoxText(), cLoginManager::kNoServerText);
    EXPECT_TRUE(app.Logged("Main Server Not Connect"));
    EXPECT_TRUE(ButtonEnabled());
    EXPECT_FALSE(OverlayShown());
    ExpectNoPasswordLogged();
}

// A gateway that takes the look-up and never answers: the first look-up ends quietly at its
// time-out, and while no address is known every press of the button asks the gateway again, says
// when it does not answer, and logs in once it does.
TEST_F(LoginTest, WithNoAddressTheButtonAsksTheGatewayAgainAndSaysWhenItIsSilent) {
    gatewaySilent = true;
    // A refusal is prepared so that the login sent at the end gets an answer but doesn't leave the
    // scene.
    loginReply = TextReply("100000", 2, "");
    OpenLogin();
    ASSERT_TRUE(app.RunUntilRequest(gateway, "001000"));
    // Half a second beyond the time-out, so that its handling has surely run.
    app.RunSeconds(cLoginManager::kLookUpReplySeconds + 0.5f);
    EXPECT_TRUE(app.Logged("Login: no reply from the gateway"));
    EXPECT_FALSE(OverlayShown());
    EXPECT_FALSE(BoxShown());
    EXPECT_TRUE(gateway.WaitForNoClient(10s));

    Type(kId, kPwd);
    gateway.ClearRequests();
    ASSERT_TRUE(login->btn_Login->Click());
    EXPECT_TRUE(OverlayShown());
    EXPECT_FALSE(ButtonEnabled());
    const auto again = app.RunUntilRequest(gateway, "001000");
    ASSERT_TRUE(again);
    EXPECT_EQ(again->fields, (Fields{"80"}));
    // A new connection is made for the press; the first was closed when the opening's look-up
    // timed out.
    EXPECT_EQ(again->connection, 2);
    app.RunSeconds(cLoginManager::kLookUpReplySeconds + 0.5f);
    EXPECT_TRUE(BoxShown());
    EXPECT_EQ(BoxText(), cLoginManager::kNoAnswerText);
    EXPECT_TRUE(ButtonEnabled());
    EXPECT_FALSE(OverlayShown());
    EXPECT_EQ(mainServer.connectionCount(), 0u);

    gatewaySilent = false;
    // Closes the box through its own callback, as the user would, before the button is pressed
    // again.
    Box()->OnExit();
    ASSERT_TRUE(login->btn_Login->Click());
    // One press now does both steps: the gateway is asked for the address, and the login follows
    // without another press.
    const auto sent = app.RunUntilRequest(mainServer, "100000");
    ASSERT_TRUE(sent);
    EXPECT_EQ(sent->fields, (Fields{"", kId, kPwd, "103"}));
    EXPECT_EQ(cGlobalInfos::m_MainPort, mainServer.port());
}

// A gateway whose connect hangs (or is refused): the press is told the server cannot be reached.
TEST_F(LoginTest, WithNoAddressAGatewayThatCannotBeReachedIsToldOnThePress) {
    testsupport::UnansweringPort hanging;
    // No skip here, unlike the test with the silent main server: a hanging and a refused connect
    // must both end in the same box.
    cGlobalInfos::m_GateWayPort = hanging.port();
    OpenLogin();
    Type(kId, kPwd);
    ASSERT_TRUE(login->btn_Login->Click());
    EXPECT_TRUE(OverlayShown());
    ASSERT_TRUE(app.RunUntil([] { return BoxShown(); }, 100000, 30s));
    EXPECT_EQ(BoxText(), cLoginManager::kNoServerText);
    EXPECT_TRUE(ButtonEnabled());
    EXPECT_FALSE(OverlayShown());
    EXPECT_TRUE(cGlobalInfos::m_MainIP.empty());
    ExpectNoPasswordLogged();
}

TEST_F(LoginTest, PipeInSavedEntriesIsRefusedBeforeAnythingIsSent) {
    cGlobalInfos::m_MainIP = "127.0.0.1";
    cGlobalInfos::m_MainPort = mainServer.port();
    OpenLogin();
    login->input_Id->Insert("a|b");
    EXPECT_EQ(login->input_Id->value, "ab");  // the field never takes it in
    // A pipe separates the fields on the wire. Sent as it is, "a|b" would turn the four login
    // fields into five and push the password one place on.
    login->input_Id->Set("a|b");              // as a stored entry could still hold it
    login->input_Pwd->Set(kPwd);
    ASSERT_TRUE(login->btn_Login->Click());
    // Checked without running a frame: the refusal happens inside the click, before any connect is
    // started.
    EXPECT_EQ(BoxText(), cLoginManager::kBadTextText);
    EXPECT_TRUE(ButtonEnabled());
    app.RunFrames(5);
    EXPECT_EQ(mainServer.connectionCount(), 0u);
}

TEST_F(LoginTest, TabMovesTheFocusBetweenTheTwoFields) {
    cGlobalInfos::m_MainIP = "127.0.0.1";
    OpenLogin();
    login->input_Id->SetSelected(true);
    // Starting from the id field, three presses of Tab go to the password, back to the id and to
    // the password again. Exactly one of the two fields is selected after each press.
    const bool expectIdAfter[] = {false, true, false};
    for (bool idAfter : expectIdAfter) {
        eng::Input::InjectKeyPress(eng::KeyCode::Tab);
        app.RunFrames(3);
        EXPECT_EQ(login->input_Id->isSelected(), idAfter);
        EXPECT_EQ(login->input_Pwd->isSelected(), !idAfter);
    }
    // The loop ends on the password field, so clearing that one leaves no focus at all; Tab must
    // then not select either field.
    login->input_Pwd->SetSelected(false);
    eng::Input::InjectKeyPress(eng::KeyCode::Tab);
    app.RunFrames(3);
    EXPECT_FALSE(login->input_Id->isSelected());
    EXPECT_FALSE(login->input_Pwd->isSelected());
}

TEST_F(LoginTest, LogoShowsFramesOneToFiveOneStepEachAndSixForEight) {
    cGlobalInfos::m_MainIP = "127.0.0.1";
    OpenLogin();
    // Frame counts of each shown logo frame, in order, over a little more than one cycle.
    std::vector<std::pair<std::string, int>> runs;
    // A cycle has 13 steps, five single ones and one of eight, and a step takes at most 13 frames.
    // The eighth run starts after 14 steps, which is 182 frames at the latest; the extra 30 leave
    // room for it to be seen.
    for (int i = 0; i < 14 * 13 + 30; ++i) {
        app.RunFrames(1);
        const std::string& name = login->spr_Title->spriteName;
        if (runs.empty() || runs.back().first != name)
            runs.emplace_back(name, 1);
        else
            ++runs.back().second;
    }
    ASSERT_GE(runs.size(), 8u);
    const std::vector<std::string> order = {"로반로고애니1", "로반로고애니2", "로반로고애니3",
                                            "로반로고애니4", "로반로고애니5", "로반로고애니6",
                                            "로반로고애니1"};
    for (size_t i = 0; i < order.size(); ++i)
        EXPECT_EQ(runs[i].first, order[i]) << i;
    // One step is 0.2 s or the first frame after it: 12 or 13 frames at 60 a second.
    const int step = runs[2].second;
    EXPECT_GE(step, 12);
    EXPECT_LE(step, 13);
    // Eight steps of 12 or 13 frames give 96 to 104 frames for the sixth picture.
    EXPECT_GE(runs[5].second, 8 * 12);
    EXPECT_LE(runs[5].second, 8 * 13);
}

TEST_F(LoginTest, FindIdOpensThePasswordPageOfTheAccountSite) {
    const struct {
        const char* host;
        const char* page;  // null: nothing opened
    } rows[] = {
        {"accounts.example.com", "https://accounts.example.com/find/password"},
        {"http://127.0.0.1:8080/", "http://127.0.0.1:8080/find/password"},
        {"", nullptr},
    };
    cGlobalInfos::m_MainIP = "127.0.0.1";
    OpenLogin();
    for (const auto& r : rows) {
        SCOPED_TRACE(r.host);
        // Clears the pages logged by the rows before, which would otherwise break the check that
        // an empty host opens nothing.
        app.ClearLog();
        eng::Settings::Current().account_web_host = r.host;
        eng::GameObject::Find("UI Root (3D)/cLoginManager/btn_FindID")
            ->GetComponent<eng::ui::Button>()
            ->Click();
        if (r.page)
            EXPECT_TRUE(app.Logged(std::string("Open page: ") + r.page));
        else
            EXPECT_FALSE(app.LoggedContaining("Open page: "));
    }
}

// The whole client as it starts, with a stored login, against the fakes.
TEST_F(LoginTest, BootedClientWithASavedLoginReachesTheTown) {
    // The fixture's own persistent object is removed and a frame is run before the boot, so that
    // the client doesn't start beside it.
    eng::GameObject::Destroy(global);
    app.RunFrames(1);
    const std::string settings = (std::filesystem::path(app.dataDir()) / "client.json").string();
    std::ofstream(settings) << R"({"gateway_host": "127.0.0.1", "data_dir": ")" << app.dataDir() << R"("})";
    const char* before = std::getenv("CLIENT_SETTINGS");
    // Copied into a string because the pointer from getenv may no longer be valid after setenv.
    const std::string saved = before ? before : "";
    setenv("CLIENT_SETTINGS", settings.c_str(), 1);
    Save(kId, kPwd);
    loginReply = TextReply("100000", 0, Lord("홍길동", 7, 4));

    BootClient();
    // The settings file names only the host. The fake gateway's port is known only at run time, so
    // it's set here, before the frames below are run.
    cGlobalInfos::m_GateWayPort = gateway.port();
    EXPECT_EQ(Active(), "Login");
    // The result is kept and asserted only after the environment variable has been restored, since
    // a failing ASSERT returns at once and would leave the changed value for later tests.
    const bool reached = app.RunUntil([] { return Active() == "MainGame"; }, 3000);
    if (before)
        setenv("CLIENT_SETTINGS", saved.c_str(), 1);
    else
        unsetenv("CLIENT_SETTINGS");
    ASSERT_TRUE(reached);
    EXPECT_EQ(cGlobalInfos::nUniqueID, 5001);
    EXPECT_TRUE(MainUp());
    ExpectNoPasswordLogged();
}

}  // namespace
