// A main link lost in the town, by the server or by the client itself: nothing more of it is
// handled, the loss message stays on top of everything until its OK, and the OK leads to a login
// that works.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/PANEL_Loading.h"
#include "core/PopupManager.h"
#include "core/cGlobalInfos.h"
#include "core/cLoginManager.h"
#include "core/cPopMsg.h"
#include "core/cSocketProcess.h"
#include "core/net/IPWORKSSOCKET.h"
#include "engine/input/Input.h"
#include "engine/object/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Label.h"
#include "engine/ui/Panel.h"
#include "support/ReplyWriter.h"
#include "support/TownScene.h"
#include "town/P_POST_DETAIL.h"
#include "town/P_UserInfo.h"

namespace {

using testsupport::Reply;
using testsupport::ReplyWriter;
using testsupport::Request;

constexpr const char* kLostText = "통신이 원활하지 않아 재접속하여 주세요.";

std::vector<uint8_t> Text(const char* code, uint8_t result, const std::string& text) {
    return ReplyWriter(code).Head(result, 0).Text(text).Frame(true);
}

void Append(std::vector<uint8_t>& to, const std::vector<uint8_t>& frame) {
    to.insert(to.end(), frame.begin(), frame.end());
}

// What a server in trouble might have queued: replies that open screens over the town (another
// lord's figures, a letter), that open or close the message box, and money figures.
std::vector<uint8_t> Burst(int rounds) {
    std::vector<uint8_t> bytes;
    for (int i = 0; i < rounds; ++i) {
        Append(bytes, Text("114200", 0, "45|12000|800|1500000|70|65|60|55|"));
        Append(bytes, Text("115960", 0, "2024-05-20|편지|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|1|"));
        Append(bytes, Text("114300", 250, ""));
        Append(bytes, Text("118100", 0, ""));
        Append(bytes, Text("114000", 0, std::to_string(1000 + i) + "|20|30|"));
    }
    return bytes;
}

bool Shown(const eng::ui::Panel* p) {
    return p && p->gameObject()->localPosition.x == PopupManager::kShownX;
}

class LinkLossTest : public testsupport::TownScene {
  protected:
    void SetUp() override {
        TownScene::SetUp();
        if (HasFatalFailure()) return;
        OpenTown();
        box = cPopMsg::g_Instance;
        ASSERT_NE(box, nullptr);
    }

    bool LossShown() const { return Shown(box->p_Pop) && box->lb_Msg->text == kLostText; }

    // Replies handed to their handlers after the first log line that contains `marker`.
    size_t RepliesAfter(const std::string& marker) const {
        const std::vector<std::string> log = app.log();
        auto at = std::find_if(log.begin(), log.end(),
                               [&](const std::string& l) { return l.find(marker) != std::string::npos; });
        if (at == log.end()) return 0;
        return static_cast<size_t>(
            std::count_if(at, log.end(), [](const std::string& l) { return l.rfind("Rec = ", 0) == 0; }));
    }

    // The box with the loss and its OK only, above every other pop-up and the busy overlay, and no
    // way past it but the OK: what else would close, replace or cover it changes nothing.
    void ExpectLossHeldOnTop() {
        ASSERT_TRUE(LossShown());
        EXPECT_EQ(box->Callback(), "OnGoLogin");
        EXPECT_FALSE(box->btn_Exit->gameObject()->activeSelf());
        PopupManager* stack = PopupManager::g_Instance;
        ASSERT_FALSE(stack->lPanel.empty());
        EXPECT_EQ(stack->lPanel.back().get(), box->p_Pop);
        for (const auto& p : stack->lPanel) {
            if (p && p.get() != box->p_Pop) {
                EXPECT_LT(p->depth, box->p_Pop->depth) << p->gameObject()->name;
            }
        }
        PANEL_Loading::GetInstance()->EnableShow(LOADING_TYPE::LOADING, true, "");
        EXPECT_GT(box->p_Pop->depth, PANEL_Loading::GetInstance()->m_panelMain->depth);

        box->EnablePOP(false, "", "");
        box->EnablePOP(true, "다른 말", "OnExit");
        P_UserInfo::g_Instance->EnablePOP(true);
        eng::Input::InjectKeyPress(eng::KeyCode::Escape);
        app.RunFrames(60);
        EXPECT_TRUE(LossShown());
        EXPECT_EQ(box->Callback(), "OnGoLogin");
        EXPECT_EQ(stack->lPanel.back().get(), box->p_Pop);
        EXPECT_EQ(eng::SceneManager::GetActiveSceneName(), "MainGame");
    }

    // OK leads back to the login, where the lord logs in again and reaches the town.
    void ExpectOkLogsInAgain() {
        ASSERT_TRUE(box->btn_OK->Click());
        ASSERT_TRUE(app.RunUntil([] {
            return eng::SceneManager::GetActiveSceneName() == "Login" && cLoginManager::g_Instance != nullptr;
        }));
        EXPECT_TRUE(cGlobalInfos::nMyLogOut);
        cGlobalInfos::m_MainIP = "127.0.0.1";
        cGlobalInfos::m_MainPort = mainServer.port();
        mainServer.On("1000001", [](const Request&) {
            return std::vector<Reply>{
                Reply::Send(ReplyWriter("100000")
                                .Head(0, 0)
                                .Text("1001|lord@example.com|01012345678|25|2|모래성주|50|11|12|13|")
                                .Frame())};
        });
        cLoginManager* login = cLoginManager::g_Instance;
        login->input_Id->Set("hong");
        login->input_Pwd->Set("s3cr3t");
        ASSERT_TRUE(login->btn_Login->Click());
        ASSERT_TRUE(app.RunUntil([] { return eng::SceneManager::GetActiveSceneName() == "MainGame"; }));
        EXPECT_FALSE(proto->bOneServerOut);
        EXPECT_FALSE(proto->bLogout);
        EXPECT_TRUE(IPWORKSSOCKET::g_Instance->IsConnected());
        app.RunFrames(10);
        EXPECT_FALSE(Shown(cPopMsg::g_Instance->p_Pop));
    }

    cPopMsg* box = nullptr;
};

TEST_F(LinkLossTest, RepliesQueuedBeforeTheServerGoesAreDroppedAndTheLossHoldsUntilOk) {
    ASSERT_TRUE(mainServer.Push(Burst(100)));
    // Some of them in: screens and messages over the town, the rest still queued.
    ASSERT_TRUE(app.RunUntil([] { return Shown(P_UserInfo::g_Instance->p_Pop); }));
    mainServer.DropClient();
    ASSERT_TRUE(app.RunUntil([&] { return LossShown(); }));
    EXPECT_TRUE(app.LoggedContaining("received messages dropped"));
    app.RunFrames(120);
    EXPECT_EQ(RepliesAfter("Main link lost"), 0u);
    EXPECT_LT(app.CountLogged("Rec = 114000"), 100u);
    ExpectLossHeldOnTop();
    EXPECT_EQ(RepliesAfter("Main link lost"), 0u);
    ExpectOkLogsInAgain();
}

// A login reply in the town that cannot be read closes the main link: the client's own close is a
// loss like any other, and what followed it on the wire is never handled.
TEST_F(LinkLossTest, ALinkTheClientClosesItselfShowsTheLossAndHandsNothingMoreOn) {
    std::vector<uint8_t> bytes = Burst(2);
    Append(bytes, Text("100000", 0, "x|"));
    Append(bytes, Burst(50));
    Append(bytes, Text("100000", 0, "1001|lord@example.com|01012345678|25|2|모래성주|50|11|12|13|"));
    ASSERT_TRUE(mainServer.Push(bytes));
    ASSERT_TRUE(app.RunUntil([&] { return LossShown(); }));
    EXPECT_TRUE(app.Logged("Login reply with missing or malformed fields, refused"));
    app.RunFrames(120);
    EXPECT_EQ(RepliesAfter("Main Server Out"), 0u);
    EXPECT_TRUE(proto->bOneServerOut);
    ExpectLossHeldOnTop();
    ExpectOkLogsInAgain();
}

}  // namespace
