#include "tools/gallery/Gallery.h"

#include <utility>

namespace gallery {
namespace {

// Function statics: registrations run from other files' initialisers, in no set order.
std::vector<Scene>& SceneList() {
    static std::vector<Scene> scenes;
    return scenes;
}

std::vector<Screen>& ScreenList() {
    static std::vector<Screen> screens;
    return screens;
}

}  // namespace

bool AddScene(Scene scene) {
    SceneList().push_back(std::move(scene));
    return true;
}

bool AddScreen(Screen screen) {
    ScreenList().push_back(std::move(screen));
    return true;
}

const std::vector<Scene>& Scenes() {
    return SceneList();
}

const std::vector<Screen>& Screens() {
    return ScreenList();
}

}  // namespace gallery
