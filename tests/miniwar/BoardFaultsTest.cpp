// What the board war's board does where a plain reading of its rules would lose or miscount what
// the player laid out: one fixture per fault.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/Config.h"
#include "engine/app/Settings.h"
#include "engine/input/Input.h"
#include "engine/ui/Label.h"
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

constexpr uint8_t kSwords = 1, kBows = 3, kHorses = 4;

// A defence of two heroes and a barricade, laid out and saved; a third hero still to place.
class LaidOutBoard : public BoardTest {
  protected:
    void SetUp() override {
        BoardTest::SetUp();
        Roster({Hero(10, 4, kSwords, 40), Hero(11, 5, kBows, 30), Hero(12, 6, kHorses, 20)});
        Open();
        ASSERT_TRUE(Place(10, 5, 9));
        ASSERT_TRUE(Place(11, 8, 10));
        ASSERT_TRUE(PlaceObstacle(0, 6, 8));
        board->Sethero();
        laid = Snapshot();
        ASSERT_EQ(board->svw.size(), 3u);
    }
    std::string laid;
};

// Entering the hero setting while cards or placed heroes remain emptied the board and put nothing
// back; the next placement then saved the empty board.
TEST_F(LaidOutBoard, EveryEntryPutsTheDefenceBackHoweverTheBoardWasLeft) {
    ASSERT_FALSE(board->useHero.empty());
    ASSERT_GT(board->sethero, 0);
    board->Enavlebattleset(true);
    EXPECT_EQ(Snapshot(), "") << "the board empties at once";
    EXPECT_TRUE(board->RestorePending());
    Settle();
    EXPECT_EQ(Snapshot(), laid);
    EXPECT_EQ(Cards(), (std::vector<int64_t>{12}));
    EXPECT_EQ(board->sethero, 2);
    ASSERT_TRUE(Place(12, 3, 11));
    EXPECT_EQ(board->svw.size(), 4u);
}

TEST_F(LaidOutBoard, EntriesInQuickSuccessionPutTheDefenceBackOnce) {
    board->EnablePOP(true);
    app.RunSeconds(0.2f);
    board->EnablePOP(true);
    app.RunSeconds(0.4f);
    EXPECT_EQ(Snapshot(), "") << "the first wait was given up";
    Settle();
    EXPECT_EQ(Snapshot(), laid);
    EXPECT_EQ(board->bari, 2);
    EXPECT_EQ(board->sethero, 2);
}

// A placement before the restore fired saved the board without the defence; the obstacle tab in
// that half second would have brought the defence back as the opponent's.
TEST_F(LaidOutBoard, TouchesBeforeTheDefenceIsBackAreIgnored) {
    board->EnablePOP(true);
    Card(12)->Onclick();
    T(3, 11).Ontouch();
    EXPECT_EQ(T(3, 11).titlestate, Tile::kEmpty);
    EXPECT_EQ(board->svw.size(), 3u);
    EXPECT_EQ(board->svw[0].info_titlenum, At(6, 8));
    Settle();
    EXPECT_EQ(Snapshot(), laid);
    Card(12)->Onclick();
    T(3, 11).Ontouch();
    EXPECT_EQ(T(3, 11).titlestate, Tile::kUnit);
}

TEST_F(LaidOutBoard, TheObstacleTabBeforeTheDefenceIsBackBringsItBackAsThePlayersOwn) {
    board->EnablePOP(true);
    board->setdefences();
    EXPECT_FALSE(board->RestorePending());
    EXPECT_EQ(board->whatnow, Board::kObstacles);
    EXPECT_EQ(Snapshot(), laid);
    EXPECT_FALSE(T(5, 9).emnomy);
    EXPECT_EQ(board->sethero, 2);
    Settle();
    EXPECT_EQ(Snapshot(), laid) << "and only once";
    ASSERT_TRUE(PlaceObstacle(1, 2, 8));
    EXPECT_EQ(board->svw.size(), 4u);
}

TEST_F(LaidOutBoard, TheAttackPlacementDoesNotWaitForTheOpponent) {
    StartAttack({12}, false);
    ASSERT_TRUE(board->RestorePending());
    EXPECT_TRUE(Place(12, 6, 2));
    Settle();
    EXPECT_TRUE(T(5, 9).emnomy);
    EXPECT_EQ(T(6, 2).titlewar.info_nunique, 12);
}

// A card clicked in replace mode withdrew the waiting unit but made the returned card from the
// tile the board had worked on since: one hero lost, another doubled.
TEST_F(LaidOutBoard, ATabChangeGivesUpAWaitingReplacement) {
    T(5, 9).Ontouch();
    board->OnRecplacement();
    ASSERT_TRUE(board->movemode);
    board->setdefences();
    board->Sethero();
    EXPECT_FALSE(board->movemode);
    EXPECT_FALSE(board->bolloK);
    Card(12)->Onclick();
    EXPECT_EQ(T(5, 9).titlewar.info_nunique, 10);
    EXPECT_EQ(T(8, 10).titlewar.info_nunique, 11);
    EXPECT_EQ(Cards(), (std::vector<int64_t>{12}));
    EXPECT_TRUE(board->bolloK) << "only picked";
}

TEST_F(LaidOutBoard, AWithdrawnUnitReturnsItsOwnHero) {
    board->nowtitle = At(8, 10);
    T(5, 9).ArmyDemoli();
    EXPECT_EQ(Cards(), (std::vector<int64_t>{10, 12}));
    EXPECT_EQ(T(8, 10).titlewar.info_nunique, 11);
    EXPECT_EQ(board->sethero, 1);
}

// The first turn started while both counters read 0.
TEST_F(LaidOutBoard, TheFirstTurnStartsWithBothSidesCounted) {
    StartAttack({12});
    ASSERT_TRUE(Place(12, 6, 2));
    board->Battlestrat();
    EXPECT_EQ(battle->myarmcount, 1);
    EXPECT_EQ(battle->youarmcount, 2);
    EXPECT_EQ(battle->myarm->text, "1");
    EXPECT_EQ(battle->youarm->text, "2");
    EXPECT_EQ(battle->how, 1);
    EXPECT_FALSE(battle->bolwho);
    EXPECT_TRUE(T(6, 2).myturn);
    EXPECT_EQ(T(6, 2).outline, Tile::Outline::Active);
    EXPECT_EQ(battle->timers, P_MINIWAR_BATTLESTART::kBattleSeconds);
}

// Every restore raised the opponent's count, in any mode and however often it ran.
TEST_F(LaidOutBoard, TheOpponentIsCountedOnTheBoardWhenTheBattleStarts) {
    board->EnablePOP(true);
    Settle();
    EXPECT_EQ(board->youarm, 0) << "a restore in the hero setting counts nothing";
    StartAttack({12});
    board->setdefencess();  // once more, on the same tiles
    EXPECT_EQ(board->youarm, 0);
    ASSERT_TRUE(Place(12, 6, 2));
    board->Battlestrat();
    EXPECT_EQ(board->youarm, 2);
}

// The developer keys acted for anyone, also typed in the town's chat.
class DeveloperKeys : public LaidOutBoard {
  protected:
    void TearDown() override {
        eng::Settings::Current().developer_account_id.clear();
        LaidOutBoard::TearDown();
    }
    void Press(eng::KeyCode key) {
        eng::Input::InjectKeyPress(key);
        app.RunFrames(2);
    }
};

TEST_F(DeveloperKeys, DoNothingForAnyoneElse) {
    eng::Settings::Current().developer_account_id = "dev01";
    Config::setString(CONFIGIDX::LOGIN_ID, "lord01");
    for (const eng::KeyCode key : {eng::KeyCode::C, eng::KeyCode::A, eng::KeyCode::F5}) {
        Press(key);
        EXPECT_EQ(Snapshot(), laid);
        EXPECT_EQ(board->sethero, 2);
    }
}

TEST_F(DeveloperKeys, RestoreAndEmptyTheBoardForTheDeveloper) {
    eng::Settings::Current().developer_account_id = "dev01";
    Config::setString(CONFIGIDX::LOGIN_ID, "dev01");
    Press(eng::KeyCode::F5);
    EXPECT_EQ(Snapshot(), "");
    EXPECT_EQ(board->sethero, 0);
    EXPECT_EQ(Cards(), (std::vector<int64_t>{10, 11, 12}));
    EXPECT_EQ(board->lb_Barricade_number->text, "3/3");
    EXPECT_EQ(board->lb_Big_Trap->text, "1/3");
    EXPECT_EQ(board->svw.size(), 3u) << "emptying saves nothing";
    Press(eng::KeyCode::C);
    EXPECT_EQ(Snapshot(), laid);
    EXPECT_EQ(board->sethero, 2);
    Press(eng::KeyCode::A);
    EXPECT_EQ(board->sethero, 0);
}

}  // namespace
