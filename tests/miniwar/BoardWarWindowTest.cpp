/*
 * Tests the window around the board: its tabs and exit button, the opening, the guide and the
 * marks. What a tab or the exit does depends on the state the board is in, so each case first
 * brings it there with OpenWindow, StartAttack or StartBattle and then calls the window's
 * handlers. Results are read from where panels stand (x 0 is open, kClosedX closed), from the
 * pop-up stack and from the message box. A running battle is the state in which leaving needs an
 * answer first.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/PopupManager.h"
#include "core/cPopMsg.h"
#include "engine/object/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/Panel.h"
#include "engine/ui/Sprite.h"
#include "miniwar/AroundBoardTest.h"
#include "miniwar/P_MINIWAR_ARRANGEMENT.h"
#include "miniwar/P_MINIWAR_ATK.h"
#include "miniwar/P_MINIWAR_BATTLESTART.h"
#include "miniwar/P_MINIWAR_GUIDE.h"
#include "miniwar/P_MINIWAR_LIST.h"
#include "miniwar/P_MINIWAR_OPNING.h"
#include "miniwar/P_MINIWAR_RANKING.h"
#include "miniwar/P_MINIWAR_WIN_DEFEAT.h"
#include "miniwar/P_MINI_WAR_TAP.h"
#include "town/DragMap.h"

namespace boardtest {
namespace {

// The exit button and the tabs must ask in these exact words, line break included; both tests
// compare against this one text.
constexpr const char* kLeaveBattle = "지금 게임을 종료하면 패배합니다.\n그래도 종료하시겠습니까?";

class BoardWarWindowTest : public AroundBoardTest {
  protected:
    // Roster fills the screen the base set-up creates, so it has to come second.
    void SetUp() override {
        AroundBoardTest::SetUp();
        Roster({Hero(5001, 10, 1, 40), Hero(5002, 11, 2, 90), Hero(5003, 12, 1, 60)});
    }
    // Opening the window opens the board too, and its saved defence returns only after a delay;
    // Settle waits for it so that tests start from a finished board.
    void OpenWindow() {
        window->EnablePOPmain(true);
        Settle();
    }
    // A battle under way: attackers placed against the saved defence, the battle started.
    void StartBattle() {
        // StartAttack waits for the restore here, so the opponent stands before the attackers are
        // placed. The results of Place are not looked at; the check on the battle panel is what
        // shows that the battle began. When it fails it ends only this helper, and the calling
        // test runs on.
        StartAttack({5001, 5002});
        Place(5001, 3, 1);
        Place(5002, 6, 2);
        board->Battlestrat();
        ASSERT_EQ(X(board->p_Pop3), 0);
    }
    // One digit per tab, in the order arrangement, records, ranking, attack; "btn_03" is the
    // picture of the chosen tab, so "0100" means the records tab alone is lit.
    std::string Tabs() const {
        std::string s;
        for (const eng::ui::Sprite* tab : {window->sprset, window->sprlist, window->sprrank, window->spratk})
            s += tab->spriteName == "btn_03" ? "1" : "0";
        return s;
    }
    // Which screens stand at x 0: board, records, ranking, attack targets.
    std::string Open() const {
        // The digits follow the same order as in Tabs, so the two strings can be read side by
        // side.
        std::string s;
        for (const eng::ui::Panel* p : {board->p_Pop, records->p_Pop, ranking->p_Pop, targets->p_Pop})
            s += X(p) == 0 ? "1" : "0";
        return s;
    }
};

// From the attack placement the exit goes back one step instead of closing: attack cards are
// dropped, the hero setting returns and the window stays stacked. All three heroes have cards
// again because none of them stands in the defence.
TEST_F(BoardWarWindowTest, ExitLeavesTheAttackPlacementForTheHeroSettingAndTheWindowStays) {
    OpenWindow();
    StartAttack({5001, 5002});
    ASSERT_EQ(board->ATKHero.size(), 2u);
    window->OnExit();
    EXPECT_EQ(board->whatnow, P_MINIWAR_ARRANGEMENT::kDefence);
    EXPECT_TRUE(board->ATKHero.empty());
    EXPECT_EQ(X(board->p_Pop2), PopupManager::kClosedX);
    EXPECT_EQ(X(board->p_Pop1), 0);
    EXPECT_EQ(Cards().size(), 3u) << "the side list rebuilt";
    EXPECT_EQ(X(window->p_Pop), 0);
    EXPECT_TRUE(Stacked(window->p_popmain));
}

TEST_F(BoardWarWindowTest, ExitInABattleAsksAndOnlyOkClosesEverything) {
    OpenWindow();
    StartBattle();
    window->OnExit();
    // Asserted, not just expected, since the clicks below make sense only with this question on
    // screen.
    ASSERT_EQ(BoxText(), kLeaveBattle);
    EXPECT_EQ(cPopMsg::g_Instance->Callback(), "OnMiniwarExit");
    EXPECT_EQ(X(board->p_Pop3), 0);
    // Cancel: the battle goes on.
    cPopMsg::g_Instance->btn_Exit->Click();
    EXPECT_EQ(X(board->p_Pop3), 0);
    EXPECT_TRUE(Stacked(window->p_popmain));

    // Cancelling used up the first question, so the exit is pressed again to get one that OK can
    // answer.
    window->OnExit();
    cPopMsg::g_Instance->btn_OK->Click();
    EXPECT_EQ(X(window->p_Pop), PopupManager::kClosedX);
    EXPECT_FALSE(Stacked(window->p_popmain));
    EXPECT_EQ(Open(), "0000");
    EXPECT_TRUE(board->ATKHero.empty());
    // Nothing may stay on the stack, or a panel already closed would still count as open there.
    EXPECT_TRUE(stack->lPanel.empty());
}

// Each pass opens the window anew, because the exit of the pass before closed it. The trace names
// the tab in a failure message.
TEST_F(BoardWarWindowTest, ExitOnAnyTabOutsideTheBattleClosesTheWindow) {
    const std::vector<const char*> tabs{"OnArrangement", "OnLIST", "OnRanking", "OnATK"};
    for (const char* tab : tabs) {
        SCOPED_TRACE(tab);
        OpenWindow();
        window->CallByName(tab);
        window->OnExit();
        EXPECT_EQ(X(window->p_Pop), PopupManager::kClosedX);
        EXPECT_EQ(Open(), "0000");
        EXPECT_FALSE(Stacked(window->p_popmain));
        EXPECT_TRUE(stack->lPanel.empty());
    }
}

TEST_F(BoardWarWindowTest, EachTabOpensItsScreenAndClosesTheOthers) {
    struct Case {
        const char* tab;
        const char* open;
        const char* sprites;
    };
    // OnArrangement comes last: by then the other tabs have closed the board, so the pass shows
    // that it returns, and the checks after the loop find it in the hero setting.
    const std::vector<Case> cases{{"OnLIST", "0100", "0100"},
                                  {"OnRanking", "0010", "0010"},
                                  {"OnATK", "0001", "0001"},
                                  {"OnArrangement", "1000", "1000"}};
    OpenWindow();
    EXPECT_EQ(Open(), "1000");
    EXPECT_EQ(Tabs(), "1000");
    EXPECT_EQ(window->p_popmain->depth, P_MINI_WAR_TAP::kMainDepth);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tab);
        window->CallByName(c.tab);
        EXPECT_EQ(Open(), c.open);
        EXPECT_EQ(Tabs(), c.sprites);
        // The records screen's own box is lit only while that screen is open, which is the second
        // digit: '1' in "0100", '0' in the other three cases.
        EXPECT_EQ(records->box1->spriteName, c.open[1] == '1' ? "btn_03" : "box01");
    }
    EXPECT_EQ(board->whatnow, P_MINIWAR_ARRANGEMENT::kDefence);
    EXPECT_EQ(X(board->p_Pop1), 0);
}

// A tab that left the battle would leave its clock and the computer's turns running unseen: while
// a battle runs every tab asks the exit button's question.
TEST_F(BoardWarWindowTest, EveryTabAsksFirstWhileABattleRuns) {
    for (const char* tab : {"OnArrangement", "OnLIST", "OnRanking", "OnATK"}) {
        SCOPED_TRACE(tab);
        OpenWindow();
        StartBattle();
        // Board and clock are noted just before the tab is pressed. No frame runs until they are
        // compared, so the clock can be tested for exact equality.
        const std::string before = Snapshot();
        const float clock = battle->timers;
        window->CallByName(tab);
        EXPECT_EQ(BoxText(), kLeaveBattle);
        EXPECT_EQ(cPopMsg::g_Instance->Callback(), "OnMiniwarExit");
        EXPECT_EQ(X(board->p_Pop3), 0);
        EXPECT_EQ(Open(), "1000");
        EXPECT_EQ(Tabs(), "1000");
        EXPECT_EQ(Snapshot(), before);
        EXPECT_EQ(battle->timers, clock);
        // Answering OK also ends this pass's battle, so the next tab starts from a closed window.
        cPopMsg::g_Instance->btn_OK->Click();
        EXPECT_EQ(X(window->p_Pop), PopupManager::kClosedX);
        EXPECT_EQ(X(board->p_Pop3), PopupManager::kClosedX);
        EXPECT_FALSE(Stacked(window->p_popmain));
    }
}

// With the result on screen the battle is decided and there is nothing left to lose, so a tab acts
// without asking and takes the result away. The two halves differ in what becomes of the battle
// panel: the records tab leaves it standing, the arrangement tab closes it.
TEST_F(BoardWarWindowTest, OnceTheResultShowsTheTabsActAgain) {
    OpenWindow();
    StartBattle();
    result->EnablePOP(true);
    window->OnLIST();
    EXPECT_FALSE(BoxShown());
    EXPECT_EQ(X(records->p_Pop), 0);
    EXPECT_FALSE(Stacked(result->p_Pop));
    // A lobby tab leaves the battle panel where it is.
    EXPECT_EQ(X(board->p_Pop3), 0);

    OpenWindow();
    StartBattle();
    result->EnablePOP(true);
    // A battle starts with a full clock and no frame has run since, so without this change the
    // check for kBattleSeconds below would pass even if the tab never reset it.
    battle->timers = 12;
    // The arrangement tab hides it and re-arms the clock.
    window->OnArrangement();
    EXPECT_FALSE(BoxShown());
    EXPECT_EQ(X(board->p_Pop3), PopupManager::kClosedX);
    EXPECT_EQ(battle->timers, P_MINIWAR_BATTLESTART::kBattleSeconds);
    EXPECT_EQ(X(board->p_Pop), 0);
}

TEST_F(BoardWarWindowTest, TheOpeningLeadsTheFirstVisitOnlyAlsoAfterARestart) {
    DragMap* map = DragMap::Attach(eng::GameObject::Create("Map", root));
    // The case needs a player who has not seen the opening; with any other value the first visit
    // would go straight to the window.
    ASSERT_EQ(opening->onfoo, 0);
    window->OpenBoardWar();
    EXPECT_EQ(X(opening->p_Pop), 0);
    EXPECT_FLOAT_EQ(map->gameObject()->localPosition.x, P_MINIWAR_OPNING::kMapX);
    EXPECT_FLOAT_EQ(map->gameObject()->localPosition.y, P_MINIWAR_OPNING::kMapY);
    EXPECT_FALSE(Stacked(window->p_popmain));
    EXPECT_EQ(X(window->p_Pop), PopupManager::kClosedX);

    opening->OnMiniwar_guide();
    Settle();
    // The window on the board, nothing stacked.
    EXPECT_EQ(X(window->p_Pop), 0);
    EXPECT_EQ(X(board->p_Pop), 0);
    EXPECT_EQ(board->whatnow, P_MINIWAR_ARRANGEMENT::kDefence);
    EXPECT_TRUE(stack->lPanel.empty());
    EXPECT_FALSE(opening->gameObject()->activeSelf());
    // The visit is stored as well as remembered, which is what the restart further down relies on.
    EXPECT_EQ(P_MINIWAR_OPNING::StoredOping(), 1);
    window->OnExit();

    // This run: the opening stays away.
    window->OpenBoardWar();
    // On this visit the window is stacked, unlike the first time, when it came up through the
    // opening.
    EXPECT_TRUE(Stacked(window->p_popmain));
    window->OnExit();

    // The next run reads "oping" again.
    eng::GameObject::Destroy(opening->gameObject());
    app.RunFrames(1);
    // A newly made screen stands for the next run: its 1 can't come from the destroyed object,
    // only from what was stored.
    P_MINIWAR_OPNING* next = P_MINIWAR_OPNING::Create(root);
    EXPECT_EQ(next->onfoo, 1);
    // Even a direct request to open is refused once the opening has been seen.
    next->EnablePOP(true);
    EXPECT_NE(X(next->p_Pop), 0);
    window->OpenBoardWar();
    EXPECT_NE(X(next->p_Pop), 0);
    EXPECT_TRUE(Stacked(window->p_popmain));
}

TEST_F(BoardWarWindowTest, GuidePagesTurnBetweenTheFirstAndTheLast) {
    window->OnGuide();
    ASSERT_EQ(X(guide->p_Pop), 0);
    EXPECT_EQ(guide->p_Pop->gameObject()->localPosition.y, P_MINIWAR_GUIDE::kY);
    EXPECT_EQ(guide->p_Pop->depth, P_MINIWAR_GUIDE::kDepth);
    const size_t pages = guide->lGuide.size();
    ASSERT_EQ(pages, 5u);
    // One digit per page; exactly one may be 1, and its place must agree with nPage, which counts
    // from 1.
    const auto shown = [this] {
        std::string s;
        for (const eng::GameObject* page : guide->lGuide)
            s += page->activeSelf() ? "1" : "0";
        return s;
    };
    EXPECT_EQ(guide->lb_next->text, "1 / 5");
    // Already on page 1, so turning left must change nothing.
    guide->OnLeft();
    EXPECT_EQ(guide->nPage, 1);
    EXPECT_EQ(shown(), "10000");
    guide->OnRight();
    EXPECT_EQ(guide->lb_next->text, "2 / 5");
    EXPECT_EQ(shown(), "01000");
    // Four turns from page 2 would lead to page 6, so the last one has to stop at 5.
    for (int i = 0; i < 4; ++i)
        guide->OnRight();
    EXPECT_EQ(guide->nPage, 5);
    EXPECT_EQ(guide->lb_next->text, "5 / 5");
    EXPECT_EQ(shown(), "00001");
    // A counter that had run on to 6 unseen would now read 5; "4 / 5" shows that it really
    // stopped.
    guide->OnLeft();
    EXPECT_EQ(guide->lb_next->text, "4 / 5");
    guide->OnExit();
    EXPECT_EQ(X(guide->p_Pop), PopupManager::kClosedX);
    // The next opening starts at page 1.
    guide->EnablePOP(true);
    // The guide was closed on page 4, so this shows that opening resets the page rather than
    // resuming.
    EXPECT_EQ(guide->nPage, 1);
    EXPECT_EQ(shown(), "10000");
}

// objbtn is shared by the list mark and the attack mark: it is lit while at least one is on.
// Turning the list off with the attack on keeps it lit, and only turning off the second one puts
// it out.
TEST_F(BoardWarWindowTest, TheMarksFollowTheirSetters) {
    EXPECT_FALSE(window->objbtn->activeSelf());
    window->Setofflist(true);
    EXPECT_TRUE(window->objlight->activeSelf());
    EXPECT_TRUE(window->objbtn->activeSelf());
    window->SetoffATk(true);
    window->Setofflist(false);
    EXPECT_TRUE(window->objbtn->activeSelf());
    window->SetoffATk(false);
    EXPECT_FALSE(window->objbtn->activeSelf());
    window->Setwarnig(true);
    EXPECT_TRUE(window->objwarnig->activeSelf());
}

}  // namespace
}  // namespace boardtest
