/*
 * Keeps the application's one advertising service and implements the desktop one. Most desktop
 * calls only write to the log; the rewarded video alone has state, held in a shared StandIn.
 * Loading and showing it each change that state at once and post the rest to the main thread,
 * where the hooked events are raised.
 */
#include "engine/platform/Ads.h"

#include "engine/app/MainThread.h"
#include "engine/app/Settings.h"
#include "engine/log/Log.h"

namespace eng::platform {
namespace {

// Made on first use and never left null, since Set puts a desktop service in place of null.
std::unique_ptr<Ads>& Slot() {
    static std::unique_ptr<Ads> ads = std::make_unique<DesktopAds>();
    return ads;
}

// Calling an empty std::function throws, so events nobody hooked are skipped here.
void Raise(const std::function<void()>& event) {
    if (event) event();
}

}  // namespace

// At most one flag is true: a load starts only when both are false, and finishing it swaps loading
// for loaded.
struct DesktopAds::StandIn {
    Events events;
    bool loading = false;
    bool loaded = false;
};

Ads& Ads::Current() {
    return *Slot();
}

// The service replaced is destroyed here, so a reference kept from an earlier Current() no longer
// holds.
void Ads::Set(std::unique_ptr<Ads> ads) {
    Slot() = ads ? std::move(ads) : std::make_unique<DesktopAds>();
}

DesktopAds::DesktopAds() : standIn_(std::make_shared<StandIn>()) {}

void DesktopAds::Initialize(const std::string&) {
    Log::Write("Ads: initialise (no adverts on this platform)");
}
void DesktopAds::LoadBanner(const std::string&, Events) {
    Log::Write("Ads: load banner");
}
void DesktopAds::ReloadBanner() {
    Log::Write("Ads: reload banner");
}
void DesktopAds::ShowBanner() {
    Log::Write("Ads: show banner");
}
void DesktopAds::LoadInterstitial(const std::string&, Events) {
    Log::Write("Ads: load interstitial");
}
void DesktopAds::ShowInterstitial() {
    Log::Write("Ads: show interstitial");
}

void DesktopAds::SetRewardedEvents(Events events) {
    standIn_->events = std::move(events);
}

void DesktopAds::LoadRewarded(const std::string&, const std::vector<std::string>&) {
    Log::Write("Ads: load rewarded video");
    // Asking again while a video is loading or waiting to be shown changes nothing, so loaded is
    // raised once per load. With the setting off loaded stays false, which also makes ShowRewarded
    // stop after its log line.
    if (!Settings::Current().desktop_rewarded_video || standIn_->loading || standIn_->loaded) return;
    standIn_->loading = true;
    // The weak pointer lets the service be replaced before this runs: the lock then fails and no
    // event is raised.
    MainThread::Post([weak = std::weak_ptr<StandIn>(standIn_)] {
        const std::shared_ptr<StandIn> s = weak.lock();
        if (!s || !s->loading) return;
        s->loading = false;
        s->loaded = true;
        Log::Write("Ads: stand-in rewarded video loaded");
        Raise(s->events.loaded);
    });
}

bool DesktopAds::RewardedLoaded() const {
    return standIn_->loaded;
}

void DesktopAds::ShowRewarded() {
    Log::Write("Ads: show rewarded video");
    if (!standIn_->loaded) return;
    // Cleared before posting, so a second show in the same frame does nothing and a new load may
    // be asked for straight away.
    standIn_->loaded = false;
    MainThread::Post([weak = std::weak_ptr<StandIn>(standIn_)] {
        const std::shared_ptr<StandIn> s = weak.lock();
        if (!s) return;
        Log::Write("Ads: stand-in rewarded video watched to its end");
        // Copies: a handler may hook new events or load again while these run.
        const Events events = s->events;
        Raise(events.opening);
        Raise(events.started);
        Raise(events.rewarded);
        Raise(events.closed);
    });
}

}  // namespace eng::platform
