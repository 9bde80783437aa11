/*
 * Checks the timed town events and the elixir buffs, which share three icon places in the town
 * view. Replies set the hours, castles and kinds of two events and the seconds left of two buffs;
 * running frames then moves the clock, which adds or removes names in lEvent, and the town's
 * sprites show the first three of them. An event also opens its guide popup once. The tests set
 * the clock before delivering a reply, since an event's hour is judged against it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/PopupManager.h"
#include "core/cGlobalInfos.h"
#include "core/cPopMsg.h"
#include "engine/object/GameObject.h"
#include "engine/time/Clock.h"
#include "engine/ui/Label.h"
#include "engine/ui/Panel.h"
#include "engine/ui/Sprite.h"
#include "heroes_items/P_FLASH_EVENT.h"
#include "heroes_items/P_FLASH_EVENT_GUIDE.h"
#include "support/TownScene.h"
#include "town/MainGameUIManager.h"
#include "town/P_Top.h"

namespace {

using testsupport::SentList;

constexpr const char* kDatabaseText = "통신이 원활하지 않아 잠시후에 다시 시도해주세요.(DB)";
// The guide of a herb event in the lord's own town, 서울 (castle 25).
constexpr const char* kHerbsInSeoul =
    "약초가 부족하십니까? [62DFFF]'서울'[-]에 있는 산에 가면 품질 좋은 약초들이 즐비하다고 합니다.";

// Visibility is read from the panel's x position, so a popup that is closed has been moved away
// from kShownX.
bool Shown(const eng::ui::Panel* p) {
    return p->gameObject()->localPosition.x == PopupManager::kShownX;
}

class P_FLASH_EVENTTest : public testsupport::TownScene {
  protected:
    void SetUp() override {
        TownScene::SetUp();
        // A failed ASSERT in the base SetUp merely returns from that function, so without this
        // check the town would be opened on a half-built scene.
        if (HasFatalFailure()) return;
        OpenTown();
        events = P_FLASH_EVENT::g_Instance;
        guide = P_FLASH_EVENT_GUIDE::g_Instance;
        town = MainGameUIManager::g_Instance;
        ASSERT_TRUE(events && guide && town);
    }

    // The device clock at hh:mm:ss of the test's day.
    static void ClockAt(int hour, int minute, int second) {
        // Sets a starting point and does not freeze time: the frames run afterwards carry the
        // clock on, as from 08:59:59 past 09:00:00.
        eng::Clock::SetFixed({2024, 5, 20, hour, minute, second, 0});
    }
    // Six fields: hour, castle and kind of the first event, then the same three for the second.
    void Events(const std::string& fields) { DeliverText("136000", 0, fields); }
    // Two fields: the seconds left of the first and of the second elixir buff.
    void Buffs(const std::string& fields) { DeliverText("116560", 0, fields); }

    // The three buff sprites of the town: the icon of each shown one, "" for a hidden one.
    std::vector<std::string> BuffIcons() const {
        std::vector<std::string> icons;
        for (const eng::ui::Sprite* s : {town->spr_buff1, town->spr_buff2, town->spr_buff3})
            icons.push_back(s->enabled ? s->spriteName : "");
        return icons;
    }
    bool GuideShown() const { return Shown(guide->p_Pop); }
    void CloseGuide() { guide->OnNotcityMove(); }
    size_t BurfRequests() {
        // Taking the record also empties it, so a second call counts just what was sent in
        // between, and other requests in it are lost to later checks.
        size_t n = 0;
        for (const testsupport::Sent& s : SentSinceLastCall())
            n += s.code == "1165601";
        return n;
    }

    P_FLASH_EVENT* events = nullptr;
    P_FLASH_EVENT_GUIDE* guide = nullptr;
    MainGameUIManager* town = nullptr;
};

// ---- The event reply ----

TEST_F(P_FLASH_EVENTTest, TheEventReplyWritesTheHoursAndTheTownsDownwards) {
    // Hours are padded to two digits, and a town's name is written one character per line. Castle
    // 33 has a name; castle 0 leaves the label empty while its hour and kind are still taken over.
    Events("9|33|1|23|0|2|");
    EXPECT_EQ(events->lb_time1->text, "09\n시");
    EXPECT_EQ(events->lb_city1->text, "구\n마\n모\n토\n");
    EXPECT_EQ(events->nEvent1, 1);
    EXPECT_EQ(events->lb_time2->text, "23\n시");
    EXPECT_EQ(events->lb_city2->text, "") << "castle 0 is no town";
    EXPECT_EQ(events->nEvent2, 2);
}

TEST_F(P_FLASH_EVENTTest, AMalformedOrRefusedEventReplyChangesNothing) {
    Events("9|25|1|14|30|3|");
    // In turn: no fields, the last one missing, a letter in place of a number, and a number beyond
    // the 32-bit range. Each reply is dropped whole, so the values of the first one stay.
    for (const char* body : {"", "9|25|1|14|30|", "9|25|x|14|30|3|", "9|25|1|14|30|3000000000|"}) {
        SCOPED_TRACE(body);
        app.ClearLog();
        Events(body);
        EXPECT_TRUE(app.LoggedContaining("reply with missing or malformed fields, dropped"));
        EXPECT_EQ(events->lb_time1->text, "09\n시");
        EXPECT_EQ(events->lb_city2->text, "부\n산\n");
        EXPECT_EQ(events->nEvent2, 3);
    }
    // A refusal arrives as a result code without fields. It raises the database message and leaves
    // the events alone.
    DeliverHead("136000", 250);
    EXPECT_EQ(cPopMsg::g_Instance->lb_Msg->text, kDatabaseText);
    EXPECT_EQ(events->nEvent1, 1);
}

// ---- Icons and guides on the device clock ----

TEST_F(P_FLASH_EVENTTest, AnEventInTheLordsTownShowsItsIconForItsHourAndItsGuideOnce) {
    ClockAt(8, 59, 59);
    // Castle 25 is the lord's own town, which an event needs for its icon. The second event lies
    // in another town and at 14:00, so it plays no part here.
    Events("9|25|2|14|30|3|");
    app.RunSeconds(0.5f);
    EXPECT_EQ(BuffIcons(), (std::vector<std::string>{"", "", ""}));
    EXPECT_FALSE(GuideShown());

    // 0.5 + 0.6 seconds after 08:59:59 the hour has just begun, and icon and guide appear
    // together.
    app.RunSeconds(0.6f);  // 09:00:00
    EXPECT_EQ(BuffIcons(), (std::vector<std::string>{"이벤트아이콘_약초", "", ""}));
    EXPECT_EQ(events->strEvent1, "이벤트아이콘_약초");
    EXPECT_TRUE(GuideShown());
    EXPECT_EQ(guide->lb_CityNickname->text, kHerbsInSeoul);
    CloseGuide();
    app.RunSeconds(30);
    EXPECT_FALSE(GuideShown()) << "once per event";
    EXPECT_TRUE(events->bCheckEvent1);
    // The flag that the guide was shown outlives the reply, so delivering the same event again
    // does not reopen it.
    Events("9|25|2|14|30|3|");
    app.RunSeconds(1);
    EXPECT_FALSE(GuideShown()) << "not even for a new reply";

    ClockAt(9, 59, 59);
    app.RunSeconds(0.5f);
    EXPECT_EQ(BuffIcons()[0], "이벤트아이콘_약초");
    // An event lasts for its one hour: the icon goes at 10:00:00 and its name leaves lEvent.
    app.RunSeconds(0.6f);  // 10:00:00
    EXPECT_EQ(BuffIcons(), (std::vector<std::string>{"", "", ""}));
    EXPECT_TRUE(events->lEvent.empty());
}

TEST_F(P_FLASH_EVENTTest, AnEventAtHour23EndsAtMidnight) {
    // The hour after 23 is 0, so an end reckoned as hour 24 would not be met. After 1 + 1.1
    // seconds the clock stands just past midnight.
    ClockAt(23, 59, 58);
    Events("23|25|5|14|30|3|");
    app.RunSeconds(1);
    EXPECT_EQ(BuffIcons()[0], "이벤트아이콘_상자");
    app.RunSeconds(1.1f);  // 00:00:00
    EXPECT_EQ(BuffIcons()[0], "");
}

TEST_F(P_FLASH_EVENTTest, MovingHomeElsewhereDuringTheHourRemovesTheIcon) {
    ClockAt(9, 10, 0);
    Events("9|25|4|14|30|3|");
    app.RunFrames(1);
    EXPECT_EQ(BuffIcons()[0], "이벤트아이콘_등용");
    CloseGuide();
    // The event stays at castle 25 while the lord's home becomes 26. The icon goes on the next
    // frame, with most of the hour still left.
    DeliverText("115920", 0, "26|");  // the relocation's end, to 춘천
    app.RunFrames(1);
    EXPECT_EQ(BuffIcons()[0], "");
    EXPECT_TRUE(events->lEvent.empty());
}

TEST_F(P_FLASH_EVENTTest, AnEventElsewhereShowsNoIconButItsGuide) {
    ClockAt(9, 10, 0);
    // Castle 30 is not the lord's town. The icon depends on that, while the guide depends on the
    // hour and kind and names the other town.
    Events("9|30|3|14|30|3|");
    app.RunFrames(1);
    EXPECT_EQ(BuffIcons()[0], "");
    EXPECT_TRUE(GuideShown());
    EXPECT_EQ(
        guide->lb_CityNickname->text,
        "[62DFFF]'부산'[-]에 솜씨 좋은 대장장이가 나타났다고 합니다. 곳곳을 떠도는 자라고 하니 장비강화를 "
        "맡기고 싶으시다면 빨리 가보셔야 할 것 같습니다.");
}

TEST_F(P_FLASH_EVENTTest, AnEventOfKindZeroShowsNoIconAndNoGuide) {
    ClockAt(9, 10, 0);
    // Both events match the lord's town and the current hour, so kind 0 alone is what keeps icon
    // and guide away. The flags stay false as well, as no guide was shown.
    Events("9|25|0|9|25|0|");
    app.RunSeconds(1);
    EXPECT_EQ(BuffIcons(), (std::vector<std::string>{"", "", ""}));
    EXPECT_FALSE(GuideShown());
    EXPECT_FALSE(events->bCheckEvent1 || events->bCheckEvent2);
}

TEST_F(P_FLASH_EVENTTest, TwoEventsOfOneKindAtOneHourShowTheSamePictureTwiceAndTheGuideOfTheSecond) {
    ClockAt(9, 10, 0);
    Events("9|25|1|9|25|1|");
    app.RunFrames(1);
    // The second event's name gets a "2" so that the list can hold both and remove them
    // separately. The sprite drops that suffix and shows the same picture.
    EXPECT_EQ(events->lEvent, (std::vector<std::string>{"이벤트아이콘_신화", "이벤트아이콘_신화2"}));
    EXPECT_EQ(BuffIcons(), (std::vector<std::string>{"이벤트아이콘_신화", "이벤트아이콘_신화", ""}));
    EXPECT_TRUE(events->bCheckEvent1 && events->bCheckEvent2);
    EXPECT_TRUE(GuideShown());
    EXPECT_EQ(guide->lb_CityNickname->text,
              "군주님, 요즘 시장에서 [62DFFF]'서울'[-]에 진귀한 장비가 많다는 소문이 돌고 있습니다. 한 번 "
              "가보시는게 어떠하겠습니까?");
}

TEST_F(P_FLASH_EVENTTest, AFourthIconWaitsUntilOneOfTheThreeGoes) {
    ClockAt(9, 10, 0);
    Events("9|25|1|9|25|2|");
    app.RunFrames(1);
    Buffs("600|0|");
    EXPECT_EQ(BuffIcons(), (std::vector<std::string>{"이벤트아이콘_신화", "이벤트아이콘_약초", "강화비약1"}));
    // The list takes a fourth name, but the three sprites keep showing the first three.
    Buffs("600|900|");
    EXPECT_EQ(events->lEvent.size(), 4u);
    EXPECT_EQ(BuffIcons(), (std::vector<std::string>{"이벤트아이콘_신화", "이벤트아이콘_약초", "강화비약1"}));
    // Ending the first elixir frees a place, and the waiting icon moves up into it.
    Buffs("0|900|");
    EXPECT_EQ(BuffIcons(), (std::vector<std::string>{"이벤트아이콘_신화", "이벤트아이콘_약초", "강화비약3"}));
}

TEST_F(P_FLASH_EVENTTest, TheGuidesMoveButtonOpensTheMerchantGuildOnItsRelocationTab) {
    ClockAt(9, 10, 0);
    Events("9|30|2|14|30|3|");
    app.RunFrames(1);
    ASSERT_TRUE(GuideShown());
    // Moving closes the guide and opens the guild with the relocation part active and the gift
    // part inactive.
    guide->OnCityMove();
    EXPECT_FALSE(GuideShown());
    const P_Top* guild = P_Top::g_Instance;
    EXPECT_TRUE(Shown(guild->p_Pop));
    EXPECT_TRUE(guild->obj_MoveHome->activeSelf());
    EXPECT_FALSE(guild->obj_Gift->activeSelf());
}

// ---- Elixir buffs ----

TEST_F(P_FLASH_EVENTTest, AnElixirBuffCountsItsSecondsAndFiveMoreThenAsksAgainOnce) {
    Buffs("600|0|");
    // Five seconds are added to the reply's figure: 600 + 5 = 605.
    EXPECT_EQ(events->nReinforcePotion_Time1, 605);
    EXPECT_EQ(BuffIcons()[0], "강화비약1");
    SentSinceLastCall();
    // 604 counted seconds, each of the frames whose time first reaches a whole second.
    for (int frames = 0; frames < 605 * 62 && events->nReinforcePotion_Time1 > 1; ++frames)
        app.RunFrames(1);
    ASSERT_EQ(events->nReinforcePotion_Time1, 1);
    EXPECT_EQ(BurfRequests(), 0u);
    // The step from 1 to 0 sends the single request for fresh figures. A counter resting at 0 must
    // not ask again, which the five seconds below check.
    ASSERT_TRUE(app.RunUntil([&] { return events->nReinforcePotion_Time1 == 0; }, 62));
    EXPECT_EQ(SentSinceLastCall(), (SentList{{"1165601", "1001|"}}));
    app.RunSeconds(5);
    EXPECT_EQ(BurfRequests(), 0u);
}

TEST_F(P_FLASH_EVENTTest, TheElixirReplySetsTheFirstBuffAndRemovesTheSecond) {
    Buffs("0|600|");
    ASSERT_EQ(BuffIcons()[0], "강화비약3");
    // One reply sets both buffs: 1800 starts the first with 1805 seconds, and the 0 takes away the
    // second one's icon.
    Buffs("1800|0|");
    EXPECT_EQ(events->nReinforcePotion_Time1, 1805);
    EXPECT_EQ(events->lEvent, (std::vector<std::string>{"강화비약1"}));
    EXPECT_EQ(BuffIcons(), (std::vector<std::string>{"강화비약1", "", ""}));
}

TEST_F(P_FLASH_EVENTTest, NoSecondsLeftRemovesBothIconsAndCountsNothing) {
    Buffs("60|60|");
    Buffs("0|0|");
    EXPECT_TRUE(events->lEvent.empty());
    EXPECT_EQ(BuffIcons(), (std::vector<std::string>{"", "", ""}));
    // Sets the counters to zero by hand, so the three seconds that follow test just that a counter
    // at zero stays silent.
    events->nReinforcePotion_Time1 = events->nReinforcePotion_Time2 = 0;
    SentSinceLastCall();
    app.RunSeconds(3);
    EXPECT_EQ(BurfRequests(), 0u);
}

TEST_F(P_FLASH_EVENTTest, TheTwoBuffsReadANegativeFigureDifferently) {
    // The first buff accepts a figure of -3 as running and counts from -3 + 5 = 2. The second
    // ignores it, showing no icon and leaving its counter at 0.
    Buffs("-3|-3|");
    EXPECT_EQ(events->lEvent, (std::vector<std::string>{"강화비약1"}));
    EXPECT_EQ(events->nReinforcePotion_Time1, 2);
    EXPECT_EQ(events->nReinforcePotion_Time2, 0);
}

TEST_F(P_FLASH_EVENTTest, ABuffNearTheTopOfTheRangeCountsFromTheTopRatherThanWrapping) {
    // Adding five to either figure would pass the largest 32-bit value, and signed overflow is
    // undefined, so the sum stops at 2147483647.
    Buffs("2147483647|2147483646|");
    EXPECT_EQ(events->nReinforcePotion_Time1, 2147483647);
    EXPECT_EQ(events->nReinforcePotion_Time2, 2147483647);
}

TEST_F(P_FLASH_EVENTTest, AMalformedElixirReplyChangesNothing) {
    Buffs("600|0|");
    // A fraction counts as malformed too, and a good first field is not used when the second is
    // bad.
    for (const char* body : {"", "600|", "x|0|", "600|0.5|"}) {
        SCOPED_TRACE(body);
        app.ClearLog();
        Buffs(body);
        EXPECT_TRUE(app.LoggedContaining("reply with missing or malformed fields, dropped"));
        EXPECT_EQ(events->lEvent, (std::vector<std::string>{"강화비약1"}));
        EXPECT_EQ(events->nReinforcePotion_Time1, 605);
    }
    DeliverHead("116560", 250);
    EXPECT_EQ(cPopMsg::g_Instance->lb_Msg->text, kDatabaseText);
}

}  // namespace
