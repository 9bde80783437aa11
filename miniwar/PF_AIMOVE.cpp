/*
 * Picks one action for a computer unit and performs it on the board. moes copies the tile states
 * into view_, Decide turns that copy and the controller's target list into an Action, and moes
 * passes it on to ATK, MOV or HandOver. Decide looks for a target within reach first and falls
 * back to an approach move, while the cannon shoots or hands over. The order of userpo matters,
 * since several searches settle on the first entry that fits. Attacks and moves reach the tile
 * through fields of the board, which are set before the tile is called.
 */
#include "miniwar/PF_AIMOVE.h"

#include <algorithm>
#include <cstdlib>

#include "miniwar/PF_MINIWAR_ARMY_ARRANGEMENT.h"
#include "miniwar/P_MINIWAR_ARRANGEMENT.h"
#include "miniwar/P_MINIWAR_BATTLESTART.h"

using Tile = PF_MINIWAR_ARMY_ARRANGEMENT;
using Action = PF_AIMOVE::Action;
using Kind = PF_AIMOVE::Action::Kind;

namespace {

struct Pos {
    int32_t x;
    int32_t y;
};
// Tiles are numbered from 0, coordinates from 1: index 27 gives x = 27 % 12 + 1 = 4 and y = 27 /
// 12 + 1 = 3.
Pos PosOf(int32_t index) {
    return {index % PF_AIMOVE::kSide + 1, index / PF_AIMOVE::kSide + 1};
}
// The inverse of PosOf: (4, 3) gives 2 * 12 + 3 = 27. There is no range check, so x and y must be
// on the board already; x = 13 would land in the next row.
int32_t IndexOf(int32_t x, int32_t y) {
    return (y - 1) * PF_AIMOVE::kSide + (x - 1);
}

// The two outcomes without a tile. kNothing leaves the turn where it is, kHandOver passes it on,
// so they are not interchangeable.
constexpr Action kNothing{};
constexpr Action kHandOver{Kind::HandOver, -1};

Action MoveTo(int32_t x, int32_t y) {
    return {Kind::Move, IndexOf(x, y)};
}

// One step of a direction from the unit, and the unit's place with its target's offset.
struct Step {
    int32_t dx;
    int32_t dy;
};
// Up means a larger y, which adds 12 to the index; right adds 1.
constexpr Step kU{0, 1}, kD{0, -1}, kR{1, 0}, kL{-1, 0};
constexpr Step kUR{1, 1}, kUL{-1, 1}, kDR{1, -1}, kDL{-1, -1};

// Holds the board by reference, so a Mover must not outlive the View it was made from.
struct Mover {
    const PF_AIMOVE::View& board;
    Pos at;

    bool Free(Step s, int32_t k = 1) const { return board.Free(at.x + s.dx * k, at.y + s.dy * k); }
    // A run of at most k tiles: only when the first is free, to the farthest free one before a block.
    Action Run(Step s, int32_t k) const {
        // With k = 3, two free tiles and then a block, n ends at 2 and the unit goes two tiles.
        // The board's edge stops the run as well, because Free is false beyond it.
        int32_t n = 0;
        while (n < k && Free(s, n + 1))
            ++n;
        if (n == 0) return kHandOver;
        return MoveTo(at.x + s.dx * n, at.y + s.dy * n);
    }
    bool CanRun(Step s) const { return Free(s); }
    // The first free tile of a list; none ends the action.
    template <size_t N>
    Action FirstFree(const std::array<Step, N>& steps) const {
        for (const Step& s : steps)
            if (Free(s)) return MoveTo(at.x + s.dx, at.y + s.dy);
        return kHandOver;
    }
    // Tries the side the target is on first; a target straight ahead (dx = 0) counts as being on
    // the right.
    Action Sideways(int32_t dx) const {
        return dx >= 0 ? FirstFree(std::array{kR, kL}) : FirstFree(std::array{kL, kR});
    }
    // Swords along the target's row: next to the target at the closest, no detour.
    Action AlongRow(int32_t dx) const {
        if (dx == 0) return kHandOver;
        const Step toward = dx > 0 ? kR : kL;
        if (!Free(toward)) return kHandOver;
        // One less than the distance keeps the unit off the target's own tile: dx = 3 allows 2
        // tiles, dx = 6 is capped at 3, and dx = 1 leaves 0, which hands over.
        const int32_t k = std::min(3, std::abs(dx) - 1);
        if (k < 1) return kHandOver;
        return Run(toward, k);
    }
};

// Reached when no target was in reach. The cannon has no case here because Decide answers for it
// earlier.
Action Approach(int32_t cases, const PF_AIMOVE::View& board, int32_t number,
                std::span<const int32_t> userpo) {
    switch (cases) {
        case PF_AIMOVE::kMelee:
            return PF_AIMOVE::MoveReady(board, number, userpo);
        case PF_AIMOVE::kHorse:
            return PF_AIMOVE::MoveReadyhorse(board, number, userpo);
        case PF_AIMOVE::kBows:
            return PF_AIMOVE::MoveReadyarrow(board, number, userpo);
        case PF_AIMOVE::kSpears:
            return PF_AIMOVE::MoveReadyspear(board, number, userpo);
        case PF_AIMOVE::kGun:
            return PF_AIMOVE::MoveReadygun(board, number, userpo);
        default:
            return kNothing;
    }
}

// ATK: the target is attacked only while it still holds a player unit; a unit that died since the
// list was made, or a computer unit that has moved onto its tile since, is no target.
Action Attack(const PF_AIMOVE::View& board, int32_t tile) {
    if (board.PlayerUnit(tile)) return {Kind::Attack, tile};
    return kHandOver;
}

}  // namespace

// Whole names are compared, so an unlisted sprite becomes kNoCase, for which Decide returns
// Nothing.
int32_t PF_AIMOVE::CaseOf(std::string_view sprite) {
    if (sprite == "b_item_cannon") return kCannon;
    if (sprite == "b_item_shield" || sprite == "b_item_swords") return kMelee;
    if (sprite == "b_item_horses" || sprite == "병력없음") return kHorse;
    if (sprite == "b_item_bows") return kBows;
    if (sprite == "b_item_spears") return kSpears;
    if (sprite == "b_item_gun") return kGun;
    return kNoCase;
}

// Stops at the shorter of the two lists. Entries past the end of armylist keep their earlier
// values, which matters for a View that is filled again and again.
void PF_AIMOVE::View::Fill(const P_MINIWAR_ARRANGEMENT& b) {
    for (size_t i = 0; i < b.armylist.size() && i < state.size(); ++i) {
        state[i] = static_cast<int8_t>(b.armylist[i]->titlestate);
        enemy[i] = b.armylist[i]->emnomy;
    }
}

PF_AIMOVE::View PF_AIMOVE::View::Of(const P_MINIWAR_ARRANGEMENT& b) {
    View v;
    v.Fill(b);
    return v;
}

// Off-board coordinates count as not free, which lets the moves probe without checking the edges
// themselves. Just kEmpty passes, so a trap stops a computer unit the way a tower does.
bool PF_AIMOVE::View::Free(int32_t x, int32_t y) const {
    if (x < 1 || x > kSide || y < 1 || y > kSide) return false;
    return state[static_cast<size_t>(IndexOf(x, y))] == Tile::kEmpty;
}

bool PF_AIMOVE::View::PlayerUnit(int32_t index) const {
    if (index < 0 || index >= kTiles) return false;
    return state[static_cast<size_t>(index)] == Tile::kUnit && !enemy[static_cast<size_t>(index)];
}

// A tile number off the board gives Nothing. The cannon is settled before the userpo check because
// it reads the board directly and needs no target list.
Action PF_AIMOVE::Decide(const View& board, int32_t cases, int32_t number, std::span<const int32_t> userpo) {
    if (number < 0 || number >= kTiles) return kNothing;
    const Pos at = PosOf(number);
    if (cases == kCannon) {
        // Three, four and five rows toward row 1 in its own column; the cannon never moves.
        for (int32_t rows : {3, 4, 5}) {
            // The nearest row is tried first. From tile 50 the candidates are 14, 2 and -10, and
            // the negative one lies off the board.
            const int32_t t = number - rows * kSide;
            if (t >= 0 && board.PlayerUnit(t)) return {Kind::Attack, t};
        }
        return kHandOver;
    }
    if (cases < kMelee || cases > kGun || userpo.empty()) return kNothing;
    auto offset = [&at](int32_t e) {
        const Pos p = PosOf(e);
        return Step{p.x - at.x, p.y - at.y};
    };
    switch (cases) {
        case kMelee:
        case kHorse:
            // Reach is the eight neighbouring tiles. The first entry there settles the matter: if
            // its unit is gone, Attack hands over and later entries are not tried.
            for (int32_t e : userpo) {
                const Step d = offset(e);
                if (std::abs(d.dx) <= 1 && std::abs(d.dy) <= 1) return Attack(board, e);
            }
            break;
        case kBows:
            // Bows shoot along a row or column, up to 4 tiles. Targets off both lines are skipped,
            // and the first one on a line decides: at distance 5 the search ends and the unit
            // approaches.
            for (int32_t e : userpo) {
                const Step d = offset(e);
                if (d.dx != 0 && d.dy != 0) continue;
                const int32_t far = std::abs(d.dx) + std::abs(d.dy);
                if (far >= 1 && far <= 4) return Attack(board, e);
                break;
            }
            break;
        case kSpears: {
            // The whole list is searched for a target one or two tiles away in the spear's own row
            // before other rows are considered.
            for (int32_t e : userpo) {
                const Step d = offset(e);
                if (d.dy == 0 && (std::abs(d.dx) == 1 || std::abs(d.dx) == 2)) return Attack(board, e);
            }
            // The first entry that is not passed over decides. An offset of 3 columns and 2 rows
            // is skipped, while 3 columns and 1 row ends the search and leads to an approach.
            for (int32_t e : userpo) {
                const Step d = offset(e);
                const int32_t ady = std::abs(d.dy);
                if ((ady == 1 || ady == 2) && std::abs(d.dx) <= 2) return Attack(board, e);
                if (ady == 2) continue;  // two rows off and three or more columns aside: passed over
                break;
            }
            break;
        }
        case kGun:
            // Own row first, then the square of three tiles to each side. Neither loop stops
            // early, so a target in reach is found wherever it stands in the list.
            for (int32_t e : userpo) {
                const Step d = offset(e);
                if (d.dy == 0 && std::abs(d.dx) >= 1 && std::abs(d.dx) <= 3) return Attack(board, e);
            }
            for (int32_t e : userpo) {
                const Step d = offset(e);
                if (std::abs(d.dy) >= 1 && std::abs(d.dy) <= 3 && std::abs(d.dx) <= 3)
                    return Attack(board, e);
            }
            break;
        default:
            break;
    }
    return Approach(cases, board, number, userpo);
}

// Closes the row distance first. Three or more rows away the unit runs up to 3 tiles, at one or
// two rows it takes a single step. A blocked way leads to a sidestep, except one row away, where
// it hands over.
Action PF_AIMOVE::MoveReady(const View& board, int32_t number, std::span<const int32_t> userpo) {
    if (userpo.empty()) return kNothing;
    const Mover m{board, PosOf(number)};
    const Pos t = PosOf(userpo.front());
    const int32_t dx = t.x - m.at.x;
    const int32_t dy = t.y - m.at.y;
    const Step v = dy > 0 ? kU : kD;
    if (dy == 0) return m.AlongRow(dx);
    if (std::abs(dy) == 1) return m.Free(v) ? MoveTo(m.at.x, m.at.y + v.dy) : kHandOver;
    if (std::abs(dy) == 2) return m.Free(v) ? MoveTo(m.at.x, m.at.y + v.dy) : m.Sideways(dx);
    if (m.Free(v)) return m.Run(v, 3);
    return m.Sideways(dx);
}

Action PF_AIMOVE::MoveReadyspear(const View& board, int32_t number, std::span<const int32_t> userpo) {
    return MoveReady(board, number, userpo);
}

Action PF_AIMOVE::MoveReadyhorse(const View& board, int32_t number, std::span<const int32_t> userpo) {
    const Mover m{board, PosOf(number)};
    // The first target usually decides; the loop goes on to the next one just where a branch
    // continues because the way is blocked.
    for (int32_t e : userpo) {
        const Pos t = PosOf(e);
        const int32_t dx = t.x - m.at.x;
        const int32_t dy = t.y - m.at.y;
        const Step v = dy > 0 ? kU : kD;
        // In the target's row the horse runs along it as swords do.
        if (dy == 0) return m.AlongRow(dx);
        if (std::abs(dy) == 1) return m.Free(v) ? MoveTo(m.at.x, m.at.y + v.dy) : kHandOver;
        // Target two or three rows up and to the left. With two free tiles above, the horse moves
        // one row for dy = 2, and for dy = 3 two rows if the third tile is free too. If the second
        // is blocked it steps aside.
        if (dx < 0 && (dy == 2 || dy == 3)) {
            if (!m.Free(kU)) continue;
            if (!m.Free(kU, 2)) return m.FirstFree(std::array{kL, kR});
            if (dy == 2) return MoveTo(m.at.x, m.at.y + 1);
            return m.Free(kU, 3) ? MoveTo(m.at.x, m.at.y + 2) : MoveTo(m.at.x, m.at.y + 1);
        }
        if (dx >= 0 && dy <= -5) {
            if (m.Free(kD)) return m.Run(kD, 5);
            if (m.Free(kR)) return MoveTo(m.at.x + 1, m.at.y);
            if (m.Free(kL)) return MoveTo(m.at.x - 1, m.at.y);
            continue;
        }
        // The run is no longer than the row distance, so the horse does not pass the target's row:
        // dy = 4 allows 4 tiles, dy = 7 allows 5.
        if (m.Free(v)) return m.Run(v, std::min(std::abs(dy), 5));
        return m.Sideways(dx);
    }
    return kNothing;
}

Action PF_AIMOVE::MoveReadyarrow(const View& board, int32_t number, std::span<const int32_t> userpo) {
    if (userpo.empty()) return kNothing;
    const Mover m{board, PosOf(number)};
    const Pos t = PosOf(userpo.front());
    const int32_t dx = t.x - m.at.x;
    const int32_t dy = t.y - m.at.y;
    // Six or more columns aside permits diagonal runs of up to 2 tiles when the rows differ;
    // nearer, or in the same row, it is one diagonal step. Offset (7, 3) tries up-right and then
    // down-right as runs, offset (2, 3) goes through all four diagonals.
    const bool far = std::abs(dx) >= 6;
    // Two runs in turn, the action ending when neither can start.
    auto runs = [&m](Step a, Step b) {
        if (m.CanRun(a)) return m.Run(a, 2);
        if (m.CanRun(b)) return m.Run(b, 2);
        return kHandOver;
    };
    if (dy == 0)
        return dx >= 0 ? m.FirstFree(std::array{kUR, kUL, kDR, kDL})
                       : m.FirstFree(std::array{kUL, kUR, kDL, kDR});
    if (dy > 0) {
        if (!far)
            return dx >= 0 ? m.FirstFree(std::array{kUR, kUL, kDR, kDL})
                           : m.FirstFree(std::array{kUL, kUR, kDL, kDR});
        return dx > 0 ? runs(kUR, kDR) : runs(kUL, kUR);
    }
    if (!far)
        return dx >= 1 ? m.FirstFree(std::array{kDR, kDL, kUR, kUL})
                       : m.FirstFree(std::array{kDL, kDR, kUL, kUR});
    return dx > 0 ? runs(kDR, kUR) : runs(kDL, kUL);
}

Action PF_AIMOVE::MoveReadygun(const View& board, int32_t number, std::span<const int32_t> userpo) {
    return MoveReadyarrow(board, number, userpo);
}

// ---- Carrying the decision out ----

void PF_AIMOVE::Awake() {
    g_Instance = this;
}

void PF_AIMOVE::OnDestroy() {
    // Clears the pointer just when it is this object's own, so that a later instance stays
    // registered.
    if (g_Instance == this) g_Instance = nullptr;
}

void PF_AIMOVE::HandOver() {
    if (board && board->battle) board->battle->HandOver();
}

void PF_AIMOVE::moes(int32_t cases, int32_t number) {
    bolstop = false;
    if (!board) return;
    // Copied anew for each decision, because units that acted earlier have changed the tiles.
    view_.Fill(*board);
    const std::span<const int32_t> userpo =
        board->battle ? std::span<const int32_t>(board->battle->userpo) : std::span<const int32_t>();
    const Action a = Decide(view_, cases, number, userpo);
    // Stays false for the cannon and when nothing was decided.
    if (cases != kCannon && a.kind != Kind::Nothing) bolstop = true;
    switch (a.kind) {
        case Kind::Nothing:
            return;
        case Kind::Attack:
            if (cases == kCannon) {
                board->bolfight = true;
                // nowtitle names the attacker; the battle code of the target tile finds the
                // attacking unit through it, so it is set before the call.
                board->nowtitle = number;
                if (Tile* t = board->TileAt(a.tile)) t->AIATK();
                return;
            }
            ATK(number, a.tile);
            return;
        case Kind::Move:
            MOV(number, a.tile);
            return;
        case Kind::HandOver:
            HandOver();
            if (cases == kCannon)
                if (Tile* t = board->TileAt(number)) t->SetOutline(Tile::Outline::Base);
            return;
    }
}

// Checks the live tile, not view_. bolleft limits a failed attack to one hand-over: a second
// failure does nothing until the flag is cleared.
void PF_AIMOVE::ATK(int32_t number, int32_t i) {
    if (!board) return;
    Tile* t = board->TileAt(i);
    if (t && t->titlestate == Tile::kUnit && !t->emnomy) {
        board->bolfight = true;
        board->nowtitle = number;
        t->AIATK();
        return;
    }
    if (bolleft) return;
    bolleft = true;
    HandOver();
}

void PF_AIMOVE::MOV(int32_t number, int32_t i) {
    if (!board) return;
    board->movemode = true;
    // movetile is the origin: the destination tile fetches the unit from there, so it has to be
    // set before AIMOVE runs.
    board->movetile = number;
    if (Tile* t = board->TileAt(i)) t->AIMOVE();
}
