/*
 * Shows a loading screen while another scene loads behind it. LoadScene stores the target in the
 * static nextScene, which outlives the scene change, and switches to "Loading"; there Start runs
 * the LoadNextScene routine. The routine holds the activation back and calls StepGauge once a
 * frame until the load is done. Update runs independently of it, turning the logo and placing the
 * light from the fill StepGauge left.
 */
#include "core/LoadingSceneManager.h"

#include <algorithm>

#include "engine/log/Log.h"
#include "engine/object/GameObject.h"
#include "engine/time/Time.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/WidgetBuilder.h"

namespace {

constexpr float kLogoStep = 0.2f;
constexpr int32_t kLogoLastFrame = 6;
constexpr int32_t kLogoHoldSteps = 7;  // extra steps on the last frame, less one
constexpr float kGaugeWidth = 466;
constexpr float kGaugeHalfWidth = 233;

float Lerp(float a, float b, float t) {
    return a + (b - a) * std::clamp(t, 0.0f, 1.0f);
}

eng::ui::Sprite* AddSprite(eng::GameObject* parent, const char* name, const char* sprite, int w, int h) {
    eng::ui::Sprite* s = eng::ui::WidgetBuilder().Sprite(parent, name, {}, sprite, {w, h});
    s->atlas = "Loading";
    return s;
}

}  // namespace

LoadingSceneManager* LoadingSceneManager::Create(eng::GameObject* parent) {
    eng::GameObject* obj = eng::GameObject::Create("LoadingSceneManager", parent);
    obj->localPosition = {0, -400, 0};
    eng::ui::Sprite* gage = AddSprite(obj, "Gage", "로딩게이지", static_cast<int>(kGaugeWidth), 20);
    gage->type = eng::ui::Sprite::Type::Filled;
    gage->fillAmount = 0;
    eng::ui::Sprite* light = AddSprite(obj, "LoadingEffect", "로딩빛", 60, 60);
    light->gameObject()->localPosition = {-kGaugeHalfWidth, 0, 0};
    light->depth = 1;
    eng::ui::Sprite* title = AddSprite(obj, "Title", "로반로고애니1", 400, 200);
    title->gameObject()->localPosition = {0, 600, 0};

    auto* self = obj->AddComponent<LoadingSceneManager>();
    self->spr_Gage = gage;
    self->spr_LoadingEffect = light;
    self->spr_Title = title;
    return self;
}

void LoadingSceneManager::LoadScene(const std::string& sceneName) {
    nextScene = sceneName;
    eng::SceneManager::LoadScene("Loading");
}

void LoadingSceneManager::Start() {
    StartRoutine(LoadNextScene(), "LoadNextScene");
}

eng::Routine LoadingSceneManager::LoadNextScene() {
    co_await eng::NextFrame();
    std::shared_ptr<eng::AsyncOperation> op = eng::SceneManager::LoadSceneAsync(nextScene);
    if (!op) co_return;  // unknown scene: logged by the scene manager, and we stay here
    // Held back before the first wait in the loop, so that a quick load can't replace this scene
    // until StepGauge has filled the gauge.
    op->allowSceneActivation = false;
    float fTime = 0;
    while (!op->isDone) {
        co_await eng::NextFrame();
        fTime += eng::Time::deltaTime;
        StepGauge(*op, fTime);
    }
}

void LoadingSceneManager::StepGauge(eng::AsyncOperation& op, float& fTime) {
    if (!spr_Gage) return;
    float& fill = spr_Gage->fillAmount;
    if (op.progress >= 0.9f) {
        // From 0.9 on the target is the full gauge instead of the reported progress. Lerp clamps
        // fTime to 1, so after a second at most the fill lands on 1 without overshooting, which
        // the equality test relies on.
        fill = Lerp(fill, 1.0f, fTime);
        if (fill == 1.0f) op.allowSceneActivation = true;
    } else {
        // With fill 0.4, progress 0.8 and fTime 0.25 the fill becomes 0.5. As fTime keeps growing,
        // the steps get larger until the fill catches up.
        fill = Lerp(fill, op.progress, fTime);
        if (fill >= op.progress) fTime = 0;
    }
}

void LoadingSceneManager::Update() {
    fAniTime_Title += eng::Time::deltaTime;
    if (fAniTime_Title >= kLogoStep) {
        fAniTime_Title = 0;
        if (spr_Title) spr_Title->spriteName = "로반로고애니" + std::to_string(nFrame_Title);
        ++nFrame_Title;
        // Frame 6 is shown for eight steps: each lifts the counter to 7, sets it back to 6 and
        // adds one to the delay, until the delay reaches 8 and frame 1 follows.
        if (nFrame_Title > kLogoLastFrame) {
            nFrame_Title = kLogoLastFrame;
            ++nDelay_Title;
            if (nDelay_Title > kLogoHoldSteps) {
                nDelay_Title = 0;
                nFrame_Title = 1;
            }
        }
    }
    if (spr_Gage && spr_LoadingEffect) {
        eng::Vec3& p = spr_LoadingEffect->gameObject()->localPosition;
        // The gauge is centred on x 0, so fill 0 puts the light at -233, 0.5 at 0 and 1 at 233.
        p = {spr_Gage->fillAmount * kGaugeWidth - kGaugeHalfWidth, p.y, 0};
    }
}
