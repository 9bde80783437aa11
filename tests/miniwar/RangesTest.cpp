/*
 * Checks which tiles a unit may move to or hit on the 12 by 12 board, and what a move leaves
 * behind once it is made. Two reach functions state the ranges as plain geometry; the fixture
 * marks a range through the board's own tiles, collects the outlined ones and compares both sets.
 * The trap tests then cover the slot that remembers a trap in each direction and the redirection
 * of a unit that would pass one. Those later tests write the pending move into the shared board
 * and battle state by hand, so they do not depend on a range having been marked first.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <set>
#include <string>
#include <vector>

#include "engine/ui/Sprite.h"
#include "miniwar/BoardTest.h"
#include "miniwar/P_MINIWAR_ARRANGEMENT.h"
#include "miniwar/P_MINIWAR_BATTLESTART.h"
#include "support/CaseName.h"

namespace {

using boardtest::At;
using boardtest::BoardTest;
using boardtest::Tile;

// Kinds that a reach function does not name take its last return. Horses do so in both functions,
// swords and shield only in AttackReach.
constexpr const char* kKinds[] = {"b_item_swords", "b_item_spears", "b_item_bows",
                                  "b_item_gun",    "b_item_horses", "b_item_cannon",
                                  "b_item_shield", "병력없음",      ""};

// Where a unit may go and hit, told as shapes on an empty board: (dx, dy) from the unit, up being
// towards row 12.
bool MoveReach(const std::string& army, int dx, int dy) {
    const int ax = std::abs(dx), ay = std::abs(dy);
    // True when exactly one offset is zero, which rules out diagonals and the unit's own tile at
    // once. With one offset zero, ax + ay is the distance: (0, -3) gives line true and along 3.
    const bool line = (dx == 0) != (dy == 0);
    const int along = ax + ay;
    if (army == "b_item_swords" || army == "b_item_spears") return line && along <= 3;
    if (army == "b_item_shield") return line && along <= 2;
    // Diagonals only, one or two steps: (2, -2) passes, (2, 1) does not, and ax >= 1 keeps out the
    // unit's own tile.
    if (army == "b_item_bows" || army == "b_item_gun") return ax == ay && ax >= 1 && ax <= 2;
    // Tests dy itself and not ay, so the cannon steps up or sideways but not down.
    if (army == "b_item_cannon") return (dx == 0 && dy == 1) || (dy == 0 && ax == 1);
    // Five steps along the column but only three along the row.
    return (dx == 0 && ay >= 1 && ay <= 5) || (dy == 0 && ax >= 1 && ax <= 3);
}

bool AttackReach(const std::string& army, int dx, int dy) {
    const int ax = std::abs(dx), ay = std::abs(dy);
    // The larger offset numbers the square ring a tile lies on, so a limit of 2 covers 5 * 5 - 1 =
    // 24 tiles, corners included.
    const int around = std::max(ax, ay);
    if (around == 0) return false;
    if (army == "b_item_spears") return around <= 2;
    if (army == "b_item_gun") return around <= 3;
    if (army == "b_item_bows") return (dx == 0 || dy == 0) && around <= 4;
    // Straight up only, with a gap in front: tiles one and two steps away are out of reach.
    if (army == "b_item_cannon") return dx == 0 && dy >= 3 && dy <= 5;
    return around == 1;
}

// Runs on one board in battle mode. The mark helpers place a bare unit, mark its range and take
// the unit away again, so many ranges can be marked in one test.
class RangesTest : public BoardTest {
  protected:
    void SetUp() override {
        BoardTest::SetUp();
        board->whatnow = P_MINIWAR_ARRANGEMENT::kBattle;
    }
    // Must run before each marking, since outlines left by the previous unit would be counted by
    // Marked as part of the new range.
    void ResetMarks() {
        for (Tile* t : board->armylist) {
            t->SetOutline(Tile::Outline::Base);
            t->comok = t->fighok = false;
        }
    }
    // Counts both outlines because an attack range draws its empty tiles as Move and its occupied
    // ones as Attack. The set makes the comparison independent of the order of armylist.
    std::set<int32_t> Marked() const {
        std::set<int32_t> out;
        for (const Tile* t : board->armylist)
            if (t->outline == Tile::Outline::Move || t->outline == Tile::Outline::Attack)
                out.insert(t->thisnumber);
        return out;
    }
    // Builds the wanted set from a reach function. Tile numbers start at 0 and run row by row: 29
    // is column 29 % 12 + 1 = 6, row 29 / 12 + 1 = 3. Trying only targets from 1 to 12 cuts the
    // shape at the board's edges.
    static std::set<int32_t> Expected(int32_t index, bool (*reach)(const std::string&, int, int),
                                      const std::string& army) {
        std::set<int32_t> out;
        const int x = index % 12 + 1, y = index / 12 + 1;
        for (int ty = 1; ty <= 12; ++ty)
            for (int tx = 1; tx <= 12; ++tx)
                if (reach(army, tx - x, ty - y)) out.insert(At(tx, ty));
        return out;
    }
    // Writes only the state and the kind, so the unit's other figures are not set up here. The
    // tile goes back to empty before returning; otherwise this unit would block the ranges marked
    // after it.
    std::set<int32_t> MarkMove(int32_t index, const std::string& army) {
        ResetMarks();
        Tile& t = T(index);
        t.titlestate = Tile::kUnit;
        t.titlewar.info_armyname = army;
        t.WarMove();
        std::set<int32_t> marked = Marked();
        t.titlestate = Tile::kEmpty;
        return marked;
    }
    std::set<int32_t> MarkAttack(int32_t index, const std::string& army) {
        ResetMarks();
        Tile& t = T(index);
        t.titlestate = Tile::kUnit;
        t.titlewar.info_armyname = army;
        // Raised only around WarATK, so a MarkMove that follows does not start in attack mode.
        board->bolfight = true;
        t.WarATK();
        board->bolfight = false;
        std::set<int32_t> marked = Marked();
        t.titlestate = Tile::kEmpty;
        return marked;
    }
};

// Stops at the first mismatch; the trace then names the kind and the tile.
TEST_F(RangesTest, EveryKindFromEveryTileMarksItsShapeCutAtTheEdges) {
    for (const char* army : kKinds) {
        for (int32_t i = 0; i < Tile::kTiles; ++i) {
            SCOPED_TRACE(std::string(army) + " on tile " + std::to_string(i));
            ASSERT_EQ(MarkMove(i, army), Expected(i, MoveReach, army)) << "move";
            ASSERT_EQ(MarkAttack(i, army), Expected(i, AttackReach, army)) << "attack";
        }
    }
}

// Spears hit two rings, so both (6, 4) and (6, 5) are in range. The barricade gets the Attack
// outline and fighok, while the empty tile behind it gets the Move outline and comok.
TEST_F(RangesTest, MoveTargetsAreMovesAndAttackTargetsHoldSomething) {
    PutObstacle(6, 4, Tile::kBarricade);
    T(6, 3).titlestate = Tile::kUnit;
    T(6, 3).titlewar.info_armyname = "b_item_spears";
    board->bolfight = true;
    T(6, 3).WarATK();
    EXPECT_EQ(T(6, 4).outline, Tile::Outline::Attack);
    EXPECT_TRUE(T(6, 4).fighok);
    EXPECT_FALSE(T(6, 4).comok);
    EXPECT_EQ(T(6, 5).outline, Tile::Outline::Move);
    EXPECT_TRUE(T(6, 5).comok);
    EXPECT_FALSE(T(6, 5).fighok);
}

// Swordsmen at row 3 reach rows 4 to 6. A blocker on row 5 is left unmarked together with row 6
// behind it, whereas a trap there is marked itself and lets the range run on.
TEST_F(RangesTest, UnitsBarricadesAndTowersStopAMoveAndTrapsDoNot) {
    struct Case {
        int32_t state;
        std::vector<int32_t> up;  // rows marked above swordsmen at column 6, row 3
    };
    const Case cases[] = {{Tile::kBarricade, {4}},
                          {Tile::kTower, {4}},
                          {Tile::kUnit, {4}},
                          {Tile::kTrap, {4, 5, 6}},
                          {Tile::kBigTrap, {4, 5, 6}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.state);
        PutObstacle(6, 5, c.state);
        const std::set<int32_t> marked = MarkMove(At(6, 3), "b_item_swords");
        std::vector<int32_t> up;
        for (int32_t y = 4; y <= 12; ++y)
            if (marked.count(At(6, y))) up.push_back(y);
        EXPECT_EQ(up, c.up);
        EXPECT_TRUE(marked.count(At(5, 3)) && marked.count(At(6, 2))) << "the other directions";
        // The cases share one board, so the obstacle has to go before the next one.
        PutObstacle(6, 5, Tile::kEmpty);
    }
}

// Bows reach four tiles each way from (3, 3). The barricade and the tower stand inside the upper
// and right arms, yet they and the tiles behind them stay in the set; the lower and left arms are
// cut to two tiles by the edge.
TEST_F(RangesTest, NothingBlocksAnAttack) {
    PutObstacle(3, 5, Tile::kBarricade);
    PutObstacle(5, 3, Tile::kTower);
    const std::set<int32_t> marked = MarkAttack(At(3, 3), "b_item_bows");
    const std::set<int32_t> expected = {At(3, 1), At(3, 2), At(3, 4), At(3, 5), At(3, 6), At(3, 7),
                                        At(1, 3), At(2, 3), At(4, 3), At(5, 3), At(6, 3), At(7, 3)};
    EXPECT_EQ(marked, expected);
}

TEST_F(RangesTest, EdgeCasesOfTheRanges) {
    EXPECT_EQ(MarkAttack(At(4, 1), "b_item_cannon"), (std::set<int32_t>{At(4, 4), At(4, 5), At(4, 6)}));
    EXPECT_EQ(MarkMove(At(4, 1), "b_item_cannon"), (std::set<int32_t>{At(4, 2), At(3, 1), At(5, 1)}));
    // In the corner, three rings leave a 4 by 4 square without the unit's tile: 16 - 1 = 15.
    EXPECT_EQ(MarkAttack(At(1, 1), "b_item_gun").size(), 15u);
    for (int32_t i : MarkAttack(At(12, 4), "b_item_gun")) {
        EXPECT_GE(i % 12 + 1, 9) << i;
        EXPECT_LE(i / 12 + 1, 7) << i;
    }
    // Columns 9 to 12 and rows 1 to 7 remain, 4 by 7 less the unit's own tile, so 27.
    EXPECT_EQ(MarkAttack(At(12, 4), "b_item_gun").size(), 4u * 7u - 1u);
    EXPECT_EQ(MarkAttack(At(12, 12), "b_item_spears").size(), 8u);
    const std::set<int32_t> cavalry = MarkMove(At(6, 1), "b_item_horses");
    for (int32_t y = 2; y <= 6; ++y)
        EXPECT_TRUE(cavalry.count(At(6, y))) << y;
    EXPECT_FALSE(cavalry.count(At(6, 7)));
}

// ---- The first traps of a move range ----

TEST_F(RangesTest, TheNearestTrapOfEachDirectionIsRecordedAndAStaleOneForgotten) {
    // Both traps lie in the upward range. The slot must keep the nearer one on row 5 although row
    // 6 is marked too.
    PutObstacle(6, 5, Tile::kTrap);
    PutObstacle(6, 6, Tile::kBigTrap);
    PutObstacle(4, 3, Tile::kTrap);
    battle->righttrap = At(9, 3);  // left by the unit marked before
    MarkMove(At(6, 3), "b_item_swords");
    EXPECT_EQ(battle->uptrap, At(6, 5));
    EXPECT_EQ(battle->lefttrap, At(4, 3));
    // Marking writes the slots without a trap as well: 0 means none and replaces the stale value.
    EXPECT_EQ(battle->righttrap, 0);
    EXPECT_EQ(battle->downtrap, 0);
    EXPECT_EQ(T(6, 5).outline, Tile::Outline::Move);
    EXPECT_EQ(T(6, 6).outline, Tile::Outline::Move);
}

struct TrapCase {
    const char* name;
    int32_t from, to;
    // A pointer to member names the direction's slot, so one test body serves all eight
    // directions.
    int32_t P_MINIWAR_BATTLESTART::*slot;
    int32_t trap;    // the slot's trap, 0 for none
    int32_t endsOn;  // where the unit ends
};
// GoogleTest calls this to print a failing parameter by its name instead of its raw bytes.
void PrintTo(const TrapCase& c, std::ostream* os) {
    *os << c.name;
}

class TrapCheck : public RangesTest, public ::testing::WithParamInterface<TrapCase> {};

using S = P_MINIWAR_BATTLESTART;
// The straight directions come in pairs, one target past the trap and one short of it.
// UpLeftBesideTheTrap puts the trap on (3, 6), one step beyond the target (4, 5) on the same
// diagonal, so the unit is not stopped. The OneStep rows put the trap on the opposite side of the
// unit.
INSTANTIATE_TEST_SUITE_P(
    Rows, TrapCheck,
    ::testing::Values(
        TrapCase{"UpPastTheTrap", At(6, 3), At(6, 6), &S::uptrap, At(6, 5), At(6, 5)},
        TrapCase{"UpShortOfTheTrap", At(6, 3), At(6, 4), &S::uptrap, At(6, 5), At(6, 4)},
        TrapCase{"RightPastTheTrap", At(6, 3), At(9, 3), &S::righttrap, At(8, 3), At(8, 3)},
        TrapCase{"RightShortOfTheTrap", At(6, 3), At(7, 3), &S::righttrap, At(8, 3), At(7, 3)},
        TrapCase{"LeftPastTheTrap", At(6, 3), At(3, 3), &S::lefttrap, At(4, 3), At(4, 3)},
        TrapCase{"LeftShortOfTheTrap", At(6, 3), At(5, 3), &S::lefttrap, At(4, 3), At(5, 3)},
        TrapCase{"DownPastTheTrap", At(6, 6), At(6, 3), &S::downtrap, At(6, 4), At(6, 4)},
        TrapCase{"DownShortOfTheTrap", At(6, 6), At(6, 5), &S::downtrap, At(6, 4), At(6, 5)},
        TrapCase{"UpLeftOverTheTrap", At(6, 3), At(4, 5), &S::crossuplefttrap, At(5, 4), At(5, 4)},
        TrapCase{"UpLeftBesideTheTrap", At(6, 3), At(4, 5), &S::crossuplefttrap, At(3, 6), At(4, 5)},
        TrapCase{"UpRightOverTheTrap", At(6, 3), At(8, 5), &S::crossuprighttrap, At(7, 4), At(7, 4)},
        TrapCase{"DownLeftOverTheTrap", At(6, 6), At(4, 4), &S::crossdownlefttrap, At(5, 5), At(5, 5)},
        TrapCase{"DownRightOverTheTrap", At(6, 6), At(8, 4), &S::crossdownrighttrap, At(7, 5), At(7, 5)},
        TrapCase{"OneStepUpIsNeverRedirected", At(6, 3), At(6, 4), &S::uptrap, At(6, 2), At(6, 4)},
        TrapCase{"OneStepRightIsNeverRedirected", At(6, 3), At(7, 3), &S::righttrap, At(5, 3), At(7, 3)},
        TrapCase{"NoTrapCommits", At(6, 3), At(6, 6), &S::uptrap, 0, At(6, 6)}),
    testsupport::CaseName());

TEST_P(TrapCheck, CommitsOrStopsOnTheTrapPassedOver) {
    const TrapCase& c = GetParam();
    const int32_t fx = c.from % 12 + 1, fy = c.from / 12 + 1;
    PutUnit(fx, fy, "b_item_swords");
    const int64_t id = T(c.from).titlewar.info_nunique;
    if (c.trap > 0) {
        PutObstacle(c.trap % 12 + 1, c.trap / 12 + 1, Tile::kTrap);
        // No range is marked in this test, so the trap gets its move mark by hand.
        T(c.trap).comok = true;
    }
    battle->*(c.slot) = c.trap;
    // With three actions left, spending one gives 2 and stays clear of the reload that follows the
    // last action.
    battle->how = 3;
    board->nowtitle = c.from;
    board->movetile = c.from;
    board->movemode = true;
    // Called on the chosen target, not on the trap; the slot is what sends the unit back to the
    // trap.
    T(c.to).Ativitytrap();
    EXPECT_EQ(T(c.endsOn).titlestate, Tile::kUnit);
    // The same id shows that the unit itself arrived there.
    EXPECT_EQ(T(c.endsOn).titlewar.info_nunique, id);
    EXPECT_FALSE(T(c.endsOn).myturn);
    EXPECT_EQ(T(c.from).titlestate, Tile::kEmpty);
    if (c.endsOn != c.to) {
        EXPECT_EQ(T(c.to).titlestate, Tile::kEmpty);
    }
    EXPECT_FALSE(board->movemode);
    EXPECT_EQ(battle->how, 2) << "one action spent";
}

// ---- A committed move ----

TEST_F(RangesTest, ACommittedMoveRedrawsTheUnitWithFreshFiguresAndSpendsBothTiles) {
    PutUnit(6, 3, "b_item_swords", 45);
    Tile& from = T(6, 3);
    const int32_t hp = from.titlewar.info_hp;
    // Two changes with opposite outcomes: the lowered hp is worked out afresh on arrival, while
    // the 50 is carried over although the unit has 45 troops.
    from.titlewar.info_hp -= 7;
    from.titlewar.info_firstarm = 50;
    battle->how = 2;
    board->movetile = At(6, 3);
    board->movemode = true;
    T(6, 5).OKMOVE();
    const Tile& to = T(6, 5);
    EXPECT_EQ(to.titlewar.info_hp, hp);
    EXPECT_EQ(to.titlewar.info_firstarm, 50);
    EXPECT_EQ(to.titlestate, Tile::kUnit);
    EXPECT_EQ(to.unitSprite, "b_item_swords");
    EXPECT_FALSE(to.myturn);
    // The emptied tile is spent as well, so it cannot be used again in this turn.
    EXPECT_FALSE(from.myturn);
    EXPECT_EQ(from.titlestate, Tile::kEmpty);
    EXPECT_EQ(from.titlewar.info_nunique, WARINFO::kCleared);
    EXPECT_EQ(from.spr_Hero_profile->spriteName, Tile::kNone);
    EXPECT_EQ(battle->how, 1);
}

}  // namespace
