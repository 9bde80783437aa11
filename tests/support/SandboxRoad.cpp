/*
 * Drives the client from the login scene to the town against servers it owns, and moves their
 * clock by hand. LogIn has to succeed before a test touches the town's objects.
 */
#include "support/SandboxRoad.h"

#include <gtest/gtest.h>

#include "army_battle/BattleManager.h"
#include "army_battle/Monster.h"
#include "core/cGlobalInfos.h"
#include "core/cLoginManager.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "support/FreePorts.h"
#include "support/GlobalManager.h"
#include "tools/sandbox/SandboxReplies.h"

namespace testsupport {

// ports_ is declared before servers_ and so is set first; the servers and the start globals then
// use the same numbers.
SandboxRoad::SandboxRoad(sandbox::Sandbox::Clock clock) : ports_(FreePorts()), servers_(ports_, {}, clock) {
    BuildStartGlobals(ports_.gateway);
}

bool SandboxRoad::LogIn(const std::function<bool()>& ready) {
    EXPECT_EQ(servers_.problem(), "");
    if (!servers_.problem().empty() || !eng::SceneManager::LoadScene("Login")) return false;
    // The login screen exists before the gateway has answered; clicking earlier would leave the
    // login without a main server address.
    if (!app.RunUntil([] { return cLoginManager::g_Instance && !cGlobalInfos::m_MainIP.empty(); }))
        return false;
    cLoginManager* login = cLoginManager::g_Instance;
    const sandbox::Account account = sandbox::SampleAccount();
    login->input_Id->Set(account.id);
    login->input_Pwd->Set(account.password);
    if (!login->btn_Login->Click()) return false;
    // ready is asked only once the town is the active scene, so it may look at objects that belong
    // to the town.
    return app.RunUntil([&] { return eng::SceneManager::GetActiveSceneName() == "MainGame" && ready(); });
}

// Checks the pointers before the figures, so it can be asked on every frame while the field is
// still filling.
bool SandboxRoad::FieldReady() {
    const BattleManager* field = BattleManager::g_Instance;
    return field && field->lItem.size() == 3 && field->Monster_User && field->Monster_User->nAttack == 85;
}

size_t SandboxRoad::PassTime(std::chrono::seconds d) {
    // Counts from the present moment, not from the last call: two calls with 10 seconds do not add
    // up to 20.
    return servers_.PushDue(sandbox::World::Clock::now() + d);
}

}  // namespace testsupport
