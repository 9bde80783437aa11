// The core's scenes and the pop-ups every UI scene holds.

#include "app/Boot.h"
#include "core/LoadingSceneManager.h"
#include "core/LogOut.h"
#include "core/PANEL_Loading.h"
#include "core/PermissionCheck.h"
#include "core/cGlobalInfos.h"
#include "core/cLoginManager.h"
#include "core/cPopMsg.h"
#include "core/cPopRegister.h"
#include "engine/input/Input.h"
#include "engine/object/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/UISystem.h"
#include "engine/ui/Widget.h"
#include "tools/gallery/Gallery.h"

namespace {

using gallery::Context;

// As the program starts: the login screen uncovered, with the gateway's answer in.
bool EnterLogin(Context& c) {
    StartClient();
    // Both are waited for, as the screen can be up before the gateway has answered. Loading and
    // AllMap enter through Login, so they too begin with the answer in.
    if (c.RunUntil([] { return gallery::SceneShown("Login") && !cGlobalInfos::m_MainIP.empty(); }))
        return true;
    return c.Fail("the login screen did not come up with the gateway's answer");
}

// Under way from the login screen to the town: the gauge part filled.
bool EnterLoading(Context& c) {
    // Login has already recorded its reason when it fails, so false is passed on without a second
    // one.
    if (!c.Enter("Login")) return false;
    // Set before LoadScene, so that the target is in place when the loading scene opens.
    LoadingSceneManager::nextScene = "MainGame";
    eng::SceneManager::LoadScene("Loading");
    if (!c.RunUntil([] { return eng::GameObject::Find("UI Root (3D)/LoadingSceneManager") != nullptr; }))
        return c.Fail("the loading scene did not open");
    // The number of frames decides how far the gauge has come in the picture.
    c.RunFrames(8);
    return true;
}

// The world map scene as it stands: the scene base only.
bool EnterAllMap(Context& c) {
    if (!c.Enter("Login")) return false;
    eng::SceneManager::LoadScene("AllMap");
    if (c.RunUntil([] { return gallery::SceneShown("AllMap"); })) return true;
    return c.Fail("the world map scene did not open");
}

bool OpenLogOut(Context& c) {
    if (!LogOut::g_Instance) return c.Fail("no log-out dialog in the scene");
    LogOut::g_Instance->EnablePOP(true);
    return true;
}

// The && chain registers all three because AddScene returns true each time; a false would skip
// those after it.
const bool kScenes = gallery::AddScene({"Login", EnterLogin}) &&
                     gallery::AddScene({"Loading", EnterLoading}) &&
                     gallery::AddScene({"AllMap", EnterAllMap});

// With no open step, the picture is the scene just as its enter function leaves it.
const bool kLogin = gallery::AddScreen({.name = "Login", .scene = "Login"});

// A finger held down on the login button: how a pressed button looks.
const bool kPressed = gallery::AddScreen({
    .name = "Login_pressed",
    .scene = "Login",
    .open =
        [](Context& c) {
            const cLoginManager* login = cLoginManager::g_Instance;
            const auto* area = login && login->btn_Login
                                   ? login->btn_Login->gameObject()->GetComponent<eng::ui::Widget>()
                                   : nullptr;
            if (!area) return c.Fail("no login button");
            // WorldRect is in UI coordinates and the pointer takes screen ones, so the centre is
            // converted. No Up follows, which keeps the button held while Show runs one more frame
            // and draws.
            eng::Input::InjectPointer(eng::PointerPhase::Down,
                                      eng::ui::UIToScreen(area->WorldRect().center()));
            // The press is handled in a frame, so one has to run before the state is asked. A
            // press that missed the button becomes a fault, not a picture of a button at rest.
            c.RunFrames(1);
            return login->btn_Login->isPressed() || c.Fail("the login button did not go down");
        },
});

const bool kRegister = gallery::AddScreen({
    .name = "P_REGISTER",
    .scene = "Login",
    .open =
        [](Context& c) {
            if (!cPopRegister::g_Instance) return c.Fail("no registration pop-up on the login screen");
            cPopRegister::g_Instance->EnablePOP(true);
            return true;
        },
});

// Half typed: the hint line says why joining would fail.
const bool kRegisterHint = gallery::AddScreen({
    .name = "P_REGISTER_Hint",
    .scene = "Login",
    .open =
        [](Context& c) {
            cPopRegister* pop = cPopRegister::g_Instance;
            if (!pop) return c.Fail("no registration pop-up on the login screen");
            pop->EnablePOP(true);
            // Written straight to the fields; the frame Show runs after open lets the hint line
            // follow them.
            pop->input_ID = "lord";
            pop->input_PWD = "abc";
            return true;
        },
});

const bool kMessageBox = gallery::AddScreen({
    .name = "P_POPMSG",
    .scene = "Login",
    .open =
        [](Context& c) {
            if (!cPopMsg::g_Instance) return c.Fail("no message box in the scene");
            cPopMsg::g_Instance->EnablePOP(true, cLoginManager::kNoServerText, "OnExit");
            return true;
        },
    // Among the longest texts the box shows, two lines of it.
    .extreme =
        [](Context&) {
            // No null test is needed: Show runs this step only after open returned true, and open
            // has checked the box. The call puts its text in place of the first one.
            cPopMsg::g_Instance->EnablePOP(true, PermissionCheck::kDeniedForGoodText, "OnExit");
            return true;
        },
});

const bool kLoading = gallery::AddScreen({.name = "Loading", .scene = "Loading"});

const bool kBusy = gallery::AddScreen({
    .name = "PANEL_Loading",
    .scene = "MainGame",
    .open =
        [](Context& c) {
            PANEL_Loading* overlay = PANEL_Loading::GetInstance();
            if (!overlay) return c.Fail("no busy overlay in the town");
            overlay->EnableShow(LOADING_TYPE::LOADING, true, "");
            return true;
        },
});

// The same dialog over two scenes needs two names, since the picture's file is named after the
// screen.
const bool kLogOut = gallery::AddScreen({.name = "P_LOGOUT", .scene = "MainGame", .open = OpenLogOut});
const bool kAllMapLogOut =
    gallery::AddScreen({.name = "AllMap_P_LOGOUT", .scene = "AllMap", .open = OpenLogOut});

}  // namespace
