#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace eng::platform {

// The advertising service: a banner, interstitials and rewarded videos, each with its events.
// Events are raised on the main thread.
class Ads {
  public:
    struct Events {
        std::function<void()> loaded, failedToLoad, opening, started, closed, leavingApplication;
        std::function<void()> rewarded;  // rewarded videos only
    };

    virtual ~Ads() = default;

    virtual void Initialize(const std::string& appId) = 0;

    // The banner: made at the top of the screen and loaded, with its events; loaded again with a
    // new request; shown.
    virtual void LoadBanner(const std::string& unitId, Events events) = 0;
    virtual void ReloadBanner() = 0;
    virtual void ShowBanner() = 0;

    // A new interstitial per load, each with its own events.
    virtual void LoadInterstitial(const std::string& unitId, Events events) = 0;
    virtual bool InterstitialLoaded() const = 0;
    virtual void ShowInterstitial() = 0;

    // The rewarded video: one object for the application, whose events are hooked once and serve
    // every later load. testDevices, when given, load it in test mode on those devices.
    virtual void SetRewardedEvents(Events events) = 0;
    virtual void LoadRewarded(const std::string& unitId,
                              const std::vector<std::string>& testDevices = {}) = 0;
    virtual bool RewardedLoaded() const = 0;
    virtual void ShowRewarded() = 0;

    virtual bool KeyboardVisible() const { return false; }

    static Ads& Current();
    static void Set(std::unique_ptr<Ads> ads);  // null: the desktop service again
};

// The desktop shows no adverts: every call is logged and nothing loads. With the deployment
// setting desktop_rewarded_video on, a stand-in rewarded video plays instead, so that the rewards
// can be tried: it is loaded the frame after it is asked for, and showing it delivers opening,
// started, rewarded and closed in the next frame.
class DesktopAds : public Ads {
  public:
    DesktopAds();

    void Initialize(const std::string& appId) override;
    void LoadBanner(const std::string& unitId, Events events) override;
    void ReloadBanner() override;
    void ShowBanner() override;
    void LoadInterstitial(const std::string& unitId, Events events) override;
    bool InterstitialLoaded() const override { return false; }
    void ShowInterstitial() override;
    void SetRewardedEvents(Events events) override;
    void LoadRewarded(const std::string& unitId, const std::vector<std::string>& testDevices = {}) override;
    bool RewardedLoaded() const override;
    void ShowRewarded() override;

    struct StandIn;

  private:
    std::shared_ptr<StandIn> standIn_;  // shared with the frame work it posts
};

}  // namespace eng::platform
