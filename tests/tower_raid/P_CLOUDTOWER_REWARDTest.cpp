/*
 * Checks what happens between the end of a tower floor and the return to the lobby: the result
 * window, the report it sends and the handling of the server's reply. Most tests start a floor
 * through Fight, end it through the window or the director's death call, and then compare
 * messages, labels and flags. Reading the sent messages also uses them up, so a test has to read
 * at the right moment and keep the list if it needs it twice. The reply tests skip the battle and
 * deliver the server's text directly.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/AdMobManager.h"
#include "engine/app/Application.h"
#include "engine/input/Input.h"
#include "engine/object/GameObject.h"
#include "engine/platform/Ads.h"
#include "engine/ui/Label.h"
#include "engine/ui/Panel.h"
#include "engine/ui/Sprite.h"
#include "tower_raid/MainClodutower.h"
#include "tower_raid/P_CLOUDTOWER_MAINGAME.h"
#include "tower_raid/P_CLOUDTOWER_REWARD.h"
#include "tower_raid/P_CLOUDTOWER_SETTING.h"
#include "tower_raid/TowerTest.h"
#include "tower_raid/cloddoor.h"
#include "town/P_EventMsg.h"

namespace {

using towertest::ArmedLord;

// An advert service that counts the interstitials asked of it.
class CountingAds : public eng::platform::Ads {
  public:
    // The counter is shared because the service itself is handed over to Ads::Set; the test keeps
    // its own pointer to read the count.
    explicit CountingAds(std::shared_ptr<int> asked) : asked_(std::move(asked)) {}
    void Initialize(const std::string&) override {}
    void LoadBanner(const std::string&, Events) override {}
    void ReloadBanner() override {}
    void ShowBanner() override {}
    // A load and a show each add one, so a total of 1 means a single request in either form, and a
    // load followed by a show would read 2.
    void LoadInterstitial(const std::string&, Events) override { ++*asked_; }
    bool InterstitialLoaded() const override { return false; }
    void ShowInterstitial() override { ++*asked_; }
    void SetRewardedEvents(Events) override {}
    void LoadRewarded(const std::string&, const std::vector<std::string>&) override {}
    bool RewardedLoaded() const override { return false; }
    void ShowRewarded() override {}

  private:
    std::shared_ptr<int> asked_;
};

class TowerResultTest : public towertest::TowerTest {
  protected:
    void SetUp() override {
        TowerTest::SetUp();
        // A failed ASSERT in the base SetUp returns from that function alone, so without this
        // check the roster would be filled on a half-built fixture.
        if (HasFatalFailure()) return;
        Roster({}, ArmedLord(1, 30));
    }
    // A floor started by its admission, its monsters quiet.
    void Fight(int32_t floor) {
        // Result 0 admits the army. The ASSERT leaves just this helper, so a calling test runs on
        // after a failure here. The last call throws away the messages of setup and admission,
        // which leaves later reads with those of the outcome.
        OpenSetup(floor);
        Admit(0);
        ASSERT_TRUE(BattleShown());
        door->StopAllRoutines();
        SentSinceLastCall();
    }
    // Visibility is judged by position: x is 0 while the window shows and kParkedX after the
    // confirm.
    bool ResultShown() const { return reward->p_Pop->gameObject()->localPosition.x == 0; }
    // Takes the result reports out of the messages sent since the last read, so a second call
    // returns just the newer ones.
    std::vector<std::string> Reports() { return Bodies(SentSinceLastCall(), "1355001"); }
    void Frames(int n) {
        for (int i = 0; i < n; ++i)
            eng::Application::RunFrame(testsupport::TestClient::kStep);
    }
};

// ---- Showing ----

TEST_F(TowerResultTest, OpeningReportsAtOnceAndShowsTheFloorTheTimeAndWhetherItIsARecord) {
    struct Case {
        const char* name;
        const char* outcome;
        float best, playtime;
        bool record;
        const char* report;
    };
    // A best time of 0 stands for a floor not cleared yet, so 75.5 is a record against 0 and 80
    // but not against an equal 75.5, and a failure sets none even without a best time. In the
    // report the second field is 1 for a win and 0 for a loss, followed by the floor and the
    // seconds.
    const Case cases[] = {
        {"first clear", P_CLOUDTOWER_REWARD::kSuccess, 0, 75.5f, true, "1001|1|3|75.5|"},
        {"faster", P_CLOUDTOWER_REWARD::kSuccess, 80, 75.5f, true, "1001|1|3|75.5|"},
        {"as fast", P_CLOUDTOWER_REWARD::kSuccess, 75.5f, 75.5f, false, "1001|1|3|75.5|"},
        {"slower", P_CLOUDTOWER_REWARD::kSuccess, 60, 75.5f, false, "1001|1|3|75.5|"},
        {"failed", P_CLOUDTOWER_REWARD::kFailure, 0, 75.5f, false, "1001|0|3|75.5|"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Fight(3);
        // Floors are stored from index 0, so floor 3 keeps its best time at 2.
        lobby->Setfloor(2, c.best);
        // Set beforehand so that the check below proves that opening the window clears it.
        door->bossdie = true;
        director->playtime = c.playtime;
        reward->EnablePOP(true, c.outcome);
        EXPECT_EQ(Reports(), std::vector<std::string>{c.report});
        EXPECT_TRUE(ResultShown());
        EXPECT_FALSE(door->bossdie);
        EXPECT_EQ(reward->spr_Success->spriteName, c.outcome);
        // 75.5 seconds are 1 minute, 15 seconds and 50 hundredths.
        EXPECT_EQ(reward->lb_time->text, "01 : 15 : 50");
        EXPECT_EQ(reward->lb_layer_Number->text, "3");
        EXPECT_EQ(reward->lb_A_New_Record->gameObject()->activeSelf(), c.record);
        // Closes the battle so that the next case can be admitted; an admission during a fight is
        // ignored.
        reward->OnConfirm();
    }
}

TEST_F(TowerResultTest, TheClockStopsWhileTheResultShowsAndConfirmClosesTheBattle) {
    Fight(1);
    Frames(30);
    director->userdeath();
    const float played = director->playtime;
    Frames(30);
    EXPECT_FLOAT_EQ(director->playtime, played);
    EXPECT_TRUE(BattleShown());
    // Raised again now that the window is open, so the check after the confirm tests the confirm's
    // own clearing.
    door->bossdie = true;
    reward->OnConfirm();
    EXPECT_FALSE(ResultShown());
    EXPECT_EQ(reward->p_Pop->gameObject()->localPosition.x, P_CLOUDTOWER_REWARD::kParkedX);
    EXPECT_FALSE(door->bossdie);
    EXPECT_FALSE(BattleShown());
    EXPECT_TRUE(door->death);
    EXPECT_FLOAT_EQ(director->playtime, 0);  // reset
    EXPECT_TRUE(director->Unitlist.empty());
}

// ---- One outcome a floor ----

TEST_F(TowerResultTest, AWinAndALossInOneFrameReportOnlyTheFirst) {
    Fight(1);
    // The gate is made ready to fall, but the direct death call comes before any frame runs, so
    // the loss is first and the report carries 0.
    door->bolboos = false;
    door->bossdie = true;
    door->HP = 0;
    director->userdeath();  // the lord falls in the frame the gate does
    Frames(2);
    // Kept in a variable because a second read would come back empty.
    const std::vector<std::string> reports = Reports();
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].substr(0, 7), "1001|0|");
}

TEST_F(TowerResultTest, TwoLossesReportOnceAndALossAfterTheConfirmNotAtAll) {
    Fight(1);
    director->userdeath();
    director->userdeath();
    // After the confirm a loss is tried both ways, by the direct call and by fight with nowhp at
    // 0. The count has to be read before the next Fight, which discards what was sent.
    reward->OnConfirm();
    director->userdeath();
    director->nowhp = 0;
    director->fight(100);
    Frames(2);
    EXPECT_EQ(Reports().size(), 1u);
    EXPECT_FALSE(ResultShown());
    // The next admission reports its own floor again.
    Fight(2);
    director->userdeath();
    EXPECT_EQ(Reports(), std::vector<std::string>{"1001|0|2|0|"});
}

TEST_F(TowerResultTest, TheBackKeyLeavesTheBattleRunning) {
    Fight(1);
    eng::Input::InjectKeyPress(eng::KeyCode::Escape);
    Frames(2);
    EXPECT_TRUE(BattleShown());
    // A battle on screen could still stand still, so the clock is followed over ten more frames.
    const float played = director->playtime;
    Frames(10);
    EXPECT_GT(director->playtime, played);
    EXPECT_TRUE(Reports().empty());
}

// ---- The reply ----

TEST_F(TowerResultTest, AnAcceptedResultRefreshesTheLobbyAndThePostAndShowsAnAdvert) {
    auto asked = std::make_shared<int>(0);
    eng::platform::Ads::Set(std::make_unique<CountingAds>(asked));
    if (!AdMobManager::Instance) AdMobManager::Create();
    struct Case {
        const char* text;
        bool notice;
    };
    for (const Case& c : {Case{"1|", true}, Case{"0|", false}}) {
        SCOPED_TRACE(c.text);
        // Hides the notice of the case before, which could otherwise pass for this one's.
        P_EventMsg::g_Instance->EnablePOP(false, "", "");
        *asked = 0;
        ShowBusy();
        DeliverText("135500", 0, c.text);
        EXPECT_EQ(Shown(P_EventMsg::g_Instance->p_Pop), c.notice);
        if (c.notice) {
            EXPECT_EQ(P_EventMsg::g_Instance->lb_Msg->text, "병사가 부상을 당하였습니다.");
            EXPECT_EQ(P_EventMsg::g_Instance->spr_Icon->spriteName, "출정실패");
        }
        // One read serves both checks, as reading empties the list.
        const testsupport::SentList sent = SentSinceLastCall();
        EXPECT_EQ(Bodies(sent, "1350001"), std::vector<std::string>{"1001|"});
        EXPECT_EQ(Bodies(sent, "1159901"), std::vector<std::string>{"1001|"});
        EXPECT_EQ(*asked, 1);
    }
}

TEST_F(TowerResultTest, ARefusedResultAsksForNothing) {
    // With result 0 this text would raise the injury notice, so its absence shows that a refusal
    // keeps the text from being acted on. 250 brings the database message, 3 no text at all.
    for (uint8_t result : {250, 3}) {
        SCOPED_TRACE(static_cast<int>(result));
        ShowBusy();
        DeliverText("135500", result, "1|");
        EXPECT_FALSE(Busy());
        EXPECT_EQ(BoxText(), result == 250 ? herotest::kDatabaseText : "");
        EXPECT_FALSE(Shown(P_EventMsg::g_Instance->p_Pop));
        if (BoxShown()) PressOK();
        const testsupport::SentList sent = SentSinceLastCall();
        EXPECT_TRUE(Bodies(sent, "1350001").empty());
        EXPECT_TRUE(Bodies(sent, "1159901").empty());
    }
}

}  // namespace
