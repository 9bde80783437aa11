/*
 * Runs the real client against a sandbox that is stopped and started again on the same ports. The
 * fixture picks free ports and builds the start globals, StartSandbox brings the servers up, and
 * LogInToTheTown drives the login screen until the town is active. The test goes that road twice,
 * with the lost connection's message between.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/cGlobalInfos.h"
#include "core/cLoginManager.h"
#include "core/cPopMsg.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "support/FakeServer.h"
#include "support/FreePorts.h"
#include "support/GlobalManager.h"
#include "support/TestClient.h"
#include "tools/sandbox/Sandbox.h"

namespace {

using testsupport::FreePorts;

bool InScene(const char* name) {
    return eng::SceneManager::GetActiveSceneName() == name;
}

// The client as a player has it: the login screen, the sample account, the town.
class SandboxRestartTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ports = FreePorts();
        ASSERT_NE(ports.gateway, 0);
        ASSERT_NE(ports.main, 0);
        ASSERT_NE(ports.chat, 0);
        // The client is given only the gateway's port; it learns the main server's address from
        // the gateway.
        testsupport::BuildStartGlobals(ports.gateway);
    }

    void StartSandbox() {
        sandbox = std::make_unique<sandbox::Sandbox>(ports);
        ASSERT_EQ(sandbox->problem(), "");
    }

    // Used for both logins. On the second, m_MainIP is still filled from the first, so the wait
    // for the address ends at once.
    void LogInToTheTown() {
        ASSERT_TRUE(app.RunUntil([] { return InScene("Login") && cLoginManager::g_Instance; }));
        cLoginManager* login = cLoginManager::g_Instance;
        // The first visit looks the main server up; the login waits for that.
        ASSERT_TRUE(app.RunUntil([] { return !cGlobalInfos::m_MainIP.empty(); }));
        login->input_Id->Set("sandbox");
        login->input_Pwd->Set("sandbox1");
        ASSERT_TRUE(login->btn_Login->Click());
        ASSERT_TRUE(app.RunUntil([] { return InScene("MainGame"); }));
    }

    testsupport::TestClient app;
    sandbox::Ports ports;
    // Declared last and so destroyed first: the servers stop before the client goes.
    std::unique_ptr<sandbox::Sandbox> sandbox;
};

TEST_F(SandboxRestartTest, AClientLeftRunningLogsInAgainToARestartedSandbox) {
    StartSandbox();
    ASSERT_TRUE(eng::SceneManager::LoadScene("Login"));
    LogInToTheTown();
    const std::string mainServer = cGlobalInfos::m_MainIP + ":" + std::to_string(cGlobalInfos::m_MainPort);
    EXPECT_EQ(mainServer, "127.0.0.1:" + std::to_string(ports.main));

    // Stopping the servers breaks the client's connection; the wait ends at the message whose
    // button leads back to the login.
    sandbox.reset();
    ASSERT_TRUE(
        app.RunUntil([] { return cPopMsg::g_Instance && cPopMsg::g_Instance->Callback() == "OnGoLogin"; }));
    // The servers have to be up again before OK is clicked, since the click starts the way to the
    // next login. They take the same ports, because the client keeps the old address.
    StartSandbox();
    ASSERT_TRUE(cPopMsg::g_Instance->btn_OK->Click());

    // The address of the first look-up is kept, and the sandbox is there again.
    LogInToTheTown();
    EXPECT_EQ(cGlobalInfos::m_MainIP + ":" + std::to_string(cGlobalInfos::m_MainPort), mainServer);
    EXPECT_EQ(cGlobalInfos::nUniqueID, 1001);
}

}  // namespace
