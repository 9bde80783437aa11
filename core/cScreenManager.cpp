#include "core/cScreenManager.h"

#include <algorithm>
#include <cstdlib>

#include "core/cGlobalInfos.h"
#include "engine/app/Screen.h"
#include "engine/log/Log.h"
#include "engine/object/GameObject.h"
#include "engine/ui/Root.h"

namespace {

constexpr int32_t kDesignHeight = 1280;
constexpr int32_t kPadWidth = 1600;
constexpr int32_t kPadHeight = 900;

}  // namespace

const eng::MethodTable& cScreenManager::Methods() const {
    static const auto table = eng::MethodTable::Of<cScreenManager>(
        {{"ScreenSetting", &cScreenManager::ScreenSetting}}, &Behaviour::Methods());
    return table;
}

void cScreenManager::Awake() {
    if (self && self->IsAlive() && self != this) {
        eng::GameObject* obj = gameObject();
        eng::GameObject::Destroy(this);
        eng::GameObject::Destroy(obj);
        return;
    }
    self = this;
    if (!gameObject()->parent()) eng::GameObject::DontDestroyOnLoad(gameObject());
    // The frame rate, vertical sync and screen sleep are the window front end's on a desktop; the
    // 35-frame phone rate has no phone to apply to here.
    UpdateResolution();
    // The engine reports no monitor size, so the window keeps the size the front end gave it;
    // ChooseDesktopWindow holds the rule for when it does.
    Invoke("ScreenSetting", 0.3f);
}

void cScreenManager::OnDestroy() {
    if (self == this) self = nullptr;
}

void cScreenManager::ScreenSetting() {}

void cScreenManager::UpdateResolution() {
    if (cGlobalInfos::IsPlatformAndroid()) {
        eng::Screen::width = nUserScreenSetX;
        eng::Screen::height = nUserScreenSetY;
    }
    // iPhones letterbox their cameras; this client has no cameras to letterbox.
}

void cScreenManager::ChooseDesktopWindow(int32_t W, int32_t H) {
    float width = static_cast<float>(nUserScreenSetX);
    float height = static_cast<float>(nUserScreenSetY);
    if (W > 1280) {
        if (H < 720) {
            height = static_cast<float>(H) / 10 * 9;
            width = height / 9 * 16;
        }
    } else {
        width = static_cast<float>(W) / 10 * 9;
        height = width * 9 / 16;
        if (height > static_cast<float>(H)) {
            height = static_cast<float>(H) / 10 * 9;
            width = height / 9 * 16;
        }
    }
    setWidth = static_cast<float>(static_cast<int32_t>(width));
    setHight = static_cast<float>(static_cast<int32_t>(height));
}

void cScreenManager::CalScreenRate() {
    rwidth = eng::Screen::width;
    rheight = eng::Screen::height;
    max = std::max(std::abs(rwidth), std::abs(rheight));
    min = std::min(std::abs(rwidth), std::abs(rheight));
    while (min != 0) {
        temp = max % min;
        max = min;
        min = temp;
    }
    gcd = max;
    // A 0 x 0 screen has no ratio; reading it as 0 : 0 keeps the division away from zero.
    war = gcd != 0 ? rwidth / gcd : 0;
    har = gcd != 0 ? rheight / gcd : 0;
}

bool cScreenManager::IsPad() {
    CalScreenRate();
    return war == 4 && har == 3;
}

int32_t cScreenManager::GetNowWar() {
    CalScreenRate();
    return war;
}

int32_t cScreenManager::GetNowHar() {
    CalScreenRate();
    return har;
}

void cScreenManager::OnSceneLoaded(const std::string& sceneName) {
    eng::GameObject* rootObj = eng::GameObject::Find("UI Root (3D)");
    eng::ui::Root* root = rootObj ? rootObj->GetComponent<eng::ui::Root>() : nullptr;
    if (!root) {
        eng::Log::Warning("No UI root to scale in ", sceneName);
        return;
    }
    CalScreenRate();
    if (rwidth <= 0 || rheight <= 0) {
        eng::Log::Warning("Screen ", rwidth, " x ", rheight, " has no size; UI scaling left as it was");
        return;
    }
    if (war == 4 && har == 3) {
        root->scalingStyle = eng::ui::Root::Scaling::Fixed;
        root->manualWidth = kPadWidth;
        root->manualHeight = kPadHeight;
        root->fitWidth = true;
        root->fitHeight = true;
        return;
    }
    const int64_t fitted = static_cast<int64_t>(rheight) * kDesignHeight / rwidth;
    root->scalingStyle = eng::ui::Root::Scaling::Flexible;
    root->minimumHeight = static_cast<int32_t>(std::min<int64_t>(kDesignHeight, fitted));
    root->maximumHeight = kDesignHeight;
}
