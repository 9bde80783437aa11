#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/Input.h"
#include "engine/object/GameObject.h"
#include "engine/ui/Label.h"
#include "engine/ui/Panel.h"
#include "engine/ui/UISystem.h"
#include "engine/ui/Widget.h"
#include "heroes_items/P_FLASH_EVENT_GUIDE.h"
#include "heroes_items/P_Hero.h"
#include "miniwar/PF_MINIWAR_ARMY_ARRANGEMENT.h"
#include "miniwar/PF_MINIWAR_SETHERO.h"
#include "miniwar/P_MINIWAR_ARRANGEMENT.h"
#include "miniwar/P_MINI_WAR_TAP.h"
#include "support/SandboxRoad.h"
#include "support/TestClient.h"
#include "town/LordState.h"
#include "town/MainGameUIManager.h"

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

void TapCard(testsupport::TestClient& app, const P_MINIWAR_ARRANGEMENT& board, int64_t hero) {
    for (const auto& obj : board.useHero)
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

TEST(SandboxBoardWarRoad, ADefenceLaidOutIsFoundAgainAndTheBoardSendsNothing) {
    testsupport::SandboxRoad road;
    testsupport::TestClient& app = road.app;
    ASSERT_TRUE(road.LogIn([] {
        return P_Hero::g_Instance && P_Hero::g_Instance->lItem.size() == P_Hero::kRows &&
               LordState::Level() > 0;
    }));
    eng::GameObject* button =
        MainGameUIManager::g_Instance->gameObject()->FindChild("obj_CityMode/BTN_UserBattle");
    ASSERT_TRUE(UntilTappable(app, button));
    ASSERT_TRUE(UntilQuiet(app));
    app.ClearLog();

    // The town's 대전: the window on the board, the sample lord's cards.
    Tap(app, button);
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
}

}  // namespace
