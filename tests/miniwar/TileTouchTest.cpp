/*
 * Plays the board through touches, card clicks and menu commands, and checks the answers: box
 * texts, menus, outlines, units and counters. The setting tests open a board with a roster and
 * place, replace or refuse units and obstacles. The battle tests start with five actions and give
 * an order in a fixed sequence: touch the unit, call the menu command, touch the target. Obedience
 * hangs on a random draw, so tests that need a certain outcome seed the source just before the
 * last touch.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/time/Random.h"
#include "engine/ui/Label.h"
#include "engine/ui/Panel.h"
#include "engine/ui/Sprite.h"
#include "miniwar/BoardTest.h"
#include "miniwar/PF_MINIWAR_SETHERO.h"
#include "miniwar/P_MINIWAR_ARRANGEMENT.h"
#include "miniwar/P_MINIWAR_BATTLESTART.h"

namespace {

using boardtest::At;
using boardtest::BoardTest;
using boardtest::Hero;
using boardtest::Tile;
using Board = P_MINIWAR_ARRANGEMENT;

// Kind numbers as the roster takes them; once placed, 1 appears as b_item_swords and 3 as
// b_item_bows.
constexpr uint8_t kSwords = 1, kBows = 3, kCannon = 7;

constexpr const char* kCannotPlace = "이 곳에는 배치가 불능 합니다.";
// The leading space belongs to the text, since the box is compared exactly.
constexpr const char* kChooseObstacle = " 배치할 장애물을 선택하세요.";
constexpr const char* kChooseHero = "배치할 장수를 선택하세요.";
constexpr const char* kAllPlaced = "이미 모든 장수를 배치하였습니다.";
constexpr const char* kNoMoreThisTurn = "이 부대는 이번 차례에 더 이상 움직일 수 없습니다.";
constexpr const char* kCannotMove = "이 곳으로는 이동이 불가합니다.";
constexpr const char* kCannotAttack = "해당지역은 공격이 불가합니다.";
constexpr const char* kRefused = "충성도가 낮아 부대가 명령 수행을 거부 하였습니다.";

// ---- Setting and placing ----

class SettingTouchTest : public BoardTest {
  protected:
    void SetUp() override {
        BoardTest::SetUp();
        // Seven heroes against a limit of six, so a card is still there to click when the board is
        // full.
        Roster({Hero(10, 4, kSwords, 40), Hero(11, 5, kBows, 30), Hero(12, 6, kSwords, 20),
                Hero(13, 7, kSwords, 15), Hero(14, 8, kSwords, 12), Hero(15, 9, kSwords, 11),
                Hero(16, 10, kSwords, 10)});
        Open();
    }
};

TEST_F(SettingTouchTest, ATileThatIsNotUsableTakesNoTouchInAnySettingMode) {
    for (const int32_t mode : {Board::kObstacles, Board::kDefence, Board::kAttack}) {
        SCOPED_TRACE(mode);
        if (mode == Board::kObstacles) board->setdefences();
        if (mode == Board::kDefence) board->Sethero();
        if (mode == Board::kAttack) StartAttack({10});
        // An obstacle is chosen here and a card is picked below, so the touch is ignored because
        // of the tile and not for want of a choice.
        board->nowtower = 0;
        if (mode != Board::kObstacles) (mode == Board::kAttack ? AttackCard(10) : Card(10))->Onclick();
        const std::string before = Snapshot();
        // The unusable side depends on the mode: row 9 takes units when defending but not when
        // attacking.
        Tile& t = mode == Board::kAttack ? T(3, 9) : T(3, 3);
        t.Ontouch();
        EXPECT_EQ(Snapshot(), before);
        EXPECT_FALSE(BoxShown());
        EXPECT_EQ(t.outline, Tile::Outline::Base);
    }
}

TEST_F(SettingTouchTest, ObstacleSettingAnswersEveryKindOfTile) {
    ASSERT_TRUE(Place(10, 5, 9));
    ASSERT_TRUE(PlaceObstacle(0, 6, 9));
    // A unit, nothing chosen: the hero setting with the unit menu at the unit.
    board->setdefences();
    // This touch also leaves the obstacle setting, which is why setdefences is called again before
    // the next step.
    T(5, 9).Ontouch();
    EXPECT_EQ(board->whatnow, Board::kDefence);
    EXPECT_EQ(board->armysetmenu->depth, Board::kMenuShownDepth);
    EXPECT_EQ(board->armysetmenu->gameObject()->localPosition, T(5, 9).gameObject()->localPosition);
    EXPECT_EQ(board->nowtitle, At(5, 9));
    EXPECT_EQ(T(5, 9).outline, Tile::Outline::Selected);
    // An obstacle, nothing chosen: its menu.
    board->setdefences();
    T(6, 9).Ontouch();
    EXPECT_EQ(board->towersetmenu->depth, Board::kMenuShownDepth);
    EXPECT_EQ(board->nowtitle, At(6, 9));
    // Something chosen on an occupied tile.
    board->OnTrap();
    // The menu from the previous touch is still open here, so the refusal has to close it and drop
    // the selection too.
    T(6, 9).Ontouch();
    EXPECT_EQ(BoxText(), kCannotPlace);
    EXPECT_EQ(board->towersetmenu->depth, Board::kMenuHiddenDepth);
    EXPECT_EQ(T(6, 9).outline, Tile::Outline::Base);
    CloseBox();
    // Nothing chosen on an empty tile.
    board->nowtower = Board::kNoObstacle;
    T(7, 9).Ontouch();
    EXPECT_EQ(BoxText(), kChooseObstacle);
}

TEST_F(SettingTouchTest, HeroSettingAsksForACardUntilTheLimitIsReached) {
    ASSERT_TRUE(Place(10, 1, 9));
    ASSERT_TRUE(Place(11, 2, 9));
    ASSERT_TRUE(Place(12, 3, 9));
    // With three of six placed, the answer asks for a hero. Once sethero equals maxhero the same
    // kind of touch reports that all are placed.
    T(4, 9).Ontouch();
    EXPECT_EQ(BoxText(), kChooseHero);
    CloseBox();
    ASSERT_TRUE(Place(13, 4, 9));
    ASSERT_TRUE(Place(14, 5, 9));
    ASSERT_TRUE(Place(15, 6, 9));
    ASSERT_EQ(board->sethero, board->maxhero);
    // The limit holds against a picked card as well.
    Card(16)->Onclick();
    T(7, 9).Ontouch();
    EXPECT_EQ(BoxText(), kAllPlaced);
    EXPECT_EQ(T(7, 9).titlestate, Tile::kEmpty);
    EXPECT_EQ(board->sethero, 6);
}

// Counterpart of touching a unit in the obstacle setting: the mode follows what stands on the
// tile, and one touch both switches and opens the menu.
TEST_F(SettingTouchTest, AnObstacleTouchedInTheHeroSettingSwitchesToTheObstacles) {
    ASSERT_TRUE(PlaceObstacle(3, 8, 10));
    board->Sethero();
    T(8, 10).Ontouch();
    EXPECT_EQ(board->whatnow, Board::kObstacles);
    EXPECT_EQ(board->towersetmenu->depth, Board::kMenuShownDepth);
    EXPECT_EQ(board->nowtitle, At(8, 10));
    EXPECT_EQ(T(8, 10).outline, Tile::Outline::Selected);
}

// A replacement takes three steps: touch the unit, arm it with OnRecplacement, touch the
// destination. An empty destination takes the unit, an occupied one swaps the two. Nobody joins or
// leaves the board, so sethero, the cards and the size of svw must stay as they were.
TEST_F(SettingTouchTest, AReplacementMovesOrExchangesAndChangesNoCount) {
    ASSERT_TRUE(Place(10, 5, 9));
    ASSERT_TRUE(Place(11, 6, 9));
    const std::vector<int64_t> cards = Cards();
    T(5, 9).Ontouch();
    board->OnRecplacement();
    EXPECT_EQ(board->armysetmenu->depth, Board::kMenuHiddenDepth);
    T(5, 11).Ontouch();
    EXPECT_EQ(T(5, 11).titlewar.info_nunique, 10);
    // Swords figure: 4 * (25 + 35 + 40) = 400, the last term being the hero's 40 troops. It must
    // survive the move.
    EXPECT_EQ(T(5, 11).titlewar.info_atk, 4 * (25 + 35 + 40));
    EXPECT_EQ(T(5, 9).titlestate, Tile::kEmpty);
    EXPECT_EQ(T(5, 9).spr_Hero_profile->spriteName, Tile::kNone);
    EXPECT_FALSE(board->movemode);

    T(5, 11).Ontouch();
    // Each replacement ends replace mode, so the second one has to be armed again.
    board->OnRecplacement();
    T(6, 9).Ontouch();
    EXPECT_EQ(T(6, 9).titlewar.info_nunique, 10);
    EXPECT_EQ(T(5, 11).titlewar.info_nunique, 11);
    EXPECT_EQ(T(5, 11).unitSprite, "b_item_bows");
    EXPECT_EQ(T(6, 9).unitSprite, "b_item_swords");
    EXPECT_EQ(board->sethero, 2);
    EXPECT_EQ(Cards(), cards);
    ASSERT_EQ(board->svw.size(), 2u);
}

TEST_F(SettingTouchTest, AReplacementOntoAnObstacleIsRefusedAndEnds) {
    ASSERT_TRUE(Place(10, 5, 9));
    ASSERT_TRUE(PlaceObstacle(0, 6, 9));
    // Returns to the hero setting after the obstacle was placed, so that the touch on the unit
    // selects it for a replacement.
    board->Sethero();
    T(5, 9).Ontouch();
    board->OnRecplacement();
    T(6, 9).Ontouch();
    EXPECT_EQ(BoxText(), kCannotPlace);
    EXPECT_EQ(T(6, 9).titlestate, Tile::kBarricade);
    EXPECT_EQ(T(5, 9).titlewar.info_nunique, 10);
    // A refusal cancels the replacement as well; left armed, the next touch would be taken as
    // another destination.
    EXPECT_FALSE(board->movemode);
    EXPECT_FALSE(board->bolloK);
}

TEST_F(SettingTouchTest, ACardClickedInReplaceModeTakesTheUnitsPlace) {
    ASSERT_TRUE(Place(11, 5, 9));
    T(5, 9).Ontouch();
    board->OnRecplacement();
    // The exchange happens on the click itself, with no further touch on the tile. Hero 11 goes
    // back to his place among the cards, and his record in svw is replaced by that of 12, so the
    // count stays 1.
    Card(12)->Onclick();
    EXPECT_EQ(T(5, 9).titlewar.info_nunique, 12);
    EXPECT_EQ(T(5, 9).unitSprite, "b_item_swords");
    EXPECT_EQ(Cards(), (std::vector<int64_t>{10, 11, 13, 14, 15, 16}));
    EXPECT_FALSE(board->movemode);
    EXPECT_EQ(board->sethero, 1);
    ASSERT_EQ(board->svw.size(), 1u);
    EXPECT_EQ(board->svw[0].info_nunique, 12);
}

TEST_F(SettingTouchTest, APickedCardIsMarkedAndTheOthersAreNot) {
    Card(10)->Onclick();
    Card(11)->Onclick();
    EXPECT_TRUE(Card(11)->speselect->activeSelf());
    EXPECT_FALSE(Card(10)->speselect->activeSelf());
    EXPECT_EQ(board->nowwarin.info_nunique, 11);
    // Position of the picked card counted from 0: hero 10 is 0, hero 11 is 1.
    EXPECT_EQ(board->delnow, 1);
    EXPECT_TRUE(board->bolloK);
}

// ---- Battle ----

// Seeds the random source so that the next draw of 0 to 99 meets the condition.
void ForceDraw(const std::function<bool(int)>& wanted) {
    for (uint32_t seed = 1; seed < 10000; ++seed) {
        eng::Random::InitState(seed);
        if (!wanted(eng::Random::Range(0, 100))) continue;
        // The trial draw has used up the value. Seeding again makes the next draw repeat it, so
        // nothing else may draw between this call and the touch under test.
        eng::Random::InitState(seed);
        return;
    }
    // FAIL returns without a value, so this function has to stay void.
    FAIL() << "no seed gives such a draw";
}

class BattleTouchTest : public BoardTest {
  protected:
    void SetUp() override {
        BoardTest::SetUp();
        board->whatnow = Board::kBattle;
        // Enough actions that spending one leaves 4 and does not set off the reload at the end of
        // a turn.
        battle->how = 5;
    }
    // The unit's order through its menu.
    void Order(int32_t x, int32_t y, const char* command) {
        // The touch selects the unit and opens its menu; the command then acts on that selection.
        // The target is left for the test to touch.
        T(x, y).Ontouch();
        board->CallByName(command);
    }
};

TEST_F(BattleTouchTest, TouchingAnOwnUnitOpensItsMenuAndShowsIt) {
    PutUnit(4, 2, "b_item_bows", 30);
    T(4, 2).Ontouch();
    EXPECT_EQ(board->atksetmenu->depth, Board::kMenuShownDepth);
    EXPECT_EQ(board->nowtitle, At(4, 2));
    EXPECT_EQ(battle->armyname->text, "궁병");
    EXPECT_EQ(battle->armynum->text, "30/99");
    EXPECT_EQ(battle->speed->text, "1") << "the move figure";
    EXPECT_EQ(battle->atk->text, std::to_string(T(4, 2).titlewar.info_atk));
    EXPECT_EQ(battle->hero->spriteName, "7");
    EXPECT_EQ(battle->herolevel->text, "LV.10");
    // The opponent's unit is shown and nothing more; an empty tile empties the panel.
    PutUnit(4, 9, "b_item_cannon", 30, true);
    T(4, 9).Ontouch();
    EXPECT_EQ(battle->armyname->text, "총통수");
    // The selection stays on the player's own unit although the panel now shows the opponent's.
    EXPECT_EQ(board->nowtitle, At(4, 2));
    T(6, 6).Ontouch();
    EXPECT_EQ(battle->armyname->text, "");
    EXPECT_EQ(battle->hero->spriteName, "장수선택창");
    EXPECT_EQ(board->atksetmenu->depth, Board::kMenuHiddenDepth);
}

// A draw below a limit obeys, and the limit grows with loyalty. The cases place it above 99 for
// 10000, no higher than 75 for 5000, and between 1 and 50 for 0.
TEST_F(BattleTouchTest, LoyaltyDecidesWhetherAnOrderIsObeyed) {
    struct Case {
        float loyalty;
        int draw;  // the draw is at least this
        bool obeys;
    };
    for (const Case c :
         {Case{10000, 99, true}, Case{0, 50, false}, Case{0, 0, true}, Case{5000, 75, false}}) {
        SCOPED_TRACE(testing::Message() << c.loyalty << " " << c.draw);
        PutUnit(6, 3, "b_item_swords", 45, false, c.loyalty);
        PutUnit(6, 5, "b_item_swords", 45, false);
        T(6, 5).clear();
        // An obeyed move in the round before leaves this tile spent, and a spent tile answers any
        // touch with kNoMoreThisTurn instead of taking the unit.
        T(6, 5).myturn = true;
        battle->how = 5;
        Order(6, 3, "OnMove");
        // An obeying case needs an upper bound too: at loyalty 0 the draw must lie in 0 to 49, at
        // 10000 it is exactly 99. A refusing case takes any draw from its minimum up.
        ForceDraw(
            [&](int r) { return c.obeys ? r >= c.draw && r < (c.loyalty == 0 ? 50 : 100) : r >= c.draw; });
        T(6, 5).Ontouch();
        EXPECT_EQ(T(6, 5).titlestate == Tile::kUnit, c.obeys);
        EXPECT_EQ(battle->how, 4) << "obeyed or refused, the action is spent";
        EXPECT_EQ(NoticeShown(), !c.obeys);
        if (!c.obeys) {
            EXPECT_EQ(NoticeText(), kRefused);
            EXPECT_EQ(NoticeIcon(), "명령거부");
            EXPECT_FALSE(T(6, 3).myturn);
            EXPECT_FALSE(board->movemode);
        }
        CloseNotice();
        T(6, 5).clear();
        T(6, 3).clear();
    }
}

// Each wrong target cancels the pending order, so the order is given anew before every try. None
// of them costs an action or the unit's turn.
TEST_F(BattleTouchTest, RejectedOrdersAreAnsweredAndNotCounted) {
    PutUnit(6, 3, "b_item_swords");
    PutUnit(6, 4, "b_item_swords");
    PutUnit(9, 9, "b_item_swords", 45, true);
    Order(6, 3, "OnMove");
    // Two columns and two rows away, while swords move only in straight lines.
    T(8, 5).Ontouch();  // outside the range
    EXPECT_EQ(BoxText(), kCannotMove);
    EXPECT_FALSE(board->movemode);
    CloseBox();
    Order(6, 3, "OnMove");
    T(6, 4).Ontouch();  // a unit
    EXPECT_EQ(BoxText(), kCannotMove);
    CloseBox();
    Order(6, 3, "OnAttack");
    T(9, 9).Ontouch();  // an opponent out of reach
    EXPECT_EQ(BoxText(), kCannotAttack);
    EXPECT_FALSE(board->bolfight);
    CloseBox();
    Order(6, 3, "OnAttack");
    T(6, 4).Ontouch();  // in reach, but the player's own
    EXPECT_EQ(BoxText(), kCannotAttack);
    CloseBox();
    EXPECT_EQ(battle->how, 5);
    EXPECT_TRUE(T(6, 3).myturn);
    EXPECT_EQ(T(9, 9).LB_dmg->text, "");
}

TEST_F(BattleTouchTest, AUnitThatHasActedCannotActAgainThisTurn) {
    PutUnit(6, 3, "b_item_swords");
    Order(6, 3, "OnMove");
    T(6, 5).Ontouch();
    ASSERT_EQ(T(6, 5).titlestate, Tile::kUnit);
    T(6, 5).Ontouch();
    EXPECT_EQ(BoxText(), kNoMoreThisTurn);
    CloseBox();
    // The tile left behind is empty but spent, so it gives the same answer as the unit, and
    // neither touch costs an action.
    T(6, 3).Ontouch();  // the tile it left
    EXPECT_EQ(BoxText(), kNoMoreThisTurn);
    EXPECT_EQ(battle->how, 4);
}

// Unlike a wrong target, a spent tile only answers and keeps the order alive, so the player can
// still pick a destination.
TEST_F(BattleTouchTest, ATouchOnASpentTileLeavesThePendingOrder) {
    PutUnit(6, 3, "b_item_swords");
    PutUnit(7, 3, "b_item_swords");
    T(7, 3).myturn = false;
    Order(6, 3, "OnMove");
    T(7, 3).Ontouch();
    EXPECT_EQ(BoxText(), kNoMoreThisTurn);
    EXPECT_TRUE(board->movemode);
}

TEST_F(BattleTouchTest, TrapsTakeOnlyMarkedMovesAndEndTheUnitsAction) {
    PutUnit(6, 3, "b_item_swords");
    PutObstacle(10, 3, Tile::kTrap);
    PutObstacle(6, 5, Tile::kBigTrap);
    Order(6, 3, "OnMove");
    T(10, 3).Ontouch();  // four steps right: not marked
    EXPECT_EQ(BoxText(), kCannotMove);
    // A refused touch must leave the trap in place and the unit where it was.
    EXPECT_EQ(T(10, 3).titlestate, Tile::kTrap);
    CloseBox();
    Order(6, 3, "OnMove");
    T(6, 5).Ontouch();
    // The marked trap takes the unit like an ordinary destination: the state turns to kUnit while
    // bigtrapShown stays set.
    EXPECT_EQ(T(6, 5).titlestate, Tile::kUnit);
    EXPECT_FALSE(T(6, 5).myturn);
    EXPECT_TRUE(T(6, 5).bigtrapShown) << "the trap stays under the unit";
    EXPECT_EQ(T(6, 3).titlestate, Tile::kEmpty);
    EXPECT_EQ(battle->how, 4);
    EXPECT_FALSE(board->movemode);
}

// Here the order itself records the trap: row 6 is three steps up and in range, but the trap on
// row 5 lies on the way and takes the unit.
TEST_F(BattleTouchTest, AMovePastATrapStopsOnIt) {
    PutUnit(6, 3, "b_item_swords");
    PutObstacle(6, 5, Tile::kTrap);
    Order(6, 3, "OnMove");
    T(6, 6).Ontouch();
    EXPECT_EQ(T(6, 5).titlestate, Tile::kUnit);
    EXPECT_EQ(T(6, 6).titlestate, Tile::kEmpty);
    EXPECT_EQ(battle->how, 4) << "one action, through the trap's own touch";
}

TEST_F(BattleTouchTest, ACannonsShotSplashesTheRingOnTheBoardWhateverStandsThere) {
    struct Case {
        int32_t cx, cy, tx, ty;
        // Tiles expected to show damage, listed row by row because hits are collected in armylist
        // order and compared as a vector.
        std::vector<int32_t> hit;
    };
    // The shot covers the target and its eight neighbours. At the left edge 6 of the 9 tiles
    // remain, and in the corner 4. The distances, three and five rows, are the two ends of the
    // cannon's range.
    const Case cases[] = {
        {1, 1, 1, 4, {At(1, 3), At(2, 3), At(1, 4), At(2, 4), At(1, 5), At(2, 5)}},
        {12, 7, 12, 12, {At(11, 11), At(12, 11), At(11, 12), At(12, 12)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tx);
        for (Tile* t : board->armylist) {
            t->clear();
            // Hits are read from the damage labels, so text left by the last round would count as
            // a hit.
            t->LB_dmg->text.clear();
        }
        battle->how = 5;
        PutUnit(c.cx, c.cy, "b_item_cannon");
        PutUnit(c.tx, c.ty, "b_item_swords", 45, true);
        Order(c.cx, c.cy, "OnAttack");
        T(c.tx, c.ty).Ontouch();
        std::vector<int32_t> hit;
        for (const Tile* t : board->armylist)
            if (!t->LB_dmg->text.empty()) hit.push_back(t->thisnumber);
        EXPECT_EQ(hit, c.hit);
        // The target's label shows the attacker's full attack figure, with no defence taken off.
        EXPECT_EQ(T(c.tx, c.ty).LB_dmg->text, "- " + std::to_string(T(c.cx, c.cy).titlewar.info_atk));
        EXPECT_FALSE(T(c.cx, c.cy).myturn);
        EXPECT_FALSE(board->bolfight);
        EXPECT_EQ(battle->how, 4);
    }

    // Beside an own unit the shot hits it too.
    PutUnit(5, 3, "b_item_cannon");
    PutUnit(5, 6, "b_item_swords", 45, true);
    PutUnit(6, 6, "b_item_swords");
    Order(5, 3, "OnAttack");
    T(5, 6).Ontouch();
    EXPECT_FALSE(T(6, 6).LB_dmg->text.empty());
}

TEST_F(BattleTouchTest, ARefusedAttackSpendsTheAttackerAndSparesTheTarget) {
    PutUnit(6, 3, "b_item_swords", 45, false, 0);
    PutUnit(6, 4, "b_item_swords", 45, true);
    Order(6, 3, "OnAttack");
    // At loyalty 0, draws from 50 up refuse. The seed is set after the order and right before the
    // touch that draws.
    ForceDraw([](int r) { return r >= 50; });
    T(6, 4).Ontouch();
    EXPECT_EQ(NoticeText(), kRefused);
    EXPECT_EQ(T(6, 4).LB_dmg->text, "");
    EXPECT_FALSE(T(6, 3).myturn);
    // The refusal ends the attack order and uses up the unit's turn, so the touch further down is
    // answered as for a unit that has acted.
    EXPECT_FALSE(board->bolfight);
    CloseNotice();
    T(6, 3).Ontouch();
    EXPECT_EQ(BoxText(), kNoMoreThisTurn);
}

TEST_F(BattleTouchTest, TheLastActionOfTheTurnReloadsTheActions) {
    PutUnit(6, 3, "b_item_swords");
    // The 3 given here is the number that how returns to. how is lowered to 1 afterwards, so the
    // next move is the last action of the turn.
    battle->ShowCounters(3, 1);
    battle->how = 1;
    Order(6, 3, "OnMove");
    T(6, 4).Ontouch();
    EXPECT_EQ(battle->how, 3);
}

}  // namespace
