/*
 * Tells whether a scene is ready to be drawn, and reaches pop-ups and the UI root through the
 * program's own singletons and object lookup.
 */
#include "core/PopupManager.h"
#include "core/cSceneManager.h"
#include "engine/object/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "tools/gallery/Gallery.h"

namespace gallery {

bool SceneShown(std::string_view name) {
    const cSceneManager* scenes = cSceneManager::Instance();
    const auto& load = cSceneManager::AsyncOperation();
    // Zero alpha is not enough: the fade direction must be negative too, and a load, if any,
    // finished.
    return eng::SceneManager::GetActiveSceneName() == name && scenes && scenes->_fAlpha <= 0 &&
           scenes->_nFadeDir < 0 && (!load || load->isDone);
}

bool OpenPopup(eng::ui::Panel* panel) {
    PopupManager* stack = PopupManager::g_Instance;
    if (!stack || !panel) return false;
    stack->EnablePOP(true, panel);
    return true;
}

eng::GameObject* UIRoot() {
    return eng::GameObject::Find("UI Root (3D)");
}

}  // namespace gallery
