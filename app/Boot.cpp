#include "app/Boot.h"

#include "app/Scenes.h"
#include "core/cGlobalInfos.h"
#include "core/cSceneManager.h"
#include "engine/app/Settings.h"
#include "engine/object/GameObject.h"
#include "engine/resources/Resources.h"
#include "engine/scene/SceneManager.h"

void BootClient() {
    cGlobalInfos::LoadSettings();
    const eng::Settings& settings = eng::Settings::Current();
    eng::Resources::SetRoot(settings.resources_dir.empty() ? eng::Settings::DefaultResourcesDir()
                                                           : settings.resources_dir);
    StartClient();
}

void StartClient() {
    eng::GameObject* global = eng::GameObject::Create("G_GLOBALMANAGER");
    eng::GameObject::DontDestroyOnLoad(global);
    auto* scenes = global->AddComponent<cSceneManager>();
    scenes->_fFadeSpeed = 1.0f;  // the first scene uncovers within about a second

    RegisterScenes();

    if (eng::SceneManager::Has("Login")) eng::SceneManager::LoadScene("Login");
}
