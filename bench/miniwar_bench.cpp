// The board war's board at its busiest: nine units a side with the opponent's eight obstacles (all
// the stock a layout may hold), and a board with a unit on every tile. Measures each unit kind's
// range marking with the outline resets its order runs, from every tile; a move and an attack
// order through the tiles' touches; a frame of the hero setting with every troop icon blinking;
// and the rebuild of the saved defence. Prints the time and the operator-new allocations of each.
#include <benchmark/benchmark.h>

#include <array>
#include <cstdio>
#include <memory>
#include <string>

#include "bench/AllocationCount.h"
#include "core/PopupManager.h"
#include "core/cPopMsg.h"
#include "core/records/stHERO.h"
#include "engine/app/Application.h"
#include "engine/object/GameObject.h"
#include "engine/ui/Root.h"
#include "heroes_items/P_Hero.h"
#include "miniwar/PF_MINIWAR_ARMY_ARRANGEMENT.h"
#include "miniwar/PF_MINIWAR_SETHERO.h"
#include "miniwar/P_MINIWAR_ARRANGEMENT.h"
#include "miniwar/P_MINIWAR_BATTLESTART.h"
#include "support/TestClient.h"
#include "town/LordState.h"
#include "town/P_EventMsg.h"

namespace {

using Tile = PF_MINIWAR_ARMY_ARRANGEMENT;
using Board = P_MINIWAR_ARRANGEMENT;

constexpr float kStep = testsupport::TestClient::kStep;
constexpr std::array<const char*, 8> kKinds = {"b_item_swords", "b_item_spears", "b_item_bows",
                                               "b_item_gun",    "b_item_horses", "b_item_cannon",
                                               "b_item_shield", "병력없음"};
constexpr std::array<uint8_t, 7> kArmyTypes = {1, 2, 3, 4, 5, 6, 7};

int32_t At(int32_t x, int32_t y) {
    return Tile::IndexOf(x, y);
}

// The board with what it works with, on a bare UI root, the lord at level 95 (nine heroes) with a
// roster of nine heroes of ninety troops or more.
class BoardWorld {
  public:
    BoardWorld() {
        eng::GameObject* root = eng::GameObject::Create("UI Root (3D)");
        root->AddComponent<eng::ui::Root>();
        eng::GameObject::Create("PopupManager", root)->AddComponent<PopupManager>();
        cPopMsg::Create(root);
        P_EventMsg::Create(root);
        roster_ = P_Hero::Create(root);
        LordState::Create(root)->figures.nLevel = 95;
        board_ = Board::Create(root);
        app_.RunFrames(1);
        stHERO lord;
        lord.nUnique = -1;
        lord.nHeroType = 3;
        roster_->Setitem(&lord);
        for (int32_t i = 0; i < 9; ++i) {
            stHERO h;
            h.nUnique = 100 + i;
            h.nHeroType = 1 + i;
            h.nLevel = 20;
            h.nGrade = 1;
            h.nSTR = 60;
            h.nLEAD = 120;
            h.nINT = 50;
            h.nATR = 40;
            h.nArmyType = kArmyTypes[static_cast<size_t>(i) % kArmyTypes.size()];
            h.nArmyCount = static_cast<int16_t>(90 + i);
            h.nArmyFaith = 10000;
            h.nArmyTraining = 5000;
            h.nArmyMorale = 8000;
            roster_->Setitem(&h);
        }
        while (roster_->lItem.size() < P_Hero::kRows)
            roster_->Setitem(nullptr);
    }

    Board& board() const { return *board_; }
    Tile& T(int32_t index) const { return *board_->TileAt(index); }
    Tile& T(int32_t x, int32_t y) const { return T(At(x, y)); }

    // The hero setting with the nine heroes laid out behind the eight obstacles, saved.
    void HeroSetting() {
        board_->EnablePOP(true);
        app_.RunSeconds(Board::kRestoreDelay + 0.1f);
        for (int32_t i = 0; i < 9 && !board_->useHero.empty(); ++i) {
            board_->useHero.front()->GetComponent<PF_MINIWAR_SETHERO>()->Onclick();
            T(2 + i, 7 + i % 3).Ontouch();
        }
        const std::array<std::pair<int32_t, int32_t>, 8> obstacles{{{0, At(2, 10)},
                                                                    {0, At(4, 10)},
                                                                    {0, At(6, 10)},
                                                                    {1, At(8, 10)},
                                                                    {1, At(10, 10)},
                                                                    {1, At(12, 10)},
                                                                    {2, At(3, 11)},
                                                                    {3, At(7, 12)}}};
        board_->setdefences();
        const char* buttons[] = {"OnBarricade", "OnTrap", "OnBig_Trap", "OnTower"};
        for (const auto& [kind, tile] : obstacles) {
            board_->CallByName(buttons[kind]);
            T(tile).Ontouch();
        }
        board_->Sethero();
        app_.RunFrames(2);
    }

    // The battle: the saved defence as the opponent, nine attackers on rows 1 and 2.
    void Battle() {
        HeroSetting();
        board_->EnablePOP(true);
        board_->Enavlebattle(true);
        for (const Board::HeroRow& row : board_->lHero) {
            if (row.nUnique < 100) continue;
            const WARINFO w = Board::CardRecord(row);
            board_->MakeATKHero(0, w.info_herotype, w.info_heroname, w.info_armyname, w.info_level,
                                w.info_armynum, w.info_nloyalty, w.info_nmoral, w.info_ntraing,
                                w.info_nunique, w.info_moo, w.info_tong, w.info_mae, w.info_ji);
        }
        app_.RunSeconds(Board::kRestoreDelay + 0.1f);
        // The cards go by troops: the spearmen to column 1 of row 1 (the square beside them kept
        // free for their move), the cannon to column 5 of row 2, under the opponent's shieldmen.
        const std::array<int32_t, 9> tiles{At(1, 1), At(3, 1),  At(5, 2),  At(7, 1), At(8, 1),
                                           At(9, 2), At(10, 1), At(11, 2), At(12, 1)};
        for (size_t i = 0; i < tiles.size() && !board_->ATKHero.empty(); ++i) {
            board_->ATKHero.front()->GetComponent<PF_MINIWAR_SETHERO>()->Onclick();
            T(tiles[i]).Ontouch();
        }
        board_->Battlestrat();
        app_.RunFrames(2);
    }

    // A unit on every tile: the player's on rows 1 to 6, the opponent's above.
    void Full() {
        board_->whatnow = Board::kBattle;
        for (int32_t i = 0; i < Tile::kTiles; ++i) {
            Tile& t = T(i);
            t.clear();
            t.emnomy = i >= 72;
            t.titlewar.SetInfo(5, "장수", kKinds[static_cast<size_t>(i) % 7], "LV.10", "45/60", 10000, 8000,
                               5000, 200 + i, "60", "50", "40", "30");
            t.noneSetArmy();
            t.myturn = true;
        }
    }

    void Frame() { eng::Application::RunFrame(kStep); }

  private:
    testsupport::TestClient app_;  // first: it resets the engine and the session
    P_Hero* roster_ = nullptr;
    Board* board_ = nullptr;
};

std::unique_ptr<BoardWorld> g_world;

// The call once before it is measured: what it allocates the first time only is not counted.
template <class Call>
void RunWarm(benchmark::State& state, const char* label, Call call) {
    call();
    bench::Run(state, label, call);
}

enum class Layout { Busiest, Full };

void Prepare(Layout layout) {
    g_world = std::make_unique<BoardWorld>();
    if (layout == Layout::Busiest)
        g_world->Battle();
    else
        g_world->Full();
}

// The unit of a kind on a tile for one marking: the tile keeps what it held.
class OnTile {
  public:
    OnTile(Tile& t, const char* kind) : t_(t), state_(t.titlestate) {
        name_.swap(t.titlewar.info_armyname);
        t.titlewar.info_armyname = kind;
        t.titlestate = Tile::kUnit;
    }
    ~OnTile() {
        t_.titlestate = state_;
        t_.titlewar.info_armyname.swap(name_);
    }

  private:
    Tile& t_;
    int32_t state_;
    std::string name_;
};

// One kind's range from tile after tile, with the outline resets its order runs: a move order the
// next touch's (A) and the commit's (B), an attack order A, B and C.
void Marking(benchmark::State& state, bool attack) {
    Prepare(static_cast<Layout>(state.range(1)));
    const char* kind = kKinds[static_cast<size_t>(state.range(0))];
    Board& board = g_world->board();
    int32_t i = 0;
    RunWarm(state, kind, [&] {
        Tile& t = g_world->T(i);
        i = (i + 1) % Tile::kTiles;
        const OnTile unit(t, kind);
        board.bolfight = attack;
        attack ? t.WarATK() : t.WarMove();
        board.bolfight = false;
        board.alltitleoff();
        board.alltitlebooloff();
        if (attack) board.alltitlebooloffs();
    });
    g_world.reset();
}

void BM_MoveMarking(benchmark::State& state) {
    Marking(state, false);
}

void BM_AttackMarking(benchmark::State& state) {
    Marking(state, true);
}

void KindsAndLayouts(benchmark::internal::Benchmark* b) {
    for (int64_t layout : {0, 1})
        for (int64_t kind = 0; kind < static_cast<int64_t>(kKinds.size()); ++kind)
            b->Args({kind, layout});
    b->ArgNames({"kind", "full"});
}
BENCHMARK(BM_MoveMarking)->Apply(KindsAndLayouts)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_AttackMarking)->Apply(KindsAndLayouts)->Unit(benchmark::kMicrosecond);

// A player's move order, as he taps it: the unit (its menu), the move button, the destination; the
// unit goes back and forth between two squares, its action given back each time.
void BM_MoveOrder(benchmark::State& state) {
    Prepare(Layout::Busiest);
    Board& board = g_world->board();
    P_MINIWAR_BATTLESTART& battle = *board.battle;
    int32_t from = At(1, 1), to = At(2, 1);
    RunWarm(state, "unit, move, destination", [&] {
        g_world->T(from).Ontouch();
        board.OnMove();
        g_world->T(to).Ontouch();
        g_world->T(to).myturn = g_world->T(from).myturn = true;
        battle.how = 9;
        std::swap(from, to);
    });
    g_world.reset();
}
BENCHMARK(BM_MoveOrder)->Unit(benchmark::kMicrosecond);

// A player's attack order: the cannon on row 2 fires at the opponent's unit five rows up and its
// splash hits the eight tiles around it.
void BM_AttackOrder(benchmark::State& state) {
    Prepare(Layout::Busiest);
    Board& board = g_world->board();
    P_MINIWAR_BATTLESTART& battle = *board.battle;
    Tile& cannon = g_world->T(5, 2);
    Tile& target = g_world->T(5, 7);
    if (cannon.unitKind != UnitKind::Cannon || target.titlestate != Tile::kUnit || !target.emnomy) {
        state.SkipWithError("the busiest board has no cannon before a target");
        return;
    }
    RunWarm(state, "unit, attack, target and its ring", [&] {
        cannon.Ontouch();
        board.OnAttack();
        target.Ontouch();
        cannon.myturn = true;
        battle.how = 9;
    });
    g_world.reset();
}
BENCHMARK(BM_AttackOrder)->Unit(benchmark::kMicrosecond);

// A frame of the hero setting: nine units, each with nine troop icons blinking.
void BM_HeroSettingFrame(benchmark::State& state) {
    g_world = std::make_unique<BoardWorld>();
    g_world->HeroSetting();
    RunWarm(state, "one frame, every icon blinking", [] { g_world->Frame(); });
    g_world.reset();
}
BENCHMARK(BM_HeroSettingFrame)->Unit(benchmark::kMicrosecond);

// The saved defence rebuilt from the busiest hero setting, as every placement there does.
void BM_Resaved(benchmark::State& state) {
    g_world = std::make_unique<BoardWorld>();
    g_world->HeroSetting();
    Board& board = g_world->board();
    if (board.svw.size() != 17) {
        state.SkipWithError("the hero setting does not hold nine heroes and eight obstacles");
        return;
    }
    RunWarm(state, "9 units, 8 obstacles", [&] { board.resaved(); });
    g_world.reset();
}
BENCHMARK(BM_Resaved)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
