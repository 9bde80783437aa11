#pragma once

#include <functional>
#include <memory>
#include <string>

namespace eng::platform {

// The advertising service: a banner, interstitials and rewarded videos, each with its events.
class Ads {
  public:
    struct Events {
        std::function<void()> loaded, failedToLoad, opening, started, closed, leavingApplication;
        std::function<void()> rewarded;  // rewarded videos only
    };

    virtual ~Ads() = default;

    virtual void Initialize(const std::string& appId) = 0;
    virtual void LoadBanner(const std::string& unitId, Events events) = 0;
    virtual void ShowBanner() = 0;
    virtual void LoadInterstitial(const std::string& unitId, Events events) = 0;
    virtual bool InterstitialLoaded() const = 0;
    virtual void ShowInterstitial() = 0;
    virtual void LoadRewarded(const std::string& unitId, Events events) = 0;
    virtual bool RewardedLoaded() const = 0;
    virtual void ShowRewarded() = 0;
    virtual bool KeyboardVisible() const { return false; }

    static Ads& Current();
    static void Set(std::unique_ptr<Ads> ads);  // null: the desktop service again
};

// The desktop shows no adverts: every call is logged and nothing ever loads.
class DesktopAds : public Ads {
  public:
    void Initialize(const std::string& appId) override;
    void LoadBanner(const std::string& unitId, Events events) override;
    void ShowBanner() override;
    void LoadInterstitial(const std::string& unitId, Events events) override;
    bool InterstitialLoaded() const override { return false; }
    void ShowInterstitial() override;
    void LoadRewarded(const std::string& unitId, Events events) override;
    bool RewardedLoaded() const override { return false; }
    void ShowRewarded() override;
};

}  // namespace eng::platform
