#pragma once

// The screenshot gallery: every scene and every pop-up of the program, each opened in a sample
// state, drawn off screen into <out>/<name>.png (default build/gallery), listed in index.html, and
// checked: the screen must draw, no two visible labels' printed texts may overlap, no label's text
// may leave its own box, and no two sprite names of one placeholder family may draw the same box.
//
// Every screen is shown twice: once in the sandbox's sample world, and once more, into
// <out>/<name>-extreme.png, in its extreme world (sandbox::MakeExtreme: names of their full width,
// figures at 2,147,483,647 or 0, the longest texts, full lists), where the same checks must hold.
//
// Adding a screen. Each feature folder registers its screens in a file of its own,
// tools/gallery/screens/<folder>.cpp (every .cpp there is built in; no list to edit), at namespace
// scope:
//
//     #include "tools/gallery/Gallery.h"
//     #include "heroes_items/P_Shop.h"
//
//     namespace {
//     const bool kShop = gallery::AddPopup<P_Shop>("P_SHOP");  // the common case, in one line
//
//     const bool kShopOnSale = gallery::AddScreen({             // any other sample state
//         .name = "P_SHOP_sale", // the picture's file name, and what a filter matches
//         .scene = "MainGame",   // the scene it lives in
//         .open = [](gallery::Context& c) {
//             if (!P_Shop::g_Instance) return c.Fail("no shop in the town");
//             P_Shop::g_Instance->EnablePOP(true);
//             P_Shop::g_Instance->OnPage2();            // whatever the sample state needs
//             return true;
//         },
//         .extreme = [](gallery::Context& c) {      // optional: see below
//             P_Shop::g_Instance->lb_Gold->text = "2,147,483,647";
//             return true;
//         },
//     });
//     }  // namespace
//
// Every screen is shown on its own: a fresh client starts against the sandbox's servers (on
// loopback, ephemeral ports, the sandbox's sample account and replies, a fixed device clock),
// enters the screen's scene, runs open and draws the frame open leaves. So open needs no undo, and
// one screen's state never leaks into the next. A scene by itself is a screen without open. open
// returns false (with c.Fail's reason) when it cannot reach its sample state; the gallery then
// fails. A screen whose state comes from a reply runs frames until it is there (c.RunUntil).
//
// The extreme run. Most of a screen's values come from the sandbox's replies, so a feature that
// answers in the sandbox brings its own state to the extreme (a sandbox::ExtremeFill in its file
// of answers) and its screens follow. What a screen holds that no reply brings (a text its caller
// passes, a figure the client works out) its registration brings there with extreme, run after
// open in the extreme run only; a screen without one is checked as open leaves it in the extreme
// world. open runs in both worlds: where it waits for a sample value, it asks c.extreme().
//
// A scene is added the same way with AddScene: its enter brings a fresh client into it, fully
// uncovered and with its start-up replies in. The scenes so far: "Login" (the login screen, empty
// fields, the gateway's answer in), "MainGame" (the town after the sample account's login, its
// start-up replies and chat history in), "Loading" (the loading scene under way) and "AllMap".
//
// Running: build/tools/gallery [--out DIR] [--size WxH] [--sprite-names] [--run sample|extreme]
// [NAME...]
// NAME keeps only the screens whose names contain it (several may be given), so a feature can
// check its own screens quickly: build/tools/gallery P_SHOP. --run keeps one of the two runs. The
// exit status is 0 when every screen shown passed.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace eng {
class GameObject;
}
namespace eng::ui {
class Panel;
}
namespace sandbox {
class World;
struct Account;
}  // namespace sandbox
namespace testsupport {
class FakeServer;
}

namespace gallery {

// What a scene's enter and a screen's open work with.
class Context {
  public:
    virtual ~Context() = default;

    // Frames of 1/60 s. RunUntil stops as soon as pred holds and returns whether it did; while
    // waiting it gives the sandbox's threads time to answer.
    virtual void RunFrames(int n) = 0;
    virtual bool RunUntil(const std::function<bool()>& pred, int maxFrames = 1200) = 0;
    // Runs frames for a while with time for the sandbox to answer whatever was sent.
    virtual void Settle(int frames = 60) = 0;

    // The sandbox this client talks to: its shared state and the sample account.
    virtual sandbox::World& world() = 0;
    virtual const sandbox::Account& account() const = 0;
    virtual testsupport::FakeServer& mainServer() = 0;

    // Brings the client into a scene by its registered enter; false when it could not.
    virtual bool Enter(const std::string& scene) = 0;

    // The extreme run: the sandbox's world is at its extremes, and extreme runs after open.
    virtual bool extreme() const = 0;

    // Notes why the sample state could not be reached; returns false for `return c.Fail(...)`.
    virtual bool Fail(const std::string& why) = 0;
};

struct Scene {
    std::string name;  // as the scene manager knows it
    std::function<bool(Context&)> enter;
};

struct Screen {
    std::string name;
    std::string scene;
    std::function<bool(Context&)> open = nullptr;     // null: the scene as entered
    std::function<bool(Context&)> extreme = nullptr;  // the extreme run, after open; null: nothing more
};

// Both return true, so that a registration can initialise a constant at namespace scope.
bool AddScene(Scene scene);
bool AddScreen(Screen screen);

const std::vector<Scene>& Scenes();
const std::vector<Screen>& Screens();

// Helpers for enter and open.

// The scene is the active one and the scene fade has wholly uncovered it.
bool SceneShown(std::string_view name);
// Opens a pop-up's panel through the scene's pop-up stack, for a screen without an EnablePOP of
// its own; false when there is no panel or no stack.
bool OpenPopup(eng::ui::Panel* panel);
// The UI root of the active scene; null when there is none.
eng::GameObject* UIRoot();

// Shorthands for the common cases, for a screen class with a static g_Instance:
// a pop-up opened by its own EnablePOP(true)...
template <class T>
bool AddPopup(const std::string& name, const std::string& scene = "MainGame") {
    return AddScreen({name, scene, [name](Context& c) {
                          if (!T::g_Instance) return c.Fail("no " + name + " in the scene");
                          T::g_Instance->EnablePOP(true);
                          return true;
                      }});
}
// ...and one without an EnablePOP of its own, opened through the pop-up stack by its p_Pop.
template <class T>
bool AddStackPopup(const std::string& name, const std::string& scene = "MainGame") {
    return AddScreen({name, scene, [name](Context& c) {
                          if (!T::g_Instance || !OpenPopup(T::g_Instance->p_Pop))
                              return c.Fail("no " + name + " in the scene");
                          return true;
                      }});
}

}  // namespace gallery
