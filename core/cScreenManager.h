#pragma once

#include <cstdint>
#include <string>

#include "engine/object/Behaviour.h"
#include "engine/object/Ref.h"

namespace eng {
class GameObject;
}

// Fits the client to the screen: one instance for the whole run; after every scene load it sets
// the scaling of that scene's UI root from the screen's aspect ratio (the UI is 720 x 1280 portrait).
class cScreenManager : public eng::Behaviour {
  public:
    static inline cScreenManager* self = nullptr;
    static inline int32_t nUserScreenSetX = 720;
    static inline int32_t nUserScreenSetY = 1280;

    eng::Ref<eng::GameObject> m_objBackScissor;  // letterbox bar template (iPhone only)
    int32_t rwidth = 0;
    int32_t rheight = 0;
    int32_t gcd = 0;
    int32_t max = 0;
    int32_t min = 0;
    int32_t temp = 0;
    int32_t war = 0;
    int32_t har = 0;
    float setWidth = 0;
    float setHight = 0;

    bool IsPad();
    int32_t GetNowWar();
    int32_t GetNowHar();
    void CalScreenRate();
    void UpdateResolution();
    void ScreenSetting();
    // The desktop window for a monitor of W x H pixels, into setWidth and setHight.
    void ChooseDesktopWindow(int32_t W, int32_t H);

    const eng::MethodTable& Methods() const override;
    void Awake() override;
    void OnSceneLoaded(const std::string& sceneName) override;
    void OnDestroy() override;
};
