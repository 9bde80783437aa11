/*
 * Puts a logged-in client into the main scene and lets tests drive it from both ends, with replies
 * pushed in by a local server, taps injected on screen and requests read back as text. SetUp has
 * to run before OpenTown, which needs the protocol object and the live link made there. Deliver
 * and SentSinceLast turn asynchronous traffic into ordered steps, the first by watching the
 * client's log, the second by sending a marker request.
 */
#include "town/TownTest.h"

#include <chrono>

#include "core/PANEL_Loading.h"
#include "core/PopupManager.h"
#include "core/cGlobalInfos.h"
#include "core/cPopMsg.h"
#include "core/cSocketProcess.h"
#include "core/net/IPWORKSSOCKET.h"
#include "core/net/IPWORKSSOCKET_CHAT.h"
#include "engine/input/Input.h"
#include "engine/object/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Label.h"
#include "engine/ui/Panel.h"
#include "engine/ui/UISystem.h"
#include "engine/ui/Widget.h"
#include "support/GlobalManager.h"
#include "support/ReplyWriter.h"
#include "town/MainGameUIManager.h"
#include "town/cSocketProcess_Chat.h"

namespace towntest {

using namespace std::chrono_literals;

void TownTest::SetUp() {
    const testsupport::GlobalManager g = testsupport::BuildLoggedInGlobals();
    proto = g.proto;
    g.global->AddComponent<cSocketProcess_Chat>();
    cGlobalInfos::nUniqueID = kLord;
    cGlobalInfos::nCastleType = kCastle;
    cGlobalInfos::nProfile = 1;
    cGlobalInfos::strNickname = kNickname;
    cGlobalInfos::m_GateWay = "127.0.0.1";
    cGlobalInfos::m_GateWayPort = gateway.port();
    // Nothing later can work without this link, so setup stops here unless the server has accepted
    // the client within ten seconds.
    ASSERT_TRUE(testsupport::TestClient::Connect(*g.main, "127.0.0.1", mainServer.port()) &&
                mainServer.WaitForClient(10s));
}

void TownTest::OpenTown() {
    ASSERT_TRUE(eng::SceneManager::LoadScene("MainGame"));
    app.RunFrames(1);
    ASSERT_NE(MainGameUIManager::g_Instance, nullptr);
    // The town opens the chat link as it starts; its look-up (and busy overlay) follows the connect.
    if (const IPWORKSSOCKET_CHAT* chat = IPWORKSSOCKET_CHAT::g_Instance) {
        ASSERT_TRUE(app.SettleConnect(*chat));
    }
    // Called for its side effect: it empties the server's record, so a test's first call returns
    // just its own requests.
    SentSinceLast();
    if (PANEL_Loading* overlay = PANEL_Loading::GetInstance()) overlay->StopLoading();
}

void TownTest::Deliver(const std::vector<uint8_t>& frame) {
    const std::string line = "Rec = " + std::string(frame.begin(), frame.begin() + 6);
    // Counted before the push because the same code may already be in the log; one line more than
    // this means the new frame was taken.
    const size_t before = app.CountLogged(line);
    ASSERT_TRUE(mainServer.Push(frame));
    ASSERT_TRUE(app.RunUntil([&] { return app.CountLogged(line) > before; })) << line;
}

SentList TownTest::SentSinceLast() {
    proto->req_Pause(0);  // raises no busy overlay
    EXPECT_TRUE(mainServer.WaitForCode("000002", 10s));
    SentList sent;
    for (const testsupport::Request& r : mainServer.requests()) {
        if (r.code == "000000") continue;
        sent.push_back({r.codeString, testsupport::Utf16ToUtf8(r.text)});
    }
    // The marker is the last entry, so it is dropped. The guard covers a wait that timed out with
    // nothing recorded.
    if (!sent.empty()) sent.pop_back();
    mainServer.ClearRequests();
    return sent;
}

void TownTest::Tap(eng::GameObject* obj) {
    ASSERT_NE(obj, nullptr);
    auto* widget = obj->GetComponent<eng::ui::Widget>();
    ASSERT_NE(widget, nullptr) << obj->name;
    eng::Input::InjectTap(eng::ui::UIToScreen(widget->WorldRect().center()));
    app.RunFrames(1);
}

float TownTest::X(const eng::ui::Panel* p) {
    return p->gameObject()->localPosition.x;
}

bool TownTest::Shown(const eng::ui::Panel* p) {
    return p && X(p) == PopupManager::kShownX;
}

bool TownTest::OverlayUp() {
    const PANEL_Loading* overlay = PANEL_Loading::GetInstance();
    return overlay && overlay->IsLoadingActive();
}

std::string TownTest::ShownMessage() {
    const cPopMsg* box = cPopMsg::g_Instance;
    if (!box || !Shown(box->p_Pop) || !box->lb_Msg) return {};
    return box->lb_Msg->text;
}

}  // namespace towntest
