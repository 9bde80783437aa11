#include "engine/platform/Ads.h"

#include "engine/log/Log.h"

namespace eng::platform {
namespace {

std::unique_ptr<Ads>& Slot() {
    static std::unique_ptr<Ads> ads = std::make_unique<DesktopAds>();
    return ads;
}

}  // namespace

Ads& Ads::Current() {
    return *Slot();
}

void Ads::Set(std::unique_ptr<Ads> ads) {
    Slot() = ads ? std::move(ads) : std::make_unique<DesktopAds>();
}

void DesktopAds::Initialize(const std::string&) {
    Log::Write("Ads: initialise (no adverts on this platform)");
}
void DesktopAds::LoadBanner(const std::string&, Events) {
    Log::Write("Ads: load banner");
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
void DesktopAds::LoadRewarded(const std::string&, Events) {
    Log::Write("Ads: load rewarded video");
}
void DesktopAds::ShowRewarded() {
    Log::Write("Ads: show rewarded video");
}

}  // namespace eng::platform
