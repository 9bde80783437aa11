/*
 * Drives the item market through its popups and checks what the widgets show and which request
 * codes and bodies go out. A test hands records to OpenMarket, which fills the list, then opens a
 * row's details; from there a purchase runs through a yes/no question or, for a stack, through the
 * quantity dialog. SentSinceLastCall hands over the recorded requests and starts a new record, so
 * each call also marks the point from which the next check counts. The sale form shares the
 * quantity dialog, which ends differently in its buying and selling modes.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/PopupManager.h"
#include "core/SOUND01.h"
#include "core/cGlobalInfos.h"
#include "engine/audio/AudioSource.h"
#include "engine/object/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Label.h"
#include "engine/ui/Panel.h"
#include "engine/ui/PopupList.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/WidgetBuilder.h"
#include "heroes_items/EXCHANGEITEM.h"
#include "heroes_items/MarketTest.h"
#include "heroes_items/P_EXCHANGE.h"
#include "heroes_items/P_EXCHANGE_ITEMINFO.h"
#include "heroes_items/P_EXCHANGE_MSG.h"
#include "heroes_items/P_Hero_ITEM.h"
#include "heroes_items/P_ITEM_SALE.h"
#include "heroes_items/P_ItemInfo.h"

namespace {

using markettest::Listing;
using markettest::MarketRecord;
using testsupport::SentList;

// Colour channels are floats from 0 to 1, so byte values are divided by 255: 242 becomes about
// 0.95.
constexpr float kByte = 255.0f;
// The row and the details use different shades for the same grade. Green is 94 / 255, about 0.37,
// in the row and 142 / 255, about 0.56, in the details, so one shared constant would fail one of
// the two checks.
const eng::Color kRowRelic{242 / kByte, 94 / kByte, 241 / kByte, 1};
const eng::Color kDetailsRelic{242 / kByte, 142 / kByte, 241 / kByte, 1};
const eng::Color kLocked{255 / kByte, 119 / kByte, 119 / kByte, 1};
const eng::Color kWhite{1, 1, 1, 1};
constexpr const char* kBadCount = "올바른 수량을 입력해주세요.";
constexpr const char* kMoreThanListed = "구매하려는 아이템의 개수가 판매중인 아이템의 개수보다 많습니다.";
constexpr const char* kMoreThanOwned = "판매하려는 아이템의 개수가 소지하신 아이템의 개수보다 많습니다.";

class P_EXCHANGETest : public markettest::MarketTest {
  protected:
    // Rows 1..n of another lord.
    static std::vector<MarketRecord> Listings(int n, int64_t first = 1) {
        // Uniques run on from `first`: Listings(5, 19) gives 19 to 23, which lets a test deliver a
        // second page that continues an 18-row first one.
        std::vector<MarketRecord> items;
        for (int i = 0; i < n; ++i)
            items.push_back(Listing(first + i));
        return items;
    }
    // The list pulled up by `by` and let go.
    void DragUp(float by) {
        // A positive distance scrolls towards the last row, a negative one pulls the list past its
        // first row.
        market->SV->BeginDrag();
        market->SV->Drag({0, by});
        market->SV->EndDrag();
    }
};

// ---- Rows ----

struct RowCase {
    const char* name;
    int32_t count;
    uint8_t reinforce;
    int64_t price;
    // Seconds left. The row shows whole hours and minutes rounded down, so 59 seconds read as 0
    // minutes.
    int32_t endTime;
    // Expected label on the item: "+n" for a reinforced item, otherwise the count when it is above
    // one, otherwise nothing.
    const char* value;
    // Count times price, written with thousands separators.
    const char* total;
    const char* time;
};

TEST_F(P_EXCHANGETest, RowsShowCountTotalAndTimeLeftAsTheListingSays) {
    // The reinforced stack shows that reinforcement wins over the count in the label, "+2" rather
    // than "3", while the total still uses the count: 3 x 1000 = 3,000. The hour part is left out
    // below one full hour, so 3599 seconds give 59 minutes, while 7200 keep their zero minutes.
    const RowCase cases[] = {
        {"reinforced", 1, 7, 250, 7200, "+7", "250", "2시간0분 남음"},
        {"single", 1, 0, 30, 3600, "", "30", "1시간0분 남음"},
        {"stack", 5, 0, 30, 59, "5", "150", "0분 남음"},
        {"reinforced stack", 3, 2, 1000, 7260, "+2", "3,000", "2시간1분 남음"},
        {"under an hour", 2, 0, 999999999, 3599, "2", "1,999,999,998", "59분 남음"},
    };
    std::vector<MarketRecord> items;
    for (const RowCase& c : cases) {
        MarketRecord m = Listing(static_cast<int64_t>(items.size()) + 1, 84, c.count, c.price);
        m.reinforce = c.reinforce;
        m.nEndTime = c.endTime;
        items.push_back(m);
    }
    OpenMarket(items);
    // Stops the test on a wrong number of rows, because the loop below reads one row per case.
    ASSERT_EQ(market->EXlilst.size(), std::size(cases));
    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].name);
        const EXCHANGEITEM* row = Row(i);
        EXPECT_EQ(row->lb_Value->text, cases[i].value);
        EXPECT_EQ(row->lbcount->text, cases[i].total);
        EXPECT_EQ(row->lbtime->text, cases[i].time);
        EXPECT_EQ(row->lbname->text, "녹용");
        EXPECT_EQ(row->mainitem->spriteName, "84");
        // Rows are named by their place, padded with zeros: the first is "00000" and the fifth
        // "00004".
        EXPECT_EQ(row->gameObject()->name, std::string("0000") + std::to_string(i));
    }
}

TEST_F(P_EXCHANGETest, ARelicIsGreenNinetyFourInItsRowAndOneFortyTwoInItsDetails) {
    MarketRecord relic = Listing(7, 183);
    relic.name = "흑룡검";
    OpenMarket({relic});
    EXPECT_EQ(Row(0)->lbname->color, kRowRelic);
    OpenDetails(0);
    EXPECT_EQ(details->lb_rating->text, "유물");
    EXPECT_EQ(details->lb_rating->color, kDetailsRelic);
    EXPECT_EQ(details->lbtitle->text, "흑룡검");
    EXPECT_EQ(details->lbtitle->color, kDetailsRelic);
    EXPECT_EQ(details->lb_equipment->text, "무기");
}

TEST_F(P_EXCHANGETest, AListingWhoseTotalDoesNotFitIsDroppedAndTheNextIsListed) {
    // Half of INT64_MAX still fits when doubled but not when tripled, so a count of 3 is what
    // pushes count times price out of the 64-bit range. The listing is skipped with a log line and
    // the rest of the reply is still read.
    MarketRecord huge = Listing(1, 84, 3, INT64_MAX / 2);
    OpenMarket({huge, Listing(2)});
    ASSERT_EQ(market->EXlilst.size(), 1u);
    EXPECT_EQ(Row(0)->nUnique, 2);
    EXPECT_TRUE(app.LoggedContaining("price past reckoning"));
}

// ---- Filters and pages ----

TEST_F(P_EXCHANGETest, FiltersAndTheSearchGoIntoTheListRequest) {
    market->EnablePOP(true);
    // Drops whatever opening the market sent, so that each step is matched against its own
    // requests.
    SentSinceLastCall();
    struct Step {
        const char* name;
        std::function<void()> act;
        const char* body;
    };
    // The steps build on each other, since a filter stays set until another choice replaces it.
    // After the leading 1001 the body holds the first row wanted, the category, the grade, the
    // part and the search text. An unknown grade or part keeps the previous number, 3 or 6, yet
    // still sends a request.
    const Step steps[] = {
        {"grade 명품", [&] { market->pl_selection->Select("명품"); }, "1001|1|0|3|0||"},
        {"part 반지", [&] { market->pl_Part->Select("반지"); }, "1001|1|0|3|6||"},
        {"a grade the table lacks", [&] { market->pl_selection->Select("전설"); }, "1001|1|0|3|6||"},
        {"a part the table lacks", [&] { market->pl_Part->Select("물약"); }, "1001|1|0|3|6||"},
        {"materials", [&] { market->OnMaterial(); }, "1001|1|4|3|6||"},
        {"consumables", [&] { market->OnExpendables(); }, "1001|1|3|3|6||"},
        {"second equipment", [&] { market->OnL_Equipment(); }, "1001|1|2|3|6||"},
        {"first equipment", [&] { market->OnM_Equipment(); }, "1001|1|1|3|6||"},
        {"a search",
         [&] {
             // The bar separates the fields of a request body, so one typed into the search must
             // not reach it: the text goes out as "녹용".
             Type(market->ip_Name, "녹|용");
             market->OnSearch();
         },
         "1001|1|1|3|6|녹용|"},
        {"all again",
         [&] {
             // Resetting the category, grade and part leaves the search text in place. Just the
             // last request is compared, as it is the one that carries all three resets.
             market->OnALL();
             market->pl_selection->Select("전체");
             market->pl_Part->Select("전체");
         },
         "1001|1|0|0|0|녹용|"},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.name);
        s.act();
        const SentList sent = SentSinceLastCall();
        // Needed before back(), which is undefined on an empty list.
        ASSERT_FALSE(sent.empty());
        EXPECT_EQ(sent.back().code, "1190201");
        EXPECT_EQ(sent.back().body, s.body);
    }
}

TEST_F(P_EXCHANGETest, TheDropDownOpensAboveTheMarketAndItsChoiceClosesIt) {
    market->EnablePOP(true);
    eng::ui::PopupList* grades = market->pl_selection;
    EXPECT_EQ(grades->value, "전체");
    EXPECT_FALSE(grades->isOpen());
    grades->button->Click();
    ASSERT_TRUE(grades->isOpen());
    // A list at or below the depth of the market's rows would be drawn behind them.
    EXPECT_GT(grades->list->depth, market->SV->panel()->depth);
    SentSinceLastCall();
    // The entry's choice does four things at once: it closes the list, stores grade 4, changes the
    // caption and sends exactly one request.
    grades->list->gameObject()->FindChild("Item4")->GetComponent<eng::ui::Button>()->Click();
    EXPECT_FALSE(grades->isOpen());
    EXPECT_EQ(market->nGrade, 4);
    EXPECT_EQ(eng::ui::WidgetBuilder::Caption(grades->button)->text, "유물");
    EXPECT_EQ(SentSinceLastCall(), (SentList{{"1190201", "1001|1|0|4|0||"}}));
}

TEST_F(P_EXCHANGETest, DraggingPastTheEndAsksForTheNextPageOnlyAfterAFullOne) {
    struct Case {
        const char* name;
        int rows;
        const char* body;  // null: nothing sent
    };
    // A row count that is a multiple of 18 means the last page was full, so there may be more, and
    // the next row is asked for: 18 rows ask for 19, 36 for 37. With 17 rows the end is known and
    // nothing is sent. Zero is a multiple too, so an empty market asks for row 1 again.
    const Case cases[] = {
        {"a full page", 18, "1001|19|0|0|0||"},
        {"a short page", 17, nullptr},
        {"an empty market", 0, "1001|1|0|0|0||"},
        {"two full pages", 36, "1001|37|0|0|0||"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        OpenMarket(Listings(c.rows));
        app.RunFrames(20);
        // The distance grows with the number of rows so that the drag passes the end in each case:
        // 2500 + 116 x 36 = 6676 for the longest list.
        DragUp(2500 + 116.0f * static_cast<float>(c.rows));
        const SentList sent = SentSinceLastCall();
        if (!c.body) {
            EXPECT_TRUE(sent.empty());
        } else {
            EXPECT_EQ(sent, (SentList{{"1190201", c.body}}));
        }
        // Lets the list come to rest before the next case opens the market again.
        app.RunFrames(120);
    }
}

TEST_F(P_EXCHANGETest, ADragThatStaysInsideTheListAsksNothing) {
    OpenMarket(Listings(18));
    // 18 rows would allow a request, so it is the short distance alone that keeps this drag from
    // sending one.
    DragUp(300);
    EXPECT_TRUE(SentSinceLastCall().empty());
    DragUp(-400);  // pulled down past the top
    EXPECT_TRUE(SentSinceLastCall().empty());
}

TEST_F(P_EXCHANGETest, ANextPageIsAppendedAndAnEmptyOneKeepsAskingForTheSameRow) {
    OpenMarket(Listings(18));
    DragUp(4000);
    EXPECT_EQ(SentSinceLastCall(), (SentList{{"1190201", "1001|19|0|0|0||"}}));
    // An empty page adds no rows and removes none. The next request is worked out from the rows
    // held, so it names row 19 once more instead of moving on to a further page.
    DeliverListings("119020", 2, {});
    EXPECT_EQ(market->EXlilst.size(), 18u);
    app.RunFrames(120);
    DragUp(4000);
    EXPECT_EQ(SentSinceLastCall(), (SentList{{"1190201", "1001|19|0|0|0||"}}));
    DeliverListings("119020", 2, Listings(5, 19));
    ASSERT_EQ(market->EXlilst.size(), 23u);
    EXPECT_EQ(Row(0)->nUnique, 1);
    // Index 22 is the last of 18 + 5 rows and holds unique 23, which shows that the new rows went
    // behind the old ones.
    EXPECT_EQ(Row(22)->nUnique, 23);
}

TEST_F(P_EXCHANGETest, PageOneClearsTheRowsAndPutsTheListBackAFifthOfASecondLater) {
    OpenMarket(Listings(18));
    market->SV->MoveRelative({0, 500});
    // Asking for page one drops the rows at once, but the scroll offset is put back later. The
    // checks after 6 and after 18 frames in all lie on either side of that delay.
    market->RequestPage(1);
    EXPECT_TRUE(market->EXlilst.empty());
    EXPECT_EQ(market->SV->contentOffset().y, 500);
    app.RunFrames(6);
    EXPECT_EQ(market->SV->contentOffset().y, 500);
    app.RunFrames(12);
    EXPECT_EQ(market->SV->contentOffset().y, 0);
}

TEST_F(P_EXCHANGETest, TheFurtherInputsClearANumberOfZeroOrLessAndSendNothing) {
    const struct {
        const char* typed;
        // A number of zero or less is cleared once it is longer than one character, so "00" and
        // "-5" go. A lone "0" or "-" stays, and a letter is dropped on its own, leaving "7" from
        // "7a".
        const char* kept;
    } cases[] = {{"00", ""}, {"-5", ""}, {"0", "0"}, {"-", "-"}, {"12", "12"}, {"7a", "7"}};
    for (eng::ui::InputField* input : {market->iplevel, market->ipReinfo, market->ipnumin}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(input->gameObject()->name + " " + c.typed);
            Type(input, c.typed);
            EXPECT_EQ(input->value, c.kept);
        }
    }
    EXPECT_TRUE(SentSinceLastCall().empty());
}

TEST_F(P_EXCHANGETest, TheMarketSoundLoopsWhileItIsOpenAndStopsWithIt) {
    market->EnablePOP(true);
    eng::AudioSource& loop = *SOUND01::Instance->chSound[2].get();
    // Both conditions matter: a sound that plays without looping would fall silent while the
    // market is still open.
    EXPECT_TRUE(loop.loop && loop.isPlaying());
    ASSERT_TRUE(loop.clip);
    market->OnCancel();
    EXPECT_FALSE(loop.isPlaying());
    EXPECT_FALSE(Shown(market->p_Pop));
}

TEST_F(P_EXCHANGETest, TheSaleButtonOpensAnEmptyFormAndAsksForTheOwnListings) {
    market->EnablePOP(true);
    // An old entry is planted so that the check below proves that opening the form clears it.
    sale->ipcount->Set("55", false);
    market->OnItem_sale();
    EXPECT_TRUE(Shown(sale->p_Pop));
    EXPECT_EQ(sale->ipcount->value, "");
    EXPECT_EQ(SentSinceLastCall(), (SentList{{"1190101", "1001|1|"}}));
}

// ---- Details ----

TEST_F(P_EXCHANGETest, TheLordsOwnListingIsWithdrawnThroughTheQuestion) {
    MarketRecord own = Listing(41);
    // A listing that carries the lord's own id turns the details' button from buying (구매) into
    // withdrawing (취소).
    own.nUserUnique = cGlobalInfos::nUniqueID;
    OpenMarket({own, Listing(42)});
    OpenDetails(0);
    EXPECT_TRUE(Shown(details->p_Pop));
    EXPECT_EQ(details->p_Pop->depth, 500);
    EXPECT_EQ(details->lbbtnok->text, "취소");
    EXPECT_EQ(details->nUnique, 41);
    // The click just raises the question. The withdrawal, with the unique from the open details,
    // goes out once OK is pressed.
    details->btnOk->Click();
    EXPECT_TRUE(BoxShows("정말 취소하시겠습니까?", "OnMarketDelete"));
    PressOK();
    EXPECT_EQ(SentSinceLastCall(), (SentList{{"1190301", "1001|41|"}}));

    CloseBox();
    // The second listing belongs to another lord, so the reused popup must change its button back
    // to buying.
    OpenDetails(1);
    EXPECT_EQ(details->lbbtnok->text, "구매");
}

TEST_F(P_EXCHANGETest, ASingleOrReinforcedListingIsBoughtOneAfterTheQuestion) {
    // Reinforced items are bought one at a time, like single ones: neither opens the quantity
    // dialog, and both requests end in a count of 1. The uniques 51 and 52 let the loop build the
    // expected body from its index.
    MarketRecord reinforced = Listing(52, 108);
    reinforced.reinforce = 7;
    OpenMarket({Listing(51), reinforced});
    for (size_t i : {0u, 1u}) {
        SCOPED_TRACE(i);
        OpenDetails(i);
        details->OnPurchase();
        EXPECT_FALSE(Shown(prompt->p_Pop));
        EXPECT_TRUE(BoxShows("정말 구매하시겠습니까?", "OnMarketBuy"));
        PressOK();
        EXPECT_EQ(SentSinceLastCall(), (SentList{{"1190501", "1001|" + std::to_string(51 + i) + "|1|"}}));
        CloseBox();
    }
    EXPECT_EQ(details->lb_Value->text, "+7");
}

TEST_F(P_EXCHANGETest, AStackOpensTheQuantityDialogWithItsCountAsTheLimit) {
    OpenMarket({Listing(61, 84, 5, 30)});
    OpenDetails(0);
    EXPECT_EQ(details->lb_Value->text, "5");
    EXPECT_EQ(details->lb_good->text, "150");
    // Leaves an old number in the dialog; opening it for a new purchase has to empty the field.
    prompt->ip_Value->Set("9", false);
    details->OnPurchase();
    EXPECT_TRUE(Shown(prompt->p_Pop));
    EXPECT_EQ(prompt->lb_Info->text, "구매 할 아이템의 수량을 입력해주세요.");
    // The limit is the listed count, here 5, against which OnbtnOk compares the entry.
    EXPECT_EQ(prompt->nValue, 5);
    EXPECT_EQ(prompt->ip_Value->value, "");
    EXPECT_FALSE(BoxShown());
    EXPECT_TRUE(SentSinceLastCall().empty());
}

TEST_F(P_EXCHANGETest, OptionLinesShowTheSizeAfterTheSignAndAPercentForTheFour) {
    // Options come as kind&size pairs, and `count` says how many to read. Sizes above zero get a
    // plus, the others a minus, so a zero reads "-0%". Kinds 7, 8, 9 and 11 end in a percent sign.
    // Reading stops at the last whole pair, whatever the count claims: "5&12&6" with a count of 2
    // gives one line.
    const struct {
        const char* name;
        uint8_t count;
        const char* options;
        const char* lines;
    } cases[] = {
        {"negative, zero and a fraction", 3, "5&-3&7&0&1&2.5", "공격력 -3\n치명타 확률 -0%\n무력 +2.5"},
        {"the four percentages", 4, "7&1.5&8&2&9&3&11&4",
         "치명타 확률 +1.5%\n공격방어 확률 +2%\n회피율 +3%\nHP 회복량 +4%"},
        {"a count beyond the pairs", 5, "5&12&6&-1", "공격력 +12\n방어력 -1"},
        {"a half pair at the end", 2, "5&12&6", "공격력 +12"},
        {"no options", 0, "", ""},
    };
    std::vector<MarketRecord> items;
    for (const auto& c : cases) {
        MarketRecord m = Listing(static_cast<int64_t>(items.size()) + 1, 108);
        m.optionCount = c.count;
        m.options = c.options;
        items.push_back(m);
    }
    OpenMarket(items);
    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].name);
        OpenDetails(i);
        EXPECT_EQ(details->lb_stats->text, cases[i].lines);
    }
    EXPECT_TRUE(app.LoggedContaining("names 5 options but holds 2 whole ones"));
}

TEST_F(P_EXCHANGETest, AnElixirShowsItsDescriptionInPlaceOfOptions) {
    MarketRecord elixir = Listing(71, 215);
    // The option is a valid one that would give a line of its own, so the description can be seen
    // to replace it.
    elixir.optionCount = 1;
    elixir.options = "5&3";
    OpenMarket({elixir});
    OpenDetails(0);
    EXPECT_EQ(details->spr_Item->spriteName, "215");
    EXPECT_EQ(details->lb_stats->text, "사용 시 30분 동안 6~10\n단계 강화확률이 +6% 증가\n합니다.");
}

TEST_F(P_EXCHANGETest, TheLevelLockIsRedAboveTheLordsLevelAndOffWithoutOne) {
    SetLordLevel(55);
    const struct {
        int16_t lock;
        bool enabled;
        const char* text;
        // A lock equal to the lord's level of 55 counts as met and stays white; 60 is above it and
        // turns red. A lock of 0 switches the label off, and its text and colour are then not
        // compared.
        eng::Color colour;
    } cases[] = {
        {60, true, "LV.60 이상", kLocked}, {55, true, "LV.55 이상", kWhite}, {0, false, nullptr, {}}};
    std::vector<MarketRecord> items;
    for (const auto& c : cases) {
        MarketRecord m = Listing(static_cast<int64_t>(items.size()) + 1, 108);
        m.levelLock = c.lock;
        items.push_back(m);
    }
    OpenMarket(items);
    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].lock);
        OpenDetails(i);
        EXPECT_EQ(details->lb_item_level->enabled, cases[i].enabled);
        if (!cases[i].enabled) continue;
        EXPECT_EQ(details->lb_item_level->text, cases[i].text);
        EXPECT_EQ(details->lb_item_level->color, cases[i].colour);
    }
}

// ---- The quantity dialog ----

TEST_F(P_EXCHANGETest, TheBuyingCountIsRefusedUnlessItIsOneToTheListedCount) {
    OpenMarket({Listing(81, 84, 5, 30)});
    OpenDetails(0);
    details->OnPurchase();
    const struct {
        const char* typed;
        const char* message;  // null: sent
    } cases[] = {{"6", kMoreThanListed}, {"0", kBadCount}, {"00", kBadCount},
                 {"-1", kBadCount},      {"", kBadCount},  {"3", nullptr}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string("typed ") + c.typed);
        // Set puts the text in as it stands. Typing would strip the minus and turn "-1" into a
        // valid 1.
        prompt->ip_Value->Set(c.typed, false);
        prompt->OnbtnOk();
        // Checked for each case, the accepted one too: when buying, the dialog stays open after
        // the request has gone out.
        EXPECT_TRUE(Shown(prompt->p_Pop));
        if (c.message) {
            EXPECT_TRUE(BoxShows(c.message));
            EXPECT_TRUE(SentSinceLastCall().empty());
            CloseBox();
        } else {
            EXPECT_FALSE(BoxShown());
            EXPECT_EQ(SentSinceLastCall(), (SentList{{"1190501", "1001|81|3|"}}));
        }
    }
}

TEST_F(P_EXCHANGETest, TheCountTakesNineDigitsAndNothingElse) {
    prompt->EnablePOP(true);
    // Dropping all but the digits leaves 1234567890123, of which the first nine are kept. Nine
    // digits stay below the 32-bit limit of 2,147,483,647.
    Type(prompt->ip_Value, "-1a2.3 4567890123");
    EXPECT_EQ(prompt->ip_Value->value, "123456789");
}

TEST_F(P_EXCHANGETest, TheSaleCountWithinTheStackGoesToTheFormAndClosesTheDetailsAndPicker) {
    sale->EnablePOP(true);
    P_Hero_ITEM::g_Instance->EnablePOP(true, false);
    P_ItemInfo::g_Instance->EnablePOP(true);
    // In sale mode the limit is the size of the owned stack.
    prompt->Open(P_EXCHANGE_MSG::Mode::Sale, 4);

    prompt->ip_Value->Set("5", false);
    // A refused count leaves the dialog open for another try.
    prompt->OnbtnOk();
    EXPECT_TRUE(BoxShows(kMoreThanOwned));
    EXPECT_TRUE(Shown(prompt->p_Pop));
    CloseBox();

    prompt->ip_Value->Set("4", false);
    // An accepted count goes to the form's label and closes the dialog, the details and the
    // picker, leaving the form in view. Nothing is sent yet, because registering the sale is a
    // separate step on the form.
    prompt->OnbtnOk();
    EXPECT_FALSE(BoxShown());
    EXPECT_FALSE(Shown(prompt->p_Pop));
    EXPECT_FALSE(Shown(P_ItemInfo::g_Instance->p_Pop));
    EXPECT_FALSE(Shown(P_Hero_ITEM::g_Instance->p_Pop));
    EXPECT_EQ(sale->lb_Value->text, "4");
    EXPECT_TRUE(Shown(sale->p_Pop));
    EXPECT_TRUE(SentSinceLastCall().empty());
}

}  // namespace
