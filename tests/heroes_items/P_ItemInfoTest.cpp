/*
 * Covers the item details panel: who opens it, what the details reply fills in, and what its use,
 * reinforce and sell buttons then do. An opener (a bag cell, a worn slot or a picker row) stores
 * the item, the captions and the actions in the panel and sends 1161001; the 116100 reply adds
 * options and price and brings the panel up. The buttons act on the stored action, not on the
 * caption, and hand the item to a request, the guild, the sale, the smithy or the renaming. Later
 * tests skip the opener and set that state directly. The last test turns to the second details
 * panel, which goes by its picture's name.
 */
#include <string>
#include <vector>

#include "core/Config.h"
#include "core/LTEXTUI.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Sprite.h"
#include "heroes_items/ItemsTest.h"
#include "heroes_items/P_EXCHANGE_MSG.h"
#include "heroes_items/P_ITEM_SALE.h"
#include "heroes_items/P_ItemInfo2.h"
#include "heroes_items/P_Smithy.h"
#include "heroes_items/ReinforceItem.h"
#include "support/CaseName.h"
#include "town/NickNameChange.h"
#include "town/P_Top.h"

namespace {

using itemstest::ItemRecord;
using itemstest::ItemsTest;
using testsupport::SentList;
using UseAction = P_ItemInfo::UseAction;
using SellAction = P_ItemInfo::SellAction;

// Turns channels of 0 to 255 into the engine's 0 to 1 scale, fully opaque: 255 becomes 1 and 119
// about 0.467.
eng::Color Rgb(int r, int g, int b) {
    return {r / 255.0f, g / 255.0f, b / 255.0f, 1};
}

// ---- Openers: a bag cell ----

struct CellCase {
    const char* name;
    // The single record put in the bag; its category and item number decide the expectations
    // below.
    ItemRecord item;
    const char* use;
    UseAction action;
    bool useEnabled;
    bool reinforceShown;
    // Whether the box for typing a quantity shows, which the sale later reads its count from.
    bool quantityShown;
    const char* count;  // the details' count label, and the quantity box's text when shown
};
// googletest finds this overload by argument lookup and prints the case's name in a failure, where
// it would otherwise dump the struct's bytes.
void PrintTo(const CellCase& c, std::ostream* os) {
    *os << c.name;
}

// ItemsTest is a plain fixture; WithParamInterface adds the parameter, so these cases share the
// set-up of the TEST_F tests below.
class CellTapTest : public ItemsTest, public ::testing::WithParamInterface<CellCase> {};

// A tap fills the panel from the cell's own record before any reply is in, so all of this must
// hold while the panel is still hidden.
TEST_P(CellTapTest, SetsTheDetailsByCategoryAndNumberAndAsksForThem) {
    const CellCase& c = GetParam();
    OpenBag({c.item});
    Cell(0)->OnItem();
    // The server is asked by the unique id, not by the item number, since several cells can hold
    // the same kind of item.
    EXPECT_EQ(SentSinceLastCall(), (SentList{{"1161001", "1001|" + std::to_string(c.item.nUnique) + "|"}}));
    EXPECT_EQ(info->nUnique, c.item.nUnique);
    EXPECT_EQ(info->nItemType, c.item.nItemType);
    // From the bag no hero is chosen, and -1 stands for that.
    EXPECT_EQ(info->nHeroUnique, -1);
    EXPECT_EQ(info->lb_Name->text, c.item.name);
    EXPECT_EQ(info->lb_Btn_Use->text, c.use);
    EXPECT_EQ(info->useAction, c.action);
    EXPECT_EQ(info->btn_Use->isEnabled, c.useEnabled);
    EXPECT_EQ(info->lb_Btn_Sell->text, "팔기");
    EXPECT_EQ(info->sellAction, SellAction::Sell);
    EXPECT_TRUE(info->btn_Sell->isEnabled);
    EXPECT_EQ(Active(info->btn_Reinforce), c.reinforceShown);
    EXPECT_EQ(QuantityShown(), c.quantityShown);
    EXPECT_EQ(info->lb_ReinforceValue->text, c.count);
    if (c.quantityShown) {
        EXPECT_EQ(info->ip_MaterialValue->value, c.count);
    }
    EXPECT_FALSE(Shown(info->p_Pop));  // the reply opens them
}

// Category 1 is equipped unless it is one of the tickets 90 or 1000, and offers reinforcing.
// Category 2 is used or equipped depending on the item number; category 3 is neither. Both show
// the quantity box. Item 210 shows that the category counts: it is equipped in category 1 and used
// in category 2. A count of 1 leaves label and box blank, while 2, 3 or 20 is written out.
INSTANTIATE_TEST_SUITE_P(
    Categories, CellTapTest,
    ::testing::Values(
        CellCase{"EquipmentIsEquipped",
                 {71, 108, "청룡도", 1, 1, 1, 3},
                 "장착",
                 UseAction::Equip,
                 true,
                 true,
                 false,
                 "+3"},
        CellCase{"TheRenameTicketAsEquipmentIsUsed",
                 {72, 90, "", 1},
                 "사용",
                 UseAction::Use,
                 true,
                 true,
                 false,
                 ""},
        CellCase{"TheBagTicketAsEquipmentIsUsed",
                 {73, 1000, "", 1},
                 "사용",
                 UseAction::Use,
                 true,
                 true,
                 false,
                 ""},
        CellCase{"ASummonCardAsEquipmentIsEquipped",
                 {74, 210, "", 1},
                 "장착",
                 UseAction::Equip,
                 true,
                 true,
                 false,
                 ""},
        CellCase{"AGemBoxStackIsUsedByQuantity",
                 {75, 70, "곡옥상자", 2, 0, 2},
                 "사용",
                 UseAction::Use,
                 true,
                 false,
                 true,
                 "2"},
        CellCase{
            "ASummonCardStackIsUsed", {76, 210, "", 2, 0, 1}, "사용", UseAction::Use, true, false, true, ""},
        CellCase{"ASpeedUpStackIsEquipped",
                 {77, 76, "", 2, 0, 3},
                 "장착",
                 UseAction::Equip,
                 true,
                 false,
                 true,
                 "3"},
        CellCase{"AMaterialCannotBeEquipped",
                 {78, 84, "녹용", 3, 0, 20},
                 "장착불가",
                 UseAction::None,
                 false,
                 false,
                 true,
                 "20"},
        CellCase{"AnyOtherCategoryCannotBeEquipped",
                 {79, 85, "", 4, 0, 1},
                 "장착불가",
                 UseAction::None,
                 false,
                 false,
                 false,
                 ""}),
    testsupport::CaseName());

TEST_F(ItemsTest, ACellColoursNameAndGradeByTheItemsGrade) {
    OpenBag({{71, 108, "[ff0000]청룡도", 1, 1}});
    Cell(0)->OnItem();
    // The record carries no grade, so the grade and its colour are looked up by the item number,
    // 108. The slot caption comes from the record's position, 1 for the weapon.
    EXPECT_EQ(info->lb_Grade->text, "명품");
    EXPECT_EQ(info->lb_EquieSlot->text, "무기");
    EXPECT_EQ(info->lb_Grade->color, Rgb(97, 168, 241));
    EXPECT_EQ(info->lb_Name->color, Rgb(97, 168, 241));
    // The server's name takes no colour of its own.
    EXPECT_EQ(info->lb_Name->processedText(), "[ff0000]청룡도");

    // A number outside the table leaves the colours as they were.
    OpenBag({{72, 88, "?", 1, 1}});
    Cell(0)->OnItem();
    EXPECT_EQ(info->lb_Grade->text, "");
    EXPECT_EQ(info->lb_Name->color, Rgb(97, 168, 241));
}

TEST_F(ItemsTest, TheLevelLockIsRedWhileTheCellsLockShowsAndWhiteFromTheLevel) {
    struct Case {
        int level;
        bool locked;
        eng::Color colour;
    };
    // A lock of 30 is tried one level below and exactly at it: 29 is still locked, 30 is not.
    const Case cases[] = {{29, true, Rgb(255, 119, 119)}, {30, false, Rgb(255, 255, 255)}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        SetLevel(c.level);
        // The bag is listed anew after the level changes, as a cell settles its lock when it takes
        // its item.
        OpenBag({{71, 108, "", 1, 1, 1, 0, 30}});
        EXPECT_EQ(Cell(0)->Locked(), c.locked);
        Cell(0)->OnItem();
        EXPECT_TRUE(info->lb_LevelLock->gameObject()->activeSelf());
        EXPECT_EQ(info->lb_LevelLock->text, "LV.30 이상");
        EXPECT_EQ(info->lb_LevelLock->color, c.colour);
    }
    // A record without a level lock hides the line, which the loop above has left showing.
    OpenBag({{72, 108, "", 1, 1}});
    Cell(0)->OnItem();
    EXPECT_FALSE(info->lb_LevelLock->gameObject()->activeSelf());
}

TEST_F(ItemsTest, AnEmptyCellOrSlotSendsNothing) {
    OpenBag({});
    Cell(0)->OnItem();
    Slot(2)->OnItem();
    EXPECT_TRUE(SentSinceLastCall().empty());
}

// ---- Openers: an equipment slot ----

TEST_F(ItemsTest, ASlotOffersReleaseButNoSaleWithItsLockAlwaysWhite) {
    SetLevel(29);
    // Asking for the worn items empties the slots, so the sword delivered next is the one thing
    // worn.
    proto->req_ItemEquitList(200);
    DeliverItems("116050", 2, {{81, 108, "청룡도", 1, 1, 1, 4, 60}});
    SentSinceLastCall();
    // Position 1, the weapon, sits in slot 2.
    Slot(2)->OnItem();
    EXPECT_EQ(SentSinceLastCall(), (SentList{{"1161001", "1001|81|"}}));
    EXPECT_EQ(info->lb_Btn_Use->text, "해제");
    EXPECT_EQ(info->useAction, UseAction::Release);
    EXPECT_TRUE(info->btn_Use->isEnabled);
    EXPECT_EQ(info->lb_Btn_Sell->text, "팔기불가");
    EXPECT_TRUE(info->btn_Sell->isEnabled);
    EXPECT_FALSE(Active(info->btn_Reinforce));
    EXPECT_EQ(info->lb_ReinforceValue->text, "+4");
    // The lock of 60 is far above level 29, yet the line is white: a slot does not compare the
    // lock with the level as a bag cell does.
    EXPECT_EQ(info->lb_LevelLock->color, Rgb(255, 255, 255));
    EXPECT_EQ(info->nHeroUnique, -1);

    // The sell button takes the tap and does nothing.
    AnswerDetails();
    info->OnSell();
    EXPECT_FALSE(BoxShown());
    EXPECT_TRUE(SentSinceLastCall().empty());
    info->OnUse();
    // The release names the hero first and the item second; a hero of -1 stands for the lord
    // himself.
    EXPECT_EQ(SentSinceLastCall(), (SentList{{"1164501", "1001|-1|81|"}}));
}

// ---- Openers: a picker row ----

struct RowCase {
    const char* name;
    int32_t item;
    // Which of the three screens are open behind the picker when its row is tapped.
    bool guild, sale, smithy;
    const char* use;
    UseAction action;
    bool sellEnabled;
};
void PrintTo(const RowCase& c, std::ostream* os) {
    *os << c.name;
}

class PickerRowTest : public ItemsTest, public ::testing::WithParamInterface<RowCase> {};

// A picker row goes by the open screens. The guild comes first, then the sale, then the items that
// are used by their number, then the smithy; with none of these the item is equipped.
TEST_P(PickerRowTest, ChoosesTheHandOverByTheScreensShown) {
    const RowCase& c = GetParam();
    if (c.guild) P_Top::g_Instance->EnablePOP(true);
    if (c.sale) OpenPanel(P_ITEM_SALE::g_Instance->p_Pop);
    if (c.smithy) P_Smithy::g_Instance->EnablePOP(true);
    // The record has a count of 12 and a level lock of 40. The count must show as plain text
    // without the quantity box, and the lock line must stay hidden, unlike for a bag cell.
    OpenPicker(0, {{91, c.item, "아이템", 1, 1, 12, 0, 40}});
    Row(0)->OnSelectItem();
    EXPECT_EQ(SentSinceLastCall(), (SentList{{"1161001", "1001|91|"}}));
    EXPECT_EQ(info->lb_Btn_Use->text, c.use);
    EXPECT_EQ(info->useAction, c.action);
    EXPECT_TRUE(info->btn_Use->isEnabled);
    EXPECT_EQ(info->lb_Btn_Sell->text, "팔기");
    EXPECT_EQ(info->btn_Sell->isEnabled, c.sellEnabled);
    EXPECT_FALSE(Active(info->btn_Reinforce));
    EXPECT_FALSE(QuantityShown());
    EXPECT_FALSE(info->lb_LevelLock->gameObject()->activeSelf());
    EXPECT_EQ(info->lb_ReinforceValue->text, "12");
    EXPECT_EQ(info->lb_Name->text, "아이템");
}

// Rows with two conditions fix the order: the guild wins over the sale, and item 76 is used
// although the smithy is open. Item 70 is equipped here while a bag cell uses it. Selling is
// switched off where the item is being registered or reinforced, but not for the transport.
INSTANTIATE_TEST_SUITE_P(
    Screens, PickerRowTest,
    ::testing::Values(
        RowCase{"TheGuildTransports", 108, true, false, false, "수송", UseAction::Transport, true},
        RowCase{"TheGuildWinsOverTheSale", 108, true, true, false, "수송", UseAction::Transport, true},
        RowCase{"TheSaleRegistersUnsold", 108, false, true, false, "등록", UseAction::Register, false},
        RowCase{"ASpeedUpIsUsedEvenWithTheSmithy", 76, false, false, true, "사용", UseAction::Use, true},
        RowCase{"TheSealedBoxIsUsed", 214, false, false, false, "사용", UseAction::Use, true},
        RowCase{"TheGemBoxIsEquippedFromAPicker", 70, false, false, false, "장착", UseAction::Equip, true},
        RowCase{"WithoutTheSmithyEquipmentIsEquipped", 108, false, false, false, "장착", UseAction::Equip,
                true},
        RowCase{"TheSmithyReinforcesUnsold", 108, false, false, true, "강화", UseAction::Reinforce, false}),
    testsupport::CaseName());

TEST_F(ItemsTest, AClosedPickersRowSendsNothing) {
    OpenPicker(0, {{91, 108, "", 1}});
    // Taken while the picker is open. Moving the panel to kClosedX is then all that marks it as
    // closed, as the row and its item are still there.
    pf_SmithyMaterialItem* row = Row(0);
    picker->p_Pop->gameObject()->localPosition.x = PopupManager::kClosedX;
    row->OnSelectItem();
    EXPECT_TRUE(SentSinceLastCall().empty());
}

// ---- The item-info reply (116100) ----

TEST_F(ItemsTest, TheDetailsListTheOptionsRedAtZeroOrBelowAndAThirdOfThePrice) {
    OpenBag({{71, 108, "", 1, 1}});
    Cell(0)->OnItem();
    // The reply reads price, number of options, then the pairs of option and value joined by '&'.
    // Here 1&5 gives the first line and 7&-2 the red one, and a price of 1000 shows as 333, a
    // third rounded down.
    AnswerDetails("1000|2|1&5&7&-2|");
    EXPECT_TRUE(Shown(info->p_Pop));
    EXPECT_EQ(info->lb_Info->text, "무력 +5\n[f24f4f]치명타 확률 -2%[-]");
    EXPECT_EQ(info->lb_Gold->text, "333");
    EXPECT_EQ(info->spr_Item->spriteName, "108");

    info->EnablePOP(false);
    // No options at all must blank the two lines left by the reply before, and a third of 100000
    // is written with a thousands comma.
    AnswerDetails("100000|0||");
    EXPECT_EQ(info->lb_Info->text, "");
    EXPECT_EQ(info->lb_Gold->text, "33,333");
}

TEST_F(ItemsTest, OptionValuesAreSingleFloatsWithAtMostSevenDigits) {
    // Seven significant digits turn 1234.5678 into 1234.568. The option decides on the percent
    // sign: 9 and 11 have one, 5 and 12 do not. Zero is red and carries no plus, and the unknown
    // option 99 has an empty name in front of its value.
    const std::pair<const char*, const char*> cases[] = {
        {"1|1|5&1.25|", "공격력 +1.25"},      {"1|1|5&1234.5678|", "공격력 +1234.568"},
        {"1|1|9&0|", "[f24f4f]회피율 0%[-]"}, {"1|1|12&-30|", "[f24f4f]HP -30[-]"},
        {"1|1|11&2.5|", "HP 회복량 +2.5%"},   {"1|1|99&3|", " +3"},
    };
    for (const auto& [reply, line] : cases) {
        SCOPED_TRACE(reply);
        AnswerDetails(reply);
        EXPECT_EQ(info->lb_Info->text, line);
    }
}

TEST_F(ItemsTest, AnOptionCountBeyondThePairsSentShowsTheWholePairsOnly) {
    // Clears the log, so that the line looked for below can come from this reply alone.
    app.ClearLog();
    // Three options are announced, but 1&5&4 holds one whole pair and a lone 4. The whole pair is
    // shown, the rest is logged, and the panel opens as usual with 600 / 3 = 200.
    AnswerDetails("600|3|1&5&4|");
    EXPECT_EQ(info->lb_Info->text, "무력 +5");
    EXPECT_EQ(info->lb_Gold->text, "200");
    EXPECT_TRUE(app.Logged("Item details name 3 options but hold 1 whole ones"));
    EXPECT_TRUE(Shown(info->p_Pop));

    // The first value is not a number, and the good pair 4&3 behind it is not shown either:
    // reading ends at the pair that fails.
    AnswerDetails("600|2|1&x&4&3|");
    EXPECT_EQ(info->lb_Info->text, "");
}

TEST_F(ItemsTest, DetailsWithoutANumericPriceOrCountChangeNothing) {
    // A good reply first, so that there is a text and a price of 300 to be left alone; the panel
    // is then closed so that a wrong opening would show.
    AnswerDetails("900|1|1&5|");
    info->EnablePOP(false);
    // In turn: nothing at all, a price that is no number, a missing option count, and a count that
    // is no number. Each is refused as a whole, even the last one, whose price and option could be
    // read.
    for (const char* text : {"", "abc|0||", "1000|", "1000|two|1&5|"}) {
        SCOPED_TRACE(text);
        app.ClearLog();
        AnswerDetails(text);
        EXPECT_TRUE(app.Logged("Item details without a price and an option count, ignored"));
        EXPECT_FALSE(Shown(info->p_Pop));
        EXPECT_EQ(info->lb_Info->text, "무력 +5");
        EXPECT_EQ(info->lb_Gold->text, "300");
    }
}

// Status 1 has a message of its own and 250 the general one for the database. Neither opens the
// details.
TEST_F(ItemsTest, TheDetailsRefusalsShowTheirMessage) {
    DeliverHead("116100", 1);
    EXPECT_EQ(BoxText(), "아이템이 존재하지 않습니다.");
    DeliverHead("116100", 250);
    EXPECT_EQ(BoxText(), "통신이 원활하지 않아 잠시후에 다시 시도해주세요.(DB)");
    EXPECT_EQ(BoxCallback(), "OnExit");
    EXPECT_FALSE(Shown(info->p_Pop));
}

TEST_F(ItemsTest, ADescribedItemShowsItsDescriptionInPlaceOfTheOptions) {
    OpenBag({{71, 215, "강화비약", 2, 0, 2}});
    Cell(0)->OnItem();
    // The reply brings an option that would read as a line of its own, yet item 215 keeps its
    // fixed description.
    AnswerDetails("300|1|1&5|");
    EXPECT_EQ(info->lb_Info->text, "사용 시 30분 동안 6~10\n단계 강화확률이 +6% 증가\n합니다.");
}

TEST_F(ItemsTest, TheTopReinforcementOpensWithoutItsReinforceButton) {
    // 15 is the highest step, so the button must still be there at 14 and be gone at 15.
    for (int reinforce : {14, 15}) {
        SCOPED_TRACE(reinforce);
        // The cast is needed because braces do not allow an int variable to narrow to the record's
        // byte.
        OpenBag({{71, 110, "", 1, 1, 1, static_cast<uint8_t>(reinforce)}});
        Cell(0)->OnItem();
        AnswerDetails();
        EXPECT_EQ(Active(info->btn_Reinforce), reinforce != 15);
        info->EnablePOP(false);
    }
}

// ---- The use button ----

// The details as an opener leaves them, for item `item` of id 77, meant for hero 55.
void Prepare(P_ItemInfo* info, int32_t item, UseAction action, items::ItemAmount amount = {}) {
    // Sets what a tap would have set, but sends no request for the details, so a test can compare
    // all that was sent with the button's own request. An amount left out means a single item that
    // is not reinforced.
    info->nUnique = 77;
    info->nItemType = item;
    info->nHeroUnique = 55;
    info->SetUse(action, "?");
    info->SetReinforceValue(amount);
    info->EnablePOP(true);
}

TEST_F(ItemsTest, UsingSendsTheRequestOfTheItemNumberAndCloses) {
    struct Case {
        int32_t item;
        SentList sent;
    };
    // The rows take both ends of each range that shares a request: 69 to 71, 72 to 74, 75 to 81
    // and 208 to 212. The range from 75 also sends the hero, 215 and 216 differ by the closing 0
    // or 1, and 1000 sends no item id. Items 66 and 213 have no request, but the panel closes for
    // them as well.
    const Case cases[] = {
        {69, {{"1165001", "1001|77|"}}},
        {71, {{"1165001", "1001|77|"}}},
        {72, {{"1165101", "1001|77|"}}},
        {74, {{"1165101", "1001|77|"}}},
        {75, {{"1165201", "1001|55|77|"}}},
        {81, {{"1165201", "1001|55|77|"}}},
        {208, {{"1165401", "1001|77|"}}},
        {212, {{"1165401", "1001|77|"}}},
        {214, {{"1165151", "1001|77|"}}},
        {215, {{"1165501", "1001|77|0|"}}},
        {216, {{"1165501", "1001|77|1|"}}},
        {1000, {{"1165301", "1001|"}}},
        {66, {}},
        {213, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item);
        Prepare(info, c.item, UseAction::Use);
        info->OnUse();
        EXPECT_EQ(SentSinceLastCall(), c.sent);
        EXPECT_FALSE(Shown(info->p_Pop));
        EXPECT_FALSE(BoxShown());  // the bag ticket is not confirmed here
    }
}

TEST_F(ItemsTest, UsingTheRenameTicketOpensTheRenaming) {
    NickNameChange* rename = NickNameChange::g_Instance;
    ASSERT_NE(rename, nullptr);
    // An old name is left in the field so that the opening can be seen to clear it.
    rename->ip_Nickname->Set("옛이름", false);
    Prepare(info, 90, UseAction::Use);
    info->OnUse();
    EXPECT_TRUE(Shown(rename->p_Pop));
    EXPECT_EQ(rename->ip_Nickname->value, "");
    EXPECT_FALSE(Shown(info->p_Pop));
    EXPECT_TRUE(SentSinceLastCall().empty());
}

TEST_F(ItemsTest, EquippingGoesToThePickersHeroOrElseToTheLord) {
    struct Case {
        const char* name;
        bool pickerShown, windowShown;
        SentList sent;
    };
    // An open picker decides first, even with the lord's window open behind it: 1164001 equips its
    // hero, 1164101 the lord. With neither open nothing is sent and the details stay up.
    const Case cases[] = {
        {"picker", true, false, {{"1164001", "1001|55|77|"}}},
        {"lord window", false, true, {{"1164101", "1001|55|77|"}}},
        {"both", true, true, {{"1164001", "1001|55|77|"}}},
        {"neither", false, false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        window->EnablePOP(c.windowShown);
        picker->EnablePOP(c.pickerShown, true);
        Prepare(info, 41, UseAction::Equip);
        info->OnUse();
        EXPECT_EQ(SentSinceLastCall(), c.sent);
        EXPECT_TRUE(Shown(info->p_Pop));  // until the reply
    }
}

TEST_F(ItemsTest, SwappingClosesTheDetailsAndListsTheHeroItemsInThePicker) {
    // Starts from another type, so that the 100 below can only come from the swap.
    picker->nType = 0;
    Prepare(info, 41, UseAction::Swap);
    info->OnUse();
    EXPECT_FALSE(Shown(info->p_Pop));
    EXPECT_TRUE(Shown(picker->p_Pop));
    // The type of 100 is both what the picker remembers and what the list request asks for.
    EXPECT_EQ(picker->nType, 100);
    EXPECT_EQ(SentSinceLastCall(), (SentList{{"1160001", "1001|100|"}}));
}

TEST_F(ItemsTest, ReleasingByEitherButtonSendsTheRelease) {
    Prepare(info, 41, UseAction::Release);
    info->OnUse();
    EXPECT_EQ(SentSinceLastCall(), (SentList{{"1164501", "1001|55|77|"}}));
    // Release can sit on the sell button as well, and the same request must leave from there.
    info->SetSell(SellAction::Release, "해제");
    info->OnSell();
    EXPECT_EQ(SentSinceLastCall(), (SentList{{"1164501", "1001|55|77|"}}));
    // With no action the button is dead, although the item and hero of the release are still
    // stored.
    info->SetUse(UseAction::None, "장착불가");
    info->OnUse();
    EXPECT_TRUE(SentSinceLastCall().empty());
}

using Kind = items::ItemAmount::Kind;

TEST_F(ItemsTest, TheGuildTakesASingleOrReinforcedItemAloneAndAStackByTheCountTyped) {
    struct Case {
        const char* name;
        items::ItemAmount amount;
        const char* count;
        bool countOpen;
        const char* reinforce;
    };
    // A single or reinforced item goes as a count of 1 that cannot be changed, with the step shown
    // beside it. A stack goes in with its whole count of 5, and the field stays open for typing a
    // smaller one.
    const Case cases[] = {
        {"single", {}, "1", false, ""},
        {"reinforced", {Kind::Reinforce, 7}, "1", false, "+7"},
        {"stack", {Kind::Count, 5}, "5", true, ""},
    };
    P_Top* guild = P_Top::g_Instance;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Guild and picker are opened again for each row, since handing the item over closes the
        // picker.
        guild->EnablePOP(true);
        picker->EnablePOP(true, true);
        Prepare(info, 108, UseAction::Transport, c.amount);
        info->OnUse();
        EXPECT_EQ(guild->btn_Item->normalSprite, "108");
        EXPECT_EQ(guild->ip_Item->value, c.count);
        EXPECT_EQ(guild->ip_Item->enabled, c.countOpen);
        EXPECT_EQ(guild->lb_Reinforce->text, c.reinforce);
        EXPECT_EQ(guild->nItemUnique, 77);
        EXPECT_EQ(guild->lb_Gift_Gold->text, "500");
        EXPECT_FALSE(Shown(info->p_Pop));
        EXPECT_FALSE(Shown(picker->p_Pop));
        // The hand-over fills the guild's form and nothing more; no request leaves yet.
        EXPECT_TRUE(SentSinceLastCall().empty());
    }
}

TEST_F(ItemsTest, TheSaleTakesASingleItemAtOnceAndAsksHowManyOfAStack) {
    struct Case {
        const char* name;
        items::ItemAmount amount;
        const char* value;
        bool closes;
        bool asks;
    };
    // A stack keeps the details and the picker open while the prompt asks for a number, starting
    // from all 5. A count of 0 still fills the sale's slot, but it neither asks nor closes.
    const Case cases[] = {
        {"single", {}, "", true, false},
        {"reinforced", {Kind::Reinforce, 7}, "+7", true, false},
        {"stack of 5", {Kind::Count, 5}, "5", false, true},
        {"count 0", {Kind::Count, 0}, "0", false, false},
    };
    P_ITEM_SALE* sale = P_ITEM_SALE::g_Instance;
    P_EXCHANGE_MSG* prompt = P_EXCHANGE_MSG::g_Instance;
    ASSERT_TRUE(sale && prompt);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The stack row leaves the prompt open with 5 in it. Without this reset the count 0 row
        // after it would find a prompt that it did not open.
        prompt->EnablePOP(false);
        prompt->nValue = 0;
        OpenPanel(sale->p_Pop);
        picker->EnablePOP(true, true);
        Prepare(info, 84, UseAction::Register, c.amount);
        info->OnUse();
        EXPECT_EQ(sale->btn_Item->normalSprite, "84");
        EXPECT_EQ(sale->lb_Value->text, c.value);
        EXPECT_EQ(sale->nItemUnique, 77);
        EXPECT_EQ(Shown(info->p_Pop), !c.closes);
        EXPECT_EQ(Shown(picker->p_Pop), !c.closes);
        EXPECT_EQ(Shown(prompt->p_Pop), c.asks);
        if (c.asks) {
            EXPECT_EQ(prompt->lb_Info->text, "판매 할 아이템의 수량을 입력해주세요.");
            EXPECT_EQ(prompt->nValue, 5);
        }
    }
}

TEST_F(ItemsTest, TheSmithyTakesTheItemAndAimsOneLevelUp) {
    struct Case {
        items::ItemAmount amount;
        const char* now;
        const char* aim;
    };
    // No reinforcement counts as step 0, so the aim is +1 and the current step stays blank. The
    // last row aims at +15, the highest step.
    const Case cases[] = {
        {{}, "", "+1"}, {{Kind::Reinforce, 3}, "+3", "+4"}, {{Kind::Reinforce, 14}, "+14", "+15"}};
    P_Smithy* smithy = P_Smithy::g_Instance;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.aim);
        Prepare(info, 108, UseAction::Reinforce, c.amount);
        info->OnUse();
        EXPECT_EQ(smithy->btn_ReinforceItem->normalSprite, "108");
        // The smithy reaches its item button through two fields, and both must lead to the same
        // button or the picture would change in one place only.
        EXPECT_EQ(smithy->Reinforce_Item->btn_Item, smithy->btn_ReinforceItem);
        EXPECT_EQ(smithy->lb_ReinforceMain->text, c.now);
        EXPECT_EQ(smithy->lb_Reinforce->text, c.aim);
        EXPECT_EQ(smithy->nUnique, 77);
        EXPECT_EQ(SentSinceLastCall(), (SentList{{"1166001", "1001|77|"}}));
        EXPECT_TRUE(Shown(info->p_Pop));  // the smithy's answer closes it
    }
}

TEST_F(ItemsTest, TheReinforceButtonClosesTheDetailsAndOpensTheSmithyFilled) {
    // The stored use action is Equip and plays no part: the reinforce button goes to the smithy by
    // itself and carries the +3 along, hence the aim of +4.
    Prepare(info, 108, UseAction::Equip, {Kind::Reinforce, 3});
    info->OnReinforce();
    EXPECT_FALSE(Shown(info->p_Pop));
    EXPECT_TRUE(Shown(P_Smithy::g_Instance->p_Pop));
    EXPECT_EQ(P_Smithy::g_Instance->lb_Reinforce->text, "+4");
    // The smithy opens on an empty slot, asking for the stones owned, before the item goes in.
    EXPECT_EQ(SentSinceLastCall(), (SentList{{"1163501", "1001|86|"}, {"1166001", "1001|77|"}}));
}

// ---- The sell button ----

TEST_F(ItemsTest, SellingConfirmsOneOrTheQuantityTypedAndRefusesSummonCards) {
    struct Case {
        const char* name;
        int32_t item;
        bool quantity;
        const char* typed;
        const char* text;
        const char* callback;
    };
    // The kind of item is checked before the quantity, so a summon card is refused even with a
    // proper 3 typed. The quantity box then picks the handler that the confirmation runs:
    // OnMaterialItemSell with the box, OnItemSell without it. An empty or zero count gets a
    // message and no sale.
    const Case cases[] = {
        {"summon card", 208, true, "3", "장수소환패는 팔 수 없습니다.", "OnExit"},
        {"summon card alone", 212, false, "", "장수소환패는 팔 수 없습니다.", "OnExit"},
        {"empty count", 84, true, "", "정확한 수량을 입력해주세요.", "OnExit"},
        {"count 0", 84, true, "0", "정확한 수량을 입력해주세요.", "OnExit"},
        {"count 3", 84, true, "3", "정말 아이템을 판매하시겠습니까?", "OnMaterialItemSell"},
        {"no quantity box", 108, false, "", "정말 아이템을 판매하시겠습니까?", "OnItemSell"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Prepare(info, c.item, UseAction::None);
        info->SetSell(SellAction::Sell, "팔기");
        info->ShowQuantity(c.quantity, c.typed);
        info->OnSell();
        EXPECT_EQ(BoxText(), c.text);
        EXPECT_EQ(BoxCallback(), c.callback);
        // Refused or confirmed, OnSell itself sends nothing; the sale waits for the answer to the
        // box.
        EXPECT_TRUE(SentSinceLastCall().empty());
    }
}

TEST_F(ItemsTest, TheConfirmedSaleSendsTheCountTypedOrOne) {
    OpenBag({{71, 84, "녹용", 3, 0, 7}, {72, 108, "청룡도", 1, 1}});
    Cell(0)->OnItem();
    AnswerDetails();
    EXPECT_EQ(info->ip_MaterialValue->value, "7");
    // The box starts with the whole stack of 7, so a 3 in the request shows that the typed number
    // is used and not the stack's count.
    info->ip_MaterialValue->Set("3", false);
    info->OnSell();
    cPopMsg::g_Instance->OnMaterialItemSell();
    // The list starts with the tap's own request for the details; the sale follows with item id
    // and count.
    EXPECT_EQ(SentSinceLastCall(), (SentList{{"1161001", "1001|71|"}, {"1162001", "1001|71|3|"}}));

    Cell(1)->OnItem();
    AnswerDetails();
    info->OnSell();
    cPopMsg::g_Instance->OnItemSell();
    // The second item has no quantity box, so it sells as 1 and not with the 3 typed for the item
    // before.
    EXPECT_EQ(SentSinceLastCall(), (SentList{{"1161001", "1001|72|"}, {"1162001", "1001|72|1|"}}));
}

TEST_F(ItemsTest, TheQuantityBoxTakesAtMostNineDigits) {
    eng::ui::InputField* box = info->ip_MaterialValue;
    box->Set("", false);
    // Anything but digits is dropped from what is inserted, which leaves 123. Of the eleven digits
    // that come next the first six still fit, making nine in all; the largest such number,
    // 999999999, fits in a 32-bit int.
    box->Insert("1a-2 3");
    EXPECT_EQ(box->value, "123");
    box->Insert("45678901234");
    EXPECT_EQ(box->value, "123456789");
}

// ---- Other languages ----

class ItemsInEnglishTest : public ItemsTest {
  protected:
    // The language stored in the options, which the town's message box loads as it starts.
    void SetUp() override {
        // Has to be stored before the base set-up builds the town, because the language is not
        // read again for this fixture afterwards.
        Config::setInt(CONFIGIDX::COUNTRY, 1);
        ItemsTest::SetUp();
    }
    void TearDown() override {
        // Both the stored option and the loaded text table go back to 0; otherwise later tests in
        // the same process would start with English captions and fail on the Korean ones.
        Config::setInt(CONFIGIDX::COUNTRY, 0);
        LTEXTUI::Reset(0);
        ItemsTest::TearDown();
    }
};

TEST_F(ItemsInEnglishTest, TheActionsFollowWhatTheOpenerChoseNotTheCaption) {
    OpenPicker(200, {{91, 76, "", 2, 0, 3}});
    Row(0)->OnSelectItem();
    AnswerDetails();
    // The picker row writes this caption itself, so it stays Korean even with the English table
    // loaded.
    EXPECT_EQ(info->lb_Btn_Sell->text, "팔기");
    // Item 76 is used on a hero, and its request carries the hero's id; the test chooses 55 by
    // hand.
    info->nHeroUnique = 55;
    info->OnUse();
    EXPECT_EQ(SentSinceLastCall(), (SentList{{"1161001", "1001|91|"}, {"1165201", "1001|55|91|"}}));

    // The text table's own captions act the same.
    Prepare(info, 41, UseAction::None);
    // SetInfo sets caption and action together: false gives Equip in place of the None just
    // prepared, true gives Unequip with the release. The open picker is what sends the equipping
    // to the hero.
    info->SetInfo(false);
    EXPECT_EQ(info->lb_Btn_Use->text, "Equip");
    picker->EnablePOP(true, true);
    info->OnUse();
    EXPECT_EQ(SentSinceLastCall(), (SentList{{"1164001", "1001|55|77|"}}));
    info->SetInfo(true);
    EXPECT_EQ(info->lb_Btn_Use->text, "Unequip");
    info->OnUse();
    EXPECT_EQ(SentSinceLastCall(), (SentList{{"1164501", "1001|55|77|"}}));
}

// Nothing has been tapped yet, so these are the captions that the panel takes from the text table
// at its start.
TEST_F(ItemsInEnglishTest, TheDetailsStartWithTheTablesReinforceAndSellCaptions) {
    EXPECT_EQ(info->lb_Btn_Reinforce->text, "Reinforce");
    EXPECT_EQ(info->lb_Btn_Sell->text, "Sell");
    EXPECT_EQ(info->spr_Light->spriteName, "아이템정보불빛1");
}

}  // namespace

namespace {

// ---- The second item details ----

TEST_F(ItemsTest, TheSecondDetailsDescribeOnlyTheItemsFrom208To216ByTheirPicture) {
    P_ItemInfo2* second = P_ItemInfo2::g_Instance;
    ASSERT_NE(second, nullptr);
    // The panel has no item number to go by and compares the picture's name as text. So "215" gets
    // the description, while "0215", the same number with a zero in front, keeps the options, as
    // does an empty name.
    const std::pair<const char*, const char*> cases[] = {
        {"66", "HP 회복량 +20%"},
        {"215", "사용 시 30분 동안 6~10\n단계 강화확률이 +6% 증가\n합니다."},
        {"0215", "HP 회복량 +20%"},
        {"", "HP 회복량 +20%"},
    };
    for (const auto& [picture, text] : cases) {
        SCOPED_TRACE(picture);
        second->spr_Item->spriteName = picture;
        // Written again for each row, since the description put in for 215 would otherwise still
        // stand when the next picture is tried.
        second->lb_Info->text = "HP 회복량 +20%";
        second->EnablePOP(true);
        EXPECT_TRUE(Shown(second->p_Pop));
        EXPECT_EQ(second->lb_Info->text, text);
        second->OnExit();
        EXPECT_FALSE(Shown(second->p_Pop));
    }
    // Emptied first, so that the sprite name below must have been set by SetInfo.
    second->spr_Light->spriteName.clear();
    second->SetInfo(true);
    EXPECT_TRUE(second->bEquit);
    EXPECT_EQ(second->spr_Light->spriteName, "아이템정보불빛1");
}

}  // namespace
