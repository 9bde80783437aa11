/*
 * Feeds army lists to the management and checks what becomes of them: which heroes get a row,
 * which row is selected, what the detail pane shows, and how figures and rest countdowns move with
 * time. A list may come in parts, where result 0 means more follow, 2 ends the list and 250 is a
 * database refusal. Rows and their marks outlast a refresh and even closing the pop-up, so several
 * tests depend on what the list before left behind. Whatever depends on time needs frames to be
 * run before it can be read.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "army_battle/P_BARRACKS_MANAGEMENT.h"
#include "army_battle/armyset.h"
#include "core/AnimationItem.h"
#include "core/cGlobalInfos.h"
#include "core/cSocketProcess.h"
#include "engine/object/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/Panel.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Sprite.h"
#include "heroes_items/P_Hero.h"
#include "tests/army_battle/ArmyTest.h"
#include "town/MainGameUIManager.h"
#include "town/PlusManager.h"

namespace {

using armytest::Army;
using testsupport::HeroRecord;
using testsupport::SentList;

class ArmyListTest : public armytest::ArmyTest {
  protected:
    static bool FigureShown(const armyset* row, size_t i) { return row->man[i]->gameObject()->activeSelf(); }
    // Adds up booleans, so it tells how many figures are shown but not which ones; FigureShown
    // answers that.
    static size_t FiguresShown(const armyset* row) {
        size_t n = 0;
        for (size_t i = 0; i < armyset::kFigures; ++i)
            n += FigureShown(row, i);
        return n;
    }
    // Reads hidden figures too, so the result has an entry for each figure of the row whatever the
    // troop count.
    static std::vector<std::string> Figures(const armyset* row) {
        std::vector<std::string> names;
        for (const eng::ui::Sprite* figure : row->man)
            names.push_back(figure->spriteName);
        return names;
    }
    // The index of the row whose mark is shown; -1 for none.
    int Marked() const {
        // Stops at the first mark found, so a second one further down would not be noticed.
        for (size_t i = 0; i < army->armylist.size(); ++i)
            if (army->armylist[i]->CurserShown()) return static_cast<int>(i);
        return -1;
    }
    // Asks for the list again without reopening the pop-up and answers with a final part. With
    // true the old selection is given up and the first row taken; with false the marked row is
    // kept if it still holds an army.
    void Refresh(bool bFree, const std::vector<HeroRecord>& heroes) {
        proto->req_ArmyList(bFree);
        DeliverArmies(2, heroes);
    }
};

// ---- The list ----

TEST_F(ArmyListTest, TheMenuOpensTheManagementWithItsPaneHiddenAndTheListAboveIt) {
    PlusManager::g_Instance->OnArmyManagement();
    EXPECT_TRUE(Shown(army->p_Pop));
    // The pane stays hidden until the first part of the list comes in.
    EXPECT_FALSE(army->obj_hero->activeSelf());
    EXPECT_EQ(army->sv->panel()->depth, P_BARRACKS_MANAGEMENT::kListDepth);
    EXPECT_TRUE(Busy());
    EXPECT_EQ(SentSinceLastCall(), (SentList{{"1260501", "1001|"}}));
    army->OnCancel();
    EXPECT_FALSE(Shown(army->p_Pop));
}

// An army needs a troop type from 1 to 7 and more than zero soldiers. The first four heroes fail
// by a count of 0, type 0, type 8 and a count of -3. Rows are filled without gaps, so hero 5 lands
// in the first one.
TEST_F(ArmyListTest, HeroesWithoutTroopsOrOfNoTroopTypeAreNoArmy) {
    const std::vector<HeroRecord> heroes = {Army(1, 1, 0), Army(2, 0, 30), Army(3, 8, 30), Army(4, 2, -3),
                                            Army(5, 3, 12)};
    ShowArmies(heroes);
    EXPECT_EQ(army->myativitycount, 1);
    EXPECT_EQ(ArmyRow(0)->nUnique, 5);
    EXPECT_EQ(ArmyRow(0)->armyclass, "bows");
    EXPECT_EQ(ArmyRow(0)->sprclass->spriteName, "b_item_bows");
    // The rows behind the last army still exist, but cannot be tapped and wear the empty class
    // sprite.
    EXPECT_FALSE(ArmyRow(1)->Tappable());
    EXPECT_EQ(ArmyRow(1)->sprclass->spriteName, armyset::kEmptyClass);
}

TEST_F(ArmyListTest, PartsAddTheirRowsAndOnlyTheLastSelectsAndLiftsTheOverlay) {
    PlusManager::g_Instance->OnArmyManagement();
    DeliverArmies(0, {Army(1, 1, 10), Army(2, 2, 20)});
    // The first part already builds rows and shows the pane, but the overlay stays up and no hero
    // is selected until the part with result 2.
    EXPECT_TRUE(Busy());
    EXPECT_EQ(army->nHeroUnique, 0);
    EXPECT_TRUE(army->obj_hero->activeSelf());
    DeliverArmies(2, {Army(3, 3, 30)});
    EXPECT_FALSE(Busy());
    EXPECT_EQ(army->myativitycount, 3);
    EXPECT_EQ(army->nHeroUnique, 1);
    EXPECT_EQ(Marked(), 0);
}

TEST_F(ArmyListTest, ADatabaseRefusalKeepsTheRowsBuiltAndSelectsNothing) {
    PlusManager::g_Instance->OnArmyManagement();
    // The refusal still carries a record, and its row is built; only the selection is left out.
    DeliverArmies(250, {Army(1, 1, 10)});
    EXPECT_FALSE(Busy());
    EXPECT_EQ(BoxText(), herotest::kDatabaseText);
    EXPECT_EQ(army->myativitycount, 1);
    EXPECT_EQ(Marked(), -1);
}

// The list has room for 30 rows, so hero 30 takes the last one, at index 29, and the 31st is
// dropped.
TEST_F(ArmyListTest, ThirtyArmiesAreShownAndTheThirtyFirstIsNot) {
    std::vector<HeroRecord> heroes;
    for (int64_t i = 1; i <= 31; ++i)
        heroes.push_back(Army(i, 1, 10));
    ShowArmies(heroes);
    EXPECT_EQ(army->myativitycount, 30);
    EXPECT_EQ(ArmyRow(29)->nUnique, 30);
}

TEST_F(ArmyListTest, ARecordCutShortEndsTheListAtTheLastWholeOne) {
    PlusManager::g_Instance->OnArmyManagement();
    // Announces nine records but writes two, so reading the third runs out of data. The two whole
    // ones stay, and result 2 still ends the list and lifts the overlay.
    DeliverArmies(2, {Army(1, 1, 10), Army(2, 1, 10)}, 9);
    EXPECT_EQ(army->myativitycount, 2);
    EXPECT_FALSE(Busy());
}

TEST_F(ArmyListTest, ARefreshKeepsTheSelectedRowAndAFreedOneSelectsTheFirst) {
    const std::vector<HeroRecord> heroes = {Army(1, 1, 10), Army(2, 2, 20), Army(3, 3, 30)};
    ShowArmies(heroes);
    // Moves the mark to the third row by a tap, which the refresh must then keep.
    ArmyRow(2)->Onsclick();
    Refresh(false, heroes);
    EXPECT_EQ(army->nCursor, 2);
    EXPECT_EQ(Marked(), 2);
    EXPECT_EQ(army->nHeroUnique, 3);
    // Reopened from the menu, which sets the cursor to 0: the marks left shown select it again.
    army->OnCancel();
    PlusManager::g_Instance->OnArmyManagement();
    DeliverArmies(2, heroes);
    EXPECT_EQ(Marked(), 2);

    // The cursor is 0 and the third row still marked, as after reopening, yet the first row wins
    // because true is passed to the request.
    army->nCursor = 0;
    Refresh(true, heroes);
    EXPECT_EQ(Marked(), 0);
    EXPECT_EQ(army->nHeroUnique, 1);
}

TEST_F(ArmyListTest, AnEmptyRowAtTheRememberedPlaceSelectsTheFirstAndAnEmptyListNothing) {
    ShowArmies({Army(1, 1, 10), Army(2, 2, 20), Army(3, 3, 30)});
    ArmyRow(2)->Onsclick();
    // The list has shrunk to two, so the remembered third row is empty and the selection falls
    // back to the first.
    Refresh(false, {Army(1, 1, 10), Army(2, 2, 20)});
    EXPECT_EQ(Marked(), 0);
    EXPECT_EQ(army->nHeroUnique, 1);

    // With no army at all the pane must be reset, or it would go on showing the values of hero 1.
    Refresh(false, {});
    EXPECT_EQ(Marked(), -1);
    EXPECT_EQ(army->nHeroUnique, 0);
    EXPECT_EQ(army->spr_hero->spriteName, P_BARRACKS_MANAGEMENT::kNoHero);
    EXPECT_EQ(army->lb_army_unit_number->text, "0/0");
    EXPECT_EQ(army->lb_loyalty->text, "0");
    EXPECT_EQ(army->sprup->fillAmount, 0);
}

// The lord is the record with number -1 and grade 0. His portrait comes from the profile number
// and his name from the nickname, while the ordinary hero takes both from his hero type, 13.
TEST_F(ArmyListTest, TheLordsArmyHasHisFrameHisPortraitAndHisName) {
    cGlobalInfos::strNickname = "모래성주";
    cGlobalInfos::nProfile = 2;
    HeroRecord lord = Army(-1, 1, 10);
    lord.nGrade = 0;
    lord.nHeroType = 2;
    HeroRecord hero = Army(7, 1, 10);
    hero.nHeroType = 13;
    ShowArmies({lord, hero});
    EXPECT_EQ(ArmyRow(0)->sprherobg->spriteName, P_BARRACKS_MANAGEMENT::kKingFrame);
    EXPECT_EQ(ArmyRow(0)->sprhero->spriteName, MainGameUIManager::ProfileSprite(2));
    EXPECT_EQ(army->lb_heroname->text, "모래성주");
    EXPECT_EQ(army->nHeroUnique, -1);
    EXPECT_EQ(army->spr_hero->spriteName, MainGameUIManager::ProfileSprite(2));

    ArmyRow(1)->Onsclick();
    EXPECT_EQ(ArmyRow(1)->sprherobg->spriteName, P_BARRACKS_MANAGEMENT::kHeroFrame);
    EXPECT_EQ(ArmyRow(1)->sprhero->spriteName, "13");
    EXPECT_EQ(army->lb_heroname->text, P_Hero::SetHeroName(13));

    // A portrait number the lord cannot have keeps the hero type's.
    cGlobalInfos::nProfile = 9;
    Refresh(true, {lord});
    EXPECT_EQ(ArmyRow(0)->sprhero->spriteName, "2");
}

// ---- The rows ----

TEST_F(ArmyListTest, EveryTenSoldiersShowAFigureAndFromAHundredEveryTenMoreAVeteran) {
    struct Case {
        int16_t troops;
        size_t shown;
        size_t veterans;
    };
    const Case cases[] = {{1, 1, 0},    {9, 1, 0},    {10, 2, 0},    {95, 10, 0},
                          {100, 10, 1}, {115, 10, 2}, {190, 10, 10}, {500, 10, 10}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.troops);
        ShowArmies({Army(1, 2, c.troops)});
        const armyset* row = ArmyRow(0);
        EXPECT_EQ(FiguresShown(row), c.shown);
        // The count alone could be right with gaps, so the shown figures are checked to be the
        // first ones.
        for (size_t i = 0; i < c.shown; ++i)
            EXPECT_TRUE(FigureShown(row, i)) << i;
        // Veterans fill the row from the front, and hidden figures must have the plain look as
        // well.
        for (size_t i = 0; i < armyset::kFigures; ++i)
            EXPECT_EQ(row->man[i]->spriteName, i < c.veterans ? "창병_적" : "창병") << i;
        army->OnCancel();
    }
}

TEST_F(ArmyListTest, TheFiguresMarchInHalfSecondsCopyingTheSecondFigure) {
    ShowArmies({Army(1, 6, 115)});
    const armyset* row = ArmyRow(0);
    // 115 soldiers make two veterans. The second figure is one of them, so marching gives all ten
    // the veteran look, though the other eight started plain.
    const std::vector<std::string> veterans(10, "방패병_적");
    // At 60 frames a second this stops just short of the half second; the two frames after it
    // cross over. The same pair of steps then does so for the full second.
    app.RunFrames(29);
    EXPECT_EQ(Figures(row), veterans);
    app.RunFrames(2);  // past half a second
    EXPECT_EQ(Figures(row), std::vector<std::string>(10, "방패병_적1"));
    app.RunFrames(29);
    EXPECT_EQ(Figures(row), std::vector<std::string>(10, "방패병_적1"));
    app.RunFrames(2);  // past the second: the clock starts again
    EXPECT_EQ(Figures(row), veterans);

    // A hundred soldiers: only the first is a veteran, and the second's look wins.
    Refresh(true, {Army(1, 6, 100)});
    // Read before a frame has run, as the first frames overwrite this look with the second
    // figure's.
    EXPECT_EQ(row->man[0]->spriteName, "방패병_적");
    app.RunFrames(2);
    EXPECT_EQ(Figures(row), std::vector<std::string>(10, "방패병"));

    // While the pop-up is closed the figures stand still.
    army->OnCancel();
    const std::vector<std::string> still = Figures(row);
    // Longer than a full cycle of the march, so the figures would have changed if the clock were
    // running.
    RunSeconds(1.2f);
    EXPECT_EQ(Figures(row), still);
}

// The values are hundredths: 5050 is shown as 50.5, without a trailing zero, and fills 5050 /
// 10000 = 0.505 of the bar. One value goes into loyalty, training and morale alike, so a single
// expected text and fill serve all three labels and bars.
TEST_F(ArmyListTest, TheDetailPaneShowsTheArmyTotalsAndItsValuesInPoints) {
    struct Case {
        int16_t value;
        const char* text;
        float fill;
    };
    const Case cases[] = {{10000, "100", 1.0f}, {9950, "99.5", 0.995f}, {5050, "50.5", 0.505f},
                          {5000, "50", 0.5f},   {1, "0.01", 0.0001f},   {0, "0", 0.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        ShowArmies({Army(1, 1, 40, c.value, c.value, c.value)});
        for (const eng::ui::Label* l : {army->lb_loyalty, army->lb_training, army->lb_morale})
            EXPECT_EQ(l->text, c.text);
        for (const eng::ui::Sprite* s : {army->sprup, army->sprmiddle, army->sprdown})
            EXPECT_FLOAT_EQ(s->fillAmount, c.fill);
        army->OnCancel();
    }
}

TEST_F(ArmyListTest, ACannonArmyOfTenHasAttack160Defence0HP80AndNoMove) {
    HeroRecord h = Army(1, 7, 10);
    // Replaces the 200 that Army sets, and returns as the second number of "10/90".
    h.nLEAD = 90;
    ShowArmies({h});
    const armyset* row = ArmyRow(0);
    EXPECT_EQ(row->atk, 160);
    EXPECT_EQ(row->def, 0);
    EXPECT_EQ(row->hp, 80);
    EXPECT_EQ(row->move, 0);
    EXPECT_EQ(army->lb_atk->text, "160");
    EXPECT_EQ(army->lb_def->text, "0");
    EXPECT_EQ(army->lb_hp->text, "80");
    EXPECT_EQ(army->lb_move->text, "0");
    EXPECT_EQ(army->lb_army_unit_number->text, "10/90");
    EXPECT_EQ(army->nArmyType, 7);

    // The second army is large enough for the labels to need the comma: 1200 soldiers of type 4
    // come to 14,400 attack, 12 each, and 24,000 HP, 20 each.
    ShowArmies({Army(1, 4, 1200)});
    EXPECT_EQ(army->lb_atk->text, "14,400");
    EXPECT_EQ(army->lb_hp->text, "24,000");
    EXPECT_EQ(army->lb_move->text, "2");
}

// Both rests run from the moment the list arrives, but the label belongs to the selected row. When
// the second is tapped about a second has passed, so its 100 seconds read 00:01:39, and three
// seconds later 00:01:36.
TEST_F(ArmyListTest, OnlyTheSelectedRowCountsItsRestDownOnTheLabelAndAtZeroTheMarkShows) {
    HeroRecord first = Army(1, 1, 10, 8000, 6000, 7000, 2);
    first.nArmyStateTime = 3;
    HeroRecord second = Army(2, 2, 20, 8000, 6000, 7000, 2);
    second.nArmyStateTime = 100;
    ShowArmies({first, second});
    EXPECT_EQ(ArmyRow(0)->sprstate->normalSprite, armyset::kRest);
    // The label is written by a frame and not by the selection, so one has to run before it can be
    // read.
    app.RunFrames(1);
    EXPECT_EQ(army->lbTimer->text, "00:00:03");
    RunSeconds(1.0f);
    EXPECT_EQ(army->lbTimer->text, "00:00:02");

    ArmyRow(1)->Onsclick();
    // The tap empties the label, so the first row's time is not left standing until the next
    // frame.
    EXPECT_EQ(army->lbTimer->text, "");
    app.RunFrames(1);
    EXPECT_EQ(army->lbTimer->text, "00:01:39");
    RunSeconds(3.0f);
    EXPECT_EQ(army->lbTimer->text, "00:01:36");
    // Counted down all the same while not selected, and closed.
    army->OnCancel();
    // About four seconds have passed against the 3 it started with: the timer stops at zero and
    // does not go negative.
    EXPECT_FLOAT_EQ(ArmyRow(0)->timer, 0);
    EXPECT_TRUE(ArmyRow(0)->rest_ani->activeSelf());
    EXPECT_FALSE(ArmyRow(1)->rest_ani->activeSelf());
}

TEST_F(ArmyListTest, AListedRestCountsFromItsSecondsAndTheInjuredShowTheirIcon) {
    HeroRecord resting = Army(1, 1, 10, 8000, 6000, 7000, 2);
    // 3725 seconds are 3600 + 120 + 5, one hour, two minutes and five seconds.
    resting.nArmyStateTime = 3725;
    ShowArmies({resting, Army(2, 1, 10, 8000, 6000, 7000, 1), Army(3, 1, 10)});
    app.RunFrames(1);
    EXPECT_EQ(army->lbTimer->text, "01:02:05");
    EXPECT_EQ(ArmyRow(1)->sprstate->normalSprite, armyset::kRecovery);
    EXPECT_TRUE(ArmyRow(1)->sprstate->gameObject()->activeSelf());
    // An army in state 0 has no icon, and its state text is empty.
    EXPECT_FALSE(ArmyRow(2)->sprstate->gameObject()->activeSelf());
    EXPECT_EQ(ArmyRow(2)->state, "");
}

TEST_F(ArmyListTest, TheStateIconOfARestAsksToEndItWhateverTheCountdownSays) {
    HeroRecord resting = Army(41, 1, 10, 8000, 6000, 7000, 2);
    // Ten minutes are left, yet the tap sends the request; whether the rest is over is told by the
    // reply.
    resting.nArmyStateTime = 600;
    ShowArmies({resting, Army(42, 1, 10, 8000, 6000, 7000, 1)});
    // The icon of an injured army is shown but asks for nothing when tapped.
    ArmyRow(1)->sprstate->Click();
    EXPECT_EQ(SentSinceLastCall(), SentList{});
    // Makes sure that the overlay seen after the next tap was raised by that tap.
    HideBusy();
    ArmyRow(0)->sprstate->Click();
    EXPECT_TRUE(Busy());
    EXPECT_EQ(SentSinceLastCall(), (SentList{{"1261801", "1001|41|"}}));
}

TEST_F(ArmyListTest, TheLeadersTaskShowsItsCaptionAndIcon) {
    struct Case {
        uint8_t task;
        bool shown;
        const char* caption;
        const char* icon;
    };
    // The order matters: task 17 changes nothing and so shows what task 9 left, which is why 9
    // stands directly before it.
    const Case cases[] = {
        {0, false, "", ""},
        {13, true, "모집", "병영아이콘"},
        {16, true, "휴식", "휴식아이콘"},
        {27, true, "출정", "산적토벌아이콘"},
        {9, true, "사냥", "사냥아이콘"},
        {17, true, "사냥", "사냥아이콘"},  // no task of the table: the display as it stood
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.task));
        HeroRecord h = Army(1, 1, 10);
        h.nState = c.task;
        proto->req_ArmyList(false);
        // The request already hides the task display, so a shown one below was turned on by the
        // list.
        EXPECT_FALSE(army->obj_Type->activeSelf());
        DeliverArmies(2, {h});
        EXPECT_EQ(army->obj_Type->activeSelf(), c.shown);
        if (!c.shown) continue;
        EXPECT_EQ(army->lb_Type->text, c.caption);
        // The sprite starts at the icon's name with "4" added, while str_Frame keeps the bare
        // name.
        EXPECT_EQ(army->ani_StateIcon->spr_Item->spriteName, std::string(c.icon) + "4");
        EXPECT_EQ(army->ani_StateIcon->str_Frame, c.icon);
        EXPECT_TRUE(army->ani_StateIcon->bStartAni && army->ani_StateIcon->bLoop);
    }
}

}  // namespace
