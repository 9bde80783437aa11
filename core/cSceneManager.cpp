#include "core/cSceneManager.h"

#include <algorithm>
#include <cmath>

#include "engine/log/Log.h"
#include "engine/object/GameObject.h"
#include "engine/time/Time.h"
#include "engine/ui/Panel.h"
#include "engine/ui/Root.h"
#include "engine/ui/Sprite.h"

namespace {

// Above every pop-up, the busy overlay and the message box of any scene.
constexpr int kFadePanelDepth = 1000000;

// One change at a time: a second load queued behind the first would wait forever behind the
// loading scene's held-back load, leaving the player on the loading screen. Refused before anything
// is touched, so the change under way keeps its level and its fading state.
bool RefusedWhileLoading(const std::string& level) {
    const std::shared_ptr<eng::AsyncOperation>& load = cSceneManager::_IsDone;
    if (!load || load->isDone) return false;
    eng::Log::Line("Scene change already under way; ", level, " not loaded again");
    return true;
}

std::string IndexName(int32_t index) {
    const std::string name = eng::SceneManager::NameOf(index);
    return name.empty() ? "scene " + std::to_string(index) : name;
}

}  // namespace

cSceneManager* cSceneManager::Instance() {
    if (_g_Instance) return _g_Instance;
    if (eng::GameObject* global = eng::GameObject::Find("G_GLOBALMANAGER"))
        _g_Instance = global->GetComponent<cSceneManager>();
    return _g_Instance;
}

void cSceneManager::Awake() {
    _g_Instance = this;
    _IsDone.reset();
    m_Fading = false;
    if (!gameObject()->parent()) eng::GameObject::DontDestroyOnLoad(gameObject());

    eng::GameObject* fade = eng::GameObject::Create("FadeTexture", gameObject());
    auto* panel = fade->AddComponent<eng::ui::Panel>();
    panel->depth = kFadePanelDepth;
    fadeSprite_ = fade->AddComponent<eng::ui::Sprite>();
    DrawFade();
}

void cSceneManager::OnDestroy() {
    if (_g_Instance == this) _g_Instance = nullptr;
}

void cSceneManager::LoadLevel(const std::string& aLevelName, float fFadeSpeed) {
    cSceneManager* self = Instance();
    if (!self) {
        eng::Log::Warning("No scene manager to load ", aLevelName);
        return;
    }
    if (RefusedWhileLoading(aLevelName)) return;
    if (m_Fading) m_Fading = false;
    self->_bIsLodeScene = true;
    self->_LevelName = aLevelName;
    self->StartFade(fFadeSpeed);
}

void cSceneManager::LoadLevel(int32_t aLevelIndex, float fFadeSpeed) {
    cSceneManager* self = Instance();
    if (!self) {
        eng::Log::Warning("No scene manager to load scene ", aLevelIndex);
        return;
    }
    if (RefusedWhileLoading(IndexName(aLevelIndex))) return;
    if (m_Fading) m_Fading = false;
    self->_bIsLodeScene = true;
    self->_LevelName.clear();
    self->_LevelIndex = aLevelIndex;
    self->StartFade(fFadeSpeed);
}

// The fade routine ignores _bIsLodeScene, so this still loads build index 0;
// no screen calls it.
void cSceneManager::DontLoadSceneFade(float fFadeSpeed) {
    cSceneManager* self = Instance();
    if (!self || RefusedWhileLoading(IndexName(0))) return;
    self->_bIsLodeScene = false;
    self->_LevelName.clear();
    self->_LevelIndex = 0;
    self->StartFade(fFadeSpeed);
}

void cSceneManager::StartFade(float fFadeTime) {
    if (RefusedWhileLoading(_LevelName.empty() ? IndexName(_LevelIndex) : _LevelName)) return;
    m_Fading = true;
    StopRoutine("Fade");  // a fade still covering restarts rather than doubling
    StartRoutine(Fade(fFadeTime), "Fade");
}

float cSceneManager::BeginFade(int32_t drection, float fFadeSpeed) {
    _nFadeDir = drection;
    _fFadeSpeed = fFadeSpeed;
    return fFadeSpeed;
}

bool cSceneManager::IsDoneLoadScene() {
    return _IsDone && _IsDone->isDone;
}

eng::Routine cSceneManager::Fade(float fFadeSpeed) {
    _nFadeDir = 1;
    _fFadeSpeed = fFadeSpeed + 0.1f;
    co_await eng::Seconds(fFadeSpeed + 0.1f);
    const std::string name = _LevelName.empty() ? eng::SceneManager::NameOf(_LevelIndex) : _LevelName;
    _IsDone = eng::SceneManager::LoadSceneAsync(name);
}

void cSceneManager::OnGUI() {
    // Fixed step on purpose: the fade runs at the same pace whatever the frame rate.
    _fAlpha += _fFadeSpeed * static_cast<float>(_nFadeDir) * eng::Time::fixedDeltaTime;
    _fAlpha = std::clamp(_fAlpha, 0.0f, 1.0f);
    DrawFade();
}

void cSceneManager::DrawFade() {
    if (!fadeSprite_) return;
    const eng::Vec2 view = eng::ui::Root::MainOrDefaults().viewSize();
    fadeSprite_->spriteName = _texFadeTexture;
    fadeSprite_->SetDimensions(static_cast<int>(std::ceil(view.x)) + 2,
                               static_cast<int>(std::ceil(view.y)) + 2);
    fadeSprite_->color = eng::Color{1, 1, 1, _fAlpha};
}

void cSceneManager::OnSceneLoaded(const std::string& sceneName) {
    eng::Log::Line("Scene = ", sceneName);
    _nFadeDir = -1;
}
