#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace eng {

// A scene load in progress. progress climbs to 0.9 and holds there while activation is held back.
struct AsyncOperation {
    float progress = 0;
    bool allowSceneActivation = true;
    bool isDone = false;
};

// Scenes are builder functions registered by name; the registration order gives the build index.
class SceneManager {
  public:
    using Builder = std::function<void()>;

    static void Register(std::string name, Builder builder);
    static bool Has(std::string_view name);
    static int sceneCount();
    static std::string NameOf(int buildIndex);  // "" when out of range

    // Replaces the scene now: every non-persistent object is destroyed, the builder runs, and
    // persistent behaviours hear OnSceneLoaded. Unknown names are logged and ignored.
    static bool LoadScene(std::string_view name);
    // Loads in the frame loop: progress 0.9 on the next frame, activation when allowed.
    // Returns null for an unknown scene.
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(std::string_view name);

    static const std::string& GetActiveSceneName();

    // Frame step: advances pending loads.
    static void Step();
    static void Reset(bool forgetBuilders = false);
};

}  // namespace eng
