#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "core/records/stHERO.h"
#include "miniwar/PF_MINIWAR_ARMY_ARRANGEMENT.h"
#include "support/TestClient.h"

class P_Hero;
class P_MINIWAR_ARRANGEMENT;
class P_MINIWAR_BATTLESTART;
class PF_MINIWAR_SETHERO;
namespace eng {
class GameObject;
}

namespace boardtest {

using Tile = PF_MINIWAR_ARMY_ARRANGEMENT;

// A hero with troops: strength 25, training 35.00, loyalty 100.00 and morale 80.00 unless given.
stHERO Hero(int64_t id, int32_t type, uint8_t armyType, int16_t troops, int16_t lead = 99);
stHERO Lord();

int32_t At(int32_t x, int32_t y);

// The board with the screens it works with (pop-up stack, message box, notice, roster, lord), on a
// bare UI root: a fixed step, the lord at level 60 with a roster of the given heroes.
class BoardTest : public ::testing::Test {
  protected:
    void SetUp() override;
    void TearDown() override;

    // The roster's rows: the lord first, these heroes, then empty rows to 30.
    void Roster(const std::vector<stHERO>& heroes);
    void SetLevel(int32_t level);
    // The board opened as the window opens it, and the frames the saved defence takes to return.
    void Open();
    void Reopen() { Open(); }
    // Frames past the restore's half second.
    void Settle();

    Tile& T(int32_t x, int32_t y) const;
    Tile& T(int32_t index) const;
    PF_MINIWAR_SETHERO* Card(int64_t hero) const;
    PF_MINIWAR_SETHERO* AttackCard(int64_t hero) const;
    // The ids of a card list in its order.
    std::vector<int64_t> Cards() const;
    std::vector<int64_t> AttackCards() const;
    // Picks the hero's card and touches the tile: whether a unit stands there afterwards.
    bool Place(int64_t hero, int32_t x, int32_t y);
    bool PlaceObstacle(int32_t kind, int32_t x, int32_t y);
    // Attack placement with cards for these heroes, the saved defence coming back as the opponent.
    void StartAttack(const std::vector<int64_t>& heroes, bool settle = true);
    // A unit straight onto a tile, as the battle finds it (no card, no count).
    void PutUnit(int32_t x, int32_t y, const char* army, int16_t troops = 45, bool opponent = false,
                 float loyalty = 10000);
    // An obstacle shown on a tile, or a bare state (an empty tile, a unit without a record).
    void PutObstacle(int32_t x, int32_t y, int32_t state);

    // The message box and the notice.
    static bool BoxShown();
    static std::string BoxText();
    static void CloseBox();
    static bool NoticeShown();
    static std::string NoticeText();
    static std::string NoticeIcon();
    static void CloseNotice();

    // Tiles whose outline is o, by index.
    std::vector<int32_t> Outlined(Tile::Outline o) const;
    // Every tile's state and unit (id, troops), in index order, for comparing boards.
    std::string Snapshot() const;

    testsupport::TestClient app;
    eng::GameObject* root = nullptr;
    P_Hero* roster = nullptr;
    P_MINIWAR_ARRANGEMENT* board = nullptr;
    P_MINIWAR_BATTLESTART* battle = nullptr;
};

}  // namespace boardtest
