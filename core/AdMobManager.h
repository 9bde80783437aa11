#pragma once

#include <string>

#include "engine/object/Behaviour.h"

namespace eng {
class GameObject;
}

// The banner and the full-screen advert between screens, through the platform's advert service.
// One for the whole run: the first one made keeps itself across scene loads, later copies remove
// themselves.
class AdMobManager : public eng::Behaviour {
  public:
    static inline AdMobManager* Instance = nullptr;

    // Advert unit ids, from the deployment settings' advert_ids; the other platform's ones are kept, not
    // used.
    std::string android_banner_id;
    std::string android_interstitial_id;
    std::string ios_banner_id;
    std::string ios_interstitial_id;

    bool bannerView = false;      // the banner has been made (once per run, at the first login screen)
    bool interstitialAd = false;  // an interstitial has been asked of the service
    bool bAD = false;             // cleared when an interstitial closes or leads out; nothing sets it

    // Builds the manager on a persistent object of its own, its unit ids from the settings.
    static AdMobManager* Create();

    // Makes the banner at the top of the screen and loads it; a closed banner loads again.
    void RequestBannerAd();
    void ShowBannerAd();
    // Loads the banner again, unless the on-screen keyboard is up.
    void ResetBanner();

    // A new interstitial, loading now; its close asks for the next one at once.
    void RequestInterstitialAd();
    // Shows the loaded interstitial; with none loaded only starts loading one.
    void ShowInterstitialAd();

    const eng::MethodTable& Methods() const override;
    void Awake() override;
    void OnDestroy() override;

  private:
    void HandleOnInterstitialAdClosed();
};
