/*
 * Runs the MainGame scene in a test client against two fake servers, one for the main link and one
 * for the chat gateway. SetUp fills the static login data and connects the main link, OpenTown
 * fixes the clock and loads the scene, and then the tests tap buttons or run frames. Results are
 * read from the scene's widgets and from SentUpToMarker, which returns the main server's requests
 * since its last call and empties the record. Login data, clock and advert service are
 * process-wide, so they must be set before the town opens, and TearDown puts the last two back.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "army_battle/BattleManager.h"
#include "army_battle/Monster.h"
#include "army_battle/P_BARRACKS.h"
#include "army_battle/P_COMMAND_POST.h"
#include "core/AdMobManager.h"
#include "core/AnimationItem.h"
#include "core/LoadingSceneManager.h"
#include "core/PANEL_Loading.h"
#include "core/PopupManager.h"
#include "core/cGlobalInfos.h"
#include "core/cPopMsg.h"
#include "core/cSceneManager.h"
#include "core/cSocketProcess.h"
#include "core/net/IPWORKSSOCKET.h"
#include "core/net/IPWORKSSOCKET_CHAT.h"
#include "engine/input/Input.h"
#include "engine/object/GameObject.h"
#include "engine/platform/Ads.h"
#include "engine/scene/SceneManager.h"
#include "engine/time/Clock.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Label.h"
#include "engine/ui/Panel.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/UISystem.h"
#include "heroes_items/P_DrugStore.h"
#include "heroes_items/P_EXCHANGE.h"
#include "heroes_items/P_Event_FindHero.h"
#include "heroes_items/P_Event_SelectHero.h"
#include "heroes_items/P_FLASH_EVENT.h"
#include "heroes_items/P_Hero.h"
#include "heroes_items/P_Inventory.h"
#include "heroes_items/P_MERCHANT.h"
#include "heroes_items/P_Shop.h"
#include "heroes_items/P_Smithy.h"
#include "miniwar/P_MINI_WAR_TAP.h"
#include "support/FakeServer.h"
#include "support/GlobalManager.h"
#include "support/ReplyWriter.h"
#include "support/TestClient.h"
#include "tower_raid/MainClodutower.h"
#include "town/LordState.h"
#include "town/MainGameUIManager.h"
#include "town/P_ChatBtnList.h"
#include "town/P_Community.h"
#include "town/P_Option.h"
#include "town/P_POST.h"
#include "town/P_Top.h"
#include "town/cChatZone.h"
#include "town/cSocketProcess_Chat.h"

namespace {

using namespace std::chrono_literals;
using testsupport::FakeServer;
using testsupport::Request;

// The expected request bodies below spell this number out as "1001|", so the two have to change
// together.
constexpr int32_t kLord = 1001;
// Read as "서울" by SetCastle and sent as the 25 in the castle request's body.
constexpr int32_t kCastle = 25;

// A request as the server reads it: the seven code characters and the body text.
struct Sent {
    // Taken from codeString. The shorter code field of a request, used for waiting and for leaving
    // out pings, lacks the seventh character.
    std::string code;
    std::string body;
    // Lets whole SentLists be compared at once, so a missing, extra or misplaced request fails the
    // test.
    friend bool operator==(const Sent&, const Sent&) = default;
};

// Makes GoogleTest print a differing list as codes and bodies instead of raw bytes.
std::ostream& operator<<(std::ostream& os, const Sent& s) {
    return os << s.code << " " << s.body;
}

using SentList = std::vector<Sent>;

// The order is part of the expectation. Farm and mine must stay last, because
// StartUpWithoutFarmMine drops the final entry whatever it is.
const SentList kStartUp = {
    {"1140001", "1001|"},      // money
    {"1200001", "1001|"},      // duel tickets
    {"1360001", "1001|"},      // city events
    {"1159901", "1001|"},      // unread mail
    {"1130001", "1001|25|"},   // the lord's castle
    {"1330001", "1001|"},      // equipped potions
    {"1171001", "1001|"},      // lord figures
    {"1162501", "1001|"},      // bag size
    {"1150001", "1001|"},      // heroes
    {"1160501", "1001|200|"},  // equipment
    {"1165601", "1001|"},      // buffs
    {"1250001", "1001|"},      // farm and mine
};

// Holds the farm and mine request too, which is why a town opened in a refresh minute leaves it
// out of its start-up list and still sends it once.
const SentList kRefresh = {{"1200001", "1001|"}, {"1250001", "1001|"}, {"1171001", "1001|"}};

SentList StartUpWithoutFarmMine() {
    return SentList(kStartUp.begin(), kStartUp.end() - 1);
}

// The first list is taken by value, extended and returned, so the constants passed in stay as they
// are.
SentList Join(SentList a, const SentList& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// The default of ten seconds past leaves 50 seconds before the minute changes, so short runs stay
// within it. The fixed time is a starting point that moves on with the frames run.
eng::DateTime At(int hour, int minute, int second = 10) {
    return {2024, 5, 20, hour, minute, second, 0};
}

// An advert service that records what the town asks of it.
class RecordingAds : public eng::platform::Ads {
  public:
    // Held through a shared pointer, because the service itself is handed over to Ads::Set while
    // the test goes on reading the counts.
    struct Counts {
        int interstitialLoads = 0, interstitialShows = 0, rewardedLoads = 0;
    };
    explicit RecordingAds(std::shared_ptr<Counts> counts) : counts_(std::move(counts)) {}
    void Initialize(const std::string&) override {}
    void LoadBanner(const std::string&, Events) override {}
    void ReloadBanner() override {}
    void ShowBanner() override {}
    // The events are dropped, so no load result is ever reported back; a test sees just the number
    // of calls.
    void LoadInterstitial(const std::string&, Events) override { ++counts_->interstitialLoads; }
    // An advert always counts as ready, so the town's timer gets as far as showing it.
    bool InterstitialLoaded() const override { return true; }
    void ShowInterstitial() override { ++counts_->interstitialShows; }
    void SetRewardedEvents(Events) override {}
    void LoadRewarded(const std::string&, const std::vector<std::string>&) override {
        ++counts_->rewardedLoads;
    }
    bool RewardedLoaded() const override { return false; }
    void ShowRewarded() override {}

  private:
    std::shared_ptr<Counts> counts_;
};

// The town as after a login: both links and the protocol object on the persistent global object,
// the main link up on a fake main server and the gateway a fake of its own.
class MainGameUIManagerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        const testsupport::GlobalManager g = testsupport::BuildLoggedInGlobals();
        main = g.main;
        chat = g.chat;
        proto = g.proto;
        eng::GameObject* global = g.global;
        // The chat protocol is added here on top of what BuildLoggedInGlobals returns, and before
        // the scene opens the chat link.
        global->AddComponent<cSocketProcess_Chat>();
        cGlobalInfos::nUniqueID = kLord;
        cGlobalInfos::nCastleType = kCastle;
        cGlobalInfos::nProfile = 2;
        cGlobalInfos::strNickname = "모래성주";
        cGlobalInfos::m_GateWay = "127.0.0.1";
        // The gateway is already constructed at this point, so its port can be stored for the chat
        // link that opening the town starts.
        cGlobalInfos::m_GateWayPort = gateway.port();
        // The client's view and the server's are both checked: the connect has to succeed and the
        // fake server has to see the client within ten seconds.
        ASSERT_TRUE(app.Connect(*main, "127.0.0.1", mainServer.port()) && mainServer.WaitForClient(10s));
    }

    // Both settings outlive the fixture and would otherwise carry over into the next test.
    void TearDown() override {
        eng::platform::Ads::Set(nullptr);
        eng::Clock::UseSystem();
    }

    void OpenTown(eng::DateTime at = At(10, 20)) {
        // Set before the load, since the minute in which the town opens decides which requests it
        // sends.
        eng::Clock::SetFixed(at);
        ASSERT_TRUE(eng::SceneManager::LoadScene("MainGame"));
        app.RunFrames(1);
        // Fetched on each call, because a test may open the town several times and each load
        // brings a new instance.
        town = MainGameUIManager::g_Instance;
        ASSERT_NE(town, nullptr);
        // The chat link it opens settles before the test goes on: its look-up follows the connect.
        ASSERT_TRUE(app.SettleConnect(*chat));
    }

    // Everything the main server got, pings left out. A marker request sent last shows that the
    // link has passed on everything before it, since nothing can be waited for that is not sent.
    SentList SentUpToMarker() {
        // Sent through the same link as the town's own requests, so it arrives behind them.
        proto->req_RewardAd();
        EXPECT_TRUE(mainServer.WaitForCode("111800", 10s));
        SentList sent;
        for (const Request& r : mainServer.requests()) {
            // Pings depend on timing and would make the exact comparison of lists unstable.
            if (r.code == "000000") continue;
            sent.push_back({r.codeString, testsupport::Utf16ToUtf8(r.text)});
        }
        // The last entry is the marker itself. The list can be empty if the marker never came, and
        // pop_back on an empty vector is undefined.
        if (!sent.empty()) sent.pop_back();
        // Makes the next call report just what follows. Tests also call this and drop the result
        // to get the start-up requests out of the way.
        mainServer.ClearRequests();
        return sent;
    }

    // The path is relative to the town's own object, as in "obj_Move/BTN_Tower/BTN".
    eng::GameObject* Find(const std::string& path) const { return town->gameObject()->FindChild(path); }

    // A tap in the middle of the button's widget, through the whole input path; the busy overlay
    // that the last request raised is lifted first, as its reply would.
    void Tap(const std::string& path) {
        if (PANEL_Loading* overlay = PANEL_Loading::GetInstance()) overlay->StopLoading();
        eng::GameObject* obj = Find(path);
        ASSERT_NE(obj, nullptr) << path;
        auto* widget = obj->GetComponent<eng::ui::Widget>();
        ASSERT_NE(widget, nullptr) << path;
        // The point comes from where the widget really is, so a button moved off the screen or
        // covered by a window does not react. Tests must switch the mode or close the window
        // first.
        eng::Input::InjectTap(eng::ui::UIToScreen(widget->WorldRect().center()));
        // The injected tap is handled by the next frame; without it the caller would look before
        // anything happened.
        app.RunFrames(1);
    }

    // Windows are shown and hidden by moving them sideways, so the position tells whether one is
    // open, not an active flag.
    static float X(const eng::ui::Panel* p) { return p->gameObject()->localPosition.x; }
    static bool BoxShown() {
        return cPopMsg::g_Instance && X(cPopMsg::g_Instance->p_Pop) == PopupManager::kShownX;
    }

    // Declared before the two servers and therefore destroyed after them.
    testsupport::TestClient app;
    FakeServer mainServer;
    FakeServer gateway;
    IPWORKSSOCKET* main = nullptr;
    IPWORKSSOCKET_CHAT* chat = nullptr;
    cSocketProcess* proto = nullptr;
    // Null until OpenTown has run.
    MainGameUIManager* town = nullptr;
};

// ---- Start-up requests ----

struct MinuteCase {
    int minute;
    // True for minutes 1 and 31, where the refresh follows the start-up requests directly.
    bool refreshMinute;
};

void PrintTo(const MinuteCase& c, std::ostream* os) {
    *os << "minute " << c.minute;
}

class StartUpMinuteTest : public MainGameUIManagerTest, public ::testing::WithParamInterface<MinuteCase> {};

TEST_P(StartUpMinuteTest, SendsTheStartUpRequestsInOrderAndLeavesFarmMineToTheRefreshMinute) {
    const MinuteCase c = GetParam();
    OpenTown(At(10, c.minute));
    // In minutes 1 and 31 this makes 11 start-up requests and then 3 refresh requests, 14 in all;
    // in the other minutes it is the plain list of 12.
    const SentList expected = c.refreshMinute ? Join(StartUpWithoutFarmMine(), kRefresh) : kStartUp;
    EXPECT_EQ(SentUpToMarker(), expected);
    // Still within the same minute: nothing more.
    app.RunSeconds(5);
    EXPECT_EQ(SentUpToMarker(), SentList{});
}

// Covers both refresh minutes, the minute before each, and the last minute of the hour. The
// generator gives names such as Minute31.
INSTANTIATE_TEST_SUITE_P(Minutes, StartUpMinuteTest,
                         ::testing::Values(MinuteCase{0, false}, MinuteCase{1, true}, MinuteCase{30, false},
                                           MinuteCase{31, true}, MinuteCase{59, false}),
                         [](const auto& info) { return "Minute" + std::to_string(info.param.minute); });

// The clock passes 10:31:02, 10:32:02, 11:00:10, 11:01:02 and 11:01:32. The second refresh shows
// that having refreshed in one half hour does not block the next.
TEST_F(MainGameUIManagerTest, RefreshesOnceInMinutesOneAndThirtyOne) {
    OpenTown(At(10, 30, 50));
    EXPECT_EQ(SentUpToMarker(), kStartUp);

    app.RunSeconds(12);  // into 10:31
    EXPECT_EQ(SentUpToMarker(), kRefresh);
    app.RunSeconds(60);  // through the rest of 10:31 into 10:32
    EXPECT_EQ(SentUpToMarker(), SentList{});

    // Jumps ahead from 10:32 to just before the hour, to save running the minutes between.
    eng::Clock::SetFixed(At(10, 59, 50));
    app.RunSeconds(20);  // across the hour: 11:00 asks nothing
    EXPECT_EQ(SentUpToMarker(), SentList{});
    app.RunSeconds(52);  // into 11:01
    EXPECT_EQ(SentUpToMarker(), kRefresh);
    app.RunSeconds(30);
    EXPECT_EQ(SentUpToMarker(), SentList{});
}

TEST_F(MainGameUIManagerTest, SendsNothingWithoutTheProtocolObject) {
    eng::GameObject::Destroy(proto->gameObject()->GetComponent<cSocketProcess>());
    // The destroyed component is gone once a frame has run, which the next line confirms.
    app.RunFrames(1);
    ASSERT_EQ(cSocketProcess::GetInstance(), nullptr);
    // A refresh minute, so both the start-up list and the refresh would have had something to
    // send.
    OpenTown(At(10, 31));
    app.RunSeconds(1);
    // Read straight from the server, because the marker request would need the object that was
    // just destroyed.
    EXPECT_EQ(mainServer.requestCount(), 0u);
    EXPECT_EQ(gateway.connectionCount(), 0u);
}

// ---- Opening ----

TEST(MainGameUIManagerSetCastle, NamesTheFortyTwoTownsAndNothingElse) {
    struct Case {
        int32_t number;
        const char* town;
    };
    // Tries both ends of the range, one number inside it, and 0, 43 and -1 outside it, which give
    // an empty name. SetCastle is static, so no scene is needed.
    for (const Case& c :
         {Case{1, "구이양"}, Case{25, "서울"}, Case{42, "삿포로"}, Case{0, ""}, Case{43, ""}, Case{-1, ""}}) {
        SCOPED_TRACE(c.number);
        EXPECT_EQ(MainGameUIManager::SetCastle(c.number), c.town);
    }
}

TEST_F(MainGameUIManagerTest, OpeningFillsTheLordAndTownAndStartsInCityModeWithAutoHuntOff) {
    OpenTown();
    EXPECT_EQ(town->lb_MyName->text, "모래성주");
    EXPECT_EQ(town->spr_MyProfile->spriteName, MainGameUIManager::ProfileSprite(2));
    EXPECT_EQ(town->lb_MyTown->text, "서울");
    EXPECT_EQ(town->lb_Town_Name->text, "서울");
    EXPECT_FALSE(town->obj_TownInfo->activeSelf());
    EXPECT_EQ(town->lb_Town_King->text, "군주");
    EXPECT_EQ(town->lb_Town_Army_HorseArmy->text, "기병");

    EXPECT_EQ(town->btn_AutoBattle->normalSprite, "수동사냥");
    EXPECT_EQ(town->lb_AutoBattle->text, "수동사냥");

    // The two modes swap places: the active one sits at the origin and the other is parked 1500
    // units to the left.
    EXPECT_EQ(town->obj_CityMode->localPosition, (eng::Vec3{0, 0, 0}));
    EXPECT_EQ(town->obj_BattleMode->localPosition, (eng::Vec3{-1500, 0, 0}));
    EXPECT_FALSE(town->spr_NotUse_CityMode->gameObject()->activeSelf());
    EXPECT_TRUE(town->spr_NotUse_BattleMode->gameObject()->activeSelf());
    EXPECT_TRUE(town->sprAni_CityMode->bStartAni);
    EXPECT_FALSE(town->sprAni_BattleMode->bStartAni);

    app.RunSeconds(1);
    // The picture changes as the animation runs, so only the start of the name is compared; rfind
    // from position 0 returns 0 exactly when the name begins with the text.
    EXPECT_EQ(town->Ani_Tower->spr_Item->spriteName.rfind("탑던전", 0), 0u);
    EXPECT_EQ(town->Ani_HP->spr_Item->spriteName.rfind("피통움직임", 0), 0u);
}

TEST_F(MainGameUIManagerTest, PortraitOutsideOneToThreeAndCastleZeroKeepTheScene) {
    // Opens the town once with profile 0, which sets no portrait, to learn the sprite the scene
    // itself comes with.
    const std::string scenePortrait = [&] {
        cGlobalInfos::nProfile = 0;
        cGlobalInfos::nCastleType = 0;
        OpenTown();
        return town->spr_MyProfile->spriteName;
    }();
    EXPECT_TRUE(town->lb_MyTown->text.empty());
    EXPECT_TRUE(town->lb_Town_Name->text.empty());
    for (int32_t profile : {1, 2, 3, 4}) {
        SCOPED_TRACE(profile);
        cGlobalInfos::nProfile = profile;
        // The portrait is filled in when the town opens, so each profile needs a fresh load.
        OpenTown();
        // Profiles 1 to 3 replace the portrait; 4 lies outside the range and leaves the scene's
        // own, as 0 did.
        const std::string expected = profile == 4 ? scenePortrait : MainGameUIManager::ProfileSprite(profile);
        EXPECT_EQ(town->spr_MyProfile->spriteName, expected);
        // Without this, two empty names would compare equal and prove nothing.
        EXPECT_FALSE(expected.empty());
    }
}

TEST_F(MainGameUIManagerTest, ModeButtonsSwitchBetweenCityAndBattle) {
    OpenTown();
    Tap("BTN_BattleMode");
    EXPECT_EQ(town->obj_CityMode->localPosition, (eng::Vec3{-1500, 0, 0}));
    EXPECT_EQ(town->obj_BattleMode->localPosition, (eng::Vec3{0, 0, 0}));
    EXPECT_TRUE(town->spr_NotUse_CityMode->gameObject()->activeSelf());
    EXPECT_FALSE(town->spr_NotUse_BattleMode->gameObject()->activeSelf());
    EXPECT_FALSE(town->sprAni_CityMode->bStartAni);
    EXPECT_TRUE(town->sprAni_BattleMode->bStartAni);

    Tap("BTN_CityMode");
    EXPECT_EQ(town->obj_CityMode->localPosition, (eng::Vec3{0, 0, 0}));
    EXPECT_EQ(town->obj_BattleMode->localPosition, (eng::Vec3{-1500, 0, 0}));
    EXPECT_TRUE(town->sprAni_CityMode->bStartAni);
}

// ---- Building buttons ----

struct ButtonCase {
    const char* name;
    const char* path;
    // The exact requests one tap causes, in order. An empty list is checked as well: the button
    // must then send nothing.
    SentList sent;
    std::function<eng::ui::Panel*()> opens;  // null: nothing opens
};

// The lambdas look up their g_Instance when called, not when the table is built, so they find the
// windows of the town that is open at that moment.
std::vector<ButtonCase> ButtonCases() {
    const std::string lord = std::to_string(kLord) + "|";
    return {
        {"Tower",
         "obj_Move/BTN_Tower/BTN",
         {{"1350001", lord}},
         [] { return MainClodutower::g_Instance->p_Pop; }},
        {"Trade",
         "obj_CityMode/BTN_Trade",
         {{"1370001", lord}},
         [] { return P_MERCHANT::g_Instance->p_Pop; }},
        {"Shop", "obj_Move/BTN_Market/BTN", {}, [] { return P_Shop::g_Instance->Pop1; }},
        {"Option", "obj_CityMode/BTN_Option", {}, [] { return P_Option::g_Instance->p_Pop; }},
        {"FindHero", "obj_CityMode/BTN_FindHero", {}, [] { return P_Event_FindHero::g_Instance->p_Pop; }},
        {"Army", "obj_CityMode/BTN_MenuArmy", {}, [] { return P_Event_FindHero::g_Instance->p_Pop; }},
        {"SelectHero",
         "obj_CityMode/BTN_SelectHero",
         {},
         [] { return P_Event_SelectHero::g_Instance->p_Pop; }},
        {"Politics", "obj_CityMode/BTN_Politics", {}, [] { return P_Event_SelectHero::g_Instance->p_Pop; }},
        {"Human", "obj_CityMode/BTN_Human", {{"1150001", lord}}, [] { return P_Hero::g_Instance->p_Pop; }},
        {"Exchange",
         "obj_CityMode/BTN_Inventory",
         {{"1160501", lord + "200|"}, {"1160001", lord + "0|"}, {"1171001", lord}},
         [] { return P_Inventory::g_Instance->p_Pop; }},
        {"Smithy",
         "obj_Move/BTN_Forge/BTN",
         {{"1163501", lord + "86|"}},
         [] { return P_Smithy::g_Instance->p_Pop; }},
        {"DrugStore",
         "obj_Move/BTN_DrugStore/BTN",
         {{"1168001", lord}},
         [] { return P_DrugStore::g_Instance->p_Pop; }},
        {"Top", "obj_Move/BTN_Top/BTN", {}, [] { return P_Top::g_Instance->p_Pop; }},
        {"Comunity", "obj_Move/BTN_Comunity/BTN", {}, [] { return P_Community::g_Instance->P_community; }},
        {"ArmyControl",
         "obj_Move/BTN_ArmyControl/BTN",
         {{"1270501", lord}},
         [] { return P_COMMAND_POST::g_Instance->p_Pop; }},
        {"HAOMOON", "obj_Move/BTN_UnderCave/BTN", {{"1340001", lord}}, nullptr},
        {"Post", "obj_CityMode/BTN_Post", {{"1159551", lord}}, [] { return P_POST::g_Instance->p_Pop; }},
        {"ExchangeCity",
         "obj_Move/BTN_Exchange/BTN",
         {{"1190201", lord + "1|3|2|7|창|"}},
         [] { return P_EXCHANGE::g_Instance->p_Pop; }},
        {"ArmyCreate", "obj_Move/BTN_Army/BTN", {}, [] { return P_BARRACKS::g_Instance->p_Pop; }},
        {"Flash_event",
         "obj_CityMode/BTN_Flash_event",
         {{"1360001", lord}},
         [] { return P_FLASH_EVENT::g_Instance->p_Pop; }},
        {"Farm", "obj_Move/BTN_Farm/BTN", {}, nullptr},
        {"Mine", "obj_Move/BTN_Mine/BTN", {}, nullptr},
        {"Cartel", "obj_Move/BTN_Cartel/BTN", {}, nullptr},
        // Last: the board war's window covers the town, and taking its entry off the stack leaves
        // the board where it is.
        {"UserBattle",
         "obj_CityMode/BTN_UserBattle",
         {},
         [] { return P_MINI_WAR_TAP::g_Instance->p_popmain; }},
    };
}

TEST_F(MainGameUIManagerTest, BuildingButtonsSendTheirRequestsAndOpenTheirScreens) {
    OpenTown();
    // The market sends the filters it was left with.
    P_EXCHANGE::g_Instance->nItemType = 3;
    // With the type before it and the part and name after it, this gives the expected body
    // 1001|1|3|2|7|창|.
    P_EXCHANGE::g_Instance->nGrade = 2;
    P_EXCHANGE::g_Instance->nPart = 7;
    P_EXCHANGE::g_Instance->ip_Name->value = "창";
    // Throws away the start-up requests, so the first button is judged by its own.
    SentUpToMarker();
    PopupManager* stack = PopupManager::g_Instance;
    for (const ButtonCase& c : ButtonCases()) {
        SCOPED_TRACE(c.name);
        Tap(c.path);
        EXPECT_EQ(SentUpToMarker(), c.sent);
        if (c.opens) {
            eng::ui::Panel* panel = c.opens();
            EXPECT_EQ(X(panel), PopupManager::kShownX);
            ASSERT_FALSE(stack->lPanel.empty());
            EXPECT_EQ(stack->lPanel.back().get(), panel);
            // Closes the window through the stack, so it neither covers the next button nor stays
            // on the stack for the next row.
            stack->EnablePOP(false, panel);
        }
        // Also covers the rows without a window, where nothing may have been pushed.
        EXPECT_TRUE(stack->lPanel.empty());
    }
    EXPECT_TRUE(P_Hero::g_Instance->bBtnHero);
}

TEST_F(MainGameUIManagerTest, ChannelPickerOpensBesideTheStack) {
    OpenTown();
    P_ChatBtnList* picker = P_ChatBtnList::g_Instance;
    ASSERT_NE(picker, nullptr);
    // Checked before the tap, so that the shown position afterwards can be credited to the button.
    EXPECT_EQ(X(picker->p_Pop), PopupManager::kParkedX);
    Tap("BTN_ChatType");
    EXPECT_EQ(X(picker->p_Pop), PopupManager::kShownX);
    EXPECT_EQ(picker->p_Pop->depth, P_ChatBtnList::kShownDepth);
    EXPECT_TRUE(PopupManager::g_Instance->lPanel.empty());
}

TEST_F(MainGameUIManagerTest, ChatButtonOpensThePopUpWithItsListAbove) {
    OpenTown();
    cChatZone* zone = cChatZone::g_Instance;
    ASSERT_NE(zone, nullptr);
    Tap("BTN_ChatDetail");
    EXPECT_EQ(X(zone->p_PopMessage), PopupManager::kShownX);
    EXPECT_EQ(PopupManager::g_Instance->lPanel.back().get(), zone->p_PopMessage);
    // Compared relative to the pop-up rather than with a fixed number: the list has to lie one
    // step above it, whatever depth the pop-up was given.
    EXPECT_EQ(zone->p_Chat->depth, zone->p_PopMessage->depth + 1);
}

TEST_F(MainGameUIManagerTest, TownInfoButtonTogglesThePanel) {
    OpenTown();
    Tap("BTN_TownInfo");
    EXPECT_TRUE(town->obj_TownInfo->activeSelf());
    Tap("BTN_TownInfo");
    EXPECT_FALSE(town->obj_TownInfo->activeSelf());
}

TEST_F(MainGameUIManagerTest, PotionButtonInBattleModeDrinks) {
    OpenTown();
    SentUpToMarker();
    // The potion button belongs to the battle group, which is parked off the screen in city mode,
    // where a tap would not reach it.
    Tap("BTN_BattleMode");
    Tap("obj_BattleMode/BTN_Potion");
    EXPECT_EQ(SentUpToMarker(), (SentList{{"1331001", "1001|"}}));
}

// ---- Auto hunt and the world map ----

TEST_F(MainGameUIManagerTest, AutoHuntButtonRefusesAnExhaustedLordAndCannotStartMidFight) {
    struct Case {
        const char* name;
        // Zero and below both count as exhausted.
        int32_t nNowHP;
        bool bBattle;
        const char* sprite;
        bool exhausted;
        bool asks;
    };
    // Exhaustion is judged first and brings up the message even in a fight. A fight then blocks
    // only switching on, without any message; switching off stays possible, and a resting lord may
    // do either.
    const Case cases[] = {
        {"exhausted", 0, false, MainGameUIManager::kAutoBattleOff, true, false},
        {"exhausted and on", -5, true, MainGameUIManager::kAutoBattleOn, true, false},
        {"fighting, off", 50, true, MainGameUIManager::kAutoBattleOff, false, false},
        {"fighting, on", 50, true, MainGameUIManager::kAutoBattleOn, false, true},
        {"resting, off", 50, false, MainGameUIManager::kAutoBattleOff, false, true},
    };
    OpenTown();
    Tap("BTN_BattleMode");
    SentUpToMarker();
    Monster* lord = BattleManager::g_Instance->Monster_User;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Closes the box of the case before, so that BoxShown speaks for this tap alone.
        cPopMsg::g_Instance->EnablePOP(false, "", "");
        lord->nNowHP = c.nNowHP;
        lord->bBattle = c.bBattle;
        // The string_view compares the text; two plain character pointers would be compared by
        // address.
        LordState::g_Instance->SetAutoHunt(std::string_view(c.sprite) == MainGameUIManager::kAutoBattleOn);
        // Confirms the starting state before the tap, since the button's answer depends on it.
        EXPECT_EQ(town->btn_AutoBattle->normalSprite, c.sprite);
        Tap("obj_BattleMode/BTN_AutoBattle");
        EXPECT_EQ(BoxShown(), c.exhausted);
        if (c.exhausted) {
            EXPECT_EQ(cPopMsg::g_Instance->lb_Msg->text, "군주가 탈진 상태입니다.");
            EXPECT_EQ(cPopMsg::g_Instance->Callback(), "OnExit");
        }
        const SentList asked = {{"1173001", "1001|"}};
        EXPECT_EQ(SentUpToMarker(), c.asks ? asked : SentList{});
    }
}

TEST_F(MainGameUIManagerTest, WorldMapButtonLeavesOnlyOutsideAFight) {
    OpenTown();
    // A value other than 0, so that both outcomes show: a refused tap leaves the 3 and a departure
    // resets it to 0.
    cGlobalInfos::m_StartAllMap = 3;
    // A static that may hold a name from an earlier load, which would spoil the check that a
    // refused tap sets none.
    LoadingSceneManager::nextScene.clear();
    BattleManager::g_Instance->Monster_User->bBattle = true;
    Tap("obj_CityMode/BTN_War");
    EXPECT_FALSE(cSceneManager::Fading());
    EXPECT_TRUE(LoadingSceneManager::nextScene.empty());
    EXPECT_EQ(cGlobalInfos::m_StartAllMap, 3);

    BattleManager::g_Instance->Monster_User->bBattle = false;
    Tap("obj_CityMode/BTN_War");
    EXPECT_TRUE(cSceneManager::Fading());
    EXPECT_EQ(LoadingSceneManager::nextScene, "AllMap");
    EXPECT_EQ(cGlobalInfos::m_StartAllMap, 0);
    // The scene changes after the fade and the loading, so the test runs on until it is active, up
    // to the given limit.
    ASSERT_TRUE(app.RunUntil([] { return eng::SceneManager::GetActiveSceneName() == "AllMap"; }, 1200));
}

// ---- Adverts ----

TEST_F(MainGameUIManagerTest, InterstitialShowsThreeSecondsAfterOpeningAndTheVideoLoadsAtOnce) {
    auto counts = std::make_shared<RecordingAds::Counts>();
    // Put in place before AdMobManager is created, so that the load just below already reaches the
    // recorder.
    eng::platform::Ads::Set(std::make_unique<RecordingAds>(counts));
    AdMobManager::Create()->RequestInterstitialAd();  // as the login screen does
    ASSERT_EQ(counts->interstitialLoads, 1);
    OpenTown();
    EXPECT_EQ(counts->rewardedLoads, 1);
    // 2.9 s and then 0.2 s more bracket the three-second mark from both sides.
    app.RunSeconds(2.9f);
    EXPECT_EQ(counts->interstitialShows, 0);
    app.RunSeconds(0.2f);
    EXPECT_EQ(counts->interstitialShows, 1);
    // Five more seconds show that the timer fires once and that no further advert is loaded after
    // the show.
    app.RunSeconds(5);
    EXPECT_EQ(counts->interstitialShows, 1);
    EXPECT_EQ(counts->interstitialLoads, 1);
}

// Here no advert was requested beforehand and no recorder is set, so the three-second timer finds
// nothing to show and starts a load instead. The log stands in for the counters.
TEST_F(MainGameUIManagerTest, OnTheDesktopTheInterstitialOnlyStartsLoading) {
    OpenTown();
    ASSERT_NE(AdMobManager::Instance, nullptr);
    app.RunSeconds(2.9f);
    EXPECT_FALSE(app.Logged("Ads: load interstitial"));
    app.RunSeconds(0.2f);
    EXPECT_EQ(app.CountLogged("Ads: load interstitial"), 1u);
    EXPECT_FALSE(app.Logged("Ads: show interstitial"));
}

// ---- Chat and the main link ----

TEST_F(MainGameUIManagerTest, OpeningAsksTheGatewayForTheChatServer) {
    OpenTown();
    EXPECT_TRUE(app.RunUntil([&] { return chat->IsConnected(); }));
    // Waits by the short code; the full seven characters are compared below.
    const auto lookUp = app.RunUntilRequest(gateway, "001000");
    ASSERT_TRUE(lookUp);
    EXPECT_EQ(lookUp->codeString, "0010000");
    EXPECT_EQ(testsupport::Utf16ToUtf8(lookUp->text), "10|");
    EXPECT_EQ(gateway.connectionCount(), 1u);
}

TEST_F(MainGameUIManagerTest, ChatGatewayDownHidesTheOverlayAndTheTownGoesOn) {
    // Stopped after SetUp stored its port, so the town tries an address where nobody answers.
    gateway.Stop();
    OpenTown();
    // Waits for the attempt to end, because the overlay and the log line are settled by its
    // failure.
    ASSERT_TRUE(app.RunUntil([&] { return !chat->IsConnecting(); }));
    EXPECT_FALSE(chat->IsConnected());
    EXPECT_FALSE(PANEL_Loading::GetInstance()->IsLoadingActive());
    EXPECT_TRUE(app.Logged("Chat Server Not Connect"));
    // The main link does not depend on the chat link: the whole start-up list still arrives.
    EXPECT_EQ(SentUpToMarker(), kStartUp);
}

TEST_F(MainGameUIManagerTest, LostMainLinkAsksOnceWithOkOnlyAndOkReturnsToLogin) {
    OpenTown();
    mainServer.DropClient();
    ASSERT_TRUE(app.RunUntil([&] { return !main->IsConnected(); }));
    // The link stays down for another second of frames, which gives a repeated message the chance
    // to appear; the two counts of 1 below rule it out.
    app.RunSeconds(1);
    cPopMsg* box = cPopMsg::g_Instance;
    ASSERT_TRUE(BoxShown());
    EXPECT_EQ(box->lb_Msg->text, "통신이 원활하지 않아 재접속하여 주세요.");
    EXPECT_EQ(box->Callback(), "OnGoLogin");
    EXPECT_FALSE(box->btn_Exit->gameObject()->activeSelf());
    // Losing the main link takes the chat link down with it, although the gateway is still
    // running.
    EXPECT_FALSE(chat->IsConnected());
    const auto& stacked = PopupManager::g_Instance->lPanel;
    // Counts the box among the stacked panels by address; a second opening could push the same
    // panel again.
    EXPECT_EQ(
        std::count_if(stacked.begin(), stacked.end(), [&](const auto& p) { return p.get() == box->p_Pop; }),
        1);
    EXPECT_EQ(app.CountLogged("Server Out"), 1u);

    // Clicks the button directly instead of through a tap; the return value shows that the click
    // was accepted.
    EXPECT_TRUE(box->btn_OK->Click());
    EXPECT_TRUE(cGlobalInfos::nMyLogOut);
    ASSERT_TRUE(app.RunUntil([] { return eng::SceneManager::GetActiveSceneName() == "Login"; }, 1200));
}

}  // namespace
