#include "core/Test.h"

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
    return it == ids.end() ? std::string() : it->second;
}

eng::platform::Ads::Events LoggingEvents(eng::Ref<eng::GameObject> self) {
    eng::platform::Ads::Events events;
    events.loaded = [] { eng::Log::Write("OnAdLoaded"); };
    events.failedToLoad = [] { eng::Log::Write("OnAdFailedToLoad"); };
    events.opening = [] { eng::Log::Write("OnAdOpening"); };
    events.started = [] { eng::Log::Write("OnAdStarted"); };
    events.leavingApplication = [] { eng::Log::Write("OnAdLeavingApplication"); };
    // The next video loads as soon as one closes; the service may call back after we are gone.
    events.closed = [self] {
        eng::Log::Write("OnAdClosed");
        if (self)
            if (auto* test = self->GetComponent<Test>()) test->LoadAd();
    };
    return events;
}

}  // namespace

Test* Test::Create(eng::GameObject* parent) {
    auto* self = eng::GameObject::Create("Test", parent)->AddComponent<Test>();
    self->appId = AdvertId("rewarded_app_id");
    self->unitId = AdvertId("rewarded_unit_id");
    self->isTest = AdvertId("rewarded_test_mode") == "1";
    self->deviceId = AdvertId("rewarded_test_device");
    return self;
}

const eng::MethodTable& Test::Methods() const {
    static const auto table = eng::MethodTable::Of<Test>({{"LoadAd", &Test::LoadAd}}, &Behaviour::Methods());
    return table;
}

void Test::Awake() {
    Instance = this;
}

void Test::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

void Test::LoadAd() {
    // The platform service takes no test-device list: a test device is simply not given a second
    // unit id, which is all the test mode changes here.
    if (isTest && deviceId.empty()) unitId = AdvertId("rewarded_test_unit_id");
    eng::platform::Ads::Current().LoadRewarded(unitId,
                                               LoggingEvents(eng::Ref<eng::GameObject>(gameObject())));
}
