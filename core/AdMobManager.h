#pragma once

#include <string>

#include "engine/object/Behaviour.h"

namespace eng {
class GameObject;
}

// The full-screen advert between screens, through the platform's advert service. One for the whole
// run: the first one made keeps itself across scene loads, later copies remove themselves.
class AdMobManager : public eng::Behaviour {
  public:
    static inline AdMobManager* Instance = nullptr;

    // Advert unit ids, from the deployment settings' advert_ids; the other platform's ones are kept, not
    // used.
    std::string android_banner_id;
    std::string android_interstitial_id;
    std::string ios_banner_id;
    std::string ios_interstitial_id;

    bool interstitialAd = false;  // an interstitial has been asked of the service
    bool bAD = false;             // cleared when an interstitial closes or leads out; nothing sets it

    // Builds the manager on a persistent object of its own, its unit ids from the settings.
    static AdMobManager* Create();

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
