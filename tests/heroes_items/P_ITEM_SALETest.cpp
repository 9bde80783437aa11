/*
 * Checks the form that puts an item on the market. It needs a carrier from the roster, an item
 * from the picker and a price, and ItemSell tests them in that order before it sends a request.
 * The carrier's intellect sets the fee rate, and the fee shown follows from the item's count, the
 * price and that rate. Most tests fill these fields directly; the last one goes through the popups
 * from roster to request.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/PopupManager.h"
#include "engine/object/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Label.h"
#include "engine/ui/Panel.h"
#include "engine/ui/Sprite.h"
#include "heroes_items/HeroItem.h"
#include "heroes_items/ItemTable.h"
#include "heroes_items/MarketTest.h"
#include "heroes_items/P_EXCHANGE_MSG.h"
#include "heroes_items/P_Hero.h"
#include "heroes_items/P_Hero_ITEM.h"
#include "heroes_items/P_ITEM_SALE.h"
#include "heroes_items/P_ItemInfo.h"
#include "heroes_items/pf_SmithyMaterialItem.h"

namespace {

using testsupport::ItemRecord;
using testsupport::SentList;
using Kind = items::ItemAmount::Kind;

constexpr const char* kNoCarrier = "아이템을 판매 할 장수를 선택해주세요.";
constexpr const char* kNoItem = "판매 할 아이템을 선택해주세요.";
constexpr const char* kBadPrice = "올바른 판매가격을 입력해주세요.";

class P_ITEM_SALETest : public markettest::MarketTest {
  protected:
    void SetUp() override {
        MarketTest::SetUp();
        // A failed ASSERT in the base SetUp does not stop this function, and `sale` may then not
        // be set.
        if (HasFatalFailure()) return;
        sale->EnablePOP(true);
        // Discards what opening the form sent, so the tests start with an empty record.
        SentSinceLastCall();
    }
    // A carrier and an item chosen as the roster and the details would leave them.
    void Choose(const items::ItemAmount& amount) {
        sale->nHeroUnique = 8;
        sale->SetItem(5001, 84, amount);
    }
};

TEST_F(P_ITEM_SALETest, TheFeeRateFallsWithTheCarriersIntellect) {
    const struct {
        int32_t intellect;
        // Each pair of cases sits on both sides of a step: 40 still pays 10 and 41 pays 9, with
        // further steps after 60, 70, 80 and 90. From 91 on the rate stays at 5.
        int32_t rate;
    } cases[] = {{0, 10}, {40, 10}, {41, 9}, {60, 9}, {61, 8}, {70, 8},
                 {71, 7}, {80, 7},  {81, 6}, {90, 6}, {91, 5}, {300, 5}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.intellect);
        sale->ItemFee(c.intellect);
        EXPECT_EQ(sale->nCashFee, c.rate);
    }
}

TEST_F(P_ITEM_SALETest, TheFeeIsCountTimesPriceTimesRateReckonedIn64Bits) {
    const struct {
        items::ItemAmount amount;
        const char* price;
        int32_t rate;
        const char* fee;
    } cases[] = {
        {{Kind::Count, 3}, "100", 8, "2,400"},
        {{Kind::Reinforce, 5}, "250", 10, "2,500"},
        {{}, "250", 10, "2,500"},
        {{Kind::Count, 5}, "999999999", 10, "49,999,999,950"},
        {{Kind::Count, 5}, "0", 10, "0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.amount.Text() + " x " + c.price);
        sale->SetItem(5001, 84, c.amount);
        sale->nCashFee = c.rate;
        // Typing the price is what updates the fee, so the item and the rate have to be set before
        // it.
        Type(sale->ipcount, c.price);
        EXPECT_EQ(sale->lb_Fee->text, c.fee);
    }
}

TEST_F(P_ITEM_SALETest, AMinusAloneIsClearedAndAnEmptyPriceKeepsTheFee) {
    // No item is chosen yet, which counts as one: 1 x 12 x 10 = 120.
    Type(sale->ipcount, "12");
    EXPECT_EQ(sale->lb_Fee->text, "120");
    // A lone minus is cleared here, unlike in the market's own number fields. With no number left
    // to reckon with, the last fee stays on show.
    Type(sale->ipcount, "-");
    EXPECT_EQ(sale->ipcount->value, "");
    EXPECT_EQ(sale->lb_Fee->text, "120");
    sale->ipcount->Set("", true);
    EXPECT_EQ(sale->lb_Fee->text, "120");
}

TEST_F(P_ITEM_SALETest, APriceOfZeroOrLessInMoreThanOneCharacterIsCleared) {
    const struct {
        const char* typed;
        const char* kept;
    } cases[] = {{"00", ""}, {"-5", ""}, {"0", "0"}, {"7x", "7"}, {"1234567890", "123456789"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        Type(sale->ipcount, c.typed);
        EXPECT_EQ(sale->ipcount->value, c.kept);
    }
}

TEST_F(P_ITEM_SALETest, RegisteringAsksForACarrierThenAnItemThenAPrice) {
    // Each check stops at the first thing lacking, so the messages come one at a time as the
    // fields are filled in.
    sale->ItemSell();
    EXPECT_TRUE(BoxShows(kNoCarrier));
    CloseBox();
    sale->nHeroUnique = 8;
    sale->ItemSell();
    EXPECT_TRUE(BoxShows(kNoItem));
    CloseBox();
    sale->SetItem(5001, 84, {});
    // Set bypasses the clearing done while typing, so these texts reach ItemSell's own check. "5-"
    // must be refused as a whole and not read as 5.
    for (const char* price : {"", "-", "5-"}) {
        SCOPED_TRACE(std::string("price ") + price);
        sale->ipcount->Set(price, false);
        sale->ItemSell();
        EXPECT_TRUE(BoxShows(kBadPrice));
        CloseBox();
    }
    EXPECT_TRUE(SentSinceLastCall().empty());
}

TEST_F(P_ITEM_SALETest, ASingleOrReinforcedItemCountsOneAndAPriceOfZeroIsSent) {
    const struct {
        items::ItemAmount amount;
        const char* price;
        const char* body;
    } cases[] = {
        {{}, "0", "1001|8|5001|1|0|"},
        {{Kind::Reinforce, 5}, "250", "1001|8|5001|1|250|"},
        {{Kind::Count, 12}, "30", "1001|8|5001|12|30|"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.body);
        Choose(c.amount);
        sale->ipcount->Set(c.price, false);
        sale->ItemSell();
        EXPECT_FALSE(BoxShown());
        EXPECT_EQ(SentSinceLastCall(), (SentList{{"1190001", c.body}}));
    }
}

TEST_F(P_ITEM_SALETest, OpeningStartsFromAnEmptyForm) {
    // Fills each part of the form with something other than its starting value, so that any field
    // not reset on opening shows up below.
    Choose({Kind::Count, 3});
    sale->spr_Plus->enabled = false;
    sale->nCashFee = 6;
    sale->lb_Fee->text = "1,800";
    sale->ipcount->Set("100", false);
    sale->EnablePOP(false);
    sale->EnablePOP(true);
    // 0 stands for no carrier. The lord cannot be confused with it, because he is chosen as -1.
    EXPECT_EQ(sale->nHeroUnique, 0);
    EXPECT_EQ(sale->btn_Hero->normalSprite, "장수선택창");
    EXPECT_EQ(sale->nItemUnique, 0);
    EXPECT_EQ(sale->btn_Item->normalSprite, "item대장간기본_플러스");
    EXPECT_TRUE(sale->spr_Plus->enabled);
    EXPECT_EQ(sale->lb_Value->text, "");
    // The rate returns to 10, the highest, until a carrier is chosen.
    EXPECT_EQ(sale->nCashFee, 10);
    EXPECT_EQ(sale->lb_Fee->text, "0");
    EXPECT_EQ(sale->ipcount->value, "");
}

TEST_F(P_ITEM_SALETest, TheLordCarriesThreeOfAStackFromTheBagToTheMarket) {
    sale->OnHero();
    EXPECT_TRUE(Shown(roster->p_Pop));
    EXPECT_EQ(SentSinceLastCall(), (SentList{{"1150001", "1001|"}}));
    testsupport::HeroRecord lord = herotest::Lord();
    // An intellect of 75 falls in the step from 71 to 80, so the rate checked below is 7.
    lord.nINT = 75;
    ShowHeroes({lord, herotest::Hero(8, 4, 1)});
    // The lord's row is found under -1, and that number goes into the form and the final request.
    RowOf(-1)->OnHero();
    EXPECT_FALSE(Shown(roster->p_Pop));
    EXPECT_EQ(sale->nHeroUnique, -1);
    EXPECT_EQ(sale->nCashFee, 7);
    EXPECT_FALSE(sale->spr_Plus->enabled);

    sale->OnItem();
    P_Hero_ITEM* picker = P_Hero_ITEM::g_Instance;
    EXPECT_EQ(picker->nType, 0);
    EXPECT_TRUE(Shown(picker->p_Pop));
    EXPECT_EQ(SentSinceLastCall(), (SentList{{"1160001", "1001|0|"}}));
    // A stack of 5, which becomes the limit of the quantity dialog.
    DeliverItems("116000", 2, {ItemRecord{5001, 84, "녹용", 3, 0, 5, 0, 0}});
    picker->lItem.at(0)->GetComponent<pf_SmithyMaterialItem>()->OnSelectItem();
    EXPECT_EQ(SentSinceLastCall(), (SentList{{"1161001", "1001|5001|"}}));
    DeliverText("116100", 0, "90|0||");
    P_ItemInfo* info = P_ItemInfo::g_Instance;
    ASSERT_TRUE(Shown(info->p_Pop));
    // With the picker opened from the sale form, the details' button registers the item, and OnUse
    // leads to the quantity dialog because the item is a stack.
    EXPECT_EQ(info->lb_Btn_Use->text, "등록");
    info->OnUse();
    ASSERT_TRUE(Shown(prompt->p_Pop));
    EXPECT_EQ(prompt->lb_Info->text, P_EXCHANGE_MSG::kSalePrompt);
    EXPECT_EQ(prompt->nValue, 5);
    Type(prompt->ip_Value, "3");
    // Confirming 3 of the 5 closes the details and the picker and hands the count to the form.
    prompt->OnbtnOk();
    EXPECT_FALSE(Shown(info->p_Pop));
    EXPECT_FALSE(Shown(picker->p_Pop));
    EXPECT_EQ(sale->lb_Value->text, "3");
    EXPECT_EQ(sale->btn_Item->normalSprite, "84");

    Type(sale->ipcount, "100");
    // 3 items x 100 x rate 7 = 2,100.
    EXPECT_EQ(sale->lb_Fee->text, "2,100");
    sale->ItemSell();
    EXPECT_EQ(SentSinceLastCall(), (SentList{{"1190001", "1001|-1|5001|3|100|"}}));
}

}  // namespace
