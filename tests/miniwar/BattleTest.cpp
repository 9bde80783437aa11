// The board battle against the computer: combat on a tile, the turns and the clock, the computer's
// decision, the result and the one end of a battle.
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "core/PopupManager.h"
#include "core/cPopMsg.h"
#include "engine/app/Application.h"
#include "engine/object/GameObject.h"
#include "engine/time/Random.h"
#include "engine/ui/Label.h"
#include "engine/ui/Panel.h"
#include "engine/ui/Sprite.h"
#include "heroes_items/HeroItem.h"
#include "heroes_items/P_Hero.h"
#include "miniwar/BoardTest.h"
#include "miniwar/PF_AIMOVE.h"
#include "miniwar/P_MINIWAR_ARRANGEMENT.h"
#include "miniwar/P_MINIWAR_BATTLESTART.h"
#include "miniwar/P_MINIWAR_WIN_DEFEAT.h"

namespace {

using namespace boardtest;
using Board = P_MINIWAR_ARRANGEMENT;
using Battle = P_MINIWAR_BATTLESTART;
using Result = P_MINIWAR_WIN_DEFEAT;
using AI = PF_AIMOVE;
using Kind = AI::Action::Kind;

// Seeds the engine's generator so that its next draw from [minInclusive, maxExclusive) lies in
// lo..hi. It tries seeds from 1 upwards and keeps the first that fits. The caller must run the
// drawing code straight afterwards with the same range, because a draw in between would use up the
// chosen value.
void ForceDraw(int lo, int hi, int minInclusive = 0, int maxExclusive = 100) {
    for (uint32_t seed = 1; seed < 20000; ++seed) {
        eng::Random::InitState(seed);
        const int r = eng::Random::Range(minInclusive, maxExclusive);
        if (r < lo || r > hi) continue;
        // The probe above consumed the draw, so the same seed is set again to make it the next
        // one.
        eng::Random::InitState(seed);
        return;
    }
    // FAIL() returns from this helper but not from the test that called it, which goes on with
    // whatever seed came last.
    FAIL() << "no seed gives such a draw";
}

// Fixture for a battle on a real board. Tests place units, call Begin(), then overwrite single
// fields of a unit, so that nothing done at the start of the battle can change the values under
// test.
class BattleTest : public BoardTest {
  protected:
    void SetUp() override {
        BoardTest::SetUp();
        result = Result::Create(root);
        app.RunFrames(1);
        Roster({});
    }

    // The battle as the start button begins it, with the units already on the board counted.
    void Begin() {
        // board->myarm and board->youarm are the unit counts per side. The fields of the same
        // names in battle are the labels that show them, and those are what the tests read back.
        board->whatnow = Board::kBattle;
        board->myarm = 0;
        board->youarm = 0;
        // Obstacles can carry emnomy too, so the state is checked before the side; a tower of the
        // computer's must not count as a unit.
        for (const Tile* t : board->armylist) {
            if (t->titlestate != Tile::kUnit) continue;
            (t->emnomy ? board->youarm : board->myarm) += 1;
        }
        board->Enavlestartbattle(true);
        // Starts the player's turn, with the checks that belong to a turn start: big traps hold
        // their unit and low morale may make one desert. A field set after Begin() therefore first
        // matters at the next turnover.
        battle->turnover(true);
        // Set last, so the battle starts with a full clock whatever the calls above did to it.
        battle->timers = Battle::kBattleSeconds;
    }
    // OK on the result, and the hero setting it returns to closed again with nothing saved, so
    // that the next battle is laid out on a bare board.
    void CloseResult() {
        result->OnVictory_Ok();
        Settle();
        board->Enavlebattleset(false);
        board->svw.clear();
    }
    // The pop-up counts as shown when its x position is 0, so being open is a matter of place
    // here, not of an active flag.
    bool ResultShown() const { return result->p_Pop->gameObject()->localPosition.x == 0; }
    // Reads the defeat picture alone, so the answer means something only while ResultShown() is
    // true.
    bool Victory() const { return !result->obj_Defeat->activeSelf(); }
    // A unit of the computer's side.
    void Enemy(int32_t x, int32_t y, const char* army, int16_t troops = 45) {
        PutUnit(x, y, army, troops, true);
    }
    // Touches the unit to select it and then presses a command by its name. The target is not
    // touched here: the test does that itself, and that touch carries out the order.
    void Order(int32_t x, int32_t y, const char* command) {
        T(x, y).Ontouch();
        board->CallByName(command);
    }

    Result* result = nullptr;
};

// ---- Combat ----

TEST_F(BattleTest, AHitTakesHpByTheDefenceAndLeavesTheLivingCount) {
    // At defence 0 a hit takes a tenth of the attack: 1000 takes 100, so 675 HP become 575. The
    // living count comes from what is left above the 225: (575 - 225) / 10 = 35 for swords and
    // (1085 - 225) / 20 = 43 for horses. The unit dies when that count is not above zero, not when
    // its HP run out.
    struct Case {
        const char* kind;
        // stored is the living count before the hit. For 병력없음 it is not worked out again from the
        // HP: with 7 stored the unit stands at -50 HP, and with 0 stored it dies at 49 HP.
        int32_t def, atk, hp, stored;
        int32_t hpAfter, living;
        // Text and icons are compared for survivors. The icon counts in the table are one for each
        // ten soldiers begun: 35 gives 4, 25 gives 3 and 7 gives 1.
        std::string text;
        int32_t icons;  // troop icons shown afterwards; 0 for a death
    };
    // Strength 25, training 35: 2 × 25 + 5 × 35 = 225 of the HP are not soldiers.
    const Case cases[] = {
        {"b_item_swords", 0, 1000, 675, 45, 575, 35, "35/99", 4},
        {"b_item_swords", 900, 200, 675, 45, 475, 25, "25/99", 3},
        {"b_item_horses", 0, 400, 1125, 45, 1085, 43, "43/99", 5},
        {"병력없음", 0, 1000, 50, 7, -50, 7, "7/99", 1},
        {"병력없음", 0, 10, 50, 0, 49, 0, "", 0},
        {"b_item_swords", 0, 10000, 675, 45, -325, -55, "", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.kind) + " " + std::to_string(c.atk));
        for (Tile* t : board->armylist)
            t->clear();
        PutUnit(5, 3, "b_item_swords");
        Enemy(5, 4, c.kind);
        // A second computer unit far away keeps the battle open when the first one dies, and lets
        // the counter be seen to go from 2 to 1.
        Enemy(12, 12, "b_item_swords");
        Begin();
        Tile& d = T(5, 4);
        d.titlewar.info_defence = c.def;
        d.titlewar.info_hp = c.hp;
        d.livearmy = c.stored;
        T(5, 3).titlewar.info_atk = c.atk;
        // nowtitle is the tile of the attacker. It must be set before demege, which gets the
        // amount but not who struck.
        board->nowtitle = At(5, 3);
        result->dmglist.clear();
        d.demege(c.atk);
        // The label shows the raw attack, not the HP lost: "- 1000" for a hit that takes 100.
        EXPECT_EQ(d.LB_dmg->text, "- " + std::to_string(c.atk));
        EXPECT_EQ(d.titlewar.info_hp, c.hpAfter);
        EXPECT_EQ(d.livearmy, c.living);
        if (c.icons > 0) {
            EXPECT_EQ(d.titlestate, Tile::kUnit);
            EXPECT_EQ(d.titlewar.info_armynum, c.text);
            EXPECT_EQ(d.icons, c.icons);
            EXPECT_TRUE(result->dmglist.empty());
        } else {
            EXPECT_EQ(d.titlestate, Tile::kEmpty) << "dead and free at once";
            EXPECT_FALSE(d.emnomy);
            ASSERT_EQ(result->dmglist.size(), 1u);
            // A line of dmglist is the sprite name, a comma and the number lost. The 45 is the
            // strength the unit was placed with, not livearmy, since the row with 0 stored gives
            // 45 as well.
            EXPECT_EQ(result->dmglist[0], "7,45") << "the troops it had";
            EXPECT_EQ(battle->youarm->text, "1") << "one counter step";
        }
    }
}

// A barricade has 3 points and loses them by the kind of attacker, so the 100 passed in plays no
// part. A tower loses the attack itself: from 4000, a hit of 3999 leaves 1 and the next hit of 1
// finishes it.
TEST_F(BattleTest, ObstaclesWearDownByTheAttackersKindAndGoThreeSecondsAfter) {
    PutUnit(5, 3, "b_item_cannon");
    PutUnit(6, 3, "b_item_bows");
    PutObstacle(5, 6, Tile::kBarricade);
    PutObstacle(6, 6, Tile::kBarricade);
    PutObstacle(7, 6, Tile::kTower);
    PutObstacle(8, 6, Tile::kTrap);
    board->nowtitle = At(5, 3);
    T(5, 6).demege(100);
    EXPECT_EQ(T(5, 6).towerhp, 0) << "a cannon takes 3";
    board->nowtitle = At(6, 3);
    T(6, 6).demege(100);
    EXPECT_EQ(T(6, 6).towerhp, 2) << "bows take 1";
    T(7, 6).demege(3999);
    EXPECT_EQ(T(7, 6).towerhp, 1);
    T(7, 6).demege(1);
    T(8, 6).demege(500);
    // The trap keeps its state, yet the damage label still appears over it.
    EXPECT_EQ(T(8, 6).titlestate, Tile::kTrap) << "a trap takes nothing";
    EXPECT_EQ(T(8, 6).LB_dmg->text, "- 500");
    // The hits all fell at the same moment, so 2.9 s and then 0.2 s more put the two checks on
    // either side of the three seconds. The bowed barricade with 2 points left and the trap must
    // outlast both.
    app.RunSeconds(2.9f);
    EXPECT_EQ(T(5, 6).titlestate, Tile::kBarricade) << "the wreck still blocks";
    EXPECT_EQ(T(7, 6).titlestate, Tile::kTower);
    app.RunSeconds(0.2f);
    EXPECT_EQ(T(5, 6).titlestate, Tile::kEmpty);
    EXPECT_EQ(T(6, 6).titlestate, Tile::kBarricade);
    EXPECT_EQ(T(7, 6).titlestate, Tile::kEmpty);
    EXPECT_EQ(T(8, 6).titlestate, Tile::kTrap);
}

// Strength 10 and training 0 leave 2 × 10 = 20 HP that are not soldiers, so 40 HP are two men.
// livearmy may go below zero, but the message tells of the 2 men who were there, not of the
// overshoot.
TEST_F(BattleTest, ATrapThatKillsCountsTheDeathOnceAndTellsTheLoss) {
    PutUnit(5, 3, "b_item_swords", 2);
    // This unit keeps the player's side alive; without it the trap would end the battle and
    // Finished() would be true.
    PutUnit(9, 1, "b_item_swords");
    Enemy(5, 9, "b_item_swords");
    Begin();
    Tile& t = T(5, 3);
    t.titlewar.info_moo = "10";
    t.titlewar.info_ntraing = 0;
    t.titlewar.info_hp = 40;
    result->dmglist.clear();
    t.intotrap(750);
    EXPECT_EQ(t.livearmy, -5);
    EXPECT_EQ(t.titlestate, Tile::kEmpty);
    // The message says that 2 soldiers were lost by falling into a trap.
    EXPECT_EQ(BoxText(), "함정에 빠져 2명의 병사를 잃었습니다.");
    EXPECT_EQ(result->dmglist.size(), 1u);
    EXPECT_EQ(battle->myarm->text, "1");
    EXPECT_FALSE(battle->Finished());
}

// The damage labels serve as the trace: they are wiped, the hit and its splash are played, and the
// tiles with text are collected. A target on the edge must not reach tiles beyond it; (1, 5) marks
// columns 1 and 2 and nothing at the far end of a row.
TEST_F(BattleTest, ACannonsSplashHitsOnlyTheRingOnTheBoard) {
    struct Case {
        int32_t x, y;
        // Listed row by row from the lowest y, because the hits are collected in the order of
        // armylist and compared as a sequence.
        std::vector<int32_t> hit;
    };
    const Case cases[] = {
        {1, 5, {At(1, 4), At(2, 4), At(1, 5), At(2, 5), At(1, 6), At(2, 6)}},
        {6, 1, {At(5, 1), At(6, 1), At(7, 1), At(5, 2), At(6, 2), At(7, 2)}},
        {1, 2, {At(1, 1), At(2, 1), At(1, 2), At(2, 2), At(1, 3), At(2, 3)}},
    };
    // The cannon stands outside the three rings, so its own tile never belongs in an expected
    // list.
    PutUnit(8, 8, "b_item_cannon");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.x * 100 + c.y);
        for (Tile* t : board->armylist)
            t->LB_dmg->text.clear();
        board->nowtitle = At(8, 8);
        T(c.x, c.y).demege(10);
        T(c.x, c.y).Splash(10);
        std::vector<int32_t> hit;
        for (const Tile* t : board->armylist)
            if (!t->LB_dmg->text.empty()) hit.push_back(t->thisnumber);
        EXPECT_EQ(hit, c.hit);
    }
}

// r stands for a draw from 0 to 99 that passes when it is below the threshold. The rows fit 50 +
// value / 200 for loyalty and 80 + value / 200 for morale, cut to a whole number: morale 3999
// gives 99, so a draw of 99 fails, while 4000 gives 100 and cannot fail.
TEST_F(BattleTest, LoyaltyAndMoraleThresholds) {
    struct Case {
        float value;
        int32_t r;
        bool passes;
    };
    const Case loyalty[] = {{0, 49, true},     {0, 50, false},    {5000, 74, true}, {5000, 75, false},
                            {10000, 99, true}, {10000, 75, true}, {0, 74, false},   {5000, 49, true},
                            {10000, 50, true}, {5000, 99, false}};
    for (const Case& c : loyalty)
        EXPECT_EQ(c.r < Tile::LoyaltyThreshold(c.value), c.passes) << c.value << " " << c.r;
    const Case morale[] = {{0, 79, true},    {0, 80, false},   {3999, 98, true}, {3999, 99, false},
                           {4000, 99, true}, {4000, 80, true}, {0, 98, false},   {3999, 80, true}};
    for (const Case& c : morale)
        EXPECT_EQ(c.r < Tile::MoraleThreshold(c.value), c.passes) << c.value << " " << c.r;
}

TEST_F(BattleTest, AUnitOfLowMoraleDesertsAtTheTurnStart) {
    PutUnit(5, 2, "b_item_swords");
    PutUnit(6, 2, "b_item_swords");
    Enemy(5, 9, "b_item_swords");
    Begin();
    // Morale 0 has the threshold 80, so a draw from 80 to 99 makes the unit leave. It is set after
    // Begin(), whose own turn start would otherwise already have drawn on it.
    T(5, 2).titlewar.info_nmoral = 0;
    T(5, 2).titlewar.info_heroname = "도망장수";
    result->dmglist.clear();
    // Must stand directly before turnover: the first draw made there has to be the one for the
    // unit at (5, 2).
    ForceDraw(80, 99);
    battle->turnover(true);
    EXPECT_EQ(T(5, 2).titlestate, Tile::kEmpty);
    EXPECT_EQ(battle->myarm->text, "1");
    // A deserter gets a line like a fallen unit but with 0 lost, since its men left alive.
    EXPECT_EQ(result->dmglist, std::vector<std::string>{"7,0"}) << "it lost nobody";
    EXPECT_EQ(NoticeText(), "사기가 낮은 부대가 도주 하였습니다.\n\n도망간 부대 : 도망장수");
    // how is the number of actions left in the player's turn. The deserter must not be counted, or
    // the turn would wait for a unit that is gone.
    EXPECT_EQ(battle->how, 1);
}

// ---- Turns and clock ----

TEST_F(BattleTest, ABigTrapCostsExactlyOneTurn) {
    PutUnit(5, 2, "b_item_swords");
    Enemy(5, 9, "b_item_swords");
    // Set before Begin(), so that the first turn start finds the unit in the trap and takes that
    // turn from it.
    T(5, 2).ShowTrapPicture(Tile::kBigTrap, true);
    Begin();
    EXPECT_FALSE(T(5, 2).myturn);
    EXPECT_TRUE(T(5, 2).bigtrapShown);
    // Starts the player's next turn without a computer turn between. The trap has now cost its one
    // turn, so picture and flag go and the unit may act.
    battle->turnover(true);
    EXPECT_TRUE(T(5, 2).myturn);
    EXPECT_FALSE(T(5, 2).bigtrapShown);
    EXPECT_FALSE(T(5, 2).bolbigtrap);
}

TEST_F(BattleTest, TheClockShowsMinutesAndSecondsAndItsEndIsADefeat) {
    PutUnit(5, 2, "b_item_swords");
    Enemy(5, 9, "b_item_swords");
    Begin();
    // The frame takes one step off the clock before the label is read, so the step is added first.
    // The remaining 65.5 s shows as 01 : 05, and the half second keeps rounding errors away from a
    // change of the digit.
    battle->timers = 65.5f + testsupport::TestClient::kStep;
    app.RunFrames(1);
    EXPECT_EQ(battle->time->text, "01 : 05");
    // Less than one frame is left, so the next frame carries the clock past zero.
    battle->timers = 0.01f;
    app.RunFrames(1);
    EXPECT_TRUE(battle->Finished());
    EXPECT_TRUE(ResultShown());
    EXPECT_FALSE(Victory());
    EXPECT_FALSE(battle->bolstart);
    // After the end the clock is parked on a special value instead of running on below zero, where
    // it could report the defeat again.
    EXPECT_EQ(battle->timers, Battle::kSilentClock);
    EXPECT_EQ(result->lb_V_gold->text, "- ");
    app.RunSeconds(20);
    EXPECT_EQ(battle->timers, Battle::kSilentClock) << "the clock stays silent";
}

// A unit of unknown kind gets no action at all, not even a hand-over, so nothing moves the turn
// on. The 10 s limit is what gives the turn back; 9.8 s and 10.1 s bracket it.
TEST_F(BattleTest, AComputerUnitOfNoKindStallsTheTurnUntilTheWatchdog) {
    PutUnit(5, 2, "b_item_swords");
    Enemy(5, 9, "b_item_unknown");
    Begin();
    battle->nextturn();
    EXPECT_TRUE(battle->bolwho);
    app.RunSeconds(9.8f);
    EXPECT_TRUE(battle->bolwho);
    app.RunSeconds(0.3f);
    EXPECT_FALSE(battle->bolwho) << "the player's turn after 10 s";
    EXPECT_TRUE(T(5, 2).myturn);
}

TEST_F(BattleTest, AnEmptyComputerSideAtItsTurnStartIsAVictoryWithoutSurvivorsLines) {
    PutUnit(5, 2, "b_item_swords");
    // Starting with no computer unit does not end the battle in itself; the check comes when the
    // computer's turn begins.
    Begin();
    result->dmglist.clear();
    battle->nextturn();
    EXPECT_TRUE(ResultShown());
    EXPECT_TRUE(Victory());
    // This way of winning writes no lines, unlike a win by killing the last opponent, where the
    // survivor is listed.
    EXPECT_TRUE(result->dmglist.empty());
    EXPECT_EQ(result->lb_V_gold->text, "+ 1,000");
}

// ---- The computer's decision ----

struct Layout {
    std::vector<std::pair<int32_t, int32_t>> players;  // player units, also the userpo entries in order
    // Tiles that get a barricade, which a unit can neither enter nor pass.
    std::vector<std::pair<int32_t, int32_t>> blocked;
};

// Builds a bare view from the layout and asks the decision function directly, without board, clock
// or animation. Only the deciding unit is marked as the computer's; the player tiles keep the
// default side. The order of l.players is kept in userpo, because the decision depends on it.
AI::Action Decide(int32_t cases, std::pair<int32_t, int32_t> unit, const Layout& l) {
    AI::View v;
    std::vector<int32_t> userpo;
    for (auto [x, y] : l.players) {
        v.state[static_cast<size_t>(At(x, y))] = Tile::kUnit;
        userpo.push_back(At(x, y));
    }
    for (auto [x, y] : l.blocked)
        v.state[static_cast<size_t>(At(x, y))] = Tile::kBarricade;
    const int32_t n = At(unit.first, unit.second);
    v.state[static_cast<size_t>(n)] = Tile::kUnit;
    v.enemy[static_cast<size_t>(n)] = true;
    return AI::Decide(v, cases, n, userpo);
}

AI::Action Move(int32_t x, int32_t y) {
    return {Kind::Move, At(x, y)};
}
AI::Action Hit(int32_t x, int32_t y) {
    return {Kind::Attack, At(x, y)};
}
// Handing over is an action: the computer passes on to its next unit. kNothing below is the lack
// of one and leaves the turn standing until the time limit.
constexpr AI::Action kHand{Kind::HandOver, -1};
constexpr AI::Action kNothing{};

// Positions are written as (x, y), and "down" in the names means towards a smaller y, where the
// player's units start. The layout gives the player units first and the barricades second.
TEST(ComputerDecision, EachCaseOfTheTableDecides) {
    struct Case {
        const char* what;
        int32_t cases;
        std::pair<int32_t, int32_t> unit;
        // The order of the player units matters for bows: with (11, 8) first the unit moves
        // towards it although (5, 6) is in reach, and with (5, 6) first it shoots. A gun prefers
        // the target in its row even when that comes second.
        Layout layout;
        AI::Action action;
    };
    // Swords run up to three tiles: from (3, 8) towards (8, 8) they stop at (6, 8), or at (5, 8)
    // when (6, 8) is blocked. Horses go five: (5, 8) to (5, 3). Bows step diagonally, one tile or
    // two: (4, 8) to (6, 6). A cannon needs its target in line and more than two tiles off. "horse
    // passes all" expects kNothing, not a hand-over, when its one entry offers no move.
    const Case cases[] = {
        // Reach.
        {"swords, right", AI::kMelee, {5, 8}, {{{6, 8}}, {}}, Hit(6, 8)},
        {"swords, two right", AI::kMelee, {5, 8}, {{{7, 8}}, {}}, Move(6, 8)},
        {"horse, diagonal", AI::kHorse, {5, 8}, {{{4, 7}}, {}}, Hit(4, 7)},
        {"bows, row first", AI::kBows, {5, 8}, {{{11, 8}, {5, 6}}, {}}, Move(6, 9)},
        {"bows, column", AI::kBows, {5, 8}, {{{5, 6}, {11, 8}}, {}}, Hit(5, 6)},
        {"bows, diagonal never", AI::kBows, {5, 8}, {{{6, 7}}, {}}, Move(4, 7)},
        {"spears passed over", AI::kSpears, {5, 8}, {{{8, 6}}, {}}, Move(5, 7)},
        {"spears approach", AI::kSpears, {5, 8}, {{{8, 7}, {6, 6}}, {}}, Move(5, 7)},
        {"gun, row wins", AI::kGun, {5, 8}, {{{5, 6}, {2, 8}}, {}}, Hit(2, 8)},
        {"cannon, nearest", AI::kCannon, {5, 8}, {{{5, 3}, {5, 5}}, {}}, Hit(5, 5)},
        {"cannon, two rows", AI::kCannon, {5, 8}, {{{5, 6}}, {}}, kHand},
        {"cannon, aside", AI::kCannon, {5, 8}, {{{6, 5}}, {}}, kHand},
        {"no entries", AI::kMelee, {5, 8}, {{}, {}}, kNothing},
        {"no case", AI::kNoCase, {5, 8}, {{{6, 8}}, {}}, kNothing},
        // Swords' and spears' approach.
        {"swords run 3", AI::kMelee, {3, 8}, {{{8, 8}}, {}}, Move(6, 8)},
        {"swords run to 5", AI::kMelee, {3, 8}, {{{6, 8}}, {}}, Move(5, 8)},
        {"swords run to 4", AI::kMelee, {3, 8}, {{{5, 8}}, {}}, Move(4, 8)},
        {"swords row blocked", AI::kMelee, {3, 8}, {{{8, 8}}, {{4, 8}}}, kHand},
        {"swords run stops", AI::kMelee, {3, 8}, {{{8, 8}}, {{6, 8}}}, Move(5, 8)},
        {"swords down 3", AI::kMelee, {5, 8}, {{{5, 4}}, {}}, Move(5, 5)},
        {"swords down 1", AI::kMelee, {5, 8}, {{{5, 4}}, {{5, 6}}}, Move(5, 7)},
        {"swords aside right", AI::kMelee, {5, 8}, {{{5, 4}}, {{5, 7}}}, Move(6, 8)},
        {"swords aside left", AI::kMelee, {5, 8}, {{{5, 4}}, {{5, 7}, {6, 8}}}, Move(4, 8)},
        {"swords boxed", AI::kMelee, {5, 8}, {{{5, 4}}, {{5, 7}, {6, 8}, {4, 8}}}, kHand},
        {"swords left first", AI::kMelee, {5, 8}, {{{2, 4}}, {{5, 7}}}, Move(4, 8)},
        {"swords two rows", AI::kMelee, {5, 8}, {{{5, 6}}, {}}, Move(5, 7)},
        {"swords one row", AI::kMelee, {5, 8}, {{{8, 7}}, {}}, Move(5, 7)},
        {"swords one row blocked", AI::kMelee, {5, 8}, {{{8, 7}}, {{5, 7}}}, kHand},
        {"swords edge", AI::kMelee, {12, 8}, {{{12, 4}}, {{12, 7}}}, Move(11, 8)},
        {"spear one row", AI::kSpears, {5, 8}, {{{8, 7}}, {}}, Move(5, 7)},
        // Horses.
        {"horse down 5", AI::kHorse, {5, 8}, {{{5, 1}}, {}}, Move(5, 3)},
        {"horse down 2", AI::kHorse, {5, 8}, {{{6, 6}}, {}}, Move(5, 6)},
        {"horse up 2", AI::kHorse, {5, 3}, {{{3, 6}}, {}}, Move(5, 5)},
        {"horse up 1", AI::kHorse, {5, 3}, {{{3, 6}}, {{5, 6}}}, Move(5, 4)},
        {"horse left", AI::kHorse, {5, 3}, {{{3, 6}}, {{5, 5}}}, Move(4, 3)},
        {"horse dy 2", AI::kHorse, {5, 3}, {{{3, 5}}, {}}, Move(5, 4)},
        {"horse next entry", AI::kHorse, {5, 3}, {{{3, 6}, {5, 1}}, {{5, 4}}}, Move(5, 2)},
        {"horse passes all", AI::kHorse, {5, 3}, {{{3, 6}}, {{5, 4}}}, kNothing},
        {"horse passes down", AI::kHorse, {5, 8}, {{{7, 2}, {5, 11}}, {{5, 7}, {6, 8}, {4, 8}}}, Move(5, 10)},
        {"horse along row", AI::kHorse, {3, 8}, {{{8, 8}}, {}}, Move(6, 8)},
        {"horse row blocked", AI::kHorse, {3, 8}, {{{8, 8}}, {{4, 8}}}, kHand},
        // Bows and guns.
        {"bows row right", AI::kBows, {5, 8}, {{{10, 8}}, {}}, Move(6, 9)},
        {"bows row left", AI::kBows, {6, 8}, {{{1, 8}}, {}}, Move(5, 9)},
        {"bows below near", AI::kBows, {5, 8}, {{{7, 5}}, {}}, Move(6, 7)},
        {"bows below near blocked", AI::kBows, {5, 8}, {{{7, 5}}, {{6, 7}}}, Move(4, 7)},
        {"bows far down right", AI::kBows, {4, 8}, {{{11, 5}}, {}}, Move(6, 6)},
        {"bows far down left", AI::kBows, {9, 8}, {{{2, 5}}, {}}, Move(7, 6)},
        {"bows near down left", AI::kBows, {9, 8}, {{{6, 5}}, {}}, Move(8, 7)},
        {"bows far up left", AI::kBows, {9, 3}, {{{2, 5}}, {}}, Move(7, 5)},
        {"bows straight up", AI::kBows, {9, 3}, {{{9, 9}}, {}}, Move(10, 4)},
        {"bows far from corner", AI::kBows, {3, 12}, {{{10, 7}}, {}}, Move(5, 10)},
        {"gun as bows", AI::kGun, {4, 8}, {{{11, 5}}, {}}, Move(6, 6)},
        {"gun far up left", AI::kGun, {9, 3}, {{{2, 5}}, {}}, Move(7, 5)},
        {"bows boxed", AI::kBows, {5, 8}, {{{10, 8}}, {{6, 9}, {4, 9}, {6, 7}, {4, 7}}}, kHand},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Decide(c.cases, c.unit, c.layout), c.action) << c.what;
}

TEST(ComputerDecision, AnEntryThatNoLongerHoldsAPlayerUnitIsNoTarget) {
    // The player unit died and a computer unit stands there now: the attack hands over.
    AI::View v;
    const int32_t unit = At(5, 8);
    const int32_t taken = At(6, 8);
    v.state[static_cast<size_t>(unit)] = Tile::kUnit;
    v.enemy[static_cast<size_t>(unit)] = true;
    v.state[static_cast<size_t>(taken)] = Tile::kUnit;
    v.enemy[static_cast<size_t>(taken)] = true;
    // Both entries lie beside the unit and so within the reach of swords. userpo is a list made
    // earlier in the turn, so the view has to be asked again about what stands on a tile before it
    // is attacked.
    const std::vector<int32_t> userpo{taken, At(4, 8)};
    EXPECT_EQ(AI::Decide(v, AI::kMelee, unit, userpo), kHand);
    // The same question with the tile empty instead of taken: an entry without a unit is no target
    // either.
    v.state[static_cast<size_t>(taken)] = Tile::kEmpty;
    v.enemy[static_cast<size_t>(taken)] = false;
    EXPECT_EQ(AI::Decide(v, AI::kMelee, unit, userpo), kHand) << "a dead entry first in reach";
}

// Swords and shields share one case, and 병력없음 decides like a horse. A name that is not known gives
// kNoCase, for which Decide returns no action.
TEST(ComputerDecision, CasesByArmySprite) {
    EXPECT_EQ(AI::CaseOf("b_item_cannon"), AI::kCannon);
    EXPECT_EQ(AI::CaseOf("b_item_shield"), AI::kMelee);
    EXPECT_EQ(AI::CaseOf("b_item_swords"), AI::kMelee);
    EXPECT_EQ(AI::CaseOf("b_item_horses"), AI::kHorse);
    EXPECT_EQ(AI::CaseOf("병력없음"), AI::kHorse);
    EXPECT_EQ(AI::CaseOf("b_item_bows"), AI::kBows);
    EXPECT_EQ(AI::CaseOf("b_item_spears"), AI::kSpears);
    EXPECT_EQ(AI::CaseOf("b_item_gun"), AI::kGun);
    EXPECT_EQ(AI::CaseOf("asd"), AI::kNoCase);
}

// ATcount is the number of computer units that have acted, which is also the place of the next one
// in AIpo. The next unit starts only when the action before it has played out, so an attack holds
// the turn for about two seconds.
TEST_F(BattleTest, AComputerTurnMovesAndAttacksThenHandsBackOnce) {
    PutUnit(5, 2, "b_item_swords");
    Enemy(5, 3, "b_item_swords");   // in reach: attacks
    Enemy(9, 10, "b_item_swords");  // moves
    Begin();
    const int32_t hpBefore = T(5, 2).titlewar.info_hp;
    battle->nextturn();
    // userpo is filled with the player's units when the computer's turn begins; the decisions of
    // that turn use this list.
    EXPECT_EQ(battle->userpo, std::vector<int32_t>{At(5, 2)});
    app.RunSeconds(0.6f);
    EXPECT_LT(T(5, 2).titlewar.info_hp, hpBefore) << "the first unit has attacked";
    EXPECT_EQ(battle->ATcount, 1) << "the second waits for the hit's end";
    app.RunSeconds(2.0f);
    EXPECT_EQ(battle->ATcount, 2);
    app.RunSeconds(0.6f);
    EXPECT_EQ(T(9, 10).titlestate, Tile::kEmpty) << "moved";
    // The target is eight rows down, so the swords run their full three tiles from (9, 10) to (9,
    // 7).
    EXPECT_EQ(T(9, 7).titlestate, Tile::kUnit);
    EXPECT_TRUE(T(9, 7).emnomy);
    EXPECT_FALSE(battle->bolwho) << "the player's turn";
    EXPECT_TRUE(T(5, 2).myturn);
}

// ---- Effects ----

TEST_F(BattleTest, EachHitAnimationLastsItsTime) {
    EXPECT_EQ(Tile::EffectSeconds(1), 2.0f);
    EXPECT_EQ(Tile::EffectSeconds(2), 2.4f);
    EXPECT_EQ(Tile::EffectSeconds(3), 1.5f);
    EXPECT_EQ(Tile::EffectSeconds(4), 3.1f);
    EXPECT_EQ(Tile::EffectSeconds(5), 0.0f);
    EXPECT_EQ(Tile::EffectSeconds(6), 0.0f);
    EXPECT_EQ(Tile::EffectSeconds(7), 1.4f);
    PutUnit(5, 3, "b_item_swords");
    Enemy(5, 4, "b_item_swords");
    // Animation 4 shows the cannon on the attacker's tile, which is found through nowtitle, so
    // this has to be set although no hit is dealt.
    board->nowtitle = At(5, 3);
    Tile& t = T(5, 4);
    t.fightani(1);
    EXPECT_TRUE(t.spr_battle_vicinity->gameObject()->activeSelf());
    app.RunSeconds(1.95f);
    EXPECT_TRUE(t.spr_battle_vicinity->gameObject()->activeSelf());
    app.RunSeconds(0.1f);
    EXPECT_FALSE(t.spr_battle_vicinity->gameObject()->activeSelf());
    t.fightani(4);
    EXPECT_TRUE(T(5, 3).spr_cannon->gameObject()->activeSelf()) << "on the attacker";
    // The cannon comes first and the bomb on the target follows; at 1.4 s it is up, and at 3.15 s
    // the whole 3.1 s are over.
    app.RunSeconds(1.4f);
    EXPECT_TRUE(t.spr_bomb->gameObject()->activeSelf());
    app.RunSeconds(1.75f);
    EXPECT_FALSE(t.spr_bomb->gameObject()->activeSelf());
}

// A death frees the tile at once for rules and movement, while the portrait stays for three
// seconds. The delayed clean-up must therefore notice when another unit has taken the tile by
// then.
TEST_F(BattleTest, ADeadUnitsPicturesStayThreeSecondsButNotOverANewcomer) {
    PutUnit(5, 3, "b_item_swords");
    PutUnit(5, 1, "b_item_swords");
    Enemy(5, 4, "b_item_swords", 1);
    Enemy(8, 9, "b_item_swords", 1);
    // Stays alive to the end of the test, so that the two deaths do not finish the battle.
    Enemy(8, 10, "b_item_swords", 1);
    Begin();
    // One HP is far below the 225 that are not soldiers, so any hit leaves a living count below
    // zero and kills.
    T(5, 4).titlewar.info_hp = 1;
    board->nowtitle = At(5, 3);
    T(5, 4).demege(10);
    ASSERT_EQ(T(5, 4).titlestate, Tile::kEmpty);
    EXPECT_EQ(T(5, 4).portrait, "7") << "still shown";
    app.RunSeconds(3.1f);
    EXPECT_EQ(T(5, 4).portrait, Tile::kNone);
    // Again, and a unit moves onto the free tile within the three seconds.
    T(8, 9).titlewar.info_hp = 1;
    T(8, 9).demege(10);
    // Placed before a frame runs, so the clean-up of the dead unit is still pending when the
    // newcomer arrives.
    PutUnit(8, 9, "b_item_bows");
    app.RunSeconds(3.1f);
    EXPECT_EQ(T(8, 9).titlestate, Tile::kUnit);
    EXPECT_EQ(T(8, 9).portrait, "7") << "the newcomer keeps its pictures";
    EXPECT_NE(T(8, 9).icons, 0);
}

// ---- The result ----

TEST_F(BattleTest, TheResultShowsItsFigures) {
    // The result takes the player's name and portrait from the first entry of the hero roster, so
    // they are set there and not passed to SetItem.
    auto* first = roster->lItem.front()->GetComponent<HeroItem>();
    first->lb_Name->text = "군주님";
    first->spr_Profile->spriteName = "프로필_2";
    result->dmglist = {"7,0", "3,12"};
    // This call puts the roster's hero on the "my" side; the second call puts him on the "you"
    // side and swaps the names and portraits to match.
    result->SetItem(false, 20, "태왕", "태왕", "안녕하세요", "안녕하세요", 500, 500, 0, 0, 1);
    EXPECT_TRUE(result->obj_Defeat->activeSelf());
    EXPECT_EQ(result->lb_AtkUp->text, "- 20");
    // An amount of 0 leaves just the sign and no number.
    EXPECT_EQ(result->lb_V_gold->text, "- ");
    EXPECT_EQ(result->lb_V_Rice->text, "- ");
    EXPECT_EQ(result->lb_result->text, "님과의 세력전에서 패배하였습니다.");
    EXPECT_EQ(result->lb_myname->text, "군주님");
    EXPECT_EQ(result->sprmy->spriteName, "프로필_2");
    EXPECT_EQ(result->spryou->spriteName, "프로필_태왕");
    EXPECT_EQ(result->lb_resouse->text, "약탈자원");
    EXPECT_EQ(result->lb_V_My_total_army->text, "총 병력 수 500");
    EXPECT_EQ(result->armysp[0]->spriteName, "7");
    EXPECT_EQ(result->armylb[0]->text, "0");
    // A line with no losses is written in blue, one with losses in red. A row without a line gets
    // the sprite name "asd".
    EXPECT_EQ(result->armylb[0]->color, (eng::Color{0, 195 / 255.0f, 1, 1}));
    EXPECT_EQ(result->armylb[1]->text, "12");
    EXPECT_EQ(result->armylb[1]->color, (eng::Color{1, 0, 0, 1}));
    EXPECT_EQ(result->armysp[2]->spriteName, "asd");

    // fin marks that a result has been given. Begin() clears it for a new battle; here it is
    // cleared by hand so that a second result can be shown.
    result->fin = false;
    result->SetItem(true, 20, "태왕", "태왕", "내이름", "니이름", 300, 300, 5000000, 500000, 0);
    EXPECT_FALSE(result->obj_Defeat->activeSelf());
    EXPECT_EQ(result->lb_V_gold->text, "+ 5,000,000");
    EXPECT_EQ(result->lb_V_Rice->text, "+ 500,000");
    EXPECT_EQ(result->lb_resouse->text, "손실자원");
    EXPECT_EQ(result->lb_youname->text, "군주님");
    EXPECT_EQ(result->lb_myname->text, "내이름");
    EXPECT_EQ(result->sprmy->spriteName, "프로필_태왕");
    EXPECT_EQ(result->spryou->spriteName, "태왕");
    EXPECT_EQ(result->lb_result->color, (eng::Color{132 / 255.0f, 199 / 255.0f, 83 / 255.0f, 1}));
}

// Sprite and number differ from row to row, i + 1 against i, so a row that is skipped, repeated or
// swapped shows up. armysp has to grow to the length of the list.
TEST_F(BattleTest, MoreLinesThanRowsGetARowEach) {
    result->dmglist.clear();
    for (int i = 0; i < 12; ++i)
        result->dmglist.push_back(std::to_string(i + 1) + "," + std::to_string(i));
    result->SetArmy();
    ASSERT_EQ(result->armysp.size(), 12u);
    for (size_t i = 0; i < 12; ++i) {
        EXPECT_EQ(result->armysp[i]->spriteName, std::to_string(i + 1));
        EXPECT_EQ(result->armylb[i]->text, std::to_string(i));
    }
}

// ---- Faults: one end, one action at a time ----

TEST_F(BattleTest, AVictoryPopUpLeftOpenStaysAVictory) {
    PutUnit(5, 3, "b_item_swords");
    Enemy(5, 4, "b_item_swords", 1);
    Begin();
    T(5, 4).titlewar.info_hp = 1;
    // The order and the touch go through the same path as a player's. The result stands as soon as
    // the touch is handled, without a frame in between.
    Order(5, 3, "OnAttack");
    T(5, 4).Ontouch();
    ASSERT_TRUE(ResultShown());
    ASSERT_TRUE(Victory());
    const std::vector<std::string> lines = result->dmglist;
    EXPECT_EQ(lines.size(), 2u) << "the dead opponent and the survivor, once";
    // Longer than a whole battle lasts, so a clock still running would turn the victory into a
    // defeat or add lines a second time.
    app.RunSeconds(400);
    EXPECT_TRUE(ResultShown());
    EXPECT_TRUE(Victory()) << "the clock does not run under the result";
    EXPECT_EQ(result->dmglist, lines);
    EXPECT_EQ(result->lb_V_gold->text, "+ 1,000");
    // OK ends the battle: the clock is armed again for the next.
    result->OnVictory_Ok();
    EXPECT_FALSE(ResultShown());
    EXPECT_TRUE(battle->bolstart);
    EXPECT_EQ(battle->timers, Battle::kBattleSeconds);
    EXPECT_TRUE(result->dmglist.empty());
}

// The three passes lose the player's only unit by a trap (0), by desertion at the turn start (1)
// and by a tower in the computer's turn (2). None of them is an attack by a unit, yet each has to
// lead to the same single end.
TEST_F(BattleTest, TheLastUnitLostToATrapADesertionOrATowerEndsTheBattleOnce) {
    for (int how = 0; how < 3; ++how) {
        SCOPED_TRACE(how);
        for (Tile* t : board->armylist)
            t->clear();
        // Hides the result of the pass before, so that ResultShown() speaks for this pass.
        result->EnablePOP(false);
        PutUnit(5, 5, "b_item_swords", 1);
        Enemy(5, 11, "b_item_swords");
        // The comma puts both steps under the if: the tower is placed and then made the
        // computer's, without which it would not fire at the player. It stands next to the unit,
        // while the computer's swords are six rows away.
        if (how == 2) PutObstacle(6, 6, Tile::kTower), T(6, 6).emnomy = true;
        Begin();
        result->dmglist.clear();
        int opened = 0;
        Tile& u = T(5, 5);
        // Just 5 HP above the 225 that are not soldiers, so the trap or the tower is sure to kill.
        u.titlewar.info_hp = 230;
        if (how == 0) {
            u.intotrap(750);
        } else if (how == 1) {
            u.titlewar.info_nmoral = 0;
            ForceDraw(80, 99);
            battle->turnover(true);
        } else {
            battle->nextturn();
            app.RunFrames(3);
        }
        opened += ResultShown() ? 1 : 0;
        EXPECT_EQ(opened, 1);
        EXPECT_TRUE(battle->Finished());
        EXPECT_FALSE(Victory());
        EXPECT_EQ(result->dmglist.size(), 1u) << "one line, no survivors";
        const std::string snapshot = Snapshot();
        // Longer than the 10 s limit of a computer turn and than the hit animations, so a timer
        // left running would show in the snapshot.
        app.RunSeconds(15);
        EXPECT_EQ(Snapshot(), snapshot) << "nothing acts after the end";
        EXPECT_EQ(result->dmglist.size(), 1u);
        CloseResult();
    }
}

// Giving up is Enavlestartbattle(false) in the middle of the computer's turn. Whatever was due,
// the waiting units as well as the turn limit, must be dropped. No result is shown, and the clock
// stands full again.
TEST_F(BattleTest, ASurrenderMidComputerTurnStopsEverything) {
    PutUnit(5, 2, "b_item_swords");
    Enemy(5, 3, "b_item_cannon");
    Enemy(5, 9, "b_item_swords");
    Enemy(8, 9, "b_item_swords");
    Begin();
    battle->nextturn();
    // Stops before the computer's turn is through, with three units in it and the first one's
    // action still to play out.
    app.RunSeconds(0.2f);
    ASSERT_TRUE(battle->bolwho);
    board->Enavlestartbattle(false);
    const std::string snapshot = Snapshot();
    app.RunSeconds(15);
    EXPECT_EQ(Snapshot(), snapshot);
    EXPECT_FALSE(ResultShown());
    EXPECT_FALSE(battle->bolwho);
    EXPECT_EQ(battle->timers, Battle::kBattleSeconds);
}

TEST_F(BattleTest, SplashesOfEitherSideStartOneComputerActionAtATime) {
    // The player's cannon ends his turn with a splash; the computer's cannon splashes too.
    PutUnit(6, 2, "b_item_cannon");
    PutUnit(3, 1, "b_item_swords");
    // Twice the usual troops, so that the splashes do not kill units and end the battle early.
    Enemy(6, 5, "b_item_swords", 90);
    Enemy(3, 6, "b_item_cannon", 90);
    Enemy(10, 10, "b_item_swords", 90);
    Enemy(11, 11, "b_item_swords", 90);
    Begin();
    // Leaves one action, so the cannon's attack also ends the player's turn. The computer then
    // starts while the splash is still being dealt.
    battle->how = 1;
    Order(6, 2, "OnAttack");
    T(6, 5).Ontouch();
    ASSERT_TRUE(battle->bolwho);
    int32_t last = battle->ATcount;
    bool back = false;
    for (int i = 0; i < 60 * 30 && !back; ++i) {
        app.RunFrames(1);
        // A step of two within one frame would mean that two hits, such as a target and its
        // splash, each started the next unit.
        EXPECT_LE(battle->ATcount, last + 1) << "frame " << i;
        last = battle->ATcount;
        back = !battle->bolwho;
    }
    EXPECT_TRUE(back);
    EXPECT_FALSE(battle->Finished());
    // Back in the player's turn nothing of the computer's acts.
    const std::string snapshot = Snapshot();
    // Outlasts the 10 s limit, so one left over from the computer's turn would be noticed.
    app.RunSeconds(12);
    EXPECT_EQ(Snapshot(), snapshot);
    EXPECT_FALSE(battle->bolwho);
}

TEST_F(BattleTest, ADeathOfAUnitThatHasActedLeavesTheNextItsTurn) {
    PutUnit(5, 2, "b_item_swords");
    Enemy(3, 9, "b_item_swords");
    Enemy(4, 9, "b_item_swords");
    Enemy(5, 9, "b_item_swords");
    Begin();
    // Sets up the middle of a computer turn by hand: the unit at index 0 has acted and index 1 is
    // next.
    battle->AIpo = {At(3, 9), At(4, 9), At(5, 9)};
    battle->ATcount = 1;
    T(3, 9).titlewar.info_hp = 1;
    board->nowtitle = At(5, 2);
    T(3, 9).demege(10);
    EXPECT_EQ(battle->AIpo, (std::vector<int32_t>{At(4, 9), At(5, 9)}));
    // Removing index 0 moves the others down by one, so the count goes down too. Left at 1 it
    // would point to (5, 9), and (4, 9) would lose its turn.
    EXPECT_EQ(battle->ATcount, 0) << "the unit after it is still to act";
    // One that has not acted yet leaves the count alone.
    battle->ATcount = 1;
    // This unit sits at index 1, not below ATcount, so its removal moves nobody who is still to
    // act.
    T(5, 9).titlewar.info_hp = 1;
    T(5, 9).demege(10);
    EXPECT_EQ(battle->ATcount, 1);
}

TEST_F(BattleTest, ANewBattleStartsWithoutTheLastOnesLines) {
    result->dmglist = {"1,2", "3,4"};
    // Left over as if the last battle had ended; if it stayed set, the new battle could not give
    // its own result.
    result->fin = true;
    PutUnit(5, 2, "b_item_swords");
    Enemy(5, 9, "b_item_swords");
    Begin();
    EXPECT_TRUE(result->dmglist.empty());
    EXPECT_FALSE(result->fin);
}

// Distance is the larger of the two offsets. (6, 6) and (8, 8) are both 1 away from the tower, and
// the lower tile number breaks the tie. The player units are alike, so one hp value serves for
// them all.
TEST_F(BattleTest, ATowerHitsTheNearestPlayerUnitOncePerComputerTurn) {
    PutUnit(5, 5, "b_item_swords");    // Chebyshev 2
    PutUnit(6, 6, "b_item_swords");    // 1
    PutUnit(8, 8, "b_item_swords");    // 1
    PutUnit(10, 10, "b_item_swords");  // out of reach
    PutObstacle(7, 7, Tile::kTower);
    T(7, 7).emnomy = true;
    // A unit of no kind does nothing, so the computer's turn stays open and the tower is the only
    // thing that can cost HP.
    Enemy(1, 12, "b_item_unknown");
    Begin();
    const int32_t hp = T(6, 6).titlewar.info_hp;
    app.RunFrames(5);
    EXPECT_EQ(T(6, 6).titlewar.info_hp, hp) << "not in the player's turn";
    battle->nextturn();
    app.RunFrames(5);
    EXPECT_EQ(T(6, 6).titlewar.info_hp, hp - Tile::kTowerDamage) << "nearest, then lowest index";
    EXPECT_EQ(T(8, 8).titlewar.info_hp, hp);
    EXPECT_EQ(T(5, 5).titlewar.info_hp, hp);
    app.RunSeconds(2);
    EXPECT_EQ(T(6, 6).titlewar.info_hp, hp - Tile::kTowerDamage) << "once a turn";
}

// ---- The whole battle, many times ----

struct Seeded {
    uint32_t state;
    int32_t Next(int32_t n) {
        // The unsigned product wraps at 32 bits by design. The low 8 bits, which repeat soonest,
        // are dropped, and n must be above 0. From state 1 the new state is 1015568748, shifted
        // 3967065, and Next(9) gives 0, so the battle of seed 1 has one player unit.
        state = state * 1664525u + 1013904223u;
        return static_cast<int32_t>((state >> 8) % static_cast<uint32_t>(n));
    }
};

// Two hundred seeded battles, ten to a test so that each stays short under the sanitizers.
class SeededBattleTest : public BattleTest, public ::testing::WithParamInterface<uint32_t> {};
constexpr uint32_t kSeedsPerTest = 10;

// Plays battles with random line-ups and orders, and checks rules after each frame instead of
// fixed results: one result per battle, no change after the end, no computer move in the player's
// turn, and no unit that comes back.
TEST_P(SeededBattleTest, EachEndsOnceAndNothingActsOutOfTurnOrAfterDeath) {
    const char* kinds[] = {"b_item_swords", "b_item_spears", "b_item_bows",   "b_item_gun",
                           "b_item_horses", "b_item_cannon", "b_item_shield", "병력없음"};
    // A coarser step than the other tests use, which keeps a battle of several minutes to a few
    // thousand frames.
    constexpr float kDt = 0.1f;
    const uint32_t first = GetParam() * kSeedsPerTest + 1;
    for (uint32_t seed = first; seed < first + kSeedsPerTest; ++seed) {
        SCOPED_TRACE(seed);
        eng::Random::InitState(seed);
        Seeded rnd{seed};
        for (Tile* t : board->armylist)
            t->clear();
        result->EnablePOP(false);
        const int32_t players = 1 + rnd.Next(9);
        const int32_t enemies = 1 + rnd.Next(9);
        // A tile already taken is skipped, so the number of tries is capped; a battle may then
        // hold fewer units than wanted, but not loop forever.
        for (int32_t i = 0, placed = 0; placed < players && i < 100; ++i) {
            const int32_t x = 1 + rnd.Next(12), y = 1 + rnd.Next(2);
            if (T(x, y).titlestate != Tile::kEmpty) continue;
            PutUnit(x, y, kinds[rnd.Next(8)], static_cast<int16_t>(5 + rnd.Next(90)), false,
                    static_cast<float>(rnd.Next(10001)));
            // Spread over the whole range up to 10000, so some units fall below 4000, where
            // desertion is possible.
            T(x, y).titlewar.info_nmoral = static_cast<float>(rnd.Next(10001));
            ++placed;
        }
        for (int32_t i = 0, placed = 0; placed < enemies && i < 100; ++i) {
            // The computer's units start in rows 7 to 12 and the player's in rows 1 and 2, so
            // neither side begins within the other's ranks.
            const int32_t x = 1 + rnd.Next(12), y = 7 + rnd.Next(6);
            if (T(x, y).titlestate != Tile::kEmpty) continue;
            Enemy(x, y, kinds[rnd.Next(8)], static_cast<int16_t>(5 + rnd.Next(90)));
            ++placed;
        }
        for (int32_t i = 0, placed = 0, want = rnd.Next(9); placed < want && i < 100; ++i) {
            const int32_t x = 1 + rnd.Next(12), y = 3 + rnd.Next(10);
            if (T(x, y).titlestate != Tile::kEmpty) continue;
            // Relies on the four obstacle states following one another from kBarricade. Those in
            // rows 7 and up belong to the computer.
            PutObstacle(x, y, Tile::kBarricade + rnd.Next(4));
            T(x, y).emnomy = y >= 7;
            ++placed;
        }
        Begin();
        // Units are followed by info_nunique, since a tile number changes hands when units move.
        std::set<int64_t> alive;
        for (const Tile* t : board->armylist)
            if (t->titlestate == Tile::kUnit) alive.insert(t->titlewar.info_nunique);

        int opened = 0;
        bool wasShown = false;
        float finishedAt = -1;
        // Runs on for 12 s after the end, longer than the computer's 10 s turn limit, to catch
        // late actions. The bound of 345 s stops a battle that never ends.
        for (float time = 0; time < 345 && (finishedAt < 0 || time < finishedAt + 12); time += kDt) {
            // The player: now and then a unit's order through real touches, or the next-turn button.
            bool touched = false;
            // Touches are made only in the player's turn, and in about one frame of three, so the
            // turns have uneven lengths.
            if (!battle->Finished() && !battle->bolwho && rnd.Next(3) == 0) {
                std::vector<int32_t> mine;
                for (const Tile* t : board->armylist)
                    if (t->titlestate == Tile::kUnit && !t->emnomy && t->myturn)
                        mine.push_back(t->thisnumber);
                if (mine.empty() || rnd.Next(8) == 0) {
                    battle->nextturn();
                } else {
                    const int32_t u = mine[static_cast<size_t>(rnd.Next(static_cast<int32_t>(mine.size())))];
                    T(u).Ontouch();
                    board->CallByName(rnd.Next(2) == 0 ? "OnAttack" : "OnMove");
                    std::vector<int32_t> targets;
                    // comok and fighok mark the tiles the selected unit may move to or attack
                    // after the command.
                    for (const Tile* t : board->armylist)
                        if (t->comok || t->fighok) targets.push_back(t->thisnumber);
                    // One touch in ten goes to any tile of the board, so orders that are not
                    // allowed are tried as well.
                    const int32_t to =
                        targets.empty() || rnd.Next(10) == 0
                            ? rnd.Next(Tile::kTiles)
                            : targets[static_cast<size_t>(rnd.Next(static_cast<int32_t>(targets.size())))];
                    T(to).Ontouch();
                    touched = true;
                }
            }
            // What stood before the frame.
            const bool playersTurn = !battle->bolwho && !battle->Finished();
            std::vector<std::pair<int64_t, int32_t>> computerUnits;
            for (const Tile* t : board->armylist)
                if (t->titlestate == Tile::kUnit && t->emnomy)
                    computerUnits.emplace_back(t->titlewar.info_nunique, t->thisnumber);
            // Taken only once the battle is over; an empty string means there is nothing to
            // compare after the frame.
            const std::string before = battle->Finished() ? Snapshot() : std::string();

            eng::Application::RunFrame(kDt);

            const bool shown = ResultShown();
            if (shown && !wasShown) ++opened;
            wasShown = shown;
            if (battle->Finished() && finishedAt < 0) finishedAt = time;
            if (!before.empty()) {
                EXPECT_EQ(Snapshot(), before) << "nothing acts after the end, at " << time;
            }
            // Holds for frames that both began and ended in the player's turn. In a frame where
            // the turn passes, the computer may rightly move.
            if (playersTurn && !battle->bolwho) {
                for (auto [id, at] : computerUnits) {
                    const Tile& t = T(at);
                    const bool stays = t.titlestate == Tile::kUnit && t.titlewar.info_nunique == id;
                    // Missing from its tile is allowed if the id is nowhere on the board: the unit
                    // died and did not move.
                    const bool died =
                        !std::any_of(board->armylist.begin(), board->armylist.end(), [id](const Tile* o) {
                            return o->titlestate == Tile::kUnit && o->titlewar.info_nunique == id;
                        });
                    EXPECT_TRUE(stays || died) << "a computer unit moved in the player's turn, at " << time;
                }
            }
            // A unit gone never comes back, nor does one appear that was not there.
            std::set<int64_t> now;
            for (const Tile* t : board->armylist)
                if (t->titlestate == Tile::kUnit) now.insert(t->titlewar.info_nunique);
            // alive is replaced by now after each frame, so it can only shrink, and an id that has
            // gone once fails here if it turns up again.
            for (int64_t id : now)
                EXPECT_TRUE(alive.count(id)) << "unit " << id << " acted after its death, at " << time;
            alive = now;
            (void)touched;
            // Stops at the first broken rule, so that the failure is not buried under those that
            // follow from it.
            if (::testing::Test::HasFailure()) break;
        }
        EXPECT_GE(finishedAt, 0) << "the battle ended";
        // The clock ends any battle that has not been decided; 330.2 leaves two frames of 0.1 s
        // above 330.
        EXPECT_LE(finishedAt, 330.2f);
        // Counts the changes from hidden to shown, so a result that closed and opened again would
        // give 2.
        EXPECT_EQ(opened, 1) << "one result";
        CloseResult();
        if (::testing::Test::HasFailure()) break;
    }
}
// Parameters 0 to 19 cover seeds 1 to 200.
INSTANTIATE_TEST_SUITE_P(Seeds, SeededBattleTest, ::testing::Range(0u, 200u / kSeedsPerTest),
                         [](const ::testing::TestParamInfo<uint32_t>& info) {
                             // Names the test after its seeds: parameter 3 gives Seeds31To40, so a
                             // failing seed can be found and run alone with its group.
                             const uint32_t first = info.param * kSeedsPerTest + 1;
                             return "Seeds" + std::to_string(first) + "To" +
                                    std::to_string(first + kSeedsPerTest - 1);
                         });

}  // namespace
