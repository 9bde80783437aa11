// The town and its pop-ups.

#include <string>

#include "core/cLoginManager.h"
#include "engine/object/GameObject.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Label.h"
#include "support/FakeServer.h"
#include "tools/gallery/Gallery.h"
#include "tools/sandbox/SandboxReplies.h"
#include "town/CastleAni.h"
#include "town/MainGameUIManager.h"
#include "town/P_Community.h"

namespace {

using gallery::Context;

// The sample account logs in on the login screen; the town opens and takes in its start-up
// replies and the chat history.
bool EnterTown(Context& c) {
    if (!c.Enter("Login")) return false;
    cLoginManager* login = cLoginManager::g_Instance;
    if (!login || !login->input_Id || !login->input_Pwd) return c.Fail("no login fields");
    login->input_Id->Set(c.account().id);
    login->input_Pwd->Set(c.account().password);
    login->OnLogin();
    if (!c.RunUntil([] { return gallery::SceneShown("MainGame") && MainGameUIManager::g_Instance; }, 3000))
        return c.Fail("the town did not open after the sample account's login");
    // The farm and mine request is the last of the start-up series.
    const bool asked = c.RunUntil([&] {
        for (const testsupport::Request& r : c.mainServer().requests())
            if (r.code == "125000") return true;
        return false;
    });
    if (!asked) return c.Fail("the town did not send its start-up requests");
    c.Settle(90);
    // Another lord's login banner comes with the start-up; the pictures wait until it is down.
    c.RunUntil([] { return !P_Community::g_Instance || !P_Community::g_Instance->logt; }, 600);
    return true;
}

const bool kScene = gallery::AddScene({"MainGame", EnterTown});

const bool kTown = gallery::AddScreen({.name = "MainGame", .scene = "MainGame"});

const bool kBattleMode = gallery::AddScreen({
    .name = "MainGame_BattleMode",
    .scene = "MainGame",
    .open =
        [](Context&) {
            MainGameUIManager::g_Instance->OnBattle();
            return true;
        },
});

const bool kTownInfo = gallery::AddScreen({
    .name = "MainGame_TownInfo",
    .scene = "MainGame",
    .open =
        [](Context&) {
            MainGameUIManager::g_Instance->OnTownOnOff();
            return true;
        },
});

const bool kDoor = gallery::AddScreen({
    .name = "CastleAni_ins",
    .scene = "MainGame",
    .open =
        [](Context& c) {
            if (!CastleAni::g_Instance) return c.Fail("no carriage in the town");
            CastleAni::g_Instance->OnDoor();
            return true;
        },
});

}  // namespace
