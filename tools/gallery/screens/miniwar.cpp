// The board war's pop-ups of the town: the board opened through the town's "대전" button in each of
// its modes, with the sample lord's heroes.

#include <cstdint>
#include <initializer_list>
#include <string>

#include "engine/object/GameObject.h"
#include "miniwar/PF_MINIWAR_ARMY_ARRANGEMENT.h"
#include "miniwar/PF_MINIWAR_SETHERO.h"
#include "miniwar/P_MINIWAR_ARRANGEMENT.h"
#include "miniwar/P_MINI_WAR_TAP.h"
#include "tools/gallery/Gallery.h"
#include "town/MainGameUIManager.h"

namespace {

using gallery::Context;
using Board = P_MINIWAR_ARRANGEMENT;

// Long enough for the saved defence to come back.
constexpr int kRestoreFrames = 45;

// Turns board coordinates into the single tile index that TileAt takes, so positions below can be
// written as x and y.
int32_t At(int32_t x, int32_t y) {
    return PF_MINIWAR_ARMY_ARRANGEMENT::IndexOf(x, y);
}

// The town's button, and the frames the saved defence takes to come back.
Board* OpenBoard(Context& c) {
    // A missing town only skips the button press. The result is then whatever board instance
    // exists, possibly null, so callers test it before use.
    if (MainGameUIManager* town = MainGameUIManager::g_Instance) town->OnBoardWar();
    // The wait is a fixed number of frames, not a condition, so kRestoreFrames has to cover the
    // slowest restore.
    c.RunFrames(kRestoreFrames);
    return Board::g_Instance;
}

// Matches on the hero's unique number among the cards the board currently offers, passing over
// empty entries and objects without the card component. Null means that the hero has no card
// there.
PF_MINIWAR_SETHERO* CardOf(Board& board, int64_t hero) {
    for (const auto& obj : board.CurrentCards())
        if (auto* card = obj ? obj->GetComponent<PF_MINIWAR_SETHERO>() : nullptr;
            card && card->warin.info_nunique == hero)
            return card;
    return nullptr;
}

// Goes through the same two taps as a player: the card first, to choose the hero, then the tile
// that receives him. Success is read from the tile's state afterwards, since neither tap returns a
// result here.
bool Place(Board& board, int64_t hero, int32_t tile) {
    PF_MINIWAR_SETHERO* card = CardOf(board, hero);
    if (!card) return false;
    card->Onclick();
    board.TileAt(tile)->Ontouch();
    return board.TileAt(tile)->titlestate == PF_MINIWAR_ARMY_ARRANGEMENT::kUnit;
}

// The kind is an index into the button names, 0 for the barricade up to 3 for the tower, and is
// not range-checked. The button has to be called before the tile is touched, as it chooses what
// the touch puts down.
bool PlaceObstacle(Board& board, int32_t kind, int32_t tile) {
    const char* buttons[] = {"OnBarricade", "OnTrap", "OnBig_Trap", "OnTower"};
    board.CallByName(buttons[kind]);
    board.TileAt(tile)->Ontouch();
    // Tile states for obstacles run one above the kind: a barricade (0) must leave state 1, a big
    // trap (2) state 3.
    return board.TileAt(tile)->titlestate == kind + 1;
}

// The sample lord's defence: five heroes of five kinds behind a barricade, a trap and a big trap.
bool LayDefence(Context& c, Board& board) {
    // The tiles matter to later screens: the unit menu touches hero 5003 at (6, 9) and the
    // information screen hero 5004 at (4, 10).
    for (const auto& [hero, tile] : std::initializer_list<std::pair<int64_t, int32_t>>{
             {5004, At(4, 10)}, {5003, At(6, 9)}, {5005, At(7, 9)}, {5001, At(9, 10)}, {5010, At(6, 11)}})
        if (!Place(board, hero, tile)) return c.Fail("hero " + std::to_string(hero) + " could not be placed");
    // Switches from heroes to obstacles, so it follows the last hero and precedes the first
    // obstacle button.
    board.setdefences();
    if (!PlaceObstacle(board, 0, At(6, 8)) || !PlaceObstacle(board, 1, At(8, 8)) ||
        !PlaceObstacle(board, 2, At(3, 8)))
        return c.Fail("the obstacles could not be placed");
    // Called last, once every hero and obstacle is on its tile, so that the reopened board can
    // show the whole defence.
    board.Sethero();
    return true;
}

// A defence laid out, the window left and opened again: the board as the player finds it.
Board* RestoredBoard(Context& c) {
    Board* board = OpenBoard(c);
    if (!board) return nullptr;
    if (!LayDefence(c, *board)) return nullptr;
    // Leaving and reopening makes the board show what was saved rather than what was just laid by
    // hand. The two frames let the closing take effect first.
    if (P_MINI_WAR_TAP* window = P_MINI_WAR_TAP::g_Instance) window->OnExit();
    c.RunFrames(2);
    return OpenBoard(c);
}

// An attack of three heroes on rows 1 and 2 against the saved defence, as the attack setting
// starts it.
Board* AttackPlacement(Context& c) {
    // Starts from the restored defence, so an attack always has an enemy on the board.
    Board* board = RestoredBoard(c);
    if (!board) return nullptr;
    board->EnablePOP(true);
    board->Enavlebattle(true);
    for (const Board::HeroRow& row : board->lHero) {
        // Four heroes of the roster pass this filter and get attack cards; only 5007 and 5005 are
        // put on tiles below, the other two stay unplaced.
        if (row.nUnique != 5001 && row.nUnique != 5004 && row.nUnique != 5005 && row.nUnique != 5007)
            continue;
        const WARINFO w = Board::CardRecord(row);
        // The current length of ATKHero serves as the new card's number, 0 while the list is
        // empty, so numbers follow roster order and not the order of the filter.
        board->MakeATKHero(static_cast<int32_t>(board->ATKHero.size()), w.info_herotype, w.info_heroname,
                           w.info_armyname, w.info_level, w.info_armynum, w.info_nloyalty, w.info_nmoral,
                           w.info_ntraing, w.info_nunique, w.info_moo, w.info_tong, w.info_mae, w.info_ji);
    }
    c.RunFrames(kRestoreFrames);
    // These two tiles are the ones the battle screens touch: 5005 at (7, 2) is told to move and
    // 5007 at (4, 2) to attack.
    for (const auto& [hero, tile] :
         std::initializer_list<std::pair<int64_t, int32_t>>{{5007, At(4, 2)}, {5005, At(7, 2)}})
        if (!Place(*board, hero, tile)) {
            // Fail's result is dropped because this function returns a pointer; the null below
            // carries the failure to the caller.
            c.Fail("attacker " + std::to_string(hero) + " could not be placed");
            return nullptr;
        }
    return board;
}

// The tile must hold an attacker placed by AttackPlacement. Battle mode comes first, then the
// touch that picks the unit, then the order's button by name, which acts on that unit. The order's
// effect is not checked.
bool BattleOrder(Context& c, int32_t tile, const char* order) {
    Board* board = AttackPlacement(c);
    if (!board) return false;
    board->Battlestrat();
    board->TileAt(tile)->Ontouch();
    board->CallByName(order);
    return true;
}

// The screens register while this constant is initialised. The && chain runs in order and stops at
// the first registration that returns false, leaving later ones out.
const bool kScreens =
    gallery::AddScreen({.name = "P_MINIWAR_ARRANGEMENT",
                        .scene = "MainGame",
                        .open = [](Context& c) { return RestoredBoard(c) != nullptr; }}) &&
    gallery::AddScreen({.name = "P_MINIWAR_ARRANGEMENT_obstacles",
                        .scene = "MainGame",
                        .open =
                            [](Context& c) {
                                Board* board = RestoredBoard(c);
                                if (!board) return false;
                                board->setdefences();
                                // The defence already has a barricade at (6, 8), so the ones at x
                                // 5 and 9 bring the total to three. Both tiles are clear of the
                                // trap at 8 and the big trap at 3.
                                for (int32_t x : {5, 9})
                                    if (!PlaceObstacle(*board, 0, At(x, 8)))
                                        return c.Fail("no barricade left");
                                // Passes only when the board's barricade count has reached exactly
                                // 0, the state this screen is meant to show.
                                return board->bari == 0 || c.Fail("barricades left");
                            }}) &&
    gallery::AddScreen({.name = "P_MINIWAR_ARRANGEMENT_unitmenu",
                        .scene = "MainGame",
                        .open =
                            [](Context& c) {
                                Board* board = RestoredBoard(c);
                                if (!board) return false;
                                board->TileAt(At(6, 9))->Ontouch();
                                return true;
                            }}) &&
    gallery::AddScreen({.name = "P_MINIWAR_ARRANGEMENT_info",
                        .scene = "MainGame",
                        .open =
                            [](Context& c) {
                                Board* board = RestoredBoard(c);
                                if (!board) return false;
                                // The touch has to come before OnInformation, which takes no
                                // argument and depends on the unit already picked.
                                board->TileAt(At(4, 10))->Ontouch();
                                board->OnInformation();
                                return true;
                            }}) &&
    gallery::AddScreen({.name = "P_MINIWAR_ARRANGEMENT_attack",
                        .scene = "MainGame",
                        .open = [](Context& c) { return AttackPlacement(c) != nullptr; }}) &&
    gallery::AddScreen({.name = "P_MINIWAR_ARRANGEMENT_battle_move",
                        .scene = "MainGame",
                        .open = [](Context& c) { return BattleOrder(c, At(7, 2), "OnMove"); }}) &&
    gallery::AddScreen({.name = "P_MINIWAR_ARRANGEMENT_battle_attack",
                        .scene = "MainGame",
                        .open = [](Context& c) { return BattleOrder(c, At(4, 2), "OnAttack"); }});

}  // namespace
