#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/Input.h"
#include "engine/object/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/Panel.h"
#include "engine/ui/UISystem.h"
#include "engine/ui/Widget.h"
#include "heroes_items/P_FLASH_EVENT_GUIDE.h"
#include "heroes_items/P_Hero.h"
#include "miniwar/MiniwarWarMarkRow.h"
#include "miniwar/PF_MINIWAR_ARMY_ARRANGEMENT.h"
#include "miniwar/PF_MINIWAR_SETHERO.h"
#include "miniwar/P_MINIWAR_ARRANGEMENT.h"
#include "miniwar/P_MINIWAR_ATK.h"
#include "miniwar/P_MINIWAR_ATK_SETTING.h"
#include "miniwar/P_MINIWAR_BATTLESTART.h"
#include "miniwar/P_MINIWAR_OPNING.h"
#include "miniwar/P_MINIWAR_WIN_DEFEAT.h"
#include "miniwar/P_MINI_WAR_TAP.h"
#include "support/SandboxRoad.h"
#include "support/TestClient.h"
#include "town/LordState.h"
#include "town/MainGameUIManager.h"
#include "town/P_EventMsg.h"

namespace {

using Tile = PF_MINIWAR_ARMY_ARRANGEMENT;

// Runs frames until a tap on obj would reach it: the start-up's busy overlay gone, and the city
// event of the hour, which greets the lord, sent away as its button does.
bool UntilTappable(testsupport::TestClient& app, const eng::GameObject* obj) {
    const auto* widget = obj ? obj->GetComponent<eng::ui::Widget>() : nullptr;
    if (!widget) return false;
    return app.RunUntil([&] {
        if (P_FLASH_EVENT_GUIDE* guide = P_FLASH_EVENT_GUIDE::g_Instance;
            guide && guide->p_Pop->gameObject()->localPosition.x == 0)
            guide->OnNotcityMove();
        const eng::Component* hit = eng::ui::HitTest(eng::ui::UIToScreen(widget->WorldRect().center()));
        return hit && hit->gameObject() == obj;
    });
}

// A tap in the middle of an object's widget, through the whole input path, once nothing covers it.
void Tap(testsupport::TestClient& app, const eng::GameObject* obj) {
    ASSERT_NE(obj, nullptr);
    const auto* widget = obj->GetComponent<eng::ui::Widget>();
    ASSERT_NE(widget, nullptr) << obj->name;
    ASSERT_TRUE(UntilTappable(app, obj)) << obj->name;
    eng::Input::InjectTap(eng::ui::UIToScreen(widget->WorldRect().center()));
    app.RunFrames(1);
}

void TapTile(testsupport::TestClient& app, const P_MINIWAR_ARRANGEMENT& board, int32_t x, int32_t y) {
    Tap(app, board.TileAt(Tile::IndexOf(x, y))->gameObject()->FindChild("btn_touch"));
}

void TapCard(testsupport::TestClient& app, const P_MINIWAR_ARRANGEMENT& board, int64_t hero,
             bool attack = false) {
    for (const auto& obj : attack ? board.ATKHero : board.useHero)
        if (const auto* card = obj ? obj->GetComponent<PF_MINIWAR_SETHERO>() : nullptr;
            card && card->warin.info_nunique == hero)
            return Tap(app, obj->FindChild("BG"));
    ADD_FAILURE() << "no card of hero " << hero;
}

std::string Board(const P_MINIWAR_ARRANGEMENT& board) {
    std::string out;
    for (const Tile* t : board.armylist)
        if (t->titlestate != Tile::kEmpty)
            out += std::to_string(t->thisnumber) + ":" + std::to_string(t->titlestate) + "=" +
                   std::to_string(t->titlewar.info_nunique) + (t->emnomy ? "!" : "") + " ";
    return out;
}

// What the client asked the main server for, pings left out.
std::vector<std::string> Requests(const testsupport::TestClient& app) {
    std::vector<std::string> out;
    for (const std::string& line : app.log())
        if (line.rfind("Req Main = ", 0) == 0 && line.find("0000000") == std::string::npos)
            out.push_back(line);
    return out;
}

// Runs frames until the town has asked nothing for two seconds: its start-up is over.
bool UntilQuiet(testsupport::TestClient& app) {
    size_t asked = Requests(app).size();
    int quiet = 0;
    return app.RunUntil([&] {
        const size_t now = Requests(app).size();
        quiet = now == asked ? quiet + 1 : 0;
        asked = now;
        return quiet >= 120;
    });
}

// Logged in with the sample lord's heroes, the town's start-up over: the town's 대전 button.
eng::GameObject* EnterTown(testsupport::SandboxRoad& road) {
    testsupport::TestClient& app = road.app;
    const bool in = road.LogIn([] {
        return P_Hero::g_Instance && P_Hero::g_Instance->lItem.size() == P_Hero::kRows &&
               LordState::Level() > 0;
    });
    if (!in) return nullptr;
    eng::GameObject* button =
        MainGameUIManager::g_Instance->gameObject()->FindChild("obj_CityMode/BTN_UserBattle");
    if (!UntilTappable(app, button) || !UntilQuiet(app)) return nullptr;
    app.ClearLog();
    return button;
}

TEST(SandboxBoardWarRoad, ADefenceLaidOutIsFoundAgainAndTheBoardSendsNothing) {
    testsupport::SandboxRoad road;
    testsupport::TestClient& app = road.app;
    eng::GameObject* button = EnterTown(road);
    ASSERT_NE(button, nullptr);

    // The town's 대전 on the first visit: the opening, whose button leads to the window on the board
    // with the sample lord's cards.
    Tap(app, button);
    P_MINIWAR_OPNING* opening = P_MINIWAR_OPNING::g_Instance;
    ASSERT_NE(opening, nullptr);
    ASSERT_EQ(opening->p_Pop->gameObject()->localPosition.x, 0);
    Tap(app, opening->p_Pop->gameObject()->FindChild("btn_Miniwar_guide"));
    app.RunSeconds(0.6f);
    P_MINIWAR_ARRANGEMENT* board = P_MINIWAR_ARRANGEMENT::g_Instance;
    ASSERT_NE(board, nullptr);
    ASSERT_EQ(board->p_Pop->gameObject()->localPosition.x, 0);
    ASSERT_FALSE(board->useHero.empty());
    EXPECT_EQ(Board(*board), "");

    // Two heroes and a barricade.
    TapCard(app, *board, 5003);
    TapTile(app, *board, 5, 9);
    TapCard(app, *board, 5005);
    TapTile(app, *board, 8, 10);
    Tap(app, board->p_Pop1->gameObject()->FindChild("towerBG_tap"));
    Tap(app, board->setdefence->FindChild("btn_Barricade"));
    TapTile(app, *board, 6, 8);
    const std::string laid = Board(*board);
    EXPECT_EQ(laid, std::to_string(Tile::IndexOf(6, 8)) + ":1=0 " + std::to_string(Tile::IndexOf(5, 9)) +
                        ":5=5003 " + std::to_string(Tile::IndexOf(8, 10)) + ":5=5005 ");

    // Closed by the window's exit, opened again from the town.
    Tap(app, P_MINI_WAR_TAP::g_Instance->p_Pop->gameObject()->FindChild("btn_Exit"));
    EXPECT_EQ(board->p_Pop->gameObject()->localPosition.x, 1500);
    Tap(app, button);
    app.RunSeconds(0.3f);
    EXPECT_EQ(Board(*board), "") << "before the half second";
    app.RunSeconds(0.3f);
    EXPECT_EQ(Board(*board), laid);
    EXPECT_EQ(board->lb_limit_army->text, "출전 가능 부대 2/" + std::to_string(board->maxhero));
    EXPECT_EQ(board->lb_Barricade_number->text, "2/3");

    EXPECT_EQ(Requests(app), std::vector<std::string>{});

    // An attack of two heroes against it, with the cards the attack setting will make; the saved
    // defence comes back as the opponent's.
    board->EnablePOP(true);
    board->Enavlebattle(true);
    for (const P_MINIWAR_ARRANGEMENT::HeroRow& row : board->lHero) {
        if (row.nUnique != 5001 && row.nUnique != 5004) continue;
        WARINFO w = P_MINIWAR_ARRANGEMENT::CardRecord(row);
        w.info_nmoral = 10000;  // full morale: nobody deserts at the first turn's start
        board->MakeATKHero(static_cast<int32_t>(board->ATKHero.size()), w.info_herotype, w.info_heroname,
                           w.info_armyname, w.info_level, w.info_armynum, w.info_nloyalty, w.info_nmoral,
                           w.info_ntraing, w.info_nunique, w.info_moo, w.info_tong, w.info_mae, w.info_ji);
    }
    app.RunSeconds(0.6f);
    TapCard(app, *board, 5001, true);
    TapTile(app, *board, 4, 2);
    TapCard(app, *board, 5004, true);
    TapTile(app, *board, 7, 2);
    Tap(app, board->p_Pop2->gameObject()->FindChild("btn_Battlestrat"));
    P_MINIWAR_BATTLESTART* battle = board->battle;
    ASSERT_EQ(board->whatnow, P_MINIWAR_ARRANGEMENT::kBattle);
    ASSERT_EQ(board->p_Pop3->gameObject()->localPosition.x, 0);
    EXPECT_EQ(battle->myarm->text, "2");
    EXPECT_EQ(battle->youarm->text, "2");

    // A move order through the unit's menu: one action spent, obeyed or refused.
    TapTile(app, *board, 4, 2);
    Tap(app, board->atksetmenu->gameObject()->FindChild("items/OnMove"));
    TapTile(app, *board, 4, 3);
    EXPECT_EQ(battle->how, 1);

    // The turn's button (a refusal's notice closed first, as the player does); the computer's turn
    // runs and gives the turn back.
    if (P_EventMsg* notice = P_EventMsg::g_Instance;
        notice && notice->p_Pop->gameObject()->localPosition.x == 0)
        Tap(app, notice->p_Pop->gameObject()->FindChild("BTN_OK"));
    Tap(app, battle->btn);
    EXPECT_TRUE(battle->bolwho);
    EXPECT_TRUE(app.RunUntil([&] { return !battle->bolwho || battle->Finished(); }, 60 * 60));

    // The clock's end, brought forward: a defeat, and OK back to the hero setting with the defence.
    battle->timers = 1;
    app.RunSeconds(1.1f);
    P_MINIWAR_WIN_DEFEAT* result = P_MINIWAR_WIN_DEFEAT::g_Instance;
    ASSERT_NE(result, nullptr);
    ASSERT_EQ(result->p_Pop->gameObject()->localPosition.x, 0);
    EXPECT_TRUE(result->obj_Defeat->activeSelf());
    Tap(app, result->p_Pop->gameObject()->FindChild("btn_OK"));
    app.RunSeconds(0.6f);
    EXPECT_EQ(board->whatnow, P_MINIWAR_ARRANGEMENT::kDefence);
    EXPECT_EQ(board->p_Pop3->gameObject()->localPosition.x, 1500);
    EXPECT_EQ(Board(*board), laid);
    // The town refreshes its hero list on its own meanwhile; the board war asks nothing.
    std::vector<std::string> asked = Requests(app);
    std::erase(asked, "Req Main = 1150001");
    EXPECT_EQ(asked, std::vector<std::string>{});
}

TEST(SandboxBoardWarRoad, TheLobbyLeadsIntoAnAttackAgainstTheSavedDefence) {
    testsupport::SandboxRoad road;
    testsupport::TestClient& app = road.app;
    eng::GameObject* button = EnterTown(road);
    ASSERT_NE(button, nullptr);

    // The first visit: the opening, whose button opens the window on the board for good.
    ASSERT_EQ(P_MINIWAR_OPNING::StoredOping(), 0);
    Tap(app, button);
    P_MINIWAR_OPNING* opening = P_MINIWAR_OPNING::g_Instance;
    Tap(app, opening->p_Pop->gameObject()->FindChild("btn_Miniwar_guide"));
    EXPECT_EQ(P_MINIWAR_OPNING::StoredOping(), 1);
    app.RunSeconds(0.6f);
    P_MINIWAR_ARRANGEMENT* board = P_MINIWAR_ARRANGEMENT::g_Instance;
    ASSERT_EQ(board->p_Pop->gameObject()->localPosition.x, 0);
    eng::GameObject* window = P_MINI_WAR_TAP::g_Instance->p_Pop->gameObject();

    // A defence of one hero, left and found again: the window comes straight from the town now.
    TapCard(app, *board, 5003);
    TapTile(app, *board, 5, 9);
    Tap(app, window->FindChild("btn_Exit"));
    Tap(app, button);
    EXPECT_FALSE(opening->gameObject()->activeInHierarchy());
    app.RunSeconds(0.6f);
    ASSERT_EQ(board->p_Pop->gameObject()->localPosition.x, 0);

    // The attack-target tab, a received war mark's attack, the setting filled at once.
    Tap(app, window->FindChild("spratk_tap"));
    P_MINIWAR_ATK* targets = P_MINIWAR_ATK::g_Instance;
    Tap(app, targets->p_Pop->gameObject()->FindChild("btn_OnRECEIVE_war_mark"));
    app.RunFrames(1);
    ASSERT_FALSE(targets->ATKlist.empty());
    auto* mark = targets->ATKlist.front()->GetComponent<MiniwarWarMarkRow>();
    ASSERT_TRUE(mark->AttackOpen());
    Tap(app, mark->atkbtn->gameObject());
    P_MINIWAR_ATK_SETTING* setting = P_MINIWAR_ATK_SETTING::g_Instance;
    eng::GameObject* pop = setting->p_Pop->gameObject();
    ASSERT_EQ(pop->localPosition.x, 0);
    Tap(app, pop->FindChild("btn_Auto_Setting"));
    ASSERT_GT(setting->nhero, 0);
    const int32_t chosen = setting->nhero;
    Tap(app, pop->FindChild("btn_Atk"));

    // One card a filled slot, the saved defence standing as the opponent.
    EXPECT_NE(pop->localPosition.x, 0);
    EXPECT_EQ(board->whatnow, P_MINIWAR_ARRANGEMENT::kAttack);
    EXPECT_EQ(static_cast<int32_t>(board->ATKHero.size()), chosen);
    const Tile* defended = board->TileAt(Tile::IndexOf(5, 9));
    EXPECT_EQ(defended->titlestate, Tile::kUnit);
    EXPECT_EQ(defended->titlewar.info_nunique, 5003);
    EXPECT_TRUE(defended->emnomy);

    // The first card on the front row, the battle to its end (the clock brought forward), OK: the
    // hero setting with the defence back.
    const auto* card = board->ATKHero.front()->GetComponent<PF_MINIWAR_SETHERO>();
    TapCard(app, *board, card->warin.info_nunique, true);
    TapTile(app, *board, 5, 2);
    Tap(app, board->p_Pop2->gameObject()->FindChild("btn_Battlestrat"));
    P_MINIWAR_BATTLESTART* battle = board->battle;
    ASSERT_EQ(board->whatnow, P_MINIWAR_ARRANGEMENT::kBattle);
    EXPECT_EQ(battle->youarm->text, "1");
    battle->timers = 1;
    app.RunSeconds(1.1f);
    P_MINIWAR_WIN_DEFEAT* result = P_MINIWAR_WIN_DEFEAT::g_Instance;
    ASSERT_NE(result, nullptr);
    ASSERT_EQ(result->p_Pop->gameObject()->localPosition.x, 0);
    if (P_EventMsg* notice = P_EventMsg::g_Instance;
        notice && notice->p_Pop->gameObject()->localPosition.x == 0)
        Tap(app, notice->p_Pop->gameObject()->FindChild("BTN_OK"));
    Tap(app, result->p_Pop->gameObject()->FindChild("btn_OK"));
    app.RunSeconds(0.6f);
    EXPECT_EQ(board->whatnow, P_MINIWAR_ARRANGEMENT::kDefence);
    EXPECT_TRUE(board->ATKHero.empty());
    EXPECT_EQ(Board(*board), std::to_string(Tile::IndexOf(5, 9)) + ":5=5003 ");

    // The town refreshes its hero list on its own meanwhile; the board war asks nothing.
    std::vector<std::string> asked = Requests(app);
    std::erase(asked, "Req Main = 1150001");
    EXPECT_EQ(asked, std::vector<std::string>{});
}

}  // namespace
