/*
 * Walks the arena screens by calling their button handlers and comparing the popup stack after
 * each move. The main screen opens first and a sub screen lies on top of it; cancelling clears
 * both, while going back uncovers the main screen. The other tests follow the hero buttons, the
 * questions asked in the message box, and a challenge that leads from the opponent list into the
 * battle.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/PopupManager.h"
#include "core/cPopMsg.h"
#include "engine/object/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Grid.h"
#include "engine/ui/Panel.h"
#include "engine/ui/ScrollView.h"
#include "heroes_items/P_Hero.h"
#include "miniwar/BoardTest.h"
#include "miniwar/CartelScreen.h"
#include "miniwar/PF_OPPONENT_LIST.h"
#include "miniwar/P_CARTEL_ATK_LIST.h"
#include "miniwar/P_CARTEL_BATTLE.h"
#include "miniwar/P_CARTEL_MAIN.h"
#include "miniwar/P_CARTEL_RANKING.h"
#include "miniwar/P_CARTEL_TACTICAL_SETTING.h"
#include "miniwar/P_CARTEL_WIN_DEFEAT.h"

namespace boardtest {
namespace {

class ArenaScreensTest : public BoardTest {
  protected:
    void SetUp() override {
        BoardTest::SetUp();
        main = P_CARTEL_MAIN::Create(root);
        atkList = P_CARTEL_ATK_LIST::Create(root);
        arenaBattle = P_CARTEL_BATTLE::Create(root);
        rank = P_CARTEL_RANKING::Create(root);
        tactics = P_CARTEL_TACTICAL_SETTING::Create(root);
        outcome = P_CARTEL_WIN_DEFEAT::Create(root);
        Roster({Hero(5001, 10, 1, 40)});
        app.RunFrames(1);
    }
    // Copies the popup list into plain pointers in list order, so a whole stack can be compared at
    // once; the last entry is the panel opened last. The pointers are borrowed and show one moment
    // only.
    static std::vector<const eng::ui::Panel*> Stack() {
        std::vector<const eng::ui::Panel*> s;
        for (const auto& p : PopupManager::g_Instance->lPanel)
            s.push_back(p.get());
        return s;
    }
    P_CARTEL_MAIN* main = nullptr;
    P_CARTEL_ATK_LIST* atkList = nullptr;
    P_CARTEL_BATTLE* arenaBattle = nullptr;
    P_CARTEL_RANKING* rank = nullptr;
    P_CARTEL_TACTICAL_SETTING* tactics = nullptr;
    P_CARTEL_WIN_DEFEAT* outcome = nullptr;
};

TEST_F(ArenaScreensTest, SubScreensCancelWithTheMainScreenAndGoBackToIt) {
    struct Case {
        const char* button;
        CartelSubScreen* screen;
    };
    const std::vector<Case> cases{
        {"OnAtkList", atkList}, {"OnRanking", rank}, {"OnTactical_Setting", tactics}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        main->OpenArena();
        // The scroll view's panel must lie one step above the window it belongs to.
        EXPECT_EQ(main->SV->panel()->depth, main->p_Pop->depth + 1);
        main->CallByName(c.button);
        EXPECT_EQ(Stack(), (std::vector<const eng::ui::Panel*>{main->p_Pop, c.screen->p_Pop}));
        c.screen->OnCancel();
        EXPECT_TRUE(Stack().empty());

        // Cancelling closed the main screen too, so it has to be reopened before the way back can
        // be tried.
        main->OpenArena();
        main->CallByName(c.button);
        c.screen->OnBack();
        EXPECT_EQ(Stack(), (std::vector<const eng::ui::Panel*>{main->p_Pop}));
        main->OnCancel();
        EXPECT_TRUE(Stack().empty());
    }
}

TEST_F(ArenaScreensTest, HeroButtonsOpenTheRosterAndTheTacticalSlotIsKept) {
    main->OpenArena();
    main->OnThird();
    EXPECT_EQ(Stack().back(), roster->p_Pop);
    // Closed again so that finding the roster on top later proves the tactical screen opened it.
    roster->EnablePOP(false, true);
    main->OnTactical_Setting();
    tactics->OnThird();
    // Slots count from 1 here. Opening the roster only notes the slot, and its hero id stays 0
    // until one is picked.
    EXPECT_EQ(tactics->nnowhero, 3);
    EXPECT_EQ(Stack().back(), roster->p_Pop);
    EXPECT_EQ(tactics->nuniq3, 0);
    tactics->OnFirst();
    EXPECT_EQ(tactics->nnowhero, 1);
}

TEST_F(ArenaScreensTest, RefreshAndLeavingTheBattleOnlyAsk) {
    main->OpenArena();
    main->OnList_refresh();
    EXPECT_EQ(BoxText(), P_CARTEL_MAIN::kRefresh);
    EXPECT_EQ(cPopMsg::g_Instance->Callback(), "OnExit");
    cPopMsg::g_Instance->btn_OK->Click();
    EXPECT_FALSE(BoxShown());

    // A challenge opens the battle; its cancel asks, and OK leaves it open.
    auto* opponent = main->Grid->gameObject()->GetChild(0)->GetComponent<PF_OPPONENT_LIST>();
    ASSERT_NE(opponent, nullptr);
    opponent->OnChallenge();
    EXPECT_EQ(Stack().back(), arenaBattle->p_Pop);
    arenaBattle->OnCancel();
    EXPECT_EQ(BoxText(), P_CARTEL_BATTLE::kLeave);
    EXPECT_EQ(cPopMsg::g_Instance->Callback(), "OnCartelCancel");
    cPopMsg::g_Instance->btn_OK->Click();
    // Takes a new Stack on each call, so it can be reused after panels open or close.
    const auto stacked = [](const eng::ui::Panel* p) {
        const std::vector<const eng::ui::Panel*> s = Stack();
        return std::find(s.begin(), s.end(), p) != s.end();
    };
    EXPECT_TRUE(stacked(arenaBattle->p_Pop));

    outcome->EnablePOP(true);
    EXPECT_TRUE(stacked(outcome->p_Pop));
    outcome->OnOk_w();
    EXPECT_FALSE(stacked(outcome->p_Pop));
}

}  // namespace
}  // namespace boardtest
