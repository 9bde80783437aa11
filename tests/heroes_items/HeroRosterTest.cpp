/*
 * Feeds hero lists to the roster as server messages and reads back what the rows show. A message
 * carries a result code: 0 means more follows, 2 ends the list and pads it with empty slots, and
 * 250 is a refusal. The fixture turns records into messages, and the roster turns each record into
 * a row in lItem, whose name is its sort key. Tests that loop over cases send req_HeroList before
 * each reply, which empties the rows of the case before. Sent requests, the loading overlay, the
 * message box and the new marks are checked as side effects of the same replies.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/AnimationItem.h"
#include "core/LTEXTUI.h"
#include "core/cGlobalInfos.h"
#include "core/cSocketProcess.h"
#include "engine/object/GameObject.h"
#include "engine/ui/Label.h"
#include "engine/ui/Panel.h"
#include "engine/ui/Sprite.h"
#include "heroes_items/HeroInfo.h"
#include "heroes_items/HeroItem.h"
#include "heroes_items/HeroTest.h"
#include "heroes_items/P_DrugStore.h"
#include "heroes_items/P_Hero.h"
#include "heroes_items/P_ItemInfo.h"
#include "support/FakeServer.h"
#include "support/ReplyWriter.h"
#include "town/MainGameUIManager.h"

namespace {

using herotest::Hero;
using herotest::Lord;
using testsupport::HeroRecord;
using testsupport::SentList;

// Ids run on from firstId, so a list can be checked by order. Types cycle through 1 to 51 and
// grades through 1 to 4: i = 4 gives id 104, type 5, grade 1.
std::vector<HeroRecord> Heroes(int n, int64_t firstId = 100) {
    std::vector<HeroRecord> heroes;
    for (int i = 0; i < n; ++i)
        heroes.push_back(Hero(firstId + i, 1 + i % 51, static_cast<uint8_t>(1 + i % 4)));
    return heroes;
}

class HeroRosterTest : public herotest::HeroTest {
  protected:
    // Follows lItem, the order of arrival, not the order on screen. Rows with obj_Info off are
    // empty slots and are skipped.
    std::vector<int64_t> Ids() const {
        std::vector<int64_t> ids;
        for (const auto& row : roster->lItem)
            if (const HeroItem* item = row->GetComponent<HeroItem>(); item->obj_Info->activeSelf())
                ids.push_back(item->nUnique);
        return ids;
    }
    // Each active lock adds 1, as the bool converts to a number.
    size_t Locked() const {
        size_t n = 0;
        for (const auto& row : roster->lItem)
            n += row->GetComponent<HeroItem>()->obj_Lock->activeSelf();
        return n;
    }
    bool NewMarkShown() const { return roster->Ani_New->gameObject()->activeSelf(); }
    static bool TownMarkShown() { return MainGameUIManager::g_Instance->spr_CityModeNew->enabled; }
};

// ---- Rows and slots ----

TEST_F(HeroRosterTest, AnEmptyListGivesTwelveOpenSlotsAndEighteenLockedInBandsOfThree) {
    // The overlay goes up first, so the Busy check below proves that the reply took it down.
    ShowBusy();
    ShowHeroes({});
    // An assert, because the loop below indexes all 30 rows.
    ASSERT_EQ(roster->lItem.size(), 30u);
    EXPECT_FALSE(Busy());
    const char* locks[] = {"군주 LV.10 개방", "군주 LV.30 개방", "군주 LV.50 개방",
                           "군주 LV.70 개방", "군주 LV.90 개방", "군주 LV.100 개방"};
    for (size_t i = 0; i < 30; ++i) {
        SCOPED_TRACE(i);
        const HeroItem* row = Row(i);
        EXPECT_FALSE(row->obj_Info->activeSelf());
        if (i < 12) {
            EXPECT_EQ(roster->lItem[i]->name, "9_");
            EXPECT_FALSE(row->obj_Lock->activeSelf());
        } else {
            // Three rows share a letter: rows 12 to 14 give 'a', and row 29 gives (29 - 12) / 3 =
            // 5, so 'f'.
            EXPECT_EQ(roster->lItem[i]->name, std::string(1, static_cast<char>('a' + (i - 12) / 3)) + "_");
            EXPECT_TRUE(row->obj_Lock->activeSelf());
            EXPECT_EQ(row->lb_Lock->text, locks[(i - 12) / 3]);
        }
    }
    // The grid shows the open slots first, then the bands in order.
    const std::vector<std::string> order = DisplayOrder();
    // Keys sort as text and digits come before letters, so the open "9_" slots precede the locked
    // bands, while hero keys starting 0 to 8 precede both.
    EXPECT_EQ(order.front(), "9_");
    EXPECT_EQ(order[12], "a_");
    EXPECT_EQ(order.back(), "f_");
}

TEST_F(HeroRosterTest, TheLordsLevelOpensTheLockedBands) {
    struct Case {
        int32_t level;
        size_t locked;
    };
    // Levels sit on a threshold or just under one. Each threshold reached frees one band of three:
    // 9 leaves 18 locked, 10 leaves 15, and 29 still 15.
    const Case cases[] = {{9, 18}, {10, 15}, {29, 15}, {30, 12}, {50, 9},
                          {70, 6}, {89, 6},  {90, 3},  {99, 3},  {100, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        SetLordLevel(c.level);
        proto->req_HeroList();
        ShowHeroes({});
        EXPECT_EQ(Locked(), c.locked);
    }
}

// Bands go by row index, not by the number of empty slots. The thirteenth hero sits in row 12, the
// first place of band 'a', so only rows 13 and 14 of that band are left to open.
TEST_F(HeroRosterTest, ThirteenHeroesAtLevelTenLeaveTheSlotsFromThirteenOpen) {
    SetLordLevel(10);
    ShowHeroes(Heroes(13));
    ASSERT_EQ(roster->lItem.size(), 30u);
    EXPECT_EQ(Ids().size(), 13u);
    // Rows 13 and 14 took the first band's caption; the same reply lifted it.
    EXPECT_EQ(Row(13)->lb_Lock->text, "군주 LV.10 개방");
    // An opened band row keeps its letter key, so it still sorts after the "9_" slots.
    EXPECT_EQ(roster->lItem[13]->name, "a_");
    EXPECT_FALSE(Row(13)->obj_Lock->activeSelf());
    EXPECT_FALSE(Row(14)->obj_Lock->activeSelf());
    EXPECT_TRUE(Row(15)->obj_Lock->activeSelf());
    // Rows 15 to 29, the five bands above level 10.
    EXPECT_EQ(Locked(), 15u);
}

TEST_F(HeroRosterTest, AListInTwoMessagesAppendsTheSecondAndPadsOnlyAtItsEnd) {
    ShowBusy();
    // Result 0 adds its rows but neither pads the list nor lifts the overlay, since more is to
    // come.
    DeliverHeroes(0, Heroes(3));
    EXPECT_EQ(roster->lItem.size(), 3u);
    EXPECT_TRUE(Busy());
    DeliverHeroes(2, Heroes(2, 200));
    EXPECT_EQ(Ids(), (std::vector<int64_t>{100, 101, 102, 200, 201}));
    // Five heroes and 25 empty slots, added when result 2 arrived.
    EXPECT_EQ(roster->lItem.size(), 30u);
    EXPECT_FALSE(Busy());
}

TEST_F(HeroRosterTest, ARefusalKeepsTheRowsSoFarAndTheNextListStartsAfresh) {
    ShowBusy();
    DeliverHeroes(0, Heroes(3));
    // The refusal adds no padding, yet it does lift the overlay and opens the message box, or the
    // player would be stuck behind the loading screen.
    DeliverHeroes(250, {});
    EXPECT_EQ(roster->lItem.size(), 3u);
    EXPECT_FALSE(Busy());
    EXPECT_EQ(BoxText(), herotest::kDatabaseText);
    EXPECT_EQ(BoxCallback(), "OnExit");
    // No request goes out before this list, so it is the refusal itself that ended the old one.
    // Otherwise 100 to 102 would still be in front.
    ShowHeroes(Heroes(2, 300));
    EXPECT_EQ(Ids(), (std::vector<int64_t>{300, 301}));
}

// Thirty is the least number of rows, not a cap: a longer list is neither cut nor padded.
TEST_F(HeroRosterTest, ThirtyOneHeroesAreAllShownWithNoEmptySlot) {
    ShowHeroes(Heroes(31));
    EXPECT_EQ(roster->lItem.size(), 31u);
    EXPECT_EQ(Ids().size(), 31u);
}

// Only the end code pads and lifts the overlay. With 7 the two records still become rows, but the
// list counts as unfinished.
TEST_F(HeroRosterTest, AResultOtherThanTheEndLeavesTheOverlayAndAddsNoSlot) {
    ShowBusy();
    DeliverHeroes(7, Heroes(2));
    EXPECT_TRUE(Busy());
    EXPECT_EQ(roster->lItem.size(), 2u);
}

TEST_F(HeroRosterTest, ACountPastTheBodyTakesTheWholeRecordsOnly) {
    // The header claims 5 records while the body holds 2. Reading stops at the end of the body,
    // and the list still completes and pads to 30.
    DeliverHeroes(2, Heroes(2), 5);
    EXPECT_EQ(Ids(), (std::vector<int64_t>{100, 101}));
    EXPECT_EQ(roster->lItem.size(), 30u);
    EXPECT_TRUE(app.LoggedContaining("Hero list holds 2 whole records of 5"));
}

// Each list asked for while another was still arriving, or right after one ended, is shown once.
TEST_F(HeroRosterTest, TwoListsInFlightShowEveryHeroOnce) {
    // The second part starts at 103, so both parts together give five ids in a row and a repeated
    // hero would show up in the comparison.
    const std::vector<HeroRecord> first = Heroes(3), rest = Heroes(2, 103);
    // Asked twice, answered twice.
    proto->req_HeroList();
    proto->req_HeroList();
    DeliverHeroes(0, first);
    DeliverHeroes(2, rest);
    DeliverHeroes(0, first);
    DeliverHeroes(2, rest);
    EXPECT_EQ(Ids(), (std::vector<int64_t>{100, 101, 102, 103, 104}));
    EXPECT_EQ(roster->lItem.size(), 30u);
    // Asked again while the first answer was half in.
    DeliverHeroes(0, first);
    // This request empties the three rows already in. The tail of the first answer then lands in
    // the emptied roster, and its rows must go when the second answer begins, or 103 and 104 would
    // appear twice.
    proto->req_HeroList();
    DeliverHeroes(2, rest);
    DeliverHeroes(0, first);
    DeliverHeroes(2, rest);
    EXPECT_EQ(Ids(), (std::vector<int64_t>{100, 101, 102, 103, 104}));
    EXPECT_EQ(roster->lItem.size(), 30u);
}

TEST_F(HeroRosterTest, TheTownsHeroButtonAsksOverTheLinkAndTheAnswerFillsTheOpenRoster) {
    // The answer comes in two deflated frames, so this path also covers unpacking and joining
    // parts that arrive over the link.
    mainServer.On("1150001", [](const testsupport::Request&) {
        return std::vector<testsupport::Reply>{
            testsupport::Reply::Send(herotest::HeroesFrame(0, {Lord(), Hero(5, 2, 1)}, -1, true)),
            testsupport::Reply::Send(herotest::HeroesFrame(2, {Hero(6, 5, 2)}, -1, true))};
    });
    MainGameUIManager::g_Instance->OnHuman();
    // Thirty rows exist only after the padding, so this waits for the second frame and not just
    // the first.
    ASSERT_TRUE(app.RunUntil([this] { return roster->lItem.size() == 30; }));
    EXPECT_TRUE(Shown(roster->p_Pop));
    EXPECT_TRUE(roster->bBtnHero);
    EXPECT_EQ(Ids(), (std::vector<int64_t>{-1, 5, 6}));
    EXPECT_FALSE(Busy());
    // One press sends one request, even though two messages answer it.
    EXPECT_EQ(SentSinceLastCall(), (SentList{{"1150001", "1001|"}}));
}

TEST_F(HeroRosterTest, TheHeroListRequestEmptiesTheRoster) {
    ShowHeroes(Heroes(4));
    // The rows go as soon as the request is made, before any answer arrives.
    proto->req_HeroList();
    EXPECT_TRUE(roster->lItem.empty());
    EXPECT_EQ(SentSinceLastCall(), (SentList{{"1150001", "1001|"}}));
}

// ---- What a row shows ----

TEST_F(HeroRosterTest, AHeroRowShowsItsRecord) {
    HeroRecord h = Hero(77, 13, 4, 29);
    h.nSTR = 1234;
    h.nLEAD = 60;
    h.nINT = 91;
    h.nATR = 8;
    h.nItemType = 41;
    h.nArmyType = 1;
    h.nArmyCount = 40;
    // Faith, training and morale come in hundredths: 8750 shows as "87.5", 5050 as "50.5" and 5000
    // as "50", with no trailing zero.
    h.nArmyFaith = 8750;
    h.nArmyTraining = 5050;
    h.nArmyMorale = 5000;
    h.nUse = 1;
    ShowHeroes({h});
    const HeroItem* row = Row(0);
    EXPECT_EQ(row->nUnique, 77);
    EXPECT_EQ(row->lb_Name->text, P_Hero::SetHeroName(13));
    EXPECT_FALSE(row->lb_Name->text.empty());
    EXPECT_EQ(row->lb_Characters_level->text, "LV.29");
    EXPECT_EQ(row->spr_BG_Line->spriteName, "등급테_명장");
    // The portrait sprite is named after the hero type as plain text.
    EXPECT_EQ(row->spr_Profile->spriteName, "13");
    EXPECT_TRUE(row->obj_HeroGoldEffect->activeSelf());
    EXPECT_FALSE(row->obj_King->activeSelf());
    EXPECT_EQ(row->spr_Equie_Item->spriteName, "41");
    EXPECT_TRUE(row->spr_Equie_Item->enabled);
    EXPECT_EQ(row->nItemType, 41);
    EXPECT_TRUE(row->spr_Use->enabled);
    EXPECT_EQ(row->spr_Army->spriteName, "b_item_swords");
    // Troops held over the hero's leadership, nArmyCount over nLEAD.
    EXPECT_EQ(row->lb_Army->text, "40/60");
    // The whole-number field drops the fraction that the label keeps: 5050 gives 50 here and
    // "50.5" there.
    EXPECT_EQ(row->nTraing, 50);
    EXPECT_EQ(row->nLoyalty, 50);
    EXPECT_EQ(row->lb_ArmyFaith->text, "87.5");
    EXPECT_EQ(row->lb_ArmyTraing->text, "50.5");
    EXPECT_EQ(row->lb_ArmyMorale->text, "50");
    EXPECT_EQ(row->lb_MuValue->text, "1,234");
    EXPECT_EQ(row->lb_TongSolValue->text, "60");
    EXPECT_EQ(row->lb_JiValue->text, "91");
    EXPECT_EQ(row->lb_MaeValue->text, "8");
    // The record itself, for the screens that read the army from it.
    EXPECT_EQ(row->stItem.nUnique, 77);
    EXPECT_EQ(row->stItem.nLEAD, 60);
    EXPECT_EQ(row->stItem.nArmyType, 1);
    EXPECT_EQ(row->stItem.nArmyCount, 40);
    EXPECT_EQ(row->stItem.nArmyFaith, 8750);
    EXPECT_EQ(row->stItem.nArmyMorale, 5000);
    EXPECT_EQ(row->stItem.nUse, 1);
    EXPECT_FALSE(row->obj_Type->activeSelf());
}

TEST_F(HeroRosterTest, AHeroWithoutTroopsShowsNoneOverHisLeadership) {
    HeroRecord h = Hero(5, 2, 1);
    // Type and training are set but the count stays 0. The count decides, so the row shows the
    // no-troops sprite and a training of 0, not 90.
    h.nArmyType = 3;
    h.nArmyTraining = 9000;
    ShowHeroes({h});
    const HeroItem* row = Row(0);
    EXPECT_EQ(row->spr_Army->spriteName, "병력없음");
    EXPECT_EQ(row->lb_Army->text, "0/60");
    EXPECT_EQ(row->nTraing, 0);
    EXPECT_EQ(row->spr_Equie_Item->spriteName, "item대장간기본_플러스");
}

TEST_F(HeroRosterTest, TheLordsRowShowsHisNameAndPortraitWithoutLevelOrItem) {
    ShowHeroes({Lord()});
    const HeroItem* row = Row(0);
    EXPECT_EQ(row->nUnique, -1);
    EXPECT_TRUE(row->obj_King->activeSelf());
    EXPECT_TRUE(row->obj_HeroKingEffect->activeSelf());
    EXPECT_EQ(row->lb_Name->text, "모래성주");
    EXPECT_EQ(row->spr_Profile->spriteName, "군주초상2");
    EXPECT_EQ(row->spr_BG_Line->spriteName, "군주테두리");
    // The record does carry level 55; the row hides the label for the lord.
    EXPECT_FALSE(row->lb_Characters_level->enabled);
    EXPECT_FALSE(row->spr_Equie_Item->enabled);
    // Grade 0 gives the leading 0, and 3 is the hero type from Lord().
    EXPECT_EQ(roster->lItem[0]->name, "0_3");
}

TEST_F(HeroRosterTest, ALordsNameIsShownAsTypedNotAsMarkup) {
    cGlobalInfos::strNickname = "[ff0000]성주";
    ShowHeroes({Lord()});
    // The processed text still holds the bracketed colour code, so the label did not take it as
    // markup.
    EXPECT_EQ(Row(0)->lb_Name->processedText(), "[ff0000]성주");
}

TEST_F(HeroRosterTest, AProfileOrHungerValueOutsideItsRangeKeepsTheTemplates) {
    // Rows are made from this template, so a value the row refuses to apply leaves the template's
    // sprite and flag in place.
    const HeroItem* model = roster->pf_Item->GetComponent<HeroItem>();
    for (int32_t profile : {0, 4}) {
        SCOPED_TRACE(profile);
        cGlobalInfos::nProfile = profile;
        HeroRecord lord = Lord();
        lord.nUse = 2;
        proto->req_HeroList();
        ShowHeroes({lord});
        EXPECT_EQ(Row(0)->spr_Profile->spriteName, model->spr_Profile->spriteName);
        EXPECT_EQ(Row(0)->spr_Use->enabled, model->spr_Use->enabled);
    }
}

TEST_F(HeroRosterTest, TheLordsHealingRunsInTheDrugStoresBedToo) {
    for (uint8_t state : {5, 6}) {
        SCOPED_TRACE(int(state));
        HeroRecord lord = Lord();
        lord.nState = state;
        // 3725 seconds is 1 hour, 2 minutes and 5 seconds, hence "01:02:05". State 6 comes with no
        // time left.
        lord.nTime = state == 5 ? 3725 : 0;
        proto->req_HeroList();
        ShowHeroes({lord});
        EXPECT_EQ(P_DrugStore::g_Instance->nResurrectionTime, lord.nTime);
        EXPECT_EQ(P_DrugStore::g_Instance->lb_Heal_Time->text, state == 5 ? "01:02:05" : "00:00:00");
    }
}

// ---- Sort keys ----

TEST_F(HeroRosterTest, RowsAreNamedByGradeAndInAPickerBusyOnesGoLast) {
    struct Case {
        uint8_t grade;
        bool busy;
        bool btnHero;
        const char* key;
    };
    // The leading digit is 0 for the lord, then 1 to 4 for grades 4 down to 1. In a picker a busy
    // hero's digit rises by 4, so grade 3 goes from 2 to 6, but a busy lord gets 5 and shares it
    // with a busy grade 4. Opened from the town button, being busy changes nothing.
    const Case cases[] = {
        {0, false, false, "0_7"}, {0, true, false, "5_7"}, {0, true, true, "0_7"},
        {4, false, false, "1_7"}, {4, true, false, "5_7"}, {4, true, true, "1_7"},
        {3, false, false, "2_7"}, {3, true, false, "6_7"}, {3, true, true, "2_7"},
        {2, false, false, "3_7"}, {2, true, false, "7_7"}, {2, true, true, "3_7"},
        {1, false, false, "4_7"}, {1, true, false, "8_7"}, {1, true, true, "4_7"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + (c.btnHero ? " town" : " picker"));
        // The second argument sets bBtnHero, which the key depends on, so it must be set before
        // the list arrives.
        roster->EnablePOP(true, c.btnHero);
        proto->req_HeroList();
        HeroRecord h = Hero(c.grade == 0 ? -1 : 9, 7, c.grade);
        if (c.busy) {
            h.nState = 13;
            h.nTime = 100;
        }
        ShowHeroes({h});
        EXPECT_EQ(roster->lItem[0]->name, c.key);
    }
}

TEST_F(HeroRosterTest, WithinAGradeHeroTypesSortAsText) {
    roster->EnablePOP(true, true);
    ShowHeroes({Hero(1, 2, 4), Hero(2, 13, 4), Hero(3, 5, 3), Lord()});
    const std::vector<std::string> order = DisplayOrder();
    // "1_13" comes before "1_2" because '1' is less than '2' as a character. Only the first four
    // names are compared, as the rest are empty slots.
    EXPECT_EQ(std::vector<std::string>(order.begin(), order.begin() + 4),
              (std::vector<std::string>{"0_3", "1_13", "1_2", "2_5"}));
}

TEST_F(HeroRosterTest, AGradeOutsideTheTableSetsNoFramePortraitOrKey) {
    ShowHeroes({Hero(9, 7, 9)});
    const HeroItem* row = Row(0);
    // With no key set, the row keeps the template's name. It still counts as a hero row, since
    // obj_Info is on.
    EXPECT_EQ(roster->lItem[0]->name, "pf_Item");
    EXPECT_NE(row->spr_Profile->spriteName, "7");
    EXPECT_TRUE(row->obj_Info->activeSelf());
}

// ---- Names ----

TEST_F(HeroRosterTest, EveryHeroTypeHasANameAndAGradeAndNoOtherNumberHas) {
    for (int32_t type = 1; type <= 51; ++type) {
        SCOPED_TRACE(type);
        EXPECT_FALSE(P_Hero::SetHeroName(type).empty());
        EXPECT_FALSE(P_Hero::SetHeroGrade(type).empty());
    }
    // The values just outside 1 to 51, and a negative one such as the lord's id, give empty text.
    for (int32_t type : {0, 52, -1}) {
        SCOPED_TRACE(type);
        EXPECT_EQ(P_Hero::SetHeroName(type), "");
        EXPECT_EQ(P_Hero::SetHeroGrade(type), "");
    }
    EXPECT_EQ(P_Hero::SetHeroGrade(13), "장수등급_명장");
    EXPECT_EQ(P_Hero::SetHeroGrade(5), "장수등급_용장");
    EXPECT_EQ(P_Hero::SetHeroGrade(1), "장수등급_맹장");
    EXPECT_EQ(P_Hero::SetHeroGrade(51), "장수등급_용사");
}

// ---- Opening ----

TEST_F(HeroRosterTest, OpeningPutsTheListAndTitleAboveThePanel) {
    EXPECT_EQ(roster->lb_Title->text, LTEXTUI::get(LTEXTUIIDX::MAIN_RIGHT_BTN_HERO));
    roster->EnablePOP(true, false);
    EXPECT_TRUE(Shown(roster->p_Pop));
    EXPECT_FALSE(roster->bBtnHero);
    // Depths are relative to the panel, so list and title stay above it at whatever depth the
    // popup opens.
    EXPECT_EQ(roster->p_List->depth, roster->p_Pop->depth + 1);
    EXPECT_EQ(roster->p_Top->depth, roster->p_Pop->depth + 2);
    roster->EnablePOP(false, true);
    EXPECT_FALSE(Shown(roster->p_Pop));
    EXPECT_FALSE(roster->bBtnHero) << "not read on closing";
    // Called by hand to run the step that follows the closing animation, which parks the panel off
    // to the left and at the back.
    roster->AfterAnimation();
    EXPECT_EQ(roster->p_Pop->gameObject()->localPosition.x, -1000);
    EXPECT_EQ(roster->p_Pop->depth, -200);
    EXPECT_EQ(roster->p_List->depth, -200);
}

// ---- The details and the new mark ----

TEST_F(HeroRosterTest, AListCompletedWhileTheDetailsShowAsksForTheirHeroOnce) {
    // 4242 is in neither message, so the id in the request can only come from this field.
    P_ItemInfo::g_Instance->nHeroUnique = 4242;
    HeroInfo::g_Instance->EnablePOP(true);
    // Drops the requests sent so far, so the next comparison sees only what the list causes.
    SentSinceLastCall();
    DeliverHeroes(0, Heroes(2));
    DeliverHeroes(2, Heroes(1, 300));
    EXPECT_EQ(SentSinceLastCall(), (SentList{{"1151001", "1001|4242|"}}));
    // With the details closed, a completed list asks for nothing.
    HeroInfo::g_Instance->EnablePOP(false);
    ShowHeroes({});
    EXPECT_EQ(SentSinceLastCall(), SentList{});
}

TEST_F(HeroRosterTest, AFinishedTaskKeepsTheNewMarkAndAHuntOrTradeDoesNot) {
    struct Case {
        const char* name;
        uint8_t state;
        bool kept;
    };
    // The records leave nTime unset, so these are states with no time left to run.
    const Case cases[] = {
        {"fortune search done", 2, true},
        {"recruitment done", 4, true},
        {"healed", 6, true},
        {"troops recruited", 14, true},
        {"expedition back", 21, true},
        {"hunt at 0", 9, false},
        {"trade", 12, false},
        {"none", 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Starts each case with the mark off, so one shown afterwards is not left over from the
        // case before.
        roster->SetNewMark(false);
        proto->req_HeroList();
        ShowBusy();
        HeroRecord h = Hero(8, 4, 1);
        h.nState = c.state;
        ShowHeroes({Lord(), h});
        EXPECT_EQ(NewMarkShown(), c.kept);
        EXPECT_EQ(TownMarkShown(), c.kept);
        EXPECT_FALSE(Busy());
    }
}

TEST_F(HeroRosterTest, UnreadMailKeepsTheTownsMarkWhenNoRowWaits) {
    MainGameUIManager* town = MainGameUIManager::g_Instance;
    // This message lights the town's mail mark, the second reason for the town's new mark to stay
    // on.
    Deliver(testsupport::ReplyWriter("115990").Head(0, 0).Text("1|").Frame());
    ASSERT_TRUE(town->ani_PostNew->gameObject()->activeSelf());
    // The roster's mark is on beforehand, so the list has to take it down; the lord alone has no
    // finished task. The town's mark outlives it because of the mail.
    roster->SetNewMark(true);
    ShowHeroes({Lord()});
    EXPECT_FALSE(NewMarkShown());
    EXPECT_FALSE(roster->Ani_New->bStartAni);
    EXPECT_TRUE(TownMarkShown());
}

}  // namespace
