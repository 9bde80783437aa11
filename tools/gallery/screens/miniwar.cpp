// The board war's pop-ups of the town: the board opened through the town's "대전" button in each of
// its modes, with the sample lord's heroes.

#include <cstdint>
#include <initializer_list>
#include <string>

#include "engine/object/GameObject.h"
#include "engine/ui/Panel.h"
#include "miniwar/MiniwarWarMarkRow.h"
#include "miniwar/PF_MINIWAR_ARMY_ARRANGEMENT.h"
#include "miniwar/PF_MINIWAR_SETHERO.h"
#include "miniwar/P_CARTEL_ATK_LIST.h"
#include "miniwar/P_CARTEL_BATTLE.h"
#include "miniwar/P_CARTEL_MAIN.h"
#include "miniwar/P_CARTEL_RANKING.h"
#include "miniwar/P_CARTEL_TACTICAL_SETTING.h"
#include "miniwar/P_CARTEL_WIN_DEFEAT.h"
#include "miniwar/P_MINIWAR_ARRANGEMENT.h"
#include "miniwar/P_MINIWAR_ATK.h"
#include "miniwar/P_MINIWAR_ATK_SETTING.h"
#include "miniwar/P_MINIWAR_BATTLESTART.h"
#include "miniwar/P_MINIWAR_GUIDE.h"
#include "miniwar/P_MINIWAR_OPNING.h"
#include "miniwar/P_MINIWAR_WIN_DEFEAT.h"
#include "miniwar/P_MINI_WAR_TAP.h"
#include "tools/gallery/Gallery.h"
#include "town/LordState.h"
#include "town/MainGameUIManager.h"

namespace {

using gallery::Context;
using Board = P_MINIWAR_ARRANGEMENT;

// Long enough for the saved defence to come back.
constexpr int kRestoreFrames = 45;

int32_t At(int32_t x, int32_t y) {
    return PF_MINIWAR_ARMY_ARRANGEMENT::IndexOf(x, y);
}

// The town's button once the opening was passed, and the frames the saved defence takes to come back.
Board* OpenBoard(Context& c) {
    if (P_MINI_WAR_TAP* window = P_MINI_WAR_TAP::g_Instance) window->EnablePOPmain(true);
    c.RunFrames(kRestoreFrames);
    return Board::g_Instance;
}

PF_MINIWAR_SETHERO* CardOf(Board& board, int64_t hero) {
    for (const auto& obj : board.CurrentCards())
        if (auto* card = obj ? obj->GetComponent<PF_MINIWAR_SETHERO>() : nullptr;
            card && card->warin.info_nunique == hero)
            return card;
    return nullptr;
}

bool Place(Board& board, int64_t hero, int32_t tile) {
    PF_MINIWAR_SETHERO* card = CardOf(board, hero);
    if (!card) return false;
    card->Onclick();
    board.TileAt(tile)->Ontouch();
    return board.TileAt(tile)->titlestate == PF_MINIWAR_ARMY_ARRANGEMENT::kUnit;
}

bool PlaceObstacle(Board& board, int32_t kind, int32_t tile) {
    const char* buttons[] = {"OnBarricade", "OnTrap", "OnBig_Trap", "OnTower"};
    board.CallByName(buttons[kind]);
    board.TileAt(tile)->Ontouch();
    return board.TileAt(tile)->titlestate == kind + 1;
}

// The sample lord's defence: five heroes of five kinds behind a barricade, a trap and a big trap.
bool LayDefence(Context& c, Board& board) {
    for (const auto& [hero, tile] : std::initializer_list<std::pair<int64_t, int32_t>>{
             {5004, At(4, 10)}, {5003, At(6, 9)}, {5005, At(7, 9)}, {5001, At(9, 10)}, {5010, At(6, 11)}})
        if (!Place(board, hero, tile)) return c.Fail("hero " + std::to_string(hero) + " could not be placed");
    board.setdefences();
    if (!PlaceObstacle(board, 0, At(6, 8)) || !PlaceObstacle(board, 1, At(8, 8)) ||
        !PlaceObstacle(board, 2, At(3, 8)))
        return c.Fail("the obstacles could not be placed");
    board.Sethero();
    return true;
}

// A defence laid out, the window left and opened again: the board as the player finds it.
Board* RestoredBoard(Context& c) {
    Board* board = OpenBoard(c);
    if (!board) return nullptr;
    if (!LayDefence(c, *board)) return nullptr;
    if (P_MINI_WAR_TAP* window = P_MINI_WAR_TAP::g_Instance) window->OnExit();
    c.RunFrames(2);
    return OpenBoard(c);
}

// An attack of three heroes on rows 1 and 2 against the saved defence, as the attack setting
// starts it.
Board* AttackPlacement(Context& c) {
    Board* board = RestoredBoard(c);
    if (!board) return nullptr;
    board->EnablePOP(true);
    board->Enavlebattle(true);
    for (const Board::HeroRow& row : board->lHero) {
        if (row.nUnique != 5001 && row.nUnique != 5004 && row.nUnique != 5005 && row.nUnique != 5007)
            continue;
        const WARINFO w = Board::CardRecord(row);
        board->MakeATKHero(static_cast<int32_t>(board->ATKHero.size()), w.info_herotype, w.info_heroname,
                           w.info_armyname, w.info_level, w.info_armynum, w.info_nloyalty, w.info_nmoral,
                           w.info_ntraing, w.info_nunique, w.info_moo, w.info_tong, w.info_mae, w.info_ji);
    }
    c.RunFrames(kRestoreFrames);
    for (const auto& [hero, tile] :
         std::initializer_list<std::pair<int64_t, int32_t>>{{5007, At(4, 2)}, {5005, At(7, 2)}})
        if (!Place(*board, hero, tile)) {
            c.Fail("attacker " + std::to_string(hero) + " could not be placed");
            return nullptr;
        }
    return board;
}

bool BattleOrder(Context& c, int32_t tile, const char* order) {
    Board* board = AttackPlacement(c);
    if (!board) return false;
    board->Battlestrat();
    board->TileAt(tile)->Ontouch();
    board->CallByName(order);
    return true;
}

// The result of a war as the end of a battle or the war records fill it, with a loss line per
// unit given.
bool Result(Context& c, bool victory, int32_t gold, int32_t mod, int32_t lines) {
    if (!OpenBoard(c)) return false;
    P_MINIWAR_WIN_DEFEAT* result = P_MINIWAR_WIN_DEFEAT::g_Instance;
    if (!result) return c.Fail("no result pop-up");
    result->dmglist.clear();
    for (int32_t i = 0; i < lines; ++i)
        result->dmglist.push_back(std::to_string(1 + i % 7) + "," +
                                  std::to_string(i % 4 == 0 ? 0 : 3 * i + 1));
    if (mod != 0)
        result->SetItem(victory, 20, "태왕", "태왕", "안녕하세요", "안녕하세요", 500, 500, gold, gold, mod);
    else
        result->SetItem(victory, 20, "태왕", "태왕", "내이름", "니이름", 300, 300, gold, 500000, mod);
    result->EnablePOP(true);
    c.RunFrames(2);
    return true;
}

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
                                for (int32_t x : {5, 9})
                                    if (!PlaceObstacle(*board, 0, At(x, 8)))
                                        return c.Fail("no barricade left");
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
                        .open = [](Context& c) { return BattleOrder(c, At(4, 2), "OnAttack"); }}) &&
    gallery::AddScreen({.name = "P_MINIWAR_BATTLESTART_player",
                        .scene = "MainGame",
                        .open =
                            [](Context& c) {
                                Board* board = AttackPlacement(c);
                                if (!board) return false;
                                board->Battlestrat();
                                c.RunFrames(30);
                                board->TileAt(At(7, 2))->Ontouch();
                                return true;
                            }}) &&
    gallery::AddScreen({.name = "P_MINIWAR_BATTLESTART_computer",
                        .scene = "MainGame",
                        .open =
                            [](Context& c) {
                                Board* board = AttackPlacement(c);
                                if (!board || !board->battle) return false;
                                board->Battlestrat();
                                board->battle->nextturn();
                                c.RunFrames(45);
                                return board->battle->bolwho || c.Fail("the computer's turn is over");
                            }}) &&
    gallery::AddScreen({.name = "P_MINIWAR_WIN_DEFEAT",
                        .scene = "MainGame",
                        .open = [](Context& c) { return Result(c, true, 1000, 1, 12); }}) &&
    gallery::AddScreen({.name = "P_MINIWAR_WIN_DEFEAT_defeat",
                        .scene = "MainGame",
                        .open = [](Context& c) { return Result(c, false, 0, 1, 5); }}) &&
    gallery::AddScreen({.name = "P_MINIWAR_WIN_DEFEAT_records", .scene = "MainGame", .open = [](Context& c) {
                            return Result(c, true, 5000000, 0, 3);
                        }});

// ---- Around the board: the window's lobby tabs, the attack setting, the opening, the guide and
// the three-hero arena ----

// The window on a tab, its countdowns run for a frame.
bool WindowOn(Context& c, const char* tab, const char* subList = nullptr) {
    if (!OpenBoard(c)) return c.Fail("no board war window");
    P_MINI_WAR_TAP::g_Instance->CallByName(tab);
    if (subList && P_MINIWAR_ATK::g_Instance) P_MINIWAR_ATK::g_Instance->CallByName(subList);
    c.RunFrames(2);
    return true;
}

// The attack setting as a received war mark's attack button opens it, the lord at level 55.
P_MINIWAR_ATK_SETTING* AttackSetting(Context& c) {
    if (LordState::g_Instance) LordState::g_Instance->figures.nLevel = 55;
    if (!WindowOn(c, "OnATK", "OnRECEIVE_war_mark")) return nullptr;
    P_MINIWAR_ATK* targets = P_MINIWAR_ATK::g_Instance;
    auto* row =
        targets->ATKlist.empty() ? nullptr : targets->ATKlist.front()->GetComponent<MiniwarWarMarkRow>();
    if (!row || !row->AttackOpen()) {
        c.Fail("no received war mark to attack");
        return nullptr;
    }
    row->OnATTACK();
    c.RunFrames(2);
    return P_MINIWAR_ATK_SETTING::g_Instance;
}

bool GuideOn(Context& c, int page) {
    if (!OpenBoard(c)) return c.Fail("no board war window");
    P_MINI_WAR_TAP::g_Instance->OnGuide();
    for (int i = 1; i < page; ++i)
        P_MINIWAR_GUIDE::g_Instance->OnRight();
    return P_MINIWAR_GUIDE::g_Instance->nPage == page ||
           c.Fail("the guide has no page " + std::to_string(page));
}

const bool kLobbyScreens =
    gallery::AddScreen({.name = "P_MINI_WAR_TAP_list",
                        .scene = "MainGame",
                        .open = [](Context& c) { return WindowOn(c, "OnLIST"); }}) &&
    gallery::AddScreen({.name = "P_MINI_WAR_TAP_ranking",
                        .scene = "MainGame",
                        .open = [](Context& c) { return WindowOn(c, "OnRanking"); }}) &&
    gallery::AddScreen({.name = "P_MINI_WAR_TAP_atk_search",
                        .scene = "MainGame",
                        .open = [](Context& c) { return WindowOn(c, "OnATK", "OnID_Search"); }}) &&
    gallery::AddScreen({.name = "P_MINI_WAR_TAP_atk_sent",
                        .scene = "MainGame",
                        .open = [](Context& c) { return WindowOn(c, "OnATK", "Onobj_SEND_war_mark"); }}) &&
    gallery::AddScreen({.name = "P_MINI_WAR_TAP_atk_received",
                        .scene = "MainGame",
                        .open = [](Context& c) { return WindowOn(c, "OnATK", "OnRECEIVE_war_mark"); }}) &&
    gallery::AddScreen({.name = "P_MINIWAR_ATK_SETTING",
                        .scene = "MainGame",
                        .open = [](Context& c) { return AttackSetting(c) != nullptr; }}) &&
    gallery::AddScreen({.name = "P_MINIWAR_ATK_SETTING_auto",
                        .scene = "MainGame",
                        .open =
                            [](Context& c) {
                                P_MINIWAR_ATK_SETTING* setting = AttackSetting(c);
                                if (!setting) return false;
                                setting->OnAuto_Setting();
                                return setting->nhero > 0 || c.Fail("nobody was filled in");
                            }}) &&
    gallery::AddScreen({.name = "P_MINIWAR_OPNING",
                        .scene = "MainGame",
                        .open =
                            [](Context& c) {
                                P_MINIWAR_OPNING* opening = P_MINIWAR_OPNING::g_Instance;
                                if (!opening || opening->onfoo != 0) return c.Fail("the opening was passed");
                                if (MainGameUIManager* town = MainGameUIManager::g_Instance)
                                    town->OnBoardWar();
                                return opening->p_Pop->gameObject()->localPosition.x == 0 ||
                                       c.Fail("the opening did not show");
                            }}) &&
    gallery::AddScreen(
        {.name = "P_MINIWAR_GUIDE", .scene = "MainGame", .open = [](Context& c) { return GuideOn(c, 1); }}) &&
    gallery::AddScreen({.name = "P_MINIWAR_GUIDE_page5",
                        .scene = "MainGame",
                        .open = [](Context& c) { return GuideOn(c, 5); }}) &&
    gallery::AddScreen({.name = "P_MINI_WAR_TAP_leave_battle",
                        .scene = "MainGame",
                        .open =
                            [](Context& c) {
                                Board* board = AttackPlacement(c);
                                if (!board) return false;
                                board->Battlestrat();
                                P_MINI_WAR_TAP::g_Instance->OnATK();
                                return true;
                            }}) &&
    gallery::AddPopup<P_CARTEL_MAIN>("P_CARTEL_MAIN") &&
    gallery::AddPopup<P_CARTEL_ATK_LIST>("P_CARTEL_ATK_LIST") &&
    gallery::AddPopup<P_CARTEL_BATTLE>("P_CARTEL_BATTLE") &&
    gallery::AddPopup<P_CARTEL_RANKING>("P_CARTEL_RANKING") &&
    gallery::AddPopup<P_CARTEL_TACTICAL_SETTING>("P_CARTEL_TACTICAL_SETTING") &&
    gallery::AddPopup<P_CARTEL_WIN_DEFEAT>("P_CARTEL_WIN_DEFEAT");

}  // namespace
