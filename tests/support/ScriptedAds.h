/*
 * Stands in for the platform's advert service and keeps its whole state in a Script shared with
 * the test. Calls from the client raise counters and store their arguments and event handlers
 * there; the test reads them, sets the flags and fires the stored events itself. No call here
 * fires an event by itself.
 */
#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/platform/Ads.h"

namespace testsupport {

// An advert service whose every answer the test decides, and which remembers what was asked.
class ScriptedAds : public eng::platform::Ads {
  public:
    struct Script {
        int initialized = 0, bannerLoads = 0, bannerReloads = 0, bannerShows = 0;
        int rewardedHooks = 0, rewardedLoads = 0, rewardedShows = 0;
        std::string unitId;
        std::vector<std::string> testDevices;
        Events banner, rewarded;
        bool videoLoaded = false;
        bool keyboard = false;
    };
    // Sharing the script lets the test keep its own pointer and go on using it after the service
    // object is handed over.
    explicit ScriptedAds(std::shared_ptr<Script> s) : s_(std::move(s)) {}

    void Initialize(const std::string&) override { ++s_->initialized; }
    void LoadBanner(const std::string&, Events events) override {
        ++s_->bannerLoads;
        s_->banner = std::move(events);
    }
    void ReloadBanner() override { ++s_->bannerReloads; }
    void ShowBanner() override { ++s_->bannerShows; }
    // Interstitials are never loaded, and requests for them leave no trace in the script.
    void LoadInterstitial(const std::string&, Events) override {}
    bool InterstitialLoaded() const override { return false; }
    void ShowInterstitial() override {}
    void SetRewardedEvents(Events events) override {
        ++s_->rewardedHooks;
        s_->rewarded = std::move(events);
    }
    // Only records the request. RewardedLoaded stays as it was until the test sets videoLoaded.
    void LoadRewarded(const std::string& unitId, const std::vector<std::string>& testDevices) override {
        ++s_->rewardedLoads;
        s_->unitId = unitId;
        s_->testDevices = testDevices;
    }
    bool RewardedLoaded() const override { return s_->videoLoaded; }
    // A shown video is used up, so the test has to set videoLoaded again before a second one
    // counts as loaded.
    void ShowRewarded() override {
        ++s_->rewardedShows;
        s_->videoLoaded = false;
    }
    bool KeyboardVisible() const override { return s_->keyboard; }

  private:
    std::shared_ptr<Script> s_;
};

}  // namespace testsupport
