/*
 * Runs the rewarded video advert of a scene and hands out what watching it earns. Create fills the
 * ids from the settings, and the first Start of the run initializes the advert service and hooks
 * its events. A button press shows a loaded video, whose rewarded event then calls GrantReward,
 * and its closed event loads the next one. The hooks hold no pointer to a Test but look up the
 * current instance, so they keep working after a scene change.
 */
#include "core/Test.h"

#include <map>
#include <string_view>
#include <vector>

#include "core/PopupManager.h"
#include "core/cGlobalInfos.h"
#include "core/cSocketProcess.h"
#include "engine/app/Settings.h"
#include "engine/log/Log.h"
#include "engine/object/GameObject.h"
#include "engine/platform/Ads.h"

namespace {

// A missing key gives an empty string, so settings without adverts do not fail here.
std::string AdvertId(const char* key) {
    const std::map<std::string, std::string>& ids = eng::Settings::Current().advert_ids;
    const auto it = ids.find(key);
    return it == ids.end() ? std::string() : it->second;
}

// A pop-up of a feature core does not include, by its panel's name, when it is on screen.
eng::GameObject* ShownPopup(std::string_view name) {
    eng::GameObject* panel = eng::GameObject::Find(name);
    // Pop-ups count as shown by position: the panel's x must equal kShownX exactly, so one that
    // exists but is parked elsewhere gives null.
    return panel && panel->localPosition.x == PopupManager::kShownX ? panel : nullptr;
}

// Hooked once per run; the Test of the scene at hand does the work.
eng::platform::Ads::Events RewardedEvents() {
    eng::platform::Ads::Events events;
    events.loaded = [] { eng::Log::Write("OnAdLoaded"); };
    events.failedToLoad = [] { eng::Log::Write("OnAdFailedToLoad"); };
    events.opening = [] { eng::Log::Write("OnAdOpening"); };
    events.started = [] { eng::Log::Write("OnAdStarted"); };
    events.leavingApplication = [] { eng::Log::Write("OnAdLeavingApplication"); };
    events.rewarded = [] {
        // The pop-up on screen is served first, then the server is told of the reward. That
        // request goes out even when no matching pop-up is shown.
        Test::GrantReward();
        if (cSocketProcess* proto = cSocketProcess::GetInstance()) proto->req_RewardAd();
    };
    // The next video loads as soon as one closes.
    events.closed = [] {
        eng::Log::Write("OnAdClosed");
        if (Test* test = Test::Instance) test->LoadAd();
    };
    return events;
}

}  // namespace

Test* Test::Create(eng::GameObject* parent) {
    auto* self = eng::GameObject::Create("Test", parent)->AddComponent<Test>();
    // The ids are set after the component is added, so Awake must not rely on them; Start needs
    // appId.
    self->appId = AdvertId("rewarded_app_id");
    self->unitId = AdvertId("rewarded_unit_id");
    // Only the exact text "1" turns test mode on; "true" or a missing key leaves it off.
    self->isTest = AdvertId("rewarded_test_mode") == "1";
    self->deviceId = AdvertId("rewarded_test_device");
    return self;
}

// The table is built on the first call and shared by all instances. It makes these methods
// callable by name and links to the table of Behaviour.
const eng::MethodTable& Test::Methods() const {
    static const auto table = eng::MethodTable::Of<Test>({{"ResetAd", &Test::ResetAd},
                                                          {"LoadAd", &Test::LoadAd},
                                                          {"OnBtnViewAdClicked", &Test::OnBtnViewAdClicked}},
                                                         &Behaviour::Methods());
    return table;
}

void Test::Awake() {
    Instance = this;
}

void Test::Start() {
    // The flag is global, so the first Test to start clears it and those of later scenes skip the
    // set-up; otherwise the events would be hooked again with every scene.
    if (!cGlobalInfos::bFistLoadAd) return;
    cGlobalInfos::bFistLoadAd = false;
    eng::platform::Ads& ads = eng::platform::Ads::Current();
    ads.Initialize(appId);
    ads.SetRewardedEvents(RewardedEvents());
}

void Test::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

void Test::ResetAd() {
    eng::platform::Ads::Current().Initialize(appId);
}

void Test::LoadAd() {
    std::vector<std::string> testDevices;
    // In test mode without a device id, the test unit replaces unitId for good. With a device id
    // the configured unit stays and the request lists the simulator and that device. Outside test
    // mode the device list is empty.
    if (isTest) {
        if (deviceId.empty())
            unitId = AdvertId("rewarded_test_unit_id");
        else
            testDevices = {"SIMULATOR", deviceId};
    }
    eng::platform::Ads::Current().LoadRewarded(unitId, testDevices);
}

// With a video loaded, the reward waits for the rewarded event. Without one it is granted at once,
// with no req_RewardAd, and a load is started for the next press.
void Test::OnBtnViewAdClicked() {
    eng::platform::Ads& ads = eng::platform::Ads::Current();
    if (ads.RewardedLoaded()) {
        eng::Log::Write("View Ad");
        ads.ShowRewarded();
        return;
    }
    GrantReward();
    eng::Log::Write("Ad is Not Loaded");
    LoadAd();
}

// The chests come first: if both pop-ups are shown, only P_GIFTBOX is served. With neither on
// screen nothing happens.
void Test::GrantReward() {
    if (eng::GameObject* chests = ShownPopup("P_GIFTBOX")) {
        chests->SendMessage("RewardFreeAD");
        return;
    }
    if (ShownPopup("P_MERCHANT"))
        if (cSocketProcess* proto = cSocketProcess::GetInstance()) proto->req_TradeReset(1);
}
