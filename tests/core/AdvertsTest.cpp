/*
 * Runs the login and town scenes against a fake main server and a scripted advert service, and
 * checks when banners and videos load and which reward a press of the advert button grants. The
 * script is shared by test and service: the service records its calls there, and the test sets its
 * switches and fires its events by hand. Rewards are seen in two places, a recorder on the chests'
 * object and the requests that reach the server. The last fixture drops the script for the
 * desktop's own service, whose events come as frames run.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "army_battle/P_GiftBox.h"
#include "core/AdMobManager.h"
#include "core/PopupManager.h"
#include "core/Test.h"
#include "core/cGlobalInfos.h"
#include "core/cSocketProcess.h"
#include "core/net/IPWORKSSOCKET.h"
#include "engine/app/Settings.h"
#include "engine/object/GameObject.h"
#include "engine/platform/Ads.h"
#include "engine/scene/SceneManager.h"
#include "heroes_items/P_MERCHANT.h"
#include "support/CaseName.h"
#include "support/FakeServer.h"
#include "support/GlobalManager.h"
#include "support/ReplyWriter.h"
#include "support/ScriptedAds.h"
#include "support/TestClient.h"

namespace {

using namespace std::chrono_literals;

// Set as cGlobalInfos::nUniqueID before the link is made, and so found as 1234 at the head of the
// bodies expected below.
constexpr int32_t kLord = 1234;

using testsupport::ScriptedAds;

// Stands beside the chests' own behaviour and counts the extra keys granted by name.
class KeyRecorder : public eng::Behaviour {
  public:
    int keys = 0;
    void RewardFreeAD() { ++keys; }
    // Makes RewardFreeAD callable by its name, with the table of Behaviour as the base. The table
    // is static, so it is built once for the type.
    const eng::MethodTable& Methods() const override {
        static const auto table = eng::MethodTable::Of<KeyRecorder>(
            {{"RewardFreeAD", &KeyRecorder::RewardFreeAD}}, &Behaviour::Methods());
        return table;
    }
};

using Sent = std::vector<std::pair<std::string, std::string>>;  // code, body text

// The run's scenes with the main link up on a fake main server and a scripted advert service.
class AdvertsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The service is handed over but the script stays shared, so the test can go on reading
        // it. It has to be in place before a scene is entered, because the login already uses it.
        eng::platform::Ads::Set(std::make_unique<ScriptedAds>(ads));
        g = testsupport::BuildLoggedInGlobals();
        cGlobalInfos::nUniqueID = kLord;
        // Both ends must see the link. SentSinceLastLook waits for a marker to arrive and would
        // otherwise run into its time limit.
        ASSERT_TRUE(app.Connect(*g.main, "127.0.0.1", mainServer.port()) && mainServer.WaitForClient(10s));
    }
    // Null puts the desktop's own service back, so no scripted one is left for the tests that
    // follow.
    void TearDown() override { eng::platform::Ads::Set(nullptr); }

    void Enter(const char* scene) {
        ASSERT_TRUE(eng::SceneManager::LoadScene(scene));
        // The frames give the new scene a chance to start up before a test looks at it.
        app.RunFrames(2);
    }

    // The advert requests the main server got since the last call. A marker request sent last (a
    // pause report, which the town never sends by itself) shows that everything before it has
    // passed.
    Sent SentSinceLastLook() {
        cSocketProcess::GetInstance()->req_Pause(0);
        // The marker arrives under the code 000002; requests keep their order on the one link.
        EXPECT_TRUE(mainServer.WaitForCode("000002", 10s));
        Sent sent;
        // Only the two codes that an advert can cause are kept, so other traffic of the scene
        // cannot upset a comparison.
        for (const testsupport::Request& r : mainServer.requests())
            if (r.codeString == "1118001" || r.codeString == "1370201")
                sent.emplace_back(r.codeString, testsupport::Utf16ToUtf8(r.text));
        // This removes the marker too. Left in, it would end the next call's wait at once, before
        // the requests ahead of the new marker had come.
        mainServer.ClearRequests();
        return sent;
    }

    // Declared first and so destroyed last, after the globals and the fake server.
    testsupport::TestClient app;
    testsupport::FakeServer mainServer;
    std::shared_ptr<ScriptedAds::Script> ads = std::make_shared<ScriptedAds::Script>();
    testsupport::GlobalManager g;
};

TEST_F(AdvertsTest, TheBannerIsMadeOnceARunAndTheVideoEventsHookedOnce) {
    Enter("Login");
    Enter("MainGame");
    Enter("Login");
    // Two logins and a town have run by now, so a banner made or an event hooked per scene would
    // count more than 1.
    EXPECT_EQ(ads->bannerLoads, 1);
    EXPECT_EQ(ads->bannerShows, 1);
    EXPECT_EQ(ads->rewardedHooks, 1);
    // Every login screen initialises the service again; the first Test does so once more to hook.
    EXPECT_EQ(ads->initialized, 3);

    // The events hooked at the first login still reach the Test of the scene at hand.
    Enter("MainGame");
    // The town may have loaded a video on its start; counting from here leaves only the load
    // caused by the close.
    const int loads = ads->rewardedLoads;
    ads->rewarded.closed();
    EXPECT_TRUE(app.Logged("OnAdClosed"));
    EXPECT_EQ(ads->rewardedLoads, loads + 1);
}

TEST_F(AdvertsTest, AClosedBannerLoadsAgainUnlessTheKeyboardIsUp) {
    Enter("Login");
    // The event has to be hooked before the test may fire it.
    ASSERT_TRUE(ads->banner.closed);
    ads->banner.closed();
    EXPECT_EQ(ads->bannerReloads, 1);
    ads->keyboard = true;
    ads->banner.closed();
    // With the keyboard up neither the event nor a direct ResetBanner reloads, so the count stays
    // at 1.
    AdMobManager::Instance->ResetBanner();
    EXPECT_EQ(ads->bannerReloads, 1);
    // The switch alone reloads nothing. It takes the next ResetBanner, which brings the count to
    // 2.
    ads->keyboard = false;
    AdMobManager::Instance->ResetBanner();
    EXPECT_EQ(ads->bannerReloads, 2);
}

// One press of the advert button: whether a video is ready, and which pop-up is open when it
// comes.
struct PressCase {
    const char* name;
    bool videoLoaded;
    enum class Shown { Chests, Merchant, Neither } shown;
};
// GoogleTest finds this by its name and prints the case's name in place of its bytes.
void PrintTo(const PressCase& c, std::ostream* os) {
    *os << c.name;
}

class AdvertButtonTest : public AdvertsTest, public ::testing::WithParamInterface<PressCase> {
  protected:
    void SetUp() override {
        AdvertsTest::SetUp();
        Enter("MainGame");
        ASSERT_NE(::Test::Instance, nullptr);
        // Sits on the chests' own object, where the reward is called by name, and so counts the
        // call without replacing anything there.
        keys = P_GiftBox::g_Instance->gameObject()->AddComponent<KeyRecorder>();
        if (GetParam().shown == PressCase::Shown::Chests)
            PopupManager::g_Instance->EnablePOP(true, P_GiftBox::g_Instance->p_Pop);
        if (GetParam().shown == PressCase::Shown::Merchant) P_MERCHANT::g_Instance->EnablePOP(true);
        // Drops what the start of the town and the opening of the pop-up may have sent.
        SentSinceLastLook();
        ads->videoLoaded = GetParam().videoLoaded;
    }

    // Only the merchant's reward goes through the server. The chests' key shows in the recorder
    // instead, and with neither pop-up open nothing is granted.
    Sent Grant() const {
        if (GetParam().shown == PressCase::Shown::Merchant) return {{"1370201", "1234|1|"}};
        return {};
    }
    int Keys() const { return GetParam().shown == PressCase::Shown::Chests ? 1 : 0; }

    KeyRecorder* keys = nullptr;
};

TEST_P(AdvertButtonTest, GrantsTheRewardOfThePopUpOnScreen) {
    const int loads = ads->rewardedLoads;
    ::Test::Instance->OnBtnViewAdClicked();
    if (!GetParam().videoLoaded) {
        // No video: the reward at once, the server not told, and a video asked for.
        EXPECT_TRUE(app.Logged("Ad is Not Loaded"));
        EXPECT_EQ(ads->rewardedShows, 0);
        EXPECT_EQ(ads->rewardedLoads, loads + 1);
        EXPECT_EQ(keys->keys, Keys());
        EXPECT_EQ(SentSinceLastLook(), Grant());
        return;
    }
    EXPECT_TRUE(app.Logged("View Ad"));
    EXPECT_EQ(ads->rewardedShows, 1);
    // With a video ready the press only shows it; no reward may be given before the video's own
    // event.
    EXPECT_EQ(keys->keys, 0);
    EXPECT_EQ(SentSinceLastLook(), Sent{});

    // Watched to its end: the reward, then the server is told.
    ads->rewarded.rewarded();
    EXPECT_EQ(keys->keys, Keys());
    // The order counts: the merchant's grant goes out before 1118001. For the other two pop-up
    // states 1118001 is the only request.
    Sent expected = Grant();
    expected.emplace_back("1118001", "1234|");
    EXPECT_EQ(SentSinceLastLook(), expected);
}

// Two video states times three pop-up states give all six cases.
INSTANTIATE_TEST_SUITE_P(Adverts, AdvertButtonTest,
                         ::testing::Values(PressCase{"NoVideoChests", false, PressCase::Shown::Chests},
                                           PressCase{"NoVideoMerchant", false, PressCase::Shown::Merchant},
                                           PressCase{"NoVideoNeither", false, PressCase::Shown::Neither},
                                           PressCase{"VideoChests", true, PressCase::Shown::Chests},
                                           PressCase{"VideoMerchant", true, PressCase::Shown::Merchant},
                                           PressCase{"VideoNeither", true, PressCase::Shown::Neither}),
                         testsupport::CaseName());

TEST_F(AdvertsTest, TestModeLoadsOnTheTestDevicesOrWithTheTestUnit) {
    // Set before the town is entered, so that its Test starts out with them.
    eng::Settings::Current().advert_ids = {{"rewarded_unit_id", "unit-live"},
                                           {"rewarded_test_unit_id", "unit-test"},
                                           {"rewarded_test_mode", "1"},
                                           {"rewarded_test_device", "device-7"}};
    Enter("MainGame");
    ::Test::Instance->LoadAd();
    // With a device id present the live unit is loaded, and the id is listed as a test device
    // after SIMULATOR.
    EXPECT_EQ(ads->unitId, "unit-live");
    EXPECT_EQ(ads->testDevices, (std::vector<std::string>{"SIMULATOR", "device-7"}));
    ::Test::Instance->deviceId.clear();
    ::Test::Instance->LoadAd();
    // With the id cleared the test unit takes over and the device list is empty.
    EXPECT_EQ(ads->unitId, "unit-test");
    EXPECT_TRUE(ads->testDevices.empty());
}

// The desktop's own service with its stand-in video.
class DesktopVideoTest : public AdvertsTest {
  protected:
    void SetUp() override {
        AdvertsTest::SetUp();
        // Drops the scripted service that the base has just installed, so the script in ads
        // records nothing in these tests.
        eng::platform::Ads::Set(nullptr);
    }
};

TEST_F(DesktopVideoTest, TheStandInPlaysToItsRewardOnTheFramesAfter) {
    eng::Settings::Current().desktop_rewarded_video = true;
    Enter("MainGame");  // the town asks for a video as it starts
    // The video is not ready at once; frames have to run until it is.
    ASSERT_TRUE(app.RunUntil([] { return eng::platform::Ads::Current().RewardedLoaded(); }, 10));
    EXPECT_TRUE(app.Logged("OnAdLoaded"));
    P_MERCHANT::g_Instance->EnablePOP(true);
    SentSinceLastLook();

    ::Test::Instance->OnBtnViewAdClicked();
    EXPECT_TRUE(app.Logged("View Ad"));
    // The press returns before any event of the video. They all come with the next frame.
    EXPECT_FALSE(app.Logged("OnAdOpening"));
    app.RunFrames(1);
    const std::vector<std::string> log = app.log();
    std::vector<std::string> events;
    // rfind from position 0 matches only at the start of a line, which keeps View Ad and the other
    // lines out.
    for (const std::string& line : log)
        if (line.rfind("OnAd", 0) == 0) events.push_back(line);
    EXPECT_EQ(events, (std::vector<std::string>{"OnAdLoaded", "OnAdOpening", "OnAdStarted", "OnAdClosed"}));
    // One frame was enough for the whole video, and the two requests keep the order of the
    // scripted case.
    EXPECT_EQ(SentSinceLastLook(), (Sent{{"1370201", "1234|1|"}, {"1118001", "1234|"}}));
    // The close asked for the next one, loaded a frame later.
    ASSERT_TRUE(app.RunUntil([] { return eng::platform::Ads::Current().RewardedLoaded(); }, 10));
}

TEST_F(DesktopVideoTest, WithoutTheStandInAPressGrantsAtOnce) {
    Enter("MainGame");
    app.RunFrames(5);
    EXPECT_FALSE(eng::platform::Ads::Current().RewardedLoaded());
    P_MERCHANT::g_Instance->EnablePOP(true);
    SentSinceLastLook();
    ::Test::Instance->OnBtnViewAdClicked();
    EXPECT_TRUE(app.Logged("Ad is Not Loaded"));
    // A second grant or a late 1118001 would need frames to appear; these give it the time.
    app.RunFrames(5);
    EXPECT_EQ(SentSinceLastLook(), (Sent{{"1370201", "1234|1|"}}));
}

}  // namespace
