/*
 * Loads and shows banner and interstitial adverts through the platform's advert service, for a
 * single manager that survives scene loads. Requests hand the service callbacks that find the
 * manager again through its object's handle, so a close event leads back into the reload methods.
 * The bannerView and interstitialAd flags record that a request was made, and the show methods
 * check them before they reach the service.
 */
#include "core/AdMobManager.h"

#include <functional>
#include <map>

#include "engine/app/Settings.h"
#include "engine/log/Log.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "engine/platform/Ads.h"

namespace {

std::string AdvertId(const char* key) {
    const std::map<std::string, std::string>& ids = eng::Settings::Current().advert_ids;
    const auto it = ids.find(key);
    // A key absent from the settings yields an empty id instead of an error.
    return it == ids.end() ? std::string() : it->second;
}

// An advert event for the manager on self. The service may call back after the manager is gone;
// the handle reads as null then.
std::function<void()> ForManager(eng::Ref<eng::GameObject> self, void (*act)(AdMobManager&)) {
    // The handle is captured by value, so the callback stays usable after the requesting method
    // has returned. Since act is a plain function pointer, the lambdas passed in cannot capture
    // anything.
    return [self, act] {
        if (self)
            if (auto* manager = self->GetComponent<AdMobManager>()) act(*manager);
    };
}

}  // namespace

AdMobManager* AdMobManager::Create() {
    auto* self = eng::GameObject::Create("AdMobManager")->AddComponent<AdMobManager>();
    self->android_banner_id = AdvertId("android_banner_id");
    self->android_interstitial_id = AdvertId("android_interstitial_id");
    self->ios_banner_id = AdvertId("ios_banner_id");
    self->ios_interstitial_id = AdvertId("ios_interstitial_id");
    return self;
}

const eng::MethodTable& AdMobManager::Methods() const {
    static const auto table =
        eng::MethodTable::Of<AdMobManager>({{"RequestBannerAd", &AdMobManager::RequestBannerAd},
                                            {"ShowBannerAd", &AdMobManager::ShowBannerAd},
                                            {"ResetBanner", &AdMobManager::ResetBanner},
                                            {"RequestInterstitialAd", &AdMobManager::RequestInterstitialAd},
                                            {"ShowInterstitialAd", &AdMobManager::ShowInterstitialAd}},
                                           &Behaviour::Methods());
    return table;
}

void AdMobManager::Awake() {
    // A later copy returns before touching Instance, so the first manager stays registered.
    if (Instance != nullptr && Instance != this) {
        eng::GameObject::Destroy(gameObject());
        return;
    }
    Instance = this;
    eng::GameObject::DontDestroyOnLoad(gameObject());
}

void AdMobManager::OnDestroy() {
    // The check matters when a duplicate is destroyed: without it, the surviving manager would
    // lose its registration.
    if (Instance == this) Instance = nullptr;
}

void AdMobManager::RequestBannerAd() {
    eng::platform::Ads::Events events;
    // A closed banner loads again.
    events.closed =
        ForManager(eng::Ref<eng::GameObject>(gameObject()), [](AdMobManager& m) { m.ResetBanner(); });
    events.leavingApplication = [] {};
    // Set before the load starts, because ResetBanner, which the closed event runs, does nothing
    // while this is false.
    bannerView = true;
    eng::platform::Ads::Current().LoadBanner(android_banner_id, std::move(events));
}

void AdMobManager::ShowBannerAd() {
    if (bannerView) eng::platform::Ads::Current().ShowBanner();
}

void AdMobManager::ResetBanner() {
    eng::platform::Ads& ads = eng::platform::Ads::Current();
    // With the keyboard up the reload is dropped, not queued.
    if (bannerView && !ads.KeyboardVisible()) ads.ReloadBanner();
}

void AdMobManager::RequestInterstitialAd() {
    eng::platform::Ads::Events events;
    const eng::Ref<eng::GameObject> self(gameObject());
    events.closed = ForManager(self, [](AdMobManager& m) { m.HandleOnInterstitialAdClosed(); });
    events.leavingApplication = ForManager(self, [](AdMobManager& m) { m.bAD = false; });
    interstitialAd = true;
    eng::platform::Ads::Current().LoadInterstitial(android_interstitial_id, std::move(events));
}

void AdMobManager::ShowInterstitialAd() {
    eng::platform::Ads& ads = eng::platform::Ads::Current();
    if (interstitialAd && ads.InterstitialLoaded()) {
        ads.ShowInterstitial();
        return;
    }
    RequestInterstitialAd();
}

void AdMobManager::HandleOnInterstitialAdClosed() {
    bAD = false;
    eng::Log::Write("HandleOnInterstitialAdClosed event received.");
    // Must come before the request, which sets the flag to true again. In the reverse order it
    // would end false, and ShowInterstitialAd would load again instead of showing the loaded
    // advert.
    interstitialAd = false;
    RequestInterstitialAd();
}
