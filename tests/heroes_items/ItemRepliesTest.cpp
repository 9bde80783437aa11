/*
 * Feeds the town replies to item sales and item uses, then checks which screens close, what the
 * message box or reward panel says and which requests go out. A test opens the details with the
 * busy overlay up, delivers one reply by its code and reads the screens, then SentSinceLastCall.
 * Sent lists are compared whole, so an extra, absent or reordered request fails. Result 0 is the
 * success path, and other results must leave the details open and send nothing.
 */
#include <string>
#include <vector>

#include "core/PANEL_Loading.h"
#include "engine/ui/Sprite.h"
#include "heroes_items/ItemsTest.h"
#include "heroes_items/P_Hero_Event_Suc.h"

namespace {

using itemstest::ItemsTest;
using testsupport::SentList;

constexpr const char* kDatabaseText = "통신이 원활하지 않아 잠시후에 다시 시도해주세요.(DB)";

class ItemRepliesTest : public ItemsTest {
  protected:
    // The details open over the lord window, and the busy overlay up as their request left it.
    void OpenDetails() {
        // The type is set before the details open, so they come up on item 70, which lies in the
        // run 66 to 81 that the item table gives as consumables.
        window->EnablePOP(true);
        info->nItemType = 70;
        info->EnablePOP(true);
        // The overlay is put up by hand so that a later check that it is gone tests the reply; if
        // it were down from the start, that check would prove nothing.
        ShowBusy();
    }
    static bool Busy() { return PANEL_Loading::GetInstance()->IsLoadingActive(); }
    static void ShowBusy() { PANEL_Loading::GetInstance()->EnableShow(LOADING_TYPE::LOADING, true, ""); }
    static P_Hero_Event_Suc* Reward() { return P_Hero_Event_Suc::g_Instance; }
};

// ---- Sale (116200) ----

TEST_F(ItemRepliesTest, ASaleAsksForMoneyClosesBoxAndDetailsAndListsTheBagAgain) {
    OpenDetails();
    // Stands for the question the player has just confirmed. Its callback is OnItemSell, and the
    // reply must take this box down together with the details.
    cPopMsg::g_Instance->EnablePOP(true, "정말 아이템을 판매하시겠습니까?", "OnItemSell");
    DeliverHead("116200", 0);
    EXPECT_FALSE(BoxShown());
    EXPECT_FALSE(Shown(info->p_Pop));
    // Money is asked for first, then the bag. With no picker open the list request carries mode 0.
    EXPECT_EQ(SentSinceLastCall(), (SentList{{"1140001", "1001|"}, {"1160001", "1001|0|"}}));
}

TEST_F(ItemRepliesTest, ASaleFromAnOpenPickerListsThePickersOwnModeAgain) {
    for (int32_t mode : {200, 1, 100}) {
        SCOPED_TRACE(mode);
        // OpenPicker discards what its own list request sent, so the comparison below sees just
        // what followed it.
        OpenPicker(mode, {{91, 76, "", 2, 0, 3}});
        OpenDetails();
        DeliverHead("116200", 0);
        EXPECT_EQ(picker->nType, mode);
        EXPECT_EQ(SentSinceLastCall(),
                  (SentList{{"1140001", "1001|"}, {"1160001", "1001|" + std::to_string(mode) + "|"}}));
        EXPECT_TRUE(picker->lItem.empty());  // emptied for the new list
        EXPECT_TRUE(Shown(picker->p_Pop));
    }
}

TEST_F(ItemRepliesTest, ARefusedSaleSaysWhyAndLeavesTheDetailsOpen) {
    // Result 250 is the database failure, with the same text in the sale and use tables of this
    // suite.
    const std::pair<uint8_t, const char*> cases[] = {
        {1, "아이템이 존재하지 않습니다."},
        {2, "장착중인 아이템은 팔 수 없습니다."},
        {3, "보유 아이템의 개수가 부족합니다."},
        {250, kDatabaseText},
    };
    // The box is left open between passes. Neighbouring cases have different texts, so a reply
    // that failed to write its own would leave the previous one standing and be caught.
    for (const auto& [result, text] : cases) {
        SCOPED_TRACE(result);
        OpenDetails();
        DeliverHead("116200", result);
        EXPECT_FALSE(Busy());
        EXPECT_EQ(BoxText(), text);
        EXPECT_EQ(BoxCallback(), "OnExit");
        EXPECT_TRUE(Shown(info->p_Pop));
        EXPECT_TRUE(SentSinceLastCall().empty());
    }
    // Result 9 has no text of its own. The last refusal's box has to be closed first, or it would
    // still be showing and fail the check.
    cPopMsg::g_Instance->EnablePOP(false, "", "");
    DeliverHead("116200", 9);
    EXPECT_FALSE(BoxShown());
}

// ---- Uses ----

TEST_F(ItemRepliesTest, AGemBoxTellsTheGemsWonAndRefreshesMoneyAndBag) {
    OpenDetails();
    DeliverText("116500", 0, "1500|");
    EXPECT_FALSE(Shown(info->p_Pop));
    // The number in the reply is grouped by thousands for display: 1500 becomes 1,500.
    EXPECT_EQ(BoxText(), "곡옥을 획득하였습니다.\n1,500개");
    EXPECT_EQ(BoxCallback(), "OnExit");
    EXPECT_EQ(SentSinceLastCall(), (SentList{{"1140001", "1001|"}, {"1160001", "1001|0|"}}));
}

TEST_F(ItemRepliesTest, AKivBoxTellsTheWonPaidOutElsewhereAndRefreshesTheBag) {
    OpenDetails();
    DeliverText("116510", 0, "25000|");
    EXPECT_FALSE(Shown(info->p_Pop));
    EXPECT_EQ(BoxText(), "25,000원 상당의 키브을 획득하였습니다.\n[타브렐]앱에서 확인해주세요.");
    // No money request is expected here, unlike the gem box, because this prize is not added to
    // the lord's own money.
    EXPECT_EQ(SentSinceLastCall(), (SentList{{"1160001", "1001|0|"}}));
}

TEST_F(ItemRepliesTest, ASealedBoxShowsTheBoxItBroughtAndAsksForMailAndBag) {
    OpenDetails();
    DeliverText("116515", 0, "73|");
    EXPECT_FALSE(Shown(info->p_Pop));
    EXPECT_TRUE(Shown(Reward()->p_Pop));
    // The number in the reply doubles as the sprite name: 73 is drawn from the item atlas, and the
    // hero part of the panel stays hidden.
    EXPECT_EQ(Reward()->spr_Item->spriteName, "73");
    EXPECT_EQ(Reward()->spr_Item->atlas, "Atlas/Item");
    EXPECT_EQ(Reward()->lb_ItemName->text, "은제 키브 상자");
    EXPECT_FALSE(Reward()->obj_Hero->activeSelf());
    EXPECT_EQ(SentSinceLastCall(), (SentList{{"1159901", "1001|"}, {"1160001", "1001|0|"}}));
}

TEST_F(ItemRepliesTest, ASpeedUpClosesDetailsAndPickerAndListsTheHeroes) {
    OpenPicker(200, {{91, 76, "", 2, 0, 3}});
    OpenDetails();
    DeliverHead("116520", 0);
    EXPECT_FALSE(Shown(info->p_Pop));
    EXPECT_FALSE(Shown(picker->p_Pop));
    EXPECT_TRUE(picker->lItem.empty());
    // The hero list is the sole request. The picker is closed and emptied, so its mode 200 list is
    // not asked for again.
    EXPECT_EQ(SentSinceLastCall(), (SentList{{"1150001", "1001|"}}));
}

TEST_F(ItemRepliesTest, ASummonCardShowsTheHeroOverTheDetailsStillOpen) {
    OpenDetails();
    DeliverText("116540", 0, "21|");
    EXPECT_TRUE(Shown(info->p_Pop));
    EXPECT_TRUE(Shown(Reward()->p_Pop));
    EXPECT_EQ(Reward()->spr_Item->spriteName, "21");
    // The same reward panel serves heroes: 21 is looked up in the character atlas instead of the
    // item atlas, and the hero part is switched on.
    EXPECT_EQ(Reward()->spr_Item->atlas, "Atlas/Characters");
    EXPECT_TRUE(Reward()->obj_Hero->activeSelf());
    EXPECT_EQ(SentSinceLastCall(), (SentList{{"1160001", "1001|0|"}}));
}

TEST_F(ItemRepliesTest, AnElixirClosesTheDetailsAndAsksForTheBuffsAndTheBag) {
    OpenDetails();
    DeliverHead("116550", 0);
    EXPECT_FALSE(Shown(info->p_Pop));
    EXPECT_EQ(SentSinceLastCall(), (SentList{{"1165601", "1001|"}, {"1160001", "1001|0|"}}));
}

TEST_F(ItemRepliesTest, EachUseRefusalShowsItsMessageAndLeavesTheDetails) {
    struct Case {
        const char* code;
        uint8_t result;
        const char* text;
    };
    // The same result means different things under different codes. Result 2 is a wrong item type
    // for 116500 but a lack of hero slots for 116540, so the text has to be chosen by code and
    // result together.
    const Case cases[] = {
        {"116500", 1, "아이템이 존재하지 않습니다."},
        {"116500", 2, "곡옥상자 아이템이 아닙니다."},
        {"116510", 2, "키브상자 아이템이 아닙니다."},
        {"116510", 3, "통신이 원활하지 않습니다."},
        {"116510", 11, "비정상적인 통신입니다."},
        {"116510", 12, "지급대상을 찾을 수 없습니다."},
        {"116510", 13, "채굴량이 모두 소진되었습니다."},
        {"116510", 14, "나의 정보를 찾을 수 없습니다."},
        {"116510", 15, "채굴량의 정보를 찾을 수 없습니다."},
        {"116510", 16, "한달 채굴량이 모두 소진되었습니다.\n다음달에 다시 시도해주세요."},
        {"116515", 2, "키브상자 아이템이 아닙니다."},
        {"116520", 1, "장수가 존재하지 않습니다."},
        {"116520", 3, "가속아이템이 아닙니다."},
        {"116540", 1, "존재하지 않은 아이템 입니다."},
        {"116540", 2, "장수슬롯이 부족하여 장수를 획득할 수 없습니다."},
        {"116550", 2, "기운아이템이 아닙니다."},
        {"116550", 250, kDatabaseText},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.code) + " " + std::to_string(c.result));
        OpenDetails();
        DeliverHead(c.code, c.result);
        EXPECT_FALSE(Busy());
        EXPECT_EQ(BoxText(), c.text);
        EXPECT_EQ(BoxCallback(), "OnExit");
        EXPECT_TRUE(Shown(info->p_Pop));
        EXPECT_TRUE(SentSinceLastCall().empty());
    }
}

TEST_F(ItemRepliesTest, AUseReplyWithoutItsNumberIsLoggedAndChangesNothing) {
    struct Case {
        const char* code;
        const char* text;
        const char* log;
    };
    // The bad fields are an empty text, a word, a fraction, an empty field before the separator
    // and digits after a letter. All come with result 0, so it is the number that makes the reply
    // unusable, not a refusal.
    const Case cases[] = {
        {"116500", "", "Gem box reply without its number, ignored"},
        {"116500", "많이|", "Gem box reply without its number, ignored"},
        {"116510", "1.5|", "Kiv box reply without its number, ignored"},
        {"116515", "|", "Sealed box reply without its number, ignored"},
        {"116540", "x21|", "Summon card reply without its number, ignored"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.code) + " " + c.text);
        OpenDetails();
        // Two cases expect the same log line, so without clearing, the second would pass on the
        // line the first one left.
        app.ClearLog();
        DeliverText(c.code, 0, c.text);
        EXPECT_TRUE(app.Logged(c.log));
        // Even an ignored reply has to lift the overlay, or the player would be left waiting
        // behind it.
        EXPECT_FALSE(Busy());
        EXPECT_TRUE(Shown(info->p_Pop));
        EXPECT_FALSE(BoxShown());
        EXPECT_FALSE(Shown(Reward()->p_Pop));
        EXPECT_TRUE(SentSinceLastCall().empty());
    }
}

}  // namespace
