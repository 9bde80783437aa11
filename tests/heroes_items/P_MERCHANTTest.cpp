/*
 * Scripted server replies and presses drive the piece merchant, and the tests read back its
 * labels, the message box and the requests sent. The fixture opens the merchant and takes the
 * offer request that opening sends, so a test delivers the offer itself. An offer reply fills the
 * rows, a row fills the confirmation shared with the shop, and the buy button there sends the
 * row's id. Accepted purchases and new offers make the merchant ask for its offer again. Adverts
 * come from a script the test shares with the service, so it decides whether a video is loaded and
 * when the reward arrives.
 */
#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "core/PANEL_Loading.h"
#include "core/PopupManager.h"
#include "core/Test.h"
#include "core/cPopMsg.h"
#include "engine/object/GameObject.h"
#include "engine/platform/Ads.h"
#include "engine/time/Clock.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/Panel.h"
#include "engine/ui/Sprite.h"
#include "heroes_items/ItemsTest.h"
#include "heroes_items/MerchantRow.h"
#include "heroes_items/P_MERCHANT.h"
#include "heroes_items/P_Shop_pcw.h"
#include "support/ReplyWriter.h"
#include "support/ScriptedAds.h"
#include "town/MainGameUIManager.h"

namespace {

using namespace std::chrono_literals;
using testsupport::Request;
using testsupport::ScriptedAds;
using testsupport::SentList;

// Result 250 gives this text for the offer, the purchase and the new offer alike.
constexpr const char* kDatabaseText = "통신이 원활하지 않아 잠시후에 다시 시도해주세요.(DB)";
// Shown from two places: by the advert button itself when the last offer left no advert renewals,
// and on result 1 of a new-offer reply.
constexpr const char* kNoAdvertLeft = "갱신횟수를 모두 소진하였습니다.";

// One product of an offer as the server sends it.
struct Product {
    // Kept as text in the order the reply carries it, so a test can put an unreadable value in any
    // field.
    std::string picture, amount, price, soldOut, id, title;
};

// Six products: amounts of one and of a thousand, one sold out, one the descriptions do not know.
const std::array<Product, 6> kOffer{{
    {"87", "1000", "50", "0", "11", "금화"},
    {"214", "1", "300", "0", "12", "봉인된 키브상자"},
    {"86", "20", "120", "1", "13", "강화석"},
    {"87", "2000", "90", "0", "14", "금화"},
    {"215", "1", "250", "7", "15", "강화비약"},
    {"88", "200", "30", "0", "16", "군량"},
}};

// Builds a reply body of three counters and then six fields for each product, every field closed
// by a bar: 3 + 6 * 6 = 39 fields. The counters are text too, so that a test can spoil them.
std::string OfferText(const std::string& paid, const std::string& adverts, const std::string& pieces,
                      const std::array<Product, 6>& products = kOffer) {
    std::string text = paid + "|" + adverts + "|" + pieces + "|";
    for (const Product& p : products)
        text +=
            p.picture + "|" + p.amount + "|" + p.price + "|" + p.soldOut + "|" + p.id + "|" + p.title + "|";
    return text;
}

// The town with its piece merchant open, the advert service scripted by the test.
class MerchantTest : public itemstest::ItemsTest {
  protected:
    // The scripted adverts go in before the base set-up, so whatever that starts already meets the
    // script.
    void SetUp() override {
        eng::platform::Ads::Set(std::make_unique<ScriptedAds>(ads));
        ItemsTest::SetUp();
        // A failed ASSERT in the base set-up returns from that function alone, so without this
        // check the lines below would go on with a town that did not come up.
        if (HasFatalFailure()) return;
        merchant = P_MERCHANT::g_Instance;
        pcw = P_Shop_pcw::g_Instance;
        ASSERT_TRUE(merchant && pcw && ::Test::Instance);
        // Row and the loops over kOffer count on one row for each of the six products.
        ASSERT_EQ(merchant->items.size(), 6u);
        MainGameUIManager::g_Instance->OnTrade();
        // Takes the opening request out of the way, so later looks show what the test itself
        // caused. A sent code is the six digits of its reply followed by a 1: request 1370001 is
        // answered by 137000.
        ASSERT_EQ(SentSinceLastCall(), (SentList{{"1370001", "1001|"}}));
        ASSERT_TRUE(Shown(merchant->p_Pop));
    }
    // The reverse of the set-up: the game goes down while the scripted adverts are still in place,
    // and they are removed after it.
    void TearDown() override {
        ItemsTest::TearDown();
        eng::platform::Ads::Set(nullptr);
    }

    // Uses at, so an index past the last row throws instead of reading beyond the list.
    kivpieceitem& Row(size_t k) const { return *merchant->items.at(k); }

    // What the rows and counters show, to compare before and after a reply.
    std::vector<std::string> Shows() const {
        // nADCount is taken beside the label made from it, because the count decides what a press
        // on the advert button does.
        std::vector<std::string> out{
            merchant->lb_cash_next_list_count->text, merchant->lb_reward_next_list_count->text,
            merchant->lb_kiv_piece_nubmer_total->text, std::to_string(merchant->nADCount)};
        for (const kivpieceitem* row : merchant->items)
            out.insert(out.end(),
                       {row->spr_item->spriteName, row->lb_ItemValue->text, row->lb_kiv_piece_number->text,
                        row->lb_item_title->text, std::to_string(row->nUniqueID),
                        row->obj_sold_out->activeSelf() ? "sold" : "open"});
        return out;
    }

    // Shared with the ScriptedAds handed over in SetUp, so the test can still set videoLoaded and
    // read the show and load counts after giving that object away. The initializer runs before
    // SetUp, which copies the pointer.
    std::shared_ptr<ScriptedAds::Script> ads = std::make_shared<ScriptedAds::Script>();
    // Borrowed from the game's instances once the base set-up has made them; the fixture does not
    // delete them.
    P_MERCHANT* merchant = nullptr;
    P_Shop_pcw* pcw = nullptr;
};

// ---- The offer ----

TEST_F(MerchantTest, AnOfferWritesTheCountersAndEachRowFromItsOwnBlock) {
    // The overlay is raised by hand, so that finding it gone below shows the reply took it down.
    ShowBusy();
    // The extra text is a fortieth field: a reply may be longer than the 39 fields needed, though
    // not shorter.
    DeliverText("137000", 0, OfferText("2", "1", "12345") + "ignored|");
    EXPECT_FALSE(Busy());
    EXPECT_EQ(merchant->lb_cash_next_list_count->text, "( 2 / 2 )");
    EXPECT_EQ(merchant->lb_reward_next_list_count->text, "( 1 / 1 )");
    EXPECT_EQ(merchant->nADCount, 1);
    EXPECT_EQ(merchant->lb_kiv_piece_nubmer_total->text, "12,345");

    struct Expected {
        const char* amount;
        bool amountShown;
        bool soldOut;
    };
    // An amount of one is still written to its label, but the label is disabled. The fifth product
    // is sold out by a flag of 7, so the flag is not compared with 1 alone.
    const Expected expected[] = {{"1,000", true, false}, {"1", false, false}, {"20", true, true},
                                 {"2,000", true, false}, {"1", false, true},  {"200", true, false}};
    for (size_t k = 0; k < kOffer.size(); ++k) {
        SCOPED_TRACE(k);
        const kivpieceitem& row = Row(k);
        EXPECT_EQ(row.spr_item->spriteName, kOffer[k].picture);
        EXPECT_EQ(row.lb_ItemValue->text, expected[k].amount);
        EXPECT_EQ(row.lb_ItemValue->enabled, expected[k].amountShown);
        EXPECT_EQ(row.lb_kiv_piece_number->text, kOffer[k].price);
        EXPECT_EQ(row.lb_item_title->text, kOffer[k].title);
        EXPECT_EQ(row.nUniqueID, std::stoi(kOffer[k].id));
        EXPECT_EQ(row.obj_sold_out->activeSelf(), expected[k].soldOut);
    }

    // A later offer shows an amount of one's label again once it is more.
    std::array<Product, 6> next = kOffer;
    next[1].amount = "3";
    // The sold-out mark has to be cleared as well as set, since the rows are reused from offer to
    // offer.
    next[2].soldOut = "0";
    DeliverText("137000", 0, OfferText("0", "0", "0", next));
    EXPECT_TRUE(Row(1).lb_ItemValue->enabled);
    EXPECT_EQ(Row(1).lb_ItemValue->text, "3");
    EXPECT_FALSE(Row(2).obj_sold_out->activeSelf());
    EXPECT_EQ(merchant->nADCount, 0);
    EXPECT_EQ(merchant->lb_cash_next_list_count->text, "( 0 / 2 )");
}

// A reply has to be read to its end before anything is written. The counters on show are 2, 1 and
// 1500 while most of the bodies below carry 1, 0 and 900, so a counter written too early would
// differ from the snapshot.
TEST_F(MerchantTest, ARefusedShortOrUnreadableOfferChangesNothing) {
    DeliverText("137000", 0, OfferText("2", "1", "1500"));
    const std::vector<std::string> before = Shows();

    // The faults sit in the fourth and the last product, behind fields that read well, so stopping
    // at the fault is not enough if earlier values were already written.
    std::array<Product, 6> badAmount = kOffer;
    badAmount[3].amount = "many";
    std::array<Product, 6> badId = kOffer;
    badId[5].id = "";
    const std::string full = OfferText("1", "0", "900");
    struct Case {
        const char* name;
        uint8_t result;
        std::string body;
        const char* message;  // null: no box
        bool logged;
    };
    // The full body ends in a bar, so the search starts one character before it and finds the bar
    // in front of the last title. Cutting there drops that title and leaves 38 fields. Result 250
    // brings a box, another nonzero result passes silently even with a good body, and an
    // unreadable body is logged without a box.
    const Case cases[] = {
        {"database", 250, "", kDatabaseText, false},
        {"other result", 3, full, nullptr, false},
        {"38 fields", 0, full.substr(0, full.rfind('|', full.size() - 2)), nullptr, true},
        {"empty", 0, "", nullptr, true},
        {"amount not a number", 0, OfferText("1", "0", "900", badAmount), nullptr, true},
        {"id empty", 0, OfferText("1", "0", "900", badId), nullptr, true},
        {"adverts not a number", 0, OfferText("1", "x", "900"), nullptr, true},
        {"pieces not a number", 0, OfferText("1", "0", "9e9x"), nullptr, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ShowBusy();
        DeliverText("137000", c.result, c.body);
        EXPECT_FALSE(Busy());
        EXPECT_EQ(BoxShown(), c.message != nullptr);
        if (c.message) {
            EXPECT_EQ(BoxText(), c.message);
            EXPECT_EQ(BoxCallback(), "OnExit");
        }
        EXPECT_EQ(app.LoggedContaining("Merchant offer of "), c.logged);
        EXPECT_EQ(Shows(), before);
        // The box and the log are emptied after each case, or the next one could pass or fail on
        // what this one left.
        CloseBox();
        app.ClearLog();
    }
}

// The label counts down to the next midnight: at 13:04:05 there remain 10 hours, 55 minutes and 55
// seconds. At midnight itself a whole day is left, so it reads 24 and not 00.
TEST_F(MerchantTest, TheCountdownRunsToLocalMidnightEveryFrameAlsoWhileHidden) {
    struct Case {
        eng::DateTime at;
        const char* shown;
    };
    const Case cases[] = {
        {{2024, 5, 20, 23, 59, 59, 0}, "00 : 00 : 01"},
        {{2024, 5, 21, 0, 0, 0, 0}, "24 : 00 : 00"},
        {{2024, 5, 21, 13, 4, 5, 0}, "10 : 55 : 55"},
    };
    // The popup is closed before the first frame, so the label has to be written although nobody
    // sees it.
    merchant->EnablePOP(false);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shown);
        eng::Clock::SetFixed(c.at);
        app.RunFrames(1);
        EXPECT_EQ(merchant->lb_next_time_remaining->text, c.shown);
    }
}

// ---- Buying ----

TEST_F(MerchantTest, ARowFillsTheConfirmationAndItsBuyButtonBuysFromTheMerchant) {
    // The ids and prices used below come from this reply; the rows have nothing of their own to
    // sell before it.
    DeliverText("137000", 0, OfferText("2", "1", "1500"));
    struct Case {
        size_t row;
        const char* title;
        const char* price;
        const char* text;
    };
    // The title joins name and amount as the row shows them, 금화 and 1,000 giving 금화1,000. An
    // amount of one is left out, so the second row's title is the bare name.
    const Case cases[] = {
        {0, "금화1,000", "50", "금화 1,000를 획득합니다"},
        {1, "봉인된 키브상자", "300", "봉인된 키브상자를 사용합니다"},
        {2, "강화석20", "120", "아이템 강화 시 소모되는 강화재료 입니다."},
        // Matches no description: none, not the previous product's.
        {3, "금화2,000", "90", ""},
        {4, "강화비약", "250", "사용 시 30분 동안 6~10단계\n강화확률이 +6% 증가합니다."},
        {5, "군량200", "30", "군량 200를 획득합니다"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row);
        Row(c.row).OnPurcghase();
        EXPECT_TRUE(Shown(pcw->Pop2));
        EXPECT_EQ(pcw->lb_resource->text, c.title);
        EXPECT_EQ(pcw->lb_many->text, c.price);
        EXPECT_EQ(pcw->lb_confirm->text, c.text);
        EXPECT_EQ(Row(c.row).info, c.text);
        EXPECT_EQ(pcw->sbr_Item->spriteName, kOffer[c.row].picture);
        // The confirmation also serves the shop, which draws from other atlases, so a merchant
        // fill has to set the atlas of both sprites along with their names.
        EXPECT_EQ(pcw->sbr_Item->atlas, "Atlas/Item");
        EXPECT_EQ(pcw->sbr_resource->spriteName, "키브조각");
        EXPECT_EQ(pcw->sbr_resource->atlas, "Atlas/Item");
        // The shop's bonus products write to these same four widgets, so a merchant fill must
        // blank them.
        for (const std::string* bonus : {&pcw->sbr_bonus->spriteName, &pcw->sbr_bonus1->spriteName,
                                         &pcw->lb_bonus1->text, &pcw->lb_bonus2->text})
            EXPECT_EQ(*bonus, "");
        // The confirmation carries the product's id in counts, and the buy button puts that id in
        // the request.
        EXPECT_EQ(pcw->counts, std::stoi(kOffer[c.row].id));
        // No reply to the previous row's purchase is delivered in this loop, so the fill itself
        // must leave the button usable.
        EXPECT_TRUE(pcw->btn_Buy->isEnabled);

        // A sold-out row buys all the same: the server refuses.
        pcw->btn_Buy->Click();
        // A merchant purchase closes the confirmation on the press, without waiting for the reply.
        EXPECT_FALSE(Shown(pcw->Pop2));
        EXPECT_TRUE(Busy());
        EXPECT_EQ(SentSinceLastCall(), (SentList{{"1370101", "1001|" + kOffer[c.row].id + "|"}}));
    }
}

// The lookup takes the amount as the label shows it, with its thousands grouped: 1,000 finds the
// gold text and 1000 finds nothing. It needs no town, hence no fixture.
TEST(MerchantDescriptions, EachIsFoundByPictureAndAmountTextAndAnUnknownOneIsEmpty) {
    struct Case {
        const char* picture;
        const char* amount;
        const char* text;
    };
    // A known picture is not enough by itself: 82 is found with 20, 100 and 200 but not with 50,
    // and 88 with 200 and 1,000 but not with 400.
    const Case cases[] = {
        {"87", "1,000", "금화 1,000를 획득합니다"},
        {"87", "5,000", "금화 5,000를 획득합니다"},
        {"87", "1000", ""},
        {"214", "3", "봉인된 키브상자를 사용합니다"},
        {"88", "1,000", "군량 1,000를 획득합니다"},
        {"88", "200", "군량 200를 획득합니다"},
        {"88", "400", ""},
        {"82", "100", "환단 제조와 부상병 치료에 소모되는 재료입니다."},
        {"82", "200", "환단 제조와 부상병 치료에 소모되는 재료입니다."},
        {"82", "20", "환단 제조와 부상병 치료에 소모되는 재료입니다."},
        {"82", "50", ""},
        {"83", "7", "빛이 잘 드는 곳에서 자란 품질 좋은 약초 입니다."},
        {"86", "3", "아이템 강화 시 소모되는 강화재료 입니다."},
        {"86", "20", "아이템 강화 시 소모되는 강화재료 입니다."},
        {"86", "50", "아이템 강화 시 소모되는 강화재료 입니다."},
        {"86", "1", ""},
        {"215", "1", "사용 시 30분 동안 6~10단계\n강화확률이 +6% 증가합니다."},
        {"216", "1", "사용 시 30분 동안 11~14단계\n강화확률이 +2% 증가합니다."},
        {"208", "1", "사용 시 용사 등급의 장수 중\n1명을 획득할 수 있습니다."},
        {"209", "1", "사용 시 용장 등급의 장수 중\n1명을 획득할 수 있습니다."},
        {"210", "1", "사용 시 맹장 등급의 장수 중\n1명을 획득할 수 있습니다."},
        {"211", "1", "사용 시 명장 등급의 장수 중\n1명을 획득할 수 있습니다."},
        {"212", "1", ""},
        {"", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.picture) + " " + c.amount);
        EXPECT_EQ(std::string(kivpieceitem::Description(c.picture, c.amount)), c.text);
    }
}

// Success sends two follow-up requests, compared in order, and the second asks for the offer
// again. A refusal sends nothing, so the rows stay as they were, and a result without a text shows
// no box.
TEST_F(MerchantTest, EachPurchaseAndNewOfferResultSaysWhatBecameOfIt) {
    struct Case {
        const char* code;
        uint8_t result;
        const char* message;  // null: no box
        SentList sent;
    };
    const Case cases[] = {
        {"137010", 0, "구매를 완료하였습니다.", {{"1159901", "1001|"}, {"1370001", "1001|"}}},
        {"137010", 1, "이미 구매하신 상품입니다.", {}},
        {"137010", 2, "구매에 필요한 키브조각이 부족합니다.", {}},
        {"137010", 3, "가방 슬롯이 부족합니다.", {}},
        {"137010", 250, kDatabaseText, {}},
        {"137010", 4, nullptr, {}},
        {"137020", 0, "갱신을 완료하였습니다.", {{"1140001", "1001|"}, {"1370001", "1001|"}}},
        {"137020", 1, kNoAdvertLeft, {}},
        {"137020", 2, "곡옥이 부족합니다.", {}},
        {"137020", 250, kDatabaseText, {}},
        {"137020", 3, nullptr, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.code) + " " + std::to_string(c.result));
        ShowBusy();
        DeliverHead(c.code, c.result);
        // The offer asked for again shows the overlay; a refusal leaves it hidden.
        EXPECT_EQ(Busy(), c.result == 0);
        EXPECT_EQ(SentSinceLastCall(), c.sent);
        EXPECT_EQ(BoxShown(), c.message != nullptr);
        if (c.message) {
            EXPECT_EQ(BoxText(), c.message);
            EXPECT_EQ(BoxCallback(), "OnExit");
        }
        CloseBox();
        // After a success the overlay waits for an offer that this test does not deliver, so it is
        // stopped by hand before the next case.
        PANEL_Loading::GetInstance()->StopLoading();
    }
}

// ---- New offers ----

TEST_F(MerchantTest, ThePaidNewOfferAsksFirstAndLeavesTheCountToTheServer) {
    // The paid count is zero here and the button still asks: the client does not check that count,
    // and the refusal at the end comes from the server's result 1.
    DeliverText("137000", 0, OfferText("0", "0", "1500"));
    merchant->OnCash_next_list();
    EXPECT_TRUE(BoxShown());
    EXPECT_EQ(BoxText(), "곡옥100개를 사용하여 갱신하겠습니까?");
    EXPECT_EQ(BoxCallback(), "OnCashMerchant");
    EXPECT_TRUE(SentSinceLastCall().empty());

    cPopMsg::g_Instance->btn_OK->Click();
    // The second field tells the two kinds of new offer apart: 0 is paid with gems, 1 is earned by
    // an advert.
    EXPECT_EQ(SentSinceLastCall(), (SentList{{"1370201", "1001|0|"}}));
    DeliverHead("137020", 1);
    EXPECT_EQ(BoxText(), kNoAdvertLeft);
}

// The refusal comes from the advert count of the last offer. A video is loaded, so a missing video
// cannot be what keeps the show count at zero.
TEST_F(MerchantTest, WithNoAdvertNewOfferLeftTheButtonSaysSoAndAsksNothing) {
    DeliverText("137000", 0, OfferText("2", "0", "1500"));
    ads->videoLoaded = true;
    merchant->OnRard_next_list();
    EXPECT_TRUE(BoxShown());
    EXPECT_EQ(BoxText(), kNoAdvertLeft);
    EXPECT_EQ(BoxCallback(), "OnExit");
    EXPECT_EQ(ads->rewardedShows, 0);
    // Some frames pass first, so a request sent later than the press would be caught too.
    app.RunFrames(5);
    EXPECT_TRUE(SentSinceLastCall().empty());
}

TEST_F(MerchantTest, AnAdvertNewOfferIsAskedForOnceTheVideosRewardArrives) {
    DeliverText("137000", 0, OfferText("2", "1", "1500"));
    ads->videoLoaded = true;
    merchant->OnRard_next_list();
    EXPECT_FALSE(BoxShown());
    EXPECT_EQ(ads->rewardedShows, 1);
    // The press alone sends nothing; the request waits for the reward, so a video without its
    // reward brings no new offer.
    EXPECT_TRUE(SentSinceLastCall().empty());

    // The script keeps the callback the game passed with the show, and calling it plays the part
    // of a video watched to its end.
    ASSERT_TRUE(ads->rewarded.rewarded);
    ads->rewarded.rewarded();
    // The server is told of the reward with the request the fixture's look at the server ends
    // with, so the requests are read as they come.
    ASSERT_TRUE(mainServer.WaitForCode("111800", 10s));
    std::vector<std::string> sent;
    for (const Request& r : mainServer.requests())
        if (r.code != "000000") sent.push_back(r.codeString + " " + testsupport::Utf16ToUtf8(r.text));
    // The new offer goes out before the reward notice, and the comparison holds that order.
    EXPECT_EQ(sent, (std::vector<std::string>{"1370201 1001|1|", "1118001 1001|"}));
}

TEST_F(MerchantTest, WithNoVideoLoadedTheAdvertNewOfferIsAskedForAtOnce) {
    DeliverText("137000", 0, OfferText("2", "1", "1500"));
    ads->videoLoaded = false;
    // Adverts may already have been loaded during set-up, so the count is compared with its value
    // before the press.
    const int loads = ads->rewardedLoads;
    merchant->OnRard_next_list();
    EXPECT_EQ(ads->rewardedShows, 0);
    EXPECT_EQ(ads->rewardedLoads, loads + 1) << "a video is asked for the next press";
    EXPECT_EQ(SentSinceLastCall(), (SentList{{"1370201", "1001|1|"}}));
}

}  // namespace
