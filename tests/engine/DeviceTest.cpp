#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/app/Settings.h"
#include "engine/object/GameObject.h"
#include "engine/platform/Ads.h"
#include "engine/platform/Device.h"
#include "support/TestClient.h"

namespace {

class Receiver : public eng::Behaviour {
  public:
    std::vector<std::string> calls;
    const eng::MethodTable& Methods() const override {
        // Built once and shared by all instances. The names are what an incoming call is matched
        // against, so they must stay as the device sends them.
        static const auto table = eng::MethodTable::Of<Receiver>({
            {"CheckPhoneNumber", &Receiver::CheckPhoneNumber},
            {"CheckEmail", &Receiver::CheckEmail},
        });
        return table;
    }
    void CheckPhoneNumber(const std::string& s) { calls.push_back("phone:" + s); }
    void CheckEmail(const std::string& s) { calls.push_back("email:" + s); }
};

TEST(DesktopDevice, AnswersTheActivityQuestionsInALaterFrame) {
    testsupport::TestClient app;
    eng::Settings::Current().phone_number = "01012345678";
    eng::Settings::Current().email = "lord@example.org";
    auto* r = eng::GameObject::Create("PhoneNumber")->AddComponent<Receiver>();
    eng::platform::DesktopDevice device;
    EXPECT_TRUE(device.AskActivity("GetPhoneNumber", "PhoneNumber"));
    EXPECT_TRUE(device.AskActivity("getAccount", "PhoneNumber"));
    EXPECT_FALSE(device.AskActivity("unknown", "PhoneNumber"));
    // A true result means only that the question was accepted; nothing is delivered inside the
    // call.
    EXPECT_TRUE(r->calls.empty());
    app.RunFrames(2);
    EXPECT_EQ(r->calls, (std::vector<std::string>{"phone:01012345678", "email:lord@example.org"}));
}

TEST(DesktopDevice, DeviceIdIsMadeOnceAndKept) {
    testsupport::TestClient app;
    eng::platform::DesktopDevice device;
    const std::string first = device.DeviceId();
    EXPECT_EQ(first.size(), 16u);
    // A new device object gives the same 16 characters, so the id outlives the object that made
    // it.
    EXPECT_EQ(eng::platform::DesktopDevice().DeviceId(), first);
    EXPECT_TRUE(device.HasPermission("android.permission.READ_PHONE_STATE"));
}

TEST(DesktopDevice, NoDataFolderGivesNoId) {
    testsupport::TestClient app;
    // With no folder the id is empty rather than a new one on each call.
    eng::Settings::Current().data_dir.clear();
    EXPECT_EQ(eng::platform::DesktopDevice().DeviceId(), "");
}

TEST(DesktopAds, NothingEverLoads) {
    testsupport::TestClient app;
    auto& ads = eng::platform::Ads::Current();
    ads.LoadInterstitial("unit", {});
    EXPECT_FALSE(ads.InterstitialLoaded());
    EXPECT_FALSE(ads.RewardedLoaded());
    // The request is still logged, though no ad becomes available.
    EXPECT_TRUE(app.Logged("Ads: load interstitial"));
}

}  // namespace
