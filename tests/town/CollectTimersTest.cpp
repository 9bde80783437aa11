/*
 * Plays the town's collect icons against hand-written server replies. A farm-and-mine reply raises
 * the icons, a wait makes them tappable, a tap sends one collect request, and the answer either
 * starts the flying icons and hides the tapped one or, when refused, gives the tap back.
 * SentSinceLast hands over the requests since its previous call, so several tests call it just to
 * forget earlier traffic. Two plain tests cover TimerItem's text and value helpers without a town.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "core/AnimationItem.h"
#include "core/PANEL_Loading.h"
#include "core/cPopMsg.h"
#include "engine/object/GameObject.h"
#include "engine/time/Clock.h"
#include "engine/ui/Label.h"
#include "engine/ui/Panel.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Tween.h"
#include "engine/ui/Widget.h"
#include "heroes_items/P_Hero_Event_Suc.h"
#include "support/ReplyWriter.h"
#include "town/LordState.h"
#include "town/MainGameUIManager.h"
#include "town/TimerItem.h"
#include "town/TownTest.h"

namespace {

using testsupport::ReplyWriter;
using towntest::Sent;
using towntest::SentList;
using towntest::TownTest;

// Expected whenever a reply's head carries result 250.
constexpr const char* kDatabaseText = "통신이 원활하지 않아 잠시후에 다시 시도해주세요.(DB)";

TEST(TimerItemTest, CountdownsShowHoursMinutesAndSecondsInTwoDigitsEach) {
    struct Case {
        int32_t seconds;
        const char* text;
    };
    // 3725 is 3600 + 2 * 60 + 5, hence 01:02:05. Hours appear from 3600 and minutes from 60, so
    // 3599 and 59 test the last value below each step, and 100 hours shows that the field may grow
    // past two digits.
    const Case cases[] = {{3725, "01:02:05"}, {7300, "02:01:40"},   {3600, "01:00:00"}, {3599, "59:59"},
                          {125, "02:05"},     {60, "01:00"},        {59, "59"},         {9, "09"},
                          {0, "00"},          {360000, "100:00:00"}};
    // One string is reused for all cases and starts out long, so leftovers of an earlier text
    // would show.
    std::string text = "something longer than any countdown";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.seconds);
        TimerItem::CountdownText(c.seconds, text);
        EXPECT_EQ(text, c.text);
    }
}

TEST(TimerItemTest, AHarvestIsHeldToTheIntRangeWhateverLevelTheServerReported) {
    EXPECT_EQ(TimerItem::FarmValue(12), 44);
    EXPECT_EQ(TimerItem::MineValue(12), 220);
    // These levels would push the value beyond 32 bits, so it is held at the nearest limit and
    // does not wrap round to the other sign.
    EXPECT_EQ(TimerItem::MineValue(2'000'000'000), 2'147'483'647);
    EXPECT_EQ(TimerItem::FarmValue(-2'000'000'000), -2'147'483'648);
}

// The town of a lord at level 12 with its collect icons.
class CollectTimersTest : public TownTest {
  protected:
    void SetUp() override {
        // Away from the half-hourly refresh minutes.
        eng::Clock::SetFixed({2024, 5, 20, 10, 20, 10, 0});
        TownTest::SetUp();
        // A failed ASSERT in the base set-up returns only from that function, so this one must
        // check for it before opening the town.
        if (HasFatalFailure()) return;
        OpenTown();
        town = MainGameUIManager::g_Instance;
        ASSERT_TRUE(town->TimerItem_Food && town->TimerItem_Gold && town->TimerItem_HeroHeal);
        // The values are worked out when an icon is set, so the level must be in place before the
        // first reply; 12 gives the 44 and 220 used throughout.
        LordState::g_Instance->figures.nLevel = 12;
    }

    // The fixed clock is shared by the whole process. GoogleTest runs TearDown even after a failed
    // SetUp, so later tests get the system clock back either way.
    void TearDown() override { eng::Clock::UseSystem(); }

    void Reply(const std::string& code, uint8_t result, const std::string& text) {
        Deliver(ReplyWriter(code).Head(result, 0).Text(text).Frame());
    }
    // A refusal carries a head and no fields.
    void ReplyHead(const std::string& code, uint8_t result) {
        Deliver(ReplyWriter(code).Head(result, 0).Frame());
    }

    static bool Visible(const TimerItem* t) { return t->gameObject()->activeSelf(); }
    void TapIcon(const TimerItem* t) { Tap(t->spr_Icon->gameObject()->FindChild("Collider")); }

    // Both icons shown by the farm-and-mine reply and, a second later, tappable.
    void ShowBoth() {
        Reply("125000", 0, "1|1|");
        // An icon set by a reply ignores taps for its first second, so returning earlier would
        // make the next TapIcon do nothing.
        ASSERT_TRUE(app.RunUntil(
            [&] { return town->TimerItem_Food->Tappable() && town->TimerItem_Gold->Tappable(); }, 120));
        SentSinceLast();
    }

    // The flying icons now under the money bar.
    std::vector<eng::GameObject*> FlyingIcons() const {
        // The copies are siblings of the food label and destroy themselves on landing, so the
        // returned pointers must not be used after running that far.
        std::vector<eng::GameObject*> icons;
        for (const auto& child : town->lb_Top_Food->gameObject()->parent()->children())
            if (child->alive() && child->name == "obj_GetItem") icons.push_back(child.get());
        return icons;
    }

    static bool RewardShown() {
        // The panel may not have been created yet, which counts as not shown.
        const P_Hero_Event_Suc* reward = P_Hero_Event_Suc::g_Instance;
        return reward && Shown(reward->p_Pop);
    }

    MainGameUIManager* town = nullptr;
};

TEST_F(CollectTimersTest,
       AtLevelTwelveTheReadyFarmShowsFortyFourAndTheMineTwoHundredTwentyTappableASecondLater) {
    EXPECT_FALSE(Visible(town->TimerItem_Food));
    EXPECT_FALSE(Visible(town->TimerItem_Gold));
    EXPECT_FALSE(Visible(town->TimerItem_HeroHeal));
    // The first field stands for the farm and the second for the mine, with 1 for ready.
    Reply("125000", 0, "1|1|");
    for (const TimerItem* t : {town->TimerItem_Food, town->TimerItem_Gold}) {
        EXPECT_TRUE(Visible(t));
        EXPECT_FALSE(t->Tappable());
        EXPECT_FALSE(t->lb_Timer->gameObject()->activeSelf()) << "no countdown is shown";
    }
    EXPECT_EQ(town->TimerItem_Food->spr_Icon->spriteName, "시간_군량표시");
    EXPECT_EQ(town->TimerItem_Food->lb_Value->text, "44");
    EXPECT_EQ(town->TimerItem_Gold->spr_Icon->spriteName, "시간_금표시");
    EXPECT_EQ(town->TimerItem_Gold->lb_Value->text, "220");

    // 0.8 and then 1.1 seconds lie on either side of the second for which the icon ignores taps.
    app.RunSeconds(0.8f);
    EXPECT_FALSE(town->TimerItem_Food->Tappable());
    app.RunSeconds(0.3f);
    EXPECT_TRUE(town->TimerItem_Food->Tappable());
    EXPECT_TRUE(town->TimerItem_Gold->Tappable());
    EXPECT_FLOAT_EQ(town->TimerItem_Food->spr_Timer->fillAmount, 1);
}

TEST_F(CollectTimersTest, OnlyTheHarvestReportedReadyShows) {
    Reply("125000", 0, "0|1|");
    EXPECT_FALSE(Visible(town->TimerItem_Food));
    EXPECT_TRUE(Visible(town->TimerItem_Gold));
}

TEST_F(CollectTimersTest, AReportOnAShownIconOnlyQueuesItsSpriteToAlternateEveryThreeSeconds) {
    ShowBoth();
    TimerItem* farm = town->TimerItem_Food;
    // The farm icon is already up, so the report restarts nothing: it only stores the sprite in
    // strDoubleItem, and the icon stays tappable.
    Reply("125000", 0, "1|0|");
    EXPECT_TRUE(farm->bDoubleItem);
    EXPECT_EQ(farm->strDoubleItem, "시간_군량표시");
    EXPECT_TRUE(farm->Tappable());
    EXPECT_EQ(farm->lb_Value->text, "44");

    // A second sprite of another kind shows the alternation.
    farm->SetItem(TimerItem::kMineSprite, 999, 0);
    // The checks fall at 2.9, 3.1 and 6.15 seconds, around the changes at 3 and 6. Only the sprite
    // alternates; the queued 999 never replaces the 44.
    app.RunSeconds(2.9f);
    EXPECT_EQ(farm->spr_Icon->spriteName, "시간_군량표시");
    app.RunSeconds(0.2f);
    EXPECT_EQ(farm->spr_Icon->spriteName, "시간_금표시");
    app.RunSeconds(3.05f);
    EXPECT_EQ(farm->spr_Icon->spriteName, "시간_군량표시");
    EXPECT_EQ(farm->lb_Value->text, "44");
    EXPECT_TRUE(farm->Tappable());
}

TEST_F(CollectTimersTest, ACountdownCountsDownAndFillsItsGaugeUntilTheIconIsTappable) {
    TimerItem* farm = town->TimerItem_Food;
    farm->SetItem(TimerItem::kFarmSprite, 44, 3);
    EXPECT_TRUE(farm->lb_Timer->gameObject()->activeSelf());
    EXPECT_EQ(farm->lb_Timer->text, "03");
    EXPECT_FLOAT_EQ(farm->spr_Timer->fillAmount, 0);
    // One of the three seconds has passed, so two are left and the gauge stands at a third. The
    // next run ends at 3.15 seconds, just past the end.
    app.RunSeconds(1.05f);
    EXPECT_EQ(farm->lb_Timer->text, "02");
    EXPECT_NEAR(farm->spr_Timer->fillAmount, 1.0f / 3, 1e-6f);
    EXPECT_FALSE(farm->Tappable());
    app.RunSeconds(2.1f);
    EXPECT_FALSE(farm->lb_Timer->gameObject()->activeSelf());
    EXPECT_FLOAT_EQ(farm->spr_Timer->fillAmount, 1);
    EXPECT_TRUE(farm->Tappable());
    EXPECT_FALSE(farm->bTimer);
}

// One row for each harvest. The pointers to members let the table exist before there is a town;
// they are applied later with town->*(h.timer).
struct Harvest {
    const char* name;
    TimerItem* MainGameUIManager::*timer;
    const char* request;
    const char* reply;
    const char* gain;
    int bonusItem;
    const char* bonusName;
    const char* flyingSprite;
    eng::ui::Sprite* MainGameUIManager::*moneyIcon;
};
const Harvest kHarvests[] = {
    {"farm", &MainGameUIManager::TimerItem_Food, "1251001", "125100", "+44", 82, "약초", "top_icon02",
     &MainGameUIManager::spr_Top_Food},
    {"mine", &MainGameUIManager::TimerItem_Gold, "1252001", "125200", "+220", 86, "강화석", "top_icon01",
     &MainGameUIManager::spr_Top_Gold},
};

TEST_F(CollectTimersTest,
       ATapSendsOneCollectAndItsBonusShowsTheRewardTenIconsFlyToTheMoneyBarAndTheIconGoes) {
    for (const Harvest& h : kHarvests) {
        SCOPED_TRACE(h.name);
        ShowBoth();
        TimerItem* icon = town->*(h.timer);
        TapIcon(icon);
        // The first tap already took Tappable away, so the second must send nothing, and the list
        // below holds a single request.
        TapIcon(icon);
        EXPECT_FALSE(icon->Tappable());
        EXPECT_EQ(SentSinceLast(), (SentList{{h.request, "1234|"}}));
        EXPECT_EQ(icon->lb_GetItemValue->text, h.gain);

        // The field 1 grants the bonus item; with 0 the icons still fly but no reward panel opens.
        Reply(h.reply, 0, "1|");
        ASSERT_TRUE(RewardShown());
        const P_Hero_Event_Suc* reward = P_Hero_Event_Suc::g_Instance;
        EXPECT_EQ(reward->spr_Item->atlas, "Atlas/Item");
        EXPECT_EQ(reward->spr_Item->spriteName, std::to_string(h.bonusItem));
        EXPECT_EQ(reward->lb_ItemName->text, h.bonusName);
        EXPECT_GT(icon->lb_GetItemValue->FinalAlpha(), 0) << "the value plays";

        // Ten icons set off from where the player tapped, a twentieth of a second apart.
        const std::vector<eng::GameObject*> flying = FlyingIcons();
        ASSERT_EQ(flying.size(), 10u);
        const eng::ui::Rect tapped =
            icon->spr_Icon->gameObject()->FindChild("Collider")->GetComponent<eng::ui::Widget>()->WorldRect();
        EXPECT_NEAR(icon->MouseStart.x, tapped.center().x, 1);
        EXPECT_NEAR(icon->MouseStart.y, tapped.center().y, 1);
        for (size_t i = 0; i < flying.size(); ++i) {
            eng::GameObject* sprite = flying[i]->FindChild("spr_Item");
            EXPECT_EQ(sprite->GetComponent<eng::ui::Sprite>()->spriteName, h.flyingSprite);
            const auto* flight = sprite->GetComponent<eng::ui::TweenPosition>();
            // The delays run from 0 for the first icon to 0.45 seconds for the tenth.
            EXPECT_FLOAT_EQ(flight->delay, 0.05f * static_cast<float>(i));
            // The flight's from is an offset from the copy's own place, so the two are added to
            // get the start on screen. The icons scatter by up to 15 around the tap, and the extra
            // hundredth is for rounding.
            const eng::Vec3 start = flying[i]->WorldPosition() + flight->from;
            EXPECT_LE(std::abs(start.x - icon->MouseStart.x), 15.01f);
            EXPECT_LE(std::abs(start.y - icon->MouseStart.y), 15.01f);
        }
        // They fly to the money bar's icon of the harvest.
        const eng::Vec3 bar = (town->*(h.moneyIcon))->gameObject()->WorldPosition();
        for (eng::GameObject* copy : flying) {
            // The same sum with the flight's to gives the landing point, which has no scatter.
            const eng::Vec3 landing = copy->WorldPosition() +
                                      copy->FindChild("spr_Item")->GetComponent<eng::ui::TweenPosition>()->to;
            EXPECT_NEAR(landing.x, bar.x, 0.01f);
            EXPECT_NEAR(landing.y, bar.y, 0.01f);
        }
        // The icon hides one second after the reply, between this check and the one 0.2 seconds
        // later.
        app.RunSeconds(0.9f);
        EXPECT_TRUE(Visible(icon));
        app.RunSeconds(0.2f);
        EXPECT_FALSE(Visible(icon)) << "hidden a second after the reply";

        // Each icon that lands asks for the money once.
        app.RunSeconds(0.6f);
        EXPECT_TRUE(FlyingIcons().empty());
        // The list constructor repeats the request ten times, one for each icon that landed; by
        // now 1.7 seconds have passed since the reply.
        EXPECT_EQ(SentSinceLast(), SentList(10, {"1140001", "1234|"}));
        // Closing the panel keeps it from passing the next round's RewardShown check.
        P_Hero_Event_Suc::g_Instance->OnExit();
    }
}

TEST_F(CollectTimersTest, ACollectWithoutTheBonusShowsNoRewardButStillPlays) {
    ShowBoth();
    TapIcon(town->TimerItem_Food);
    Reply("125100", 0, "0|");
    EXPECT_FALSE(RewardShown());
    EXPECT_EQ(FlyingIcons().size(), 10u);
    app.RunSeconds(1.1f);
    EXPECT_FALSE(Visible(town->TimerItem_Food));
    EXPECT_TRUE(Visible(town->TimerItem_Gold));
}

TEST_F(CollectTimersTest, ARefusedCollectLeavesTheIconShownAndTappableAgain) {
    struct Case {
        uint8_t result;
        const char* message;
    };
    const Case cases[] = {{250, kDatabaseText}, {1, ""}, {9, ""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.result);
        ShowBoth();
        TapIcon(town->TimerItem_Gold);
        ASSERT_FALSE(town->TimerItem_Gold->Tappable());
        SentSinceLast();
        ReplyHead("125200", c.result);
        EXPECT_FALSE(OverlayUp());
        EXPECT_EQ(ShownMessage(), c.message);
        // The message box is closed by hand so that it cannot carry over into the following case.
        if (cPopMsg* box = cPopMsg::g_Instance) box->EnablePOP(false, "", "OnExit");
        EXPECT_FALSE(RewardShown());
        EXPECT_TRUE(Visible(town->TimerItem_Gold));
        EXPECT_TRUE(town->TimerItem_Gold->Tappable());
        EXPECT_TRUE(FlyingIcons().empty());
        // An accepted collect would have hidden the icon by now, so this shows that a refusal
        // never starts the hiding.
        app.RunSeconds(1.1f);
        EXPECT_TRUE(Visible(town->TimerItem_Gold));
        TapIcon(town->TimerItem_Gold);
        EXPECT_EQ(SentSinceLast(), (SentList{{"1252001", "1234|"}})) << "the harvest can be collected";
        // An accepted reply ends the round with the mine icon hidden, so the next case raises it
        // afresh.
        Reply("125200", 0, "0|");
        app.RunSeconds(1.1f);
    }
}

TEST_F(CollectTimersTest, ACollectLeftUnansweredLetsTheIconBeTappedOnceTheOverlayGivesUp) {
    ShowBoth();
    TapIcon(town->TimerItem_Food);
    SentSinceLast();
    // The overlay is still up at 14.5 seconds and gone at 15.5. Its giving up is what makes the
    // icon tappable again, as no reply ever arrives.
    app.RunSeconds(14.5f);
    EXPECT_TRUE(OverlayUp());
    EXPECT_FALSE(town->TimerItem_Food->Tappable());
    app.RunSeconds(1);
    EXPECT_FALSE(OverlayUp());
    EXPECT_TRUE(town->TimerItem_Food->Tappable());
    TapIcon(town->TimerItem_Food);
    EXPECT_EQ(SentSinceLast(), (SentList{{"1251001", "1234|"}}));
}

TEST_F(CollectTimersTest, AFarmAndMineReplyWithoutBothFieldsIsDroppedAndARefusalShowsNothing) {
    ASSERT_TRUE(PANEL_Loading::GetInstance());
    // The overlay is raised by hand, so finding it down afterwards proves that even a dropped
    // reply lowers it.
    PANEL_Loading::GetInstance()->EnableShow(LOADING_TYPE::LOADING, true, "");
    Reply("125000", 0, "1");
    EXPECT_FALSE(OverlayUp());
    EXPECT_TRUE(app.Logged("Farm and mine reply without both fields, dropped"));
    EXPECT_FALSE(Visible(town->TimerItem_Food));

    ReplyHead("125000", 250);
    EXPECT_EQ(ShownMessage(), kDatabaseText);
    ReplyHead("125000", 3);
    // The length is given because the text holds a zero byte, at which a plain literal would end.
    // The field yes is not a 1, so the farm stays hidden, while the 1 followed by the zero byte
    // still counts and raises the mine.
    Reply("125000", 0, std::string("yes|1\0|", 7));
    EXPECT_FALSE(Visible(town->TimerItem_Food));
    EXPECT_TRUE(Visible(town->TimerItem_Gold));
}

TEST_F(CollectTimersTest, TheIconsTapSendsTheRequestOfItsKind) {
    struct Case {
        const char* sprite;
        SentList sent;
    };
    // The request depends on the sprite and not on which icon carries it: the farm's sprite on the
    // heal icon sends the farm's collect, and 군주_대기2 sends nothing.
    const Case cases[] = {
        {"군주부활1", {{"1301501", "1234|"}}},     {"군주부활3", {{"1301501", "1234|"}}},
        {"c_time_약제조", {{"1169501", "1234|"}}}, {"군주_대기2", {}},
        {"시간_군량표시", {{"1251001", "1234|"}}},
    };
    TimerItem* heal = town->TimerItem_HeroHeal;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sprite);
        // SetItem on a shown icon would only queue the sprite, so the icon is hidden first.
        heal->gameObject()->SetActive(false);
        heal->SetItem(c.sprite, 0, 0);
        ASSERT_TRUE(app.RunUntil([&] { return heal->Tappable(); }, 120));
        TapIcon(heal);
        // The tap is used up even for the sprite that sends nothing.
        EXPECT_FALSE(heal->Tappable());
        EXPECT_EQ(SentSinceLast(), c.sent);
        // The overlay that a request raises is taken down before the next case taps the icon
        // again.
        if (PANEL_Loading* overlay = PANEL_Loading::GetInstance()) overlay->StopLoading();
    }
}

TEST_F(CollectTimersTest, TheEndOfAResurrectionStopsTheHealIconUnlessASpriteIsQueued) {
    TimerItem* heal = town->TimerItem_HeroHeal;
    heal->SetItem("군주부활1", 0, 0);
    ASSERT_TRUE(heal->Ani_End);
    EXPECT_TRUE(heal->Ani_End->bStartAni);
    EXPECT_EQ(heal->Ani_End->str_Frame, "군주부활완료");
    ASSERT_TRUE(app.RunUntil([&] { return heal->Tappable(); }, 120));
    // Lets the icon swing away from upright, so that the zero angles below show a reset.
    app.RunSeconds(0.3f);  // the icon sways

    heal->SetKingHealEnd();
    EXPECT_EQ(heal->lb_GetItemValue->text, "부활완료");
    EXPECT_FALSE(heal->Tappable());
    EXPECT_FALSE(heal->Ani_End->bStartAni);
    // The animation is left on its fourth picture, while the icon's own sprite stays as it was.
    EXPECT_EQ(heal->Ani_End->spr_Item->spriteName, "군주부활완료4");
    EXPECT_EQ(heal->spr_Icon->spriteName, "군주부활1");
    EXPECT_EQ(heal->gameObject()->localEulerAngles, (eng::Vec3{}));
    // Running on shows that the sway itself has stopped and the angle was not merely set to zero
    // once.
    app.RunSeconds(0.5f);
    EXPECT_EQ(heal->gameObject()->localEulerAngles, (eng::Vec3{})) << "still";
    EXPECT_TRUE(Visible(heal)) << "left shown as it was";

    // A sprite queued on the shown icon becomes the icon, tappable.
    heal->SetItem("군주부활2", 0, 0);
    EXPECT_TRUE(heal->bDoubleItem);
    // With a sprite queued the same call takes the other path: the queued sprite becomes the icon,
    // the queue is emptied, and the tap that the first call took away comes back.
    heal->SetKingHealEnd();
    EXPECT_EQ(heal->spr_Icon->spriteName, "군주부활2");
    EXPECT_TRUE(heal->Tappable());
    EXPECT_FALSE(heal->bDoubleItem);
    EXPECT_EQ(heal->strDoubleItem, "");
}

}  // namespace
