#pragma once

#include <cstdint>
#include <string>

#include "engine/object/Behaviour.h"
#include "engine/scene/SceneManager.h"
#include "engine/time/Routine.h"

namespace eng {
class GameObject;
}
namespace eng::ui {
class Sprite;
}

// The controller of the "Loading" scene: loads nextScene in the background with a gauge, a light
// riding on the gauge's end and the logo animation, and lets it replace "Loading" at a full gauge.
class LoadingSceneManager : public eng::Behaviour {
  public:
    static inline std::string nextScene;

    eng::ui::Sprite* spr_Gage = nullptr;
    eng::ui::Sprite* spr_LoadingEffect = nullptr;
    eng::ui::Sprite* spr_Title = nullptr;

    int32_t nFrame_Title = 1;
    float fAniTime_Title = 0;
    int32_t nDelay_Title = 0;

    // Builds the controller with its gauge, light and logo under parent.
    static LoadingSceneManager* Create(eng::GameObject* parent);

    // Stores sceneName and loads "Loading" at once, without a fade.
    static void LoadScene(const std::string& sceneName);

    // One frame of the gauge: moves the fill towards the load's progress by fTime and allows the
    // activation once the fill is exactly 1. fTime restarts when the fill has caught up below 0.9.
    void StepGauge(eng::AsyncOperation& op, float& fTime);

    void Start() override;
    void Update() override;

  private:
    eng::Routine LoadNextScene();
};
