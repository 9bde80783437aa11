/*
 * Drives the log-out dialog of the town scene through its own buttons, with a fake server on
 * loopback behind the links. The fixture takes logged-in globals, connects the main link, loads
 * MainGame and opens the dialog, so a test begins with the panel already shown. Buttons are looked
 * up by name below that panel and clicked, and the outcome is read back from the dialog, the
 * sockets and the shared scene and session state.
 */
#include <gtest/gtest.h>

#include <chrono>

#include "core/LoadingSceneManager.h"
#include "core/LogOut.h"
#include "core/PopupManager.h"
#include "core/cGlobalInfos.h"
#include "core/cSceneManager.h"
#include "core/cSocketProcess.h"
#include "core/net/IPWORKSSOCKET.h"
#include "core/net/IPWORKSSOCKET_CHAT.h"
#include "engine/app/Application.h"
#include "engine/object/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Panel.h"
#include "support/FakeServer.h"
#include "support/GlobalManager.h"
#include "support/TestClient.h"

namespace {

using namespace std::chrono_literals;

class LogOutTest : public ::testing::Test {
  protected:
    void SetUp() override {
        const testsupport::GlobalManager g = testsupport::BuildLoggedInGlobals();
        main = g.main;
        chat = g.chat;
        process = g.proto;
        // The town watches the main link; a live one keeps its lost-link box out of these tests.
        ASSERT_TRUE(app.Connect(*main, "127.0.0.1", server.port()));
        ASSERT_TRUE(eng::SceneManager::LoadScene("MainGame"));
        app.RunFrames(1);
        dialog = LogOut::g_Instance;
        ASSERT_NE(dialog, nullptr);
        dialog->EnablePOP(true);
    }

    // Null when the child is missing, so tests assert on the result before they click.
    eng::ui::Button* ButtonOf(const char* name) const {
        eng::GameObject* obj = dialog->p_Pop->gameObject()->FindChild(name);
        return obj ? obj->GetComponent<eng::ui::Button>() : nullptr;
    }
    float X() const { return dialog->p_Pop->gameObject()->localPosition.x; }

    // Members are destroyed in reverse order: the server goes before the client. The raw pointers
    // below are borrowed and not deleted here.
    testsupport::TestClient app;
    testsupport::FakeServer server;
    IPWORKSSOCKET* main = nullptr;
    IPWORKSSOCKET_CHAT* chat = nullptr;
    cSocketProcess* process = nullptr;
    LogOut* dialog = nullptr;
};

TEST_F(LogOutTest, OpensOnTheStackAndCancelClosesIt) {
    EXPECT_EQ(X(), 0);
    EXPECT_EQ(dialog->p_Pop->depth, 200);
    ASSERT_NE(ButtonOf("BTN_EXIT"), nullptr);
    EXPECT_TRUE(ButtonOf("BTN_EXIT")->Click());
    // The panel is closed by moving it from x = 0 to x = 1500, not by destroying it.
    EXPECT_EQ(X(), 1500);
    EXPECT_TRUE(PopupManager::g_Instance->lPanel.empty());
    EXPECT_FALSE(dialog->bLogOut);
    EXPECT_EQ(eng::SceneManager::GetActiveSceneName(), "MainGame");
}

TEST_F(LogOutTest, LogOutPressedTwiceGoesBackToLoginOnce) {
    // Both links must be up here, or the two IsConnected checks below would pass without the
    // button having closed anything.
    ASSERT_TRUE(app.Connect(*main, "127.0.0.1", server.port()));
    ASSERT_TRUE(app.Connect(*chat, "127.0.0.1", server.port()));
    ASSERT_NE(ButtonOf("BTN_LOGOUT"), nullptr);

    EXPECT_TRUE(ButtonOf("BTN_LOGOUT")->Click());
    EXPECT_TRUE(ButtonOf("BTN_LOGOUT")->Click());
    EXPECT_TRUE(dialog->bLogOut);
    EXPECT_TRUE(process->bLogout);
    EXPECT_TRUE(cGlobalInfos::nMyLogOut);
    EXPECT_FALSE(main->IsConnected());
    EXPECT_FALSE(chat->IsConnected());
    EXPECT_EQ(LoadingSceneManager::nextScene, "Login");
    EXPECT_TRUE(cSceneManager::Fading());

    ASSERT_TRUE(app.RunUntil([] { return eng::SceneManager::GetActiveSceneName() == "Login"; }, 600));
    // Two more seconds give a second scene change, had the second press started one, time to show
    // in the log counts.
    app.RunSeconds(2);
    EXPECT_EQ(app.CountLogged("Scene = Loading"), 1u);
    EXPECT_EQ(app.CountLogged("Scene = Login"), 1u);
    EXPECT_EQ(eng::SceneManager::GetActiveSceneName(), "Login");
}

TEST_F(LogOutTest, QuitMarksTheLogOutAndQuits) {
    ASSERT_TRUE(app.Connect(*main, "127.0.0.1", server.port()));
    ASSERT_NE(ButtonOf("BTN_QUIT"), nullptr);
    EXPECT_TRUE(ButtonOf("BTN_QUIT")->Click());
    EXPECT_TRUE(process->bLogout);
    EXPECT_TRUE(eng::Application::IsQuitting());
    EXPECT_FALSE(main->IsConnected());
}

TEST_F(LogOutTest, AfterAnimationParksTheDialog) {
    // Y and z hold distinct values to show that only x is changed, from 0 to -1000.
    dialog->p_Pop->gameObject()->localPosition = {0, 40, 7};
    EXPECT_TRUE(dialog->CallByName("AfterAnimation"));
    EXPECT_EQ(dialog->p_Pop->depth, -200);
    EXPECT_EQ(dialog->p_Pop->gameObject()->localPosition, (eng::Vec3{-1000, 40, 7}));
}

}  // namespace
