#pragma once

// A client for the world map, the town's maps and the lord's name and options: the globals as a
// login leaves them, the main link up on a fake main server, the lord 1234 in the session.

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

#include "core/PANEL_Loading.h"
#include "core/PopupManager.h"
#include "core/cGlobalInfos.h"
#include "core/cPopMsg.h"
#include "core/cSocketProcess.h"
#include "core/net/IPWORKSSOCKET.h"
#include "engine/input/Input.h"
#include "engine/object/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Label.h"
#include "engine/ui/Panel.h"
#include "support/FakeServer.h"
#include "support/GlobalManager.h"
#include "support/ReplyWriter.h"
#include "support/TestClient.h"

namespace testsupport {

// A request as the server read it: the seven code characters and the body text.
struct Sent {
    std::string code;
    std::string body;
    friend bool operator==(const Sent&, const Sent&) = default;
    friend std::ostream& operator<<(std::ostream& os, const Sent& s) { return os << s.code << " " << s.body; }
};

class MapClient : public ::testing::Test {
  protected:
    static constexpr int32_t kLord = 1234;

    void SetUp() override {
        const GlobalManager g = BuildLoggedInGlobals();
        proto = g.proto;
        cGlobalInfos::nUniqueID = kLord;
        cGlobalInfos::m_GateWay = "127.0.0.1";
        cGlobalInfos::m_GateWayPort = gateway.port();
        ASSERT_TRUE(app.Connect(*g.main, "127.0.0.1", mainServer.port()) &&
                    mainServer.WaitForClient(std::chrono::seconds(10)));
    }

    // Loads a scene at once and runs its first frame.
    void Open(const char* scene) {
        ASSERT_TRUE(eng::SceneManager::LoadScene(scene));
        app.RunFrames(1);
    }

    // The requests the main server got since the last call, pings left out. A marker sent last
    // shows that the link has passed on everything before it.
    std::vector<Sent> SentSinceLast() {
        proto->req_RewardAd();
        EXPECT_TRUE(mainServer.WaitForCode("111800", std::chrono::seconds(10)));
        std::vector<Sent> sent;
        for (const Request& r : mainServer.requests()) {
            if (r.code == "000000" || r.code == "111800") continue;
            sent.push_back({r.codeString, Utf16ToUtf8(r.text)});
        }
        mainServer.ClearRequests();
        return sent;
    }

    // A reply pushed by the server, taken in by the client.
    void Receive(const std::vector<uint8_t>& frame) {
        // Each reply is logged as it is dispatched.
        const std::string line = "Rec = " + Code(frame);
        const size_t before = app.CountLogged(line);
        ASSERT_TRUE(mainServer.Push(frame));
        ASSERT_TRUE(app.RunUntil([&] { return app.CountLogged(line) > before; }));
    }
    void Receive(const char* code, uint8_t result, const std::string& text = {}) {
        ReplyWriter w(code);
        w.Head(result, 0);
        if (!text.empty()) w.Text(text);
        Receive(w.Frame());
    }

    // A finger at screen pixels (origin bottom left), one frame each.
    void Press(eng::Vec2 at, int id = 0) {
        eng::Input::InjectPointer(eng::PointerPhase::Down, at, id);
        app.RunFrames(1);
    }
    void MoveTo(eng::Vec2 at, int id = 0) {
        eng::Input::InjectPointer(eng::PointerPhase::Move, at, id);
        app.RunFrames(1);
    }
    void Release(eng::Vec2 at, int id = 0) {
        eng::Input::InjectPointer(eng::PointerPhase::Up, at, id);
        app.RunFrames(1);
    }

    static bool Shown(const eng::ui::Panel* p) { return p && p->gameObject()->localPosition.x == 0; }
    static bool BoxShown() { return cPopMsg::g_Instance && Shown(cPopMsg::g_Instance->p_Pop); }
    static std::string BoxText() { return BoxShown() ? cPopMsg::g_Instance->lb_Msg->text : std::string(); }
    static std::string BoxCallback() { return cPopMsg::g_Instance ? cPopMsg::g_Instance->Callback() : ""; }
    static bool OverlayShown() {
        return PANEL_Loading::GetInstance() && PANEL_Loading::GetInstance()->IsLoadingActive();
    }

    TestClient app;
    FakeServer mainServer;
    FakeServer gateway;
    cSocketProcess* proto = nullptr;

  private:
    static std::string Code(const std::vector<uint8_t>& frame) {
        return std::string(frame.begin(), frame.begin() + 6);
    }
};

}  // namespace testsupport
