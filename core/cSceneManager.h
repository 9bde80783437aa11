#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/object/Behaviour.h"
#include "engine/scene/SceneManager.h"
#include "engine/time/Routine.h"

namespace eng::ui {
class Sprite;
}

// Scene changes with a full-screen fade. Lives on the persistent "G_GLOBALMANAGER": it covers the
// screen, loads the next scene in the background and uncovers again after every scene load.
class cSceneManager : public eng::Behaviour {
  public:
    static inline cSceneManager* _g_Instance = nullptr;
    static inline std::shared_ptr<eng::AsyncOperation> _IsDone;
    static inline bool m_Fading = false;

    // The instance; when the field is empty, the component of "G_GLOBALMANAGER".
    static cSceneManager* Instance();
    static std::shared_ptr<eng::AsyncOperation> AsyncOperation() { return _IsDone; }
    static bool Fading() { return m_Fading; }

    std::string _texFadeTexture = "FadeBlack";  // sprite drawn over the whole screen
    float _fFadeSpeed = 0;                      // alpha per second of fixed steps
    int32_t _nDrawDepth = -1000;                // in front of everything
    float _fAlpha = 1;
    int32_t _nFadeDir = -1;  // +1 covering, -1 uncovering
    bool _bIsLodeScene = false;
    std::string _LevelName;
    int32_t _LevelIndex = 0;

    static void LoadLevel(const std::string& aLevelName, float fFadeSpeed);
    static void LoadLevel(int32_t aLevelIndex, float fFadeSpeed);
    static void DontLoadSceneFade(float fFadeSpeed);
    void StartFade(float fFadeTime);
    float BeginFade(int32_t drection, float fFadeSpeed);
    static bool IsDoneLoadScene();

    void Awake() override;
    void OnGUI() override;
    void OnSceneLoaded(const std::string& sceneName) override;
    void OnDestroy() override;

  private:
    eng::Routine Fade(float fFadeSpeed);
    void DrawFade();

    eng::ui::Sprite* fadeSprite_ = nullptr;  // the fade texture on screen
};
