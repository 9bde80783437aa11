/*
 * Plays through the placement board of a mini-war: its tiles, obstacle stock, hero cards, saved
 * defence and the start of a battle. A roster comes first, since the cards are made from it when a
 * side of the board opens. A card placed on a tile becomes a unit, and svw records the defence for
 * later openings. Opening only starts a restore, which resets the stock and lays the recorded
 * tiles once it has run, so the board must settle before it is read. The attack placement and the
 * battle then reuse the same tiles.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/object/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Grid.h"
#include "engine/ui/Label.h"
#include "engine/ui/Panel.h"
#include "engine/ui/Sprite.h"
#include "heroes_items/P_Hero.h"
#include "miniwar/BoardTest.h"
#include "miniwar/PF_MINIWAR_SETHERO.h"
#include "miniwar/P_MINIWAR_ARRANGEMENT.h"
#include "miniwar/P_MINIWAR_BATTLESTART.h"
#include "miniwar/P_MINIWAR_WIN_DEFEAT.h"
#include "support/CaseName.h"

namespace {

using boardtest::At;
using boardtest::BoardTest;
using boardtest::Hero;
using boardtest::Tile;
using Board = P_MINIWAR_ARRANGEMENT;

constexpr uint8_t kSwords = 1, kSpears = 2, kBows = 3, kHorses = 4, kGun = 5, kShield = 6, kCannon = 7;

// Panels are shown by moving them: 0 is on screen and 1500 is parked aside, so the tests read the
// position rather than an active flag.
float X(const eng::ui::Panel* p) {
    return p->gameObject()->localPosition.x;
}

std::vector<std::string> StockLabels(const Board& b) {
    return {b.lb_Barricade_number->text, b.lb_Trap_number->text, b.lb_Big_Trap->text, b.lb_tower->text};
}

// ---- The tiles ----

TEST_F(BoardTest, TheTilesLieInIndexOrderWithTheirColumnsAndRows) {
    // Indexes count from 0 and coordinates from 1, with columns running fastest: column 1 of row 2
    // is 12, and column 12 of row 12 is 11 * 12 + 11 = 143. Later checks on index ranges, such as
    // i > 71 for rows 7 to 12, rest on this order.
    ASSERT_EQ(board->armylist.size(), 144u);
    for (int32_t i = 0; i < Tile::kTiles; ++i) {
        const Tile& t = T(i);
        EXPECT_EQ(t.thisnumber, i);
        EXPECT_EQ(Tile::IndexOf(t.thisx, t.thisy), i);
        EXPECT_EQ(t.gameObject()->localPosition, Tile::PlaceOf(t.thisx, t.thisy));
    }
    EXPECT_EQ(At(1, 1), 0);
    EXPECT_EQ(At(12, 1), 11);
    EXPECT_EQ(At(1, 2), 12);
    EXPECT_EQ(At(12, 12), 143);
    EXPECT_GT(Tile::PlaceOf(1, 12).y, Tile::PlaceOf(1, 1).y) << "row 12 at the top";
}

// ---- The lord's level ----

struct LevelCase {
    const char* name;
    int32_t level;
    int32_t maxhero;
    bool trap;   // the trap button opened, its covers gone
    bool tower;  // the same of the tower's
};
// GoogleTest finds this by argument-dependent lookup and prints the case's name in a failure
// instead of its raw bytes, so it has to stay in LevelCase's namespace.
void PrintTo(const LevelCase& c, std::ostream* os) {
    *os << c.name;
}

class LordLevel : public BoardTest, public ::testing::WithParamInterface<LevelCase> {};

// The levels stand on both sides of the thresholds 50, 65, 70, 80 and 95. The hero limit rises at
// 50, 65, 80 and 95; the trap opens at 50 and the tower at 70.
INSTANTIATE_TEST_SUITE_P(
    Levels, LordLevel,
    ::testing::Values(LevelCase{"FortyNine", 49, 5, false, false}, LevelCase{"Fifty", 50, 6, true, false},
                      LevelCase{"SixtyFour", 64, 6, true, false}, LevelCase{"SixtyFive", 65, 7, true, false},
                      LevelCase{"SixtyNine", 69, 7, true, false}, LevelCase{"Seventy", 70, 7, true, true},
                      LevelCase{"SeventyNine", 79, 7, true, true}, LevelCase{"Eighty", 80, 8, true, true},
                      LevelCase{"NinetyFour", 94, 8, true, true}, LevelCase{"NinetyFive", 95, 9, true, true}),
    testsupport::CaseName());

TEST_P(LordLevel, SetsTheHeroLimitAndOpensTheLockedButtons) {
    const LevelCase& c = GetParam();
    SetLevel(c.level);
    // The limits are worked out on opening, so the level must be set before. Each case gets a new
    // fixture whose tower starts locked, which is why levels 50 to 69 read as locked here.
    board->EnablePOP(true);
    EXPECT_EQ(board->maxhero, c.maxhero);
    EXPECT_EQ(board->lb_limit_army->text, "출전 가능 부대 0/" + std::to_string(c.maxhero));
    EXPECT_EQ(board->trip->isEnabled, c.trap);
    EXPECT_EQ(board->tower->isEnabled, c.tower);
    for (size_t i : {2u, 3u})
        EXPECT_EQ(board->blockobj[i]->activeSelf(), !c.trap) << "cover " << i;
    for (size_t i : {0u, 1u})
        EXPECT_EQ(board->blockobj[i]->activeSelf(), !c.tower) << "cover " << i;
}

// From 50 to 69, opening leaves the tower's button and covers untouched, so the outcome depends on
// the opening before: 75 unlocks it, 55 keeps it unlocked, and 40, being under 50, locks it again
// together with the trap.
TEST_F(BoardTest, BetweenFiftyAndSixtyNineTheTowerStaysAsItWas) {
    SetLevel(75);
    board->EnablePOP(true);
    SetLevel(55);
    board->EnablePOP(true);
    EXPECT_TRUE(board->tower->isEnabled);
    EXPECT_FALSE(board->blockobj[0]->activeSelf());
    SetLevel(40);
    board->EnablePOP(true);
    EXPECT_FALSE(board->tower->isEnabled);
    EXPECT_FALSE(board->trip->isEnabled);
}

TEST_F(BoardTest, TheLockedButtonsAreLockedFromTheStart) {
    EXPECT_FALSE(board->trip->isEnabled);
    EXPECT_FALSE(board->tower->isEnabled);
    for (size_t i = 0; i < 4; ++i)
        EXPECT_TRUE(board->blockobj[i]->activeSelf()) << i;
    EXPECT_EQ(board->blocklabel[1]->text, "배치불가");
    EXPECT_EQ(board->blocklabel[3]->text, "배치불가");
}

// ---- Stock ----

TEST_F(BoardTest, StockStartsAtThreeOfEachAndEveryRestoreSetsThreeThreeOneOne) {
    EXPECT_EQ((std::vector<int32_t>{board->bari, board->trap, board->bigtrap, board->ntower}),
              (std::vector<int32_t>{3, 3, 3, 3}));
    // The 0 shows when the count is really written: opening rewrites the labels at once, but bari
    // stays 0 until the restore runs in Settle. The labels' second figure is 3 for all four kinds,
    // even for the two that get only one piece.
    board->bari = 0;
    Roster({});
    board->Enavlebattleset(true);
    EXPECT_EQ(StockLabels(*board), (std::vector<std::string>{"3/3", "3/3", "1/3", "1/3"}));
    EXPECT_EQ(board->bari, 0) << "the labels only";
    Settle();
    EXPECT_EQ((std::vector<int32_t>{board->bari, board->trap, board->bigtrap, board->ntower}),
              (std::vector<int32_t>{3, 3, 1, 1}));
}

TEST_F(BoardTest, PlacingTheLastBarricadeShowsItsCoversAndTheNextTouchPlacesNothing) {
    Roster({});
    Open();
    ASSERT_TRUE(PlaceObstacle(0, 2, 8));
    ASSERT_TRUE(PlaceObstacle(0, 3, 8));
    board->bari = 1;
    board->OnBarricade();
    T(4, 8).Ontouch();
    EXPECT_EQ(T(4, 8).titlestate, Tile::kBarricade);
    EXPECT_TRUE(T(4, 8).barricadeShown);
    EXPECT_EQ(board->lb_Barricade_number->text, "0/3");
    EXPECT_TRUE(board->blockobj[4]->activeSelf() && board->blockobj[5]->activeSelf());
    EXPECT_EQ(board->nowtower, Board::kNoObstacle);
    EXPECT_FALSE(board->usedwp[0]->activeSelf());

    board->OnBarricade();
    EXPECT_EQ(board->nowtower, Board::kNoObstacle) << "a spent kind cannot be chosen";
    // The choice is forced by hand, past OnBarricade's refusal, to show that a tile's touch checks
    // the stock on its own.
    board->nowtower = 0;
    T(5, 8).Ontouch();
    EXPECT_EQ(T(5, 8).titlestate, Tile::kEmpty);
    EXPECT_EQ(board->bari, 0);
}

TEST_F(BoardTest, DemolishingGivesTheStockBackAndHidesTheCovers) {
    Roster({});
    Open();
    ASSERT_TRUE(PlaceObstacle(2, 5, 9));  // the only big trap
    EXPECT_EQ(board->lb_Big_Trap->text, "0/3");
    EXPECT_TRUE(board->blockobj[0]->activeSelf() && board->blockobj[1]->activeSelf());
    ASSERT_TRUE(PlaceObstacle(3, 6, 9));  // the only tower
    EXPECT_EQ(T(6, 9).towerhp, 0) << "a touch leaves the strength to the restore";
    // Touching an occupied tile brings up its menu and stores the tile's index in nowtitle, which
    // the demolition then acts on. The menu is shown and hidden by its depth.
    T(5, 9).Ontouch();
    EXPECT_EQ(board->towersetmenu->depth, Board::kMenuShownDepth);
    EXPECT_EQ(board->nowtitle, At(5, 9));
    board->OnDemolition1();
    EXPECT_EQ(T(5, 9).titlestate, Tile::kEmpty);
    EXPECT_FALSE(T(5, 9).bigtrapShown);
    EXPECT_EQ(board->bigtrap, 1);
    EXPECT_EQ(board->lb_Big_Trap->text, "1/3");
    EXPECT_FALSE(board->blockobj[0]->activeSelf() || board->blockobj[1]->activeSelf());
    EXPECT_EQ(board->blocklabel[1]->text, "배치불가");
    EXPECT_EQ(board->towersetmenu->depth, Board::kMenuHiddenDepth);

    board->nowtitle = At(6, 9);
    board->OnDemolition1();
    EXPECT_EQ(board->ntower, 1);
    EXPECT_EQ(board->lb_tower->text, "1/3");
    // A tile without an obstacle is left alone.
    board->nowtitle = At(7, 9);
    board->OnDemolition1();
    EXPECT_EQ(board->bari, 3);
}

TEST_F(BoardTest, SettowerTakesOnlyAnEmptyTileAndItsFourCodes) {
    Roster({});
    Open();
    // Unlike a touch, Settowers gives the obstacle its strength at once. The repeated call finds
    // the tile taken and must not spend a second barricade, so the stock goes from 3 to 2, not to
    // 1.
    board->Settowers(At(3, 9), 0);
    board->Settowers(At(3, 9), 0);
    EXPECT_EQ(T(3, 9).titlestate, Tile::kBarricade);
    EXPECT_EQ(T(3, 9).towerhp, 3);
    EXPECT_EQ(board->bari, 2);
    board->Settowers(At(4, 9), 3);
    EXPECT_EQ(T(4, 9).towerhp, 4000);
    for (int32_t bad : {-1, 4, 9}) {
        board->Settowers(At(5, 9), bad);
        EXPECT_EQ(T(5, 9).titlestate, Tile::kEmpty) << bad;
    }
    board->Settowers(999, 0);
    board->Settowers(-5, 0);
}

// ---- Cards ----

TEST_F(BoardTest, CardsGoToEligibleHeroesInDescendingTroops) {
    stHERO hungry = Hero(11, 5, kSwords, 80);
    // nUse 1 keeps this hero out, although its 80 troops would otherwise put it first.
    hungry.nUse = 1;
    Roster({Hero(10, 4, kSwords, 5), hungry, Hero(12, 6, kBows, 30), Hero(13, 7, kSpears, 0)});
    Open();
    EXPECT_EQ(Cards(), (std::vector<int64_t>{12, 10, 13}))
        << "30, 5 and none; no lord, no hungry, no empty row";
    const PF_MINIWAR_SETHERO* thirty = Card(12);
    // The name is a sort key: -9999999 plus the troops, so 30 gives -9999969 and 5 gives -9999994.
    // Compared as text, the larger troop count comes first, which yields the descending order.
    EXPECT_EQ(thirty->gameObject()->name, "-9999969");
    EXPECT_EQ(thirty->lb_Armycount->text, "30/99");
    EXPECT_EQ(thirty->lb_level->text, "LV.12");
    EXPECT_EQ(thirty->lb_name->text, P_Hero::SetHeroName(6));
    EXPECT_EQ(thirty->spr_army->spriteName, "b_item_bows");
    EXPECT_EQ(thirty->spr_hero->spriteName, "6");
    EXPECT_EQ(thirty->warin.info_moo, "25");
    EXPECT_EQ(thirty->warin.info_nloyalty, 10000);
    EXPECT_EQ(thirty->warin.info_ntraing, 3550);
    EXPECT_EQ(Card(13)->gameObject()->name, "-9999999");
    EXPECT_EQ(Card(13)->spr_army->spriteName, "병력없음");
    // del is the card's position in useHero and must match it again after each change to the list.
    for (size_t i = 0; i < board->useHero.size(); ++i)
        EXPECT_EQ(board->useHero[i]->GetComponent<PF_MINIWAR_SETHERO>()->del, static_cast<int32_t>(i));
    EXPECT_TRUE(board->grid->sorted);
}

TEST_F(BoardTest, TheCardSourceHoldsOneCopyOfEveryRowHoweverOftenTheSideOpens) {
    Roster({Hero(10, 4, kSwords, 5), Hero(12, 6, kBows, 30)});
    for (int i = 0; i < 3; ++i)
        board->Enavlebattleset(true);
    EXPECT_EQ(board->lHero.size(), P_Hero::kRows);
    EXPECT_EQ(board->lHero[0].nUnique, -1) << "the lord's 50 troops first";
    EXPECT_EQ(board->lHero[1].nUnique, 12);
    // The copies outlive the roster's rows, which every hero list destroys.
    roster->ClearItem();
    app.RunFrames(1);
    EXPECT_EQ(board->lHero[1].stItem.nArmyCount, 30);
    board->removelist();
    EXPECT_EQ(board->lHero.size(), P_Hero::kRows - 1);
}

TEST_F(BoardTest, ARosterWithoutRowsMakesNoCardAndStartsNoRestore) {
    roster->ClearItem();
    // With no roster rows, opening gives up before it starts the restore; with none pending,
    // nothing is laid on the board later either.
    board->Enavlebattleset(true);
    EXPECT_TRUE(board->useHero.empty());
    EXPECT_FALSE(board->RestorePending());
}

TEST_F(BoardTest, PlacingACardCountsTheHeroAndRemovesTheCardRenumberingTheRest) {
    Roster({Hero(10, 4, kSwords, 50), Hero(11, 5, kSwords, 40), Hero(12, 6, kSwords, 30),
            Hero(13, 7, kSwords, 20), Hero(14, 8, kSwords, 10)});
    Open();
    // Hero 12 is the middle one of five cards, so its removal shifts two others: 13 and 14 move
    // from positions 3 and 4 to 2 and 3, and their del must follow.
    ASSERT_TRUE(Place(12, 5, 9));
    EXPECT_EQ(Cards(), (std::vector<int64_t>{10, 11, 13, 14}));
    for (size_t i = 0; i < board->useHero.size(); ++i)
        EXPECT_EQ(board->useHero[i]->GetComponent<PF_MINIWAR_SETHERO>()->del, static_cast<int32_t>(i));
    EXPECT_EQ(board->sethero, 1);
    EXPECT_EQ(board->lb_limit_army->text, "출전 가능 부대 1/6");
    EXPECT_FALSE(board->bolloK);
    EXPECT_EQ(board->nowwarin.info_nunique, WARINFO::kCleared);
    ASSERT_EQ(board->svw.size(), 1u);
    EXPECT_EQ(board->svw[0].info_titlenum, At(5, 9));
    EXPECT_EQ(board->svw[0].info_tower, Tile::kUnit);
    EXPECT_EQ(board->svw[0].info_nunique, 12);
}

TEST_F(BoardTest, AWithdrawnUnitsCardReturnsInTroopOrder) {
    Roster({Hero(10, 4, kSwords, 450, 999), Hero(11, 5, kSwords, 300, 999), Hero(12, 6, kSwords, 120, 999)});
    Open();
    ASSERT_TRUE(Place(11, 5, 9));
    EXPECT_EQ(Cards(), (std::vector<int64_t>{10, 12}));
    T(5, 9).Ontouch();
    EXPECT_EQ(board->armysetmenu->depth, Board::kMenuShownDepth);
    // The returned card is put in by troop count, not at the end: with 450 and 120 still listed,
    // 300 goes between them at position 1.
    board->OnWithdrawal();
    EXPECT_EQ(Cards(), (std::vector<int64_t>{10, 11, 12}));
    EXPECT_EQ(board->useHero[1]->GetComponent<PF_MINIWAR_SETHERO>()->del, 1);
    EXPECT_EQ(T(5, 9).titlestate, Tile::kEmpty);
    EXPECT_EQ(board->sethero, 0);
    EXPECT_EQ(board->lb_limit_army->text, "출전 가능 부대 0/6");
    EXPECT_EQ(board->armysetmenu->depth, Board::kMenuHiddenDepth);
}

TEST_F(BoardTest, WithdrawingInTheAttackPlacementReturnsAnAttackCard) {
    Roster({Hero(10, 4, kSwords, 40), Hero(11, 5, kBows, 30)});
    Open();
    // Attackers have their own card list, filled from the ids given here. A withdrawn attacker's
    // card must return to that list; in useHero it would be offered to the defence.
    StartAttack({10, 11});
    EXPECT_EQ(AttackCards(), (std::vector<int64_t>{10, 11}));
    ASSERT_TRUE(Place(11, 3, 2));
    EXPECT_EQ(board->sethero, 0) << "attackers are not counted";
    EXPECT_EQ(board->lb_limit_army->text, "출전 가능 부대 0/6");
    T(3, 2).Ontouch();
    board->OnWithdrawal();
    EXPECT_EQ(AttackCards(), (std::vector<int64_t>{10, 11}));
    EXPECT_TRUE(board->useHero.empty());
}

// ---- The saved defence ----

TEST_F(BoardTest, ALaidOutDefenceComesBackWhenTheBoardOpensAgain) {
    Roster({Hero(10, 4, kSwords, 40), Hero(11, 5, kBows, 30), Hero(12, 6, kCannon, 20)});
    Open();
    ASSERT_TRUE(Place(10, 5, 9));
    ASSERT_TRUE(Place(11, 8, 11));
    ASSERT_TRUE(PlaceObstacle(0, 6, 8));
    ASSERT_TRUE(PlaceObstacle(1, 2, 7));
    // Sethero saves the board as it stands. Obstacles were laid after the last hero here, and svw
    // must hold all four entries, two units and two obstacles, before the board closes.
    board->Sethero();
    const std::string laid = Snapshot();
    ASSERT_EQ(board->svw.size(), 4u);

    board->EnablePOP(false);
    Open();
    EXPECT_EQ(Snapshot(), laid);
    EXPECT_EQ(board->sethero, 2);
    EXPECT_EQ(board->lb_limit_army->text, "출전 가능 부대 2/6");
    EXPECT_EQ(Cards(), (std::vector<int64_t>{12}));
    // The restore resets the stock to 3, 3, 1, 1 and spends from it as it lays: one barricade and
    // one trap leave 2, 2, 1, 1.
    EXPECT_EQ((std::vector<int32_t>{board->bari, board->trap, board->bigtrap, board->ntower}),
              (std::vector<int32_t>{2, 2, 1, 1}));
    EXPECT_EQ(T(6, 8).towerhp, 3) << "the restore gives the barricade its strength";
    EXPECT_FALSE(T(5, 9).emnomy);
    EXPECT_EQ(T(5, 9).titlewar.info_atk, 4 * (25 + 35 + 40));
}

TEST_F(BoardTest, TheSavedDefenceFollowsMovesAndWithdrawalsUntilTheNextRestore) {
    Roster({Hero(10, 4, kSwords, 40), Hero(11, 5, kBows, 30)});
    Open();
    ASSERT_TRUE(Place(10, 5, 9));
    // Replaced onto an empty tile: one entry, for the tile it ends on.
    T(5, 9).Ontouch();
    // Replacing takes three steps: a touch selects the unit, OnRecplacement arms the move and the
    // next touch names the goal. The old tile's entry must go, or the next restore would find the
    // same hero on two tiles.
    board->OnRecplacement();
    T(7, 10).Ontouch();
    ASSERT_EQ(board->svw.size(), 1u);
    EXPECT_EQ(board->svw[0].info_titlenum, At(7, 10));
    // Withdrawn: the layout keeps it until a placement saves again, so leaving now brings it back.
    T(7, 10).Ontouch();
    board->OnWithdrawal();
    EXPECT_EQ(board->svw.size(), 1u);
    board->EnablePOP(false);
    Open();
    EXPECT_EQ(T(7, 10).titlewar.info_nunique, 10);
    // Withdrawn and placed elsewhere: the placement saves the board as it is.
    T(7, 10).Ontouch();
    board->OnWithdrawal();
    ASSERT_TRUE(Place(10, 3, 12));
    ASSERT_EQ(board->svw.size(), 1u);
    EXPECT_EQ(board->svw[0].info_titlenum, At(3, 12));
}

TEST_F(BoardTest, TheAttackPlacementPutsTheDefenceBackAsTheOpponentsAndSavesNoMove) {
    Roster({Hero(10, 4, kSwords, 40), Hero(11, 5, kBows, 30), Hero(12, 6, kHorses, 20)});
    Open();
    ASSERT_TRUE(Place(10, 5, 9));
    ASSERT_TRUE(PlaceObstacle(1, 6, 9));
    ASSERT_TRUE(PlaceObstacle(2, 7, 9));
    board->Sethero();
    const std::vector<saveWARINFO> saved = board->svw;

    StartAttack({11, 12});
    EXPECT_EQ(board->whatnow, Board::kAttack);
    EXPECT_EQ(T(5, 9).titlestate, Tile::kUnit);
    EXPECT_TRUE(T(5, 9).emnomy);
    EXPECT_EQ(T(5, 9).armyset[0]->spriteName, "군주적군");
    EXPECT_EQ(T(5, 9).armyset[1]->spriteName, "검병_적");
    EXPECT_TRUE(T(6, 9).emnomy);
    EXPECT_EQ(T(6, 9).titlestate, Tile::kTrap);
    EXPECT_FALSE(T(6, 9).trapShown) << "the opponent's traps stay hidden";
    EXPECT_FALSE(T(7, 9).bigtrapShown);
    EXPECT_EQ(board->sethero, 0);
    EXPECT_EQ(board->youarm, 0) << "counted when the battle starts";
    // Indexes 0 to 23 are rows 1 and 2, the only ones open to attackers.
    for (int32_t i = 0; i < Tile::kTiles; ++i)
        EXPECT_EQ(T(i).floor, i < 24 ? Tile::Floor::Usable : Tile::Floor::Unusable) << i;

    // Both a placement and a move are tried, from column 3 of row 2 to column 4 of row 1, because
    // in the defence either one saves the layout. Here svw must stay as it was, or the attacker
    // would become part of the player's own defence.
    ASSERT_TRUE(Place(11, 3, 2));
    T(3, 2).Ontouch();
    board->OnRecplacement();
    T(4, 1).Ontouch();
    EXPECT_EQ(T(4, 1).titlewar.info_nunique, 11);
    ASSERT_EQ(board->svw.size(), saved.size());
    for (size_t i = 0; i < saved.size(); ++i) {
        EXPECT_EQ(board->svw[i].info_titlenum, saved[i].info_titlenum);
        EXPECT_EQ(board->svw[i].info_nunique, saved[i].info_nunique);
    }

    board->EnablePOP(true);
    board->Enavlebattleset(true);
    Settle();
    EXPECT_EQ(T(5, 9).titlewar.info_nunique, 10);
    EXPECT_FALSE(T(5, 9).emnomy);
    EXPECT_EQ(board->sethero, 1);
}

TEST_F(BoardTest, AnEmptyLayoutRestoresNothing) {
    Roster({Hero(10, 4, kSwords, 40)});
    // The restore has nothing to lay but still runs, which shows in the stock: it goes from the
    // initial 3 of each to 3, 3, 1, 1.
    Open();
    EXPECT_EQ(Snapshot(), "");
    EXPECT_EQ(board->sethero, 0);
    EXPECT_EQ((std::vector<int32_t>{board->bari, board->trap, board->bigtrap, board->ntower}),
              (std::vector<int32_t>{3, 3, 1, 1}));
}

TEST_F(BoardTest, ASavedObstacleOnAnOccupiedTileIsNotPutBack) {
    Roster({});
    Open();
    saveWARINFO e;
    e.SetInfo(At(4, 9), 0, "", "", "", "", 0, 0, 0, 0, "", "", "", "", Tile::kTower);
    board->svw = {e};
    PutObstacle(4, 9, Tile::kBarricade);
    board->setdefencess();
    EXPECT_EQ(T(4, 9).titlestate, Tile::kBarricade);
    EXPECT_EQ(board->ntower, 1);
    // An entry naming no tile of the board is passed over.
    e.info_titlenum = 500;
    board->svw = {e};
    board->setdefencess();
}

TEST_F(BoardTest, MapClearEmptiesTheBoardAndMarksTheDefenceRowsUsable) {
    PutUnit(3, 2, "b_item_swords");
    PutUnit(3, 10, "b_item_swords", 45, true);
    board->mapclear();
    EXPECT_EQ(Snapshot(), "");
    // 71 is the last tile of row 6, so rows 7 to 12 become usable. The units of both sides are
    // gone by then, the player's and the opponent's.
    for (int32_t i = 0; i < Tile::kTiles; ++i)
        EXPECT_EQ(T(i).floor, i > 71 ? Tile::Floor::Usable : Tile::Floor::Unusable) << i;
}

// ---- Unit information ----

TEST_F(BoardTest, InformationShowsTheUnitsFiguresAndBars) {
    PutUnit(5, 9, "b_item_gun", 45, false, 8599);
    T(5, 9).titlewar.info_ntraing = 0;
    T(5, 9).titlewar.info_nmoral = 10000;
    board->nowtitle = At(5, 9);
    board->OnInformation();
    EXPECT_EQ(X(board->obj_Heroinfo), 0);
    // Label and bar treat 8599 differently: the label divides by 100 and keeps the decimals,
    // 85.99, while the bar drops them first and fills to 0.85 rather than 0.8599. 10000 is the
    // full value, so it reads 100 and fills the bar to 1.
    EXPECT_EQ(board->lb_info_loyalty_number->text, "85.99");
    EXPECT_FLOAT_EQ(board->spr_loyalty_exp->fillAmount, 0.85f);
    EXPECT_EQ(board->lb_info_training_number->text, "0");
    EXPECT_FLOAT_EQ(board->spr_training_exp->fillAmount, 0);
    EXPECT_EQ(board->lb_info_l_cheat_number->text, "100");
    EXPECT_FLOAT_EQ(board->spr_cheat_exp->fillAmount, 1);
    EXPECT_EQ(board->lb_info_unit_title->text, "포수");
    EXPECT_EQ(board->lb_info_str_number->text, "25");
    EXPECT_EQ(board->lb_info_lead_number->text, "30");
    EXPECT_EQ(board->lb_info_atr_number->text, "40");
    EXPECT_EQ(board->lb_info_int_number->text, "20");
    EXPECT_EQ(board->lb_info_atk_number->text, std::to_string(T(5, 9).titlewar.info_atk));
    EXPECT_EQ(board->lb_info_move_number->text, "1");
    EXPECT_EQ(board->spr_info_profile->spriteName, "7");

    PutUnit(6, 9, "병력없음", 0);
    board->nowtitle = At(6, 9);
    board->OnInformation();
    EXPECT_EQ(board->lb_info_unit_title->text, "포수") << "no kind: the title of the unit before";
    board->OnOk();
    EXPECT_EQ(X(board->obj_Heroinfo), 1500);
}

// ---- The battle start ----

TEST_F(BoardTest, TheBattleStartCountsBothSidesOnTheBoardAndStartsThePlayersTurn) {
    Roster({Hero(10, 4, kSwords, 40), Hero(11, 5, kBows, 30), Hero(12, 6, kGun, 20)});
    Open();
    ASSERT_TRUE(Place(10, 5, 9));
    ASSERT_TRUE(Place(11, 6, 9));
    StartAttack({12});
    ASSERT_TRUE(Place(12, 4, 2));
    // The counts are taken from the tiles at this moment: the one attacker gives myarm 1, and the
    // two defenders put back as opponents give youarm 2.
    board->Battlestrat();
    EXPECT_EQ(board->whatnow, Board::kBattle);
    EXPECT_EQ(board->myarm, 1);
    EXPECT_EQ(board->youarm, 2);
    EXPECT_EQ(battle->myarm->text, "1");
    EXPECT_EQ(battle->youarm->text, "2");
    EXPECT_EQ(battle->how, 1);
    EXPECT_EQ(battle->timers, 330);
    EXPECT_FALSE(battle->bolwho);
    // AIpo lists the opponents' tiles by index: (9 - 1) * 12 + 4 = 100, and 101 beside it.
    EXPECT_EQ(battle->AIpo, (std::vector<int32_t>{At(5, 9), At(6, 9)}));
    EXPECT_EQ(X(board->p_Pop3), 0);
    EXPECT_EQ(X(board->p_Pop2), 1500);
    EXPECT_TRUE(board->ATKHero.empty());
    EXPECT_EQ(Outlined(Tile::Outline::Active), (std::vector<int32_t>{At(4, 2)}));
    for (const Tile* t : board->armylist)
        EXPECT_EQ(t->floor, Tile::Floor::Base);

    board->Enavlestartbattle(false);
    EXPECT_EQ(X(board->p_Pop3), 1500);
    EXPECT_EQ(board->myarm + board->youarm, 0);
    EXPECT_EQ(battle->myarm->text, "0");
    EXPECT_TRUE(battle->bolstart);
}

TEST_F(BoardTest, ABattleWithoutAttackersStartsAllTheSame) {
    Roster({});
    Open();
    StartAttack({});
    board->Battlestrat();
    EXPECT_EQ(board->myarm, 0);
    EXPECT_EQ(X(board->p_Pop3), 0);
}

TEST_F(BoardTest, TheResultPopUpEmptiesTheBoard) {
    PutUnit(3, 2, "b_item_swords");
    PutObstacle(3, 9, Tile::kTower);
    // The pop-up is reached through one shared instance, so it is made only when there is none
    // yet.
    if (!P_MINIWAR_WIN_DEFEAT::g_Instance) P_MINIWAR_WIN_DEFEAT::Create(root);
    app.RunFrames(1);
    P_MINIWAR_WIN_DEFEAT::g_Instance->EnablePOP(true);
    EXPECT_EQ(Snapshot(), "");
    // Column 1 of row 7 is index 72, the first usable tile after mapclear, so the pop-up leaves
    // the floor ready for a defence as well as empty.
    EXPECT_EQ(T(1, 7).floor, Tile::Floor::Usable);
}

}  // namespace
