/*
 * Feeds the market its replies to registration, listing, withdrawal and purchase, and checks the
 * panels, the message box, the busy overlay and the follow-up requests. Each test brings the
 * screens to the state in which the reply would arrive, clears the sent list and then delivers the
 * reply. A success asks again for whatever it made out of date, and the market list request must
 * carry the filters still set on the screen. Refusals keep the player's input and open panels and
 * send nothing.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/PANEL_Loading.h"
#include "engine/object/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Label.h"
#include "engine/ui/Panel.h"
#include "engine/ui/PopupList.h"
#include "heroes_items/EXCHANGEITEM.h"
#include "heroes_items/MarketTest.h"
#include "heroes_items/P_EXCHANGE.h"
#include "heroes_items/P_EXCHANGE_ITEMINFO.h"
#include "heroes_items/P_EXCHANGE_MSG.h"
#include "heroes_items/P_ITEM_SALE.h"

namespace {

using markettest::Listing;
using testsupport::SentList;

// Must agree with what SetUp selects and types: the request ends with the name put into the search
// field, so changing a filter there means changing this text.
constexpr const char* kMarketList = "1001|1|0|3|0|녹용|";  // the filters the fixture sets

class MarketRepliesTest : public markettest::MarketTest {
  protected:
    void SetUp() override {
        MarketTest::SetUp();
        // A fatal assertion in the base SetUp leaves just that function, so without this check the
        // lines below could use a null market.
        if (HasFatalFailure()) return;
        market->EnablePOP(true);
        // Both filters differ from an untouched screen, so a refresh that forgot them would send
        // another text than kMarketList.
        market->pl_selection->Select("명품");
        market->ip_Name->Set("녹용", false);
        // Drops whatever opening the market and setting its filters sent, so that tests start from
        // an empty list.
        SentSinceLastCall();
    }
    // A stack of five of another lord, its details and the dialog open.
    void OpenStack() {
        // The count of five matters: buying from a stack opens the quantity dialog, while a
        // listing of one leads to a yes or no question instead.
        OpenMarket({Listing(91, 84, 5, 30)});
        OpenDetails(0);
        details->OnPurchase();
        ASSERT_TRUE(Shown(prompt->p_Pop));
    }
};

// ---- Registration ----

TEST_F(MarketRepliesTest, ARegistrationEmptiesTheFormAndAsksForMoneyAndBothLists) {
    sale->EnablePOP(true);
    // The form gets a hero and a quantity first, so that the checks for 0 and an empty field show
    // a real reset.
    sale->nHeroUnique = 8;
    sale->ipcount->Set("100", false);
    SentSinceLastCall();
    DeliverHead("119000", 0);
    EXPECT_EQ(sale->nHeroUnique, 0);
    EXPECT_EQ(sale->ipcount->value, "");
    EXPECT_TRUE(BoxShows("아이템 판매등록에 성공하였습니다."));
    // Money comes first, then page 1 of the lord's own listings, then the market with its filters.
    EXPECT_EQ(SentSinceLastCall(),
              (SentList{{"1140001", "1001|"}, {"1190101", "1001|1|"}, {"1190201", kMarketList}}));
}

TEST_F(MarketRepliesTest, ARefusedRegistrationSaysWhyAndKeepsTheForm) {
    const struct {
        uint8_t result;
        const char* text;  // null: nothing shown
    } cases[] = {
        {1, "장수를 찾을 수 없습니다."},
        {2, "아이템을 찾을 수 없습니다."},
        {3, "군주 또는 장수가 다른 임무를 수행하고 있습니다."},
        {4, "군주가 탈진상태입니다."},
        {5, "장수가 굶주림으로 인하여 임무수행이 불가능합니다."},
        {6, "보유하신 아이템 수량이 부족합니다."},
        {7, "보유하신 금이 부족합니다."},
        {8, "곡옥 수량이 올바르지 않습니다."},
        {250, herotest::kDatabaseText},
        {9, nullptr},
    };
    sale->EnablePOP(true);
    // The value -1 is the lord's own id. It differs from the 0 of an emptied form, so the check
    // below can tell a kept choice from a reset one.
    sale->nHeroUnique = -1;
    sale->ipcount->Set("100", false);
    SentSinceLastCall();
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.result));
        ShowBusy();
        DeliverHead("119000", c.result);
        EXPECT_FALSE(Busy());
        // Result 9 has no message: the overlay still goes down but no box may appear.
        if (c.text)
            EXPECT_TRUE(BoxShows(c.text));
        else
            EXPECT_FALSE(BoxShown());
        EXPECT_EQ(sale->nHeroUnique, -1);
        EXPECT_EQ(sale->ipcount->value, "100");
        EXPECT_TRUE(SentSinceLastCall().empty());
        // Closed on every pass, or the box of result 250 would still be up when the silent result
        // 9 is checked.
        CloseBox();
    }
}

// ---- The two lists ----

TEST_F(MarketRepliesTest, OwnListingsAreReadAndDroppedWhileTheSalePanelIsHidden) {
    // Result 0 marks a part with more to follow. The three records are still read to their end,
    // which is why no complaint about whole records may be logged, but no rows are kept.
    DeliverListings("119010", 0, {Listing(1), Listing(2), Listing(3)});
    EXPECT_TRUE(sale->EXlilst.empty());
    EXPECT_FALSE(app.LoggedContaining("whole records"));
    sale->EnablePOP(true);
    DeliverListings("119010", 2, {Listing(4), Listing(5)});
    ASSERT_EQ(sale->EXlilst.size(), 2u);
    EXPECT_EQ(OwnRow(0)->nUnique, 4);
    EXPECT_EQ(OwnRow(1)->nUnique, 5);
    // The own list and the market list are separate; a 119010 reply must not add to the market.
    EXPECT_TRUE(market->EXlilst.empty());
}

TEST_F(MarketRepliesTest, MarketListingsAreAddedWhetherTheMarketIsShownOrNot) {
    // SetUp left the market open, so it is hidden here to show that its list, unlike the own list,
    // does not depend on being visible.
    market->EnablePOP(false);
    DeliverListings("119020", 2, {Listing(1), Listing(2)});
    EXPECT_EQ(market->EXlilst.size(), 2u);
}

TEST_F(MarketRepliesTest, AListReplyLiftsTheOverlayOnlyWithItsLastPartOrTheDatabaseText) {
    sale->EnablePOP(true);
    // Both codes go through the same steps: parts with result 0 keep the overlay, empty or not,
    // result 2 lifts it silently and 250 lifts it with the database text.
    for (const char* code : {"119010", "119020"}) {
        SCOPED_TRACE(code);
        ShowBusy();
        DeliverListings(code, 0, {});
        EXPECT_TRUE(Busy());
        DeliverListings(code, 0, {Listing(1)});
        EXPECT_TRUE(Busy());
        DeliverListings(code, 2, {Listing(2)});
        EXPECT_FALSE(Busy());
        EXPECT_FALSE(BoxShown());
        ShowBusy();
        DeliverListings(code, 250, {Listing(3)});
        EXPECT_FALSE(Busy());
        EXPECT_TRUE(BoxShows(herotest::kDatabaseText));
        CloseBox();
        ShowBusy();
        // A result that is neither the last part nor the database failure leaves the overlay up.
        DeliverListings(code, 7, {});
        EXPECT_TRUE(Busy());
    }
    // Three rows each: one from the part with result 0, one from result 2 and one from 250, whose
    // record is kept despite the failure text. Parts add to the list and do not replace it.
    EXPECT_EQ(sale->EXlilst.size(), 3u);
    EXPECT_EQ(market->EXlilst.size(), 3u);
}

TEST_F(MarketRepliesTest, ACountBeyondTheBodyStopsAtTheLastWholeListing) {
    sale->EnablePOP(true);
    for (const char* code : {"119010", "119020"}) {
        SCOPED_TRACE(code);
        // The head claims five records while two are written.
        std::vector<uint8_t> frame = markettest::ListingsFrame(code, 2, {Listing(1), Listing(2)}, 5);
        // The cut has to stay shorter than one record; a longer one would damage the first listing
        // too, and no whole record would remain.
        frame.resize(frame.size() - 100);  // the second record cut short
        Deliver(frame);
    }
    ASSERT_EQ(sale->EXlilst.size(), 1u);
    ASSERT_EQ(market->EXlilst.size(), 1u);
    EXPECT_EQ(OwnRow(0)->nUnique, 1);
    // The log gives the records read and the number claimed, 1 of 5, under a separate wording for
    // each list.
    EXPECT_TRUE(app.LoggedContaining("Own market list holds 1 whole records of 5"));
    EXPECT_TRUE(app.LoggedContaining("Market list holds 1 whole records of 5"));
}

// ---- Withdrawal ----

TEST_F(MarketRepliesTest, AWithdrawalClosesTheDetailsAndAsksForTheOwnListingsOnlyWhileTheyShow) {
    // The hidden case comes second, so the sale panel opened by the first pass has to be closed
    // again by EnablePOP(false).
    for (const bool saleShown : {true, false}) {
        SCOPED_TRACE(saleShown ? "sale panel shown" : "sale panel hidden");
        OpenMarket({Listing(1)});
        sale->EnablePOP(saleShown);
        OpenDetails(0);
        SentSinceLastCall();
        DeliverHead("119030", 0);
        EXPECT_FALSE(Shown(details->p_Pop));
        EXPECT_TRUE(BoxShows("등록취소에 성공하였습니다.\n우편을 확인해주세요."));
        // The item comes back by mail, so the mail is asked for first. The own listings go in the
        // middle, and just when they can be seen; the market list is last in both cases.
        SentList expected{{"1159901", "1001|"}};
        if (saleShown) expected.push_back({"1190101", "1001|1|"});
        expected.push_back({"1190201", kMarketList});
        EXPECT_EQ(SentSinceLastCall(), expected);
        CloseBox();
    }
}

TEST_F(MarketRepliesTest, ARefusedWithdrawalShowsOnlyTheDatabaseText) {
    OpenMarket({Listing(1)});
    OpenDetails(0);
    // Results 1 and 2 lift the overlay without a word, and 250 alone opens the box. The details
    // stay open for all three.
    for (const uint8_t result : {1, 2, 250}) {
        SCOPED_TRACE(static_cast<int>(result));
        ShowBusy();
        DeliverHead("119030", result);
        EXPECT_FALSE(Busy());
        EXPECT_TRUE(Shown(details->p_Pop));
        EXPECT_EQ(BoxShown(), result == 250);
        if (result == 250) {
            EXPECT_TRUE(BoxShows(herotest::kDatabaseText));
        }
        EXPECT_TRUE(SentSinceLastCall().empty());
        CloseBox();
    }
}

// ---- Purchase ----

TEST_F(MarketRepliesTest, APurchaseThroughTheDialogClosesItAndTheDetails) {
    OpenStack();
    prompt->ip_Value->Set("3", false);
    prompt->OnbtnOk();
    // The request holds the lord, the listing and the quantity typed: 3 of the 5 in stack 91.
    EXPECT_EQ(SentSinceLastCall(), (SentList{{"1190501", "1001|91|3|"}}));
    DeliverHead("119050", 0);
    EXPECT_TRUE(BoxShows("아이템 구매에 성공하였습니다.\n우편을 확인해주세요."));
    EXPECT_FALSE(Shown(prompt->p_Pop));
    EXPECT_FALSE(Shown(details->p_Pop));
    // A purchase costs gems and delivers by mail, so money and mail are asked for before the
    // market list. The own listings are not, since buying does not change them.
    EXPECT_EQ(SentSinceLastCall(),
              (SentList{{"1140001", "1001|"}, {"1159901", "1001|"}, {"1190201", kMarketList}}));
}

TEST_F(MarketRepliesTest, APurchaseThroughTheQuestionClosesTheDetails) {
    OpenMarket({Listing(92)});
    OpenDetails(0);
    details->OnPurchase();
    // A single item has no quantity to type. Accepting the question sends the same request with a
    // quantity of 1.
    PressOK();
    EXPECT_EQ(SentSinceLastCall(), (SentList{{"1190501", "1001|92|1|"}}));
    DeliverHead("119050", 0);
    EXPECT_TRUE(BoxShows("아이템 구매에 성공하였습니다.\n우편을 확인해주세요."));
    EXPECT_FALSE(Shown(details->p_Pop));
    EXPECT_EQ(SentSinceLastCall(),
              (SentList{{"1140001", "1001|"}, {"1159901", "1001|"}, {"1190201", kMarketList}}));
}

TEST_F(MarketRepliesTest, ARefusedPurchaseSaysWhyAndKeepsTheDialogAndDetailsOpen) {
    OpenStack();
    const struct {
        uint8_t result;
        const char* text;
    } cases[] = {
        {1, "구매하려는 아이템의 개수가 등록 된 아이템의 개수보다 많습니다."},
        {2, "아이템이 존재하지 않습니다."},
        {3, "곡옥이 부족합니다."},
        {250, herotest::kDatabaseText},
        {4, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.result));
        ShowBusy();
        DeliverHead("119050", c.result);
        EXPECT_FALSE(Busy());
        if (c.text)
            EXPECT_TRUE(BoxShows(c.text));
        else
            EXPECT_FALSE(BoxShown());
        // The dialog and the details both stay, so the player can correct the quantity and try
        // again without reopening the listing.
        EXPECT_TRUE(Shown(prompt->p_Pop));
        EXPECT_TRUE(Shown(details->p_Pop));
        EXPECT_TRUE(SentSinceLastCall().empty());
        CloseBox();
    }
}

}  // namespace
