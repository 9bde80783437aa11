/*
 * Feeds server replies about hero missions into a running town and checks which pop-ups open or
 * close, what they say and which requests go out in return. Reply raises the busy overlay, builds
 * a frame from a code, a result number and optional text, and delivers it. The tests then read the
 * shared message box, the reward pop-up and the requests sent since the previous look. That state
 * outlives a single reply, so rows that open something close it again before the next.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/PANEL_Loading.h"
#include "core/cPopMsg.h"
#include "engine/object/GameObject.h"
#include "engine/ui/Label.h"
#include "engine/ui/Panel.h"
#include "engine/ui/Sprite.h"
#include "heroes_items/HeroMissionPopup.h"
#include "heroes_items/P_Event_FindHero.h"
#include "heroes_items/P_Event_SelectHero.h"
#include "heroes_items/P_Hero.h"
#include "heroes_items/P_Hero_Event_Suc.h"
#include "support/ReplyWriter.h"
#include "town/TownTest.h"

namespace {

using testsupport::ReplyWriter;
using towntest::SentList;
using towntest::TownTest;

// Expected wherever a refusal table below has result 250, whatever the reply code.
constexpr const char* kDatabaseText = "통신이 원활하지 않아 잠시후에 다시 시도해주세요.(DB)";
// The one request expected after an accepted 115700 or 115750 reply: its code, then its body.
const SentList kHeroList = {{"1150001", "1234|"}};

class MissionRepliesTest : public TownTest {
  protected:
    void SetUp() override {
        TownTest::SetUp();
        // A failed ASSERT in the base SetUp returns from that function alone, so without this
        // check the town would be opened on a half-built scene.
        if (HasFatalFailure()) return;
        OpenTown();
        reward = P_Hero_Event_Suc::g_Instance;
        ASSERT_TRUE(reward);
    }

    // The reply with the busy overlay up, as after its request (a follow-up request may show it
    // again).
    void Reply(const std::string& code, uint8_t result, const std::string& text = {}) {
        // Raised before delivery so that a later check that the overlay is down can pass only if
        // handling the reply took it down.
        PANEL_Loading::GetInstance()->EnableShow(LOADING_TYPE::LOADING, true, "");
        ReplyWriter w(code);
        w.Head(result, 0);
        if (!text.empty()) w.Text(text);
        Deliver(w.Frame());
    }

    // Closes the message box and the reward pop-up between rows. The mission pop-ups are left
    // alone, so a test that keeps one open closes it itself.
    void CloseAll() {
        if (cPopMsg* box = cPopMsg::g_Instance) box->EnablePOP(false, "", "OnExit");
        reward->OnExit();
    }

    bool RewardShown() const { return Shown(reward->p_Pop); }
    // Reads the label object's own flag, which says nothing about the pop-up around it, so pair it
    // with RewardShown.
    bool ItemShown() const { return reward->lb_ItemName->gameObject()->activeSelf(); }
    bool HeroShown() const { return reward->obj_Hero->activeSelf(); }

    P_Hero_Event_Suc* reward = nullptr;
};

TEST_F(MissionRepliesTest, AStartedMissionRefreshesTheGoldAndClosesItsPopUpWithoutListingTheHeroes) {
    struct Case {
        const char* code;
        HeroMissionPopup* popup;
    };
    const Case cases[] = {{"115550", P_Event_FindHero::g_Instance},
                          {"115500", P_Event_SelectHero::g_Instance}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        c.popup->EnablePOP(true);
        Reply(c.code, 0);
        EXPECT_FALSE(OverlayUp()) << "the money is asked for without it";
        EXPECT_FALSE(Shown(c.popup->p_Pop));
        // The whole list is compared, so a hero list request beside the money request would fail
        // the test.
        EXPECT_EQ(SentSinceLast(), (SentList{{"1140001", "1234|"}}));
    }
}

TEST_F(MissionRepliesTest, ARefusedStartShowsWhyAndLeavesThePopUpOpen) {
    struct Case {
        uint8_t result;
        const char* message;
    };
    // Result 7 has no text of its own: no message is expected, yet the overlay must still come
    // down and the pop-up stay open.
    const Case cases[] = {
        {1, "장수가 존재하지 않습니다."},
        {2, "다른 임무를 수행 중 입니다."},
        {3, "임무를 수행 할 자금이 부족합니다."},
        {4, "인자코드가 올바르지 않습니다."},
        {5, "군주가 탈진 상태입니다."},
        {6, "장수가 탈진 상태입니다."},
        {250, kDatabaseText},
        {7, ""},
    };
    for (const char* code : {"115550", "115500"}) {
        // The two branches are pointers to different classes; casting one to the shared base gives
        // the conditional a common type.
        HeroMissionPopup* popup = std::string(code) == "115550"
                                      ? static_cast<HeroMissionPopup*>(P_Event_FindHero::g_Instance)
                                      : P_Event_SelectHero::g_Instance;
        // Opened once per code, not per row, so each refusal also has to leave it open for the
        // next.
        popup->EnablePOP(true);
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(code) + " " + std::to_string(c.result));
            Reply(code, c.result);
            EXPECT_FALSE(OverlayUp());
            EXPECT_EQ(ShownMessage(), c.message);
            EXPECT_TRUE(Shown(popup->p_Pop));
            EXPECT_EQ(SentSinceLast(), SentList());
            CloseAll();
        }
        popup->OnExit();
    }
}

TEST_F(MissionRepliesTest, ACancelRefreshesGoldAndHeroesAndClosesTheConfirmation) {
    for (const char* code : {"115650", "115600"}) {
        SCOPED_TRACE(code);
        cPopMsg::g_Instance->EnablePOP(true, "등용을 정말 취소하시겠습니까?", "OnSelectHeroCancel");
        Reply(code, 0);
        EXPECT_EQ(ShownMessage(), "");
        EXPECT_EQ(SentSinceLast(), (SentList{{"1140001", "1234|"}, {"1150001", "1234|"}}));
        // The hero list request may put the overlay up again and no answer to it is delivered
        // here, so it is taken down by hand.
        PANEL_Loading::GetInstance()->StopLoading();
    }
}

TEST_F(MissionRepliesTest, ARefusedCancelReplacesTheConfirmationWithWhy) {
    struct Case {
        uint8_t result;
        const char* message;
    };
    const Case cases[] = {
        {1, "장수가 존재하지 않습니다."}, {2, "임무중이 아닌 장수입니다."}, {250, kDatabaseText}};
    for (const char* code : {"115650", "115600"})
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(code) + " " + std::to_string(c.result));
            cPopMsg::g_Instance->EnablePOP(true, "기연찾기를 정말 취소하시겠습니까?", "OnFindHeroCancel");
            Reply(code, c.result);
            EXPECT_FALSE(OverlayUp());
            EXPECT_EQ(ShownMessage(), c.message);
            EXPECT_EQ(SentSinceLast(), SentList());
            CloseAll();
        }
}

TEST_F(MissionRepliesTest, ARecruitmentShowsTheNewHeroOrTheFailureAndListsTheHeroesEitherWay) {
    // The first field tells success; the second is the hero type, 13, from which the picture, name
    // and grade follow.
    Reply("115700", 0, "1|13|");
    ASSERT_TRUE(RewardShown());
    EXPECT_TRUE(HeroShown());
    EXPECT_FALSE(ItemShown());
    EXPECT_EQ(reward->spr_Item->atlas, "Atlas/Characters");
    EXPECT_EQ(reward->spr_Item->spriteName, "13");
    EXPECT_EQ(reward->lb_HeroName->text, P_Hero::SetHeroName(13));
    // Without this, an empty name for type 13 would satisfy the comparison above.
    EXPECT_FALSE(reward->lb_HeroName->text.empty());
    EXPECT_EQ(reward->spr_Grade->spriteName, P_Hero::SetHeroGrade(13));
    EXPECT_FALSE(reward->lb_Count->gameObject()->activeSelf());
    EXPECT_EQ(SentSinceLast(), kHeroList);
    CloseAll();

    // Flag 0 decides alone: the type 13 that still comes along must not open the reward pop-up.
    Reply("115700", 0, "0|13|");
    EXPECT_FALSE(RewardShown());
    EXPECT_EQ(ShownMessage(), "등용에 실패했습니다");
    EXPECT_EQ(SentSinceLast(), kHeroList);
}

TEST_F(MissionRepliesTest, AFortuneSearchShowsTheHerbAnItemOrANewHeroAndListsTheHeroes) {
    struct Case {
        const char* text;
        bool item;
        const char* atlas;
        const char* sprite;
        const char* name;  // the item's; the hero's comes from his type
    };
    // The second field picks the kind: 1 is an item, while 2 and 0 both give a hero. Items 72, 73
    // and 74 have fixed names, so 73 sent with another name still shows 은제 키브 상자; item 40 shows
    // the name sent.
    const Case cases[] = {
        {"0|1|40|청동검|", true, "Atlas/Item", "82", "약초"},  // the herb, whatever else came
        {"0|", true, "Atlas/Item", "82", "약초"},
        {"1|1|40|청동검|", true, "Atlas/Item", "40", "청동검"},
        {"1|1|73|아무 이름|", true, "Atlas/Item", "73", "은제 키브 상자"},
        {"1|1|72||", true, "Atlas/Item", "72", "동제 키브 상자"},
        {"1|1|74|x|", true, "Atlas/Item", "74", "금제 키브 상자"},
        {"1|1|40|[ff0000]빨강|", true, "Atlas/Item", "40", "[[]ff0000]빨강"},  // printed, not a colour
        {"1|2|13|", false, "Atlas/Characters", "13", ""},
        {"1|0|5|", false, "Atlas/Characters", "5", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        Reply("115750", 0, c.text);
        ASSERT_TRUE(RewardShown());
        EXPECT_EQ(ItemShown(), c.item);
        EXPECT_EQ(HeroShown(), !c.item);
        EXPECT_EQ(reward->spr_Item->atlas, c.atlas);
        EXPECT_EQ(reward->spr_Item->spriteName, c.sprite);
        const std::string name = c.item ? reward->lb_ItemName->text : reward->lb_HeroName->text;
        // For a hero the sprite name is the type number, so "13" is turned back into 13 to look up
        // the expected name.
        EXPECT_EQ(name, c.item ? std::string(c.name) : P_Hero::SetHeroName(std::stoi(c.sprite)));
        EXPECT_FALSE(reward->lb_Count->gameObject()->activeSelf());
        EXPECT_EQ(SentSinceLast(), kHeroList);
        CloseAll();
    }
}

TEST_F(MissionRepliesTest, RefusedResultsShowWhyAndListNothing) {
    struct Case {
        const char* code;
        uint8_t result;
        const char* message;
    };
    // The same number can differ by code: 4 has a text for 115750 and none for 115700.
    const Case cases[] = {
        {"115700", 1, "장수가 존재하지 않습니다."},
        {"115700", 2, "임무완료가 아닌 장수입니다."},
        {"115700", 3, "더 이상 장수를 등용할 수 없습니다."},
        {"115700", 4, ""},
        {"115700", 250, kDatabaseText},
        {"115750", 1, "장수가 존재하지 않습니다."},
        {"115750", 2, "임무완료가 아닌 장수입니다."},
        {"115750", 3, "장수슬롯이 가득 차 더 이상 장수를 등용할 수 없습니다."},
        {"115750", 4, "가방이 가득 차 더 이상 아이템을 획득할 수 없습니다."},
        {"115750", 250, kDatabaseText},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.code) + " " + std::to_string(c.result));
        Reply(c.code, c.result);
        EXPECT_FALSE(OverlayUp());
        EXPECT_EQ(ShownMessage(), c.message);
        EXPECT_FALSE(RewardShown());
        EXPECT_EQ(SentSinceLast(), SentList());
        CloseAll();
    }
}

// A result without the field it needs (the hero type, the item number) is logged and shows
// nothing, but the mission is over all the same: the heroes are listed again.
TEST_F(MissionRepliesTest, AResultMissingTheFieldItNeedsShowsNothingAndStillListsTheHeroes) {
    struct Case {
        const char* code;
        const char* text;
    };
    // Covers a field that is absent, empty, not a number or too large: 99999999999 exceeds the
    // 32-bit maximum of 2147483647. For 115750, "1|1|40" stops right after the item number, with
    // no closing bar and no name.
    const Case cases[] = {
        {"115700", "1|"},   {"115700", "1"},    {"115700", "1|열셋|"},          {"115700", "|"},
        {"115750", "1"},    {"115750", "1|1|"}, {"115750", "1|1|40"},           {"115750", "1|1|x|이름|"},
        {"115750", "1|2|"}, {"115750", "1|"},   {"115750", "1|2|99999999999|"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.code) + " " + c.text);
        // Cleared per row so the log match below comes from this reply and not an earlier one.
        app.ClearLog();
        Reply(c.code, 0, c.text);
        EXPECT_TRUE(OverlayUp());  // the hero list's, on its way
        EXPECT_FALSE(RewardShown());
        EXPECT_EQ(ShownMessage(), "");
        EXPECT_TRUE(app.LoggedContaining("reply with missing or malformed fields, dropped"));
        EXPECT_EQ(SentSinceLast(), kHeroList);
    }
}

TEST_F(MissionRepliesTest, TheRewardPopUpClosesAndSwitchesBetweenItemAndHero) {
    reward->EnablePOP(true, false, 24, {});
    EXPECT_TRUE(HeroShown());
    // Opened over the hero without closing first, so showing an item has to hide what the hero
    // view left active.
    reward->EnablePOP(true, true, 86, "강화석");
    EXPECT_TRUE(ItemShown());
    EXPECT_FALSE(HeroShown());
    EXPECT_EQ(reward->lb_ItemName->text, "강화석");
    EXPECT_EQ(reward->spr_Item->atlas, "Atlas/Item");
    reward->OnExit();
    EXPECT_FALSE(RewardShown());
    // Called by hand instead of waiting for an animation; it moves the panel aside and sets its
    // depth to -200.
    reward->AfterAnimation();
    EXPECT_EQ(reward->p_Pop->gameObject()->localPosition.x, -1000);
    EXPECT_EQ(reward->p_Pop->depth, -200);
}

}  // namespace
