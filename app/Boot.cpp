#include "app/Boot.h"

#include <filesystem>
#include <string>

#include "app/Scenes.h"
#include "core/cGlobalInfos.h"
#include "core/cSceneManager.h"
#include "engine/app/Settings.h"
#include "engine/log/Log.h"
#include "engine/object/GameObject.h"
#include "engine/resources/Resources.h"
#include "engine/scene/SceneManager.h"

namespace {

// The log file beside the stored settings: a few days of play at the most, then it starts over
// (the last one kept as client.log.1).
constexpr size_t kLogFileBytes = 2 * 1024 * 1024;

void OpenLogFile(const std::string& dataDir) {
    if (dataDir.empty()) return;
    const std::string path = (std::filesystem::path(dataDir) / "client.log").string();
    std::string why;
    if (!eng::Log::OpenFile(path, kLogFileBytes, why))
        eng::Log::Warning("Log: cannot write ", path, " (", why, "); the log goes to the terminal only");
}

}  // namespace

void BootClient() {
    cGlobalInfos::LoadSettings();
    const eng::Settings& settings = eng::Settings::Current();
    OpenLogFile(settings.data_dir);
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
