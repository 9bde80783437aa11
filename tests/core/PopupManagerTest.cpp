/*
 * Checks the stack of open pop-ups: their order, the depth each one is drawn at, and what the back
 * key does to the top one. A pop-up is opened by moving it to x 0 and parked at x 1500, and its
 * place in the stack decides its depth. Tests build plain panels or real screens under one UI
 * root, open them through EnablePOP, and send the back key over two frames because the stack acts
 * on the release. The scene suite at the end presses the key with nothing open, where the outcome
 * depends on the scene.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "app/Scenes.h"
#include "army_battle/P_BARRACKS.h"
#include "army_battle/P_GiftBox.h"
#include "core/LoadingSceneManager.h"
#include "core/LogOut.h"
#include "core/PopupManager.h"
#include "core/SOUND01.h"
#include "core/cPopMsg.h"
#include "core/cSceneManager.h"
#include "core/cSocketProcess.h"
#include "core/net/IPWORKSSOCKET.h"
#include "engine/app/Application.h"
#include "engine/audio/Audio.h"
#include "engine/input/Input.h"
#include "engine/object/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Label.h"
#include "engine/ui/Panel.h"
#include "engine/ui/Root.h"
#include "engine/ui/ScrollView.h"
#include "heroes_items/P_DrugStore.h"
#include "heroes_items/P_EXCHANGE.h"
#include "heroes_items/P_Smithy.h"
#include "miniwar/P_MINIWAR_ARRANGEMENT.h"
#include "support/FakeServer.h"
#include "support/TestClient.h"
#include "town/P_Top.h"

namespace {

using namespace std::chrono_literals;
using eng::ui::Panel;

const char* const kMiniwarQuestion = "지금 게임을 종료하면 패배합니다.\n그래도 종료하시겠습니까?";

class PopupManagerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        root = eng::GameObject::Create("UI Root (3D)");
        root->AddComponent<eng::ui::Root>();
        stack = eng::GameObject::Create("PopupManager", root)->AddComponent<PopupManager>();
    }

    // Starts a panel off with half scale and a y of the caller's choice, so a test can see that
    // opening restores the scale to 1 and leaves y alone. Using a name again replaces the map
    // entry but does not destroy the earlier panel.
    Panel* Popup(const std::string& name, float y = 0) {
        Panel* p = PopupManager::CreateParkedPanel(name, root);
        p->gameObject()->localPosition.y = y;
        p->gameObject()->localScale = {0.5f, 0.5f, 0.5f};
        panels[name] = p;
        return p;
    }

    // An entry tests false once its panel has been destroyed; such entries are named "(gone)"
    // instead of being followed.
    std::vector<std::string> Stacked() const {
        std::vector<std::string> names;
        for (const auto& r : stack->lPanel)
            names.push_back(r ? r->gameObject()->name : "(gone)");
        return names;
    }

    static float X(const Panel* p) { return p->gameObject()->localPosition.x; }

    void PressBack() {
        eng::Input::InjectKeyPress(eng::KeyCode::Escape);
        app.RunFrames(2);  // down, then up: the stack reacts to the release
    }

    testsupport::TestClient app;
    eng::GameObject* root = nullptr;
    PopupManager* stack = nullptr;
    std::map<std::string, Panel*> panels;
};

TEST_F(PopupManagerTest, OpeningAndClosingKeepStackOrderAndDepths) {
    struct Step {
        bool on;
        const char* panel;
    };
    struct Shown {
        int depth;
        float x;
    };
    // Opening takes a panel out of the stack if it is there, puts it on top and renumbers from 200
    // in steps of 4. Closing drops it and moves it to x 1500 without renumbering. So after A, B, C
    // and closing B, A and C keep 200 and 208; opening D then gives A 200, C 204 and D 208. The
    // -200 in the last case is the depth of a parked panel that has not been opened.
    const struct {
        const char* name;
        std::vector<Step> steps;
        std::vector<std::string> stacked;
        std::map<std::string, Shown> after;
    } cases[] = {
        {"three openings step by four",
         {{true, "A"}, {true, "B"}, {true, "C"}},
         {"A", "B", "C"},
         {{"A", {200, 0}}, {"B", {204, 0}}, {"C", {208, 0}}}},
        {"reopening moves to the top",
         {{true, "A"}, {true, "B"}, {true, "C"}, {true, "A"}},
         {"B", "C", "A"},
         {{"B", {200, 0}}, {"C", {204, 0}}, {"A", {208, 0}}}},
        {"closing the middle renumbers nothing",
         {{true, "A"}, {true, "B"}, {true, "C"}, {false, "B"}},
         {"A", "C"},
         {{"A", {200, 0}}, {"B", {204, 1500}}, {"C", {208, 0}}}},
        {"the next opening renumbers all",
         {{true, "A"}, {true, "B"}, {true, "C"}, {false, "B"}, {true, "D"}},
         {"A", "C", "D"},
         {{"A", {200, 0}}, {"C", {204, 0}}, {"D", {208, 0}}}},
        {"closing what is not open only parks it",
         {{true, "A"}, {false, "D"}},
         {"A"},
         {{"A", {200, 0}}, {"D", {-200, 1500}}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one manager. The stack is emptied before the old panels are destroyed,
        // so no entry of the previous case is left in it.
        stack->lPanel.clear();
        float y = 10;
        for (const char* name : {"A", "B", "C", "D"}) {
            if (panels.count(name)) eng::GameObject::Destroy(panels[name]->gameObject());
            // y grows before it is used, giving 20, 30, 40 and 50. None is 0, so the later check
            // on y would notice an opening that reset it.
            Popup(name, y += 10);
        }
        for (const Step& s : c.steps)
            stack->EnablePOP(s.on, panels[s.panel]);
        EXPECT_EQ(Stacked(), c.stacked);
        for (const auto& [name, shown] : c.after) {
            const eng::GameObject* obj = panels[name]->gameObject();
            EXPECT_EQ(panels[name]->depth, shown.depth) << name;
            EXPECT_EQ(obj->localPosition.x, shown.x) << name;
            EXPECT_EQ(obj->localPosition.z, 0) << name;
            EXPECT_NE(obj->localPosition.y, 0) << name << " keeps its y";
            if (shown.x == 0) {
                EXPECT_EQ(obj->localScale, (eng::Vec3{1, 1, 1})) << name;
            }
        }
    }
}

TEST_F(PopupManagerTest, ScrollViewOfAnOpenPopupSitsOneAbove) {
    Panel* list = Popup("LIST");
    // Created ahead of Rows, so a search that took inactive children would come upon this scroll
    // view first.
    eng::GameObject* hidden = eng::GameObject::Create("Hidden", list->gameObject());
    Panel* hiddenPanel = hidden->AddComponent<Panel>();
    hidden->AddComponent<eng::ui::ScrollView>();
    hidden->SetActive(false);
    eng::GameObject* rows = eng::GameObject::Create("Rows", list->gameObject());
    Panel* rowsPanel = rows->AddComponent<Panel>();
    rows->AddComponent<eng::ui::ScrollView>();

    stack->EnablePOP(true, Popup("A"));
    stack->EnablePOP(true, list);
    EXPECT_EQ(list->depth, 204);
    // One above its pop-up at 204 and still below 208, where the next pop-up would go.
    EXPECT_EQ(rowsPanel->depth, 205);
    EXPECT_EQ(hiddenPanel->depth, 0) << "inactive children are not searched";
}

TEST_F(PopupManagerTest, ChestBackgroundAndLinesGoBelowTheChests) {
    P_GiftBox* box = P_GiftBox::Create(root);
    stack->EnablePOP(true, Popup("A"));
    stack->EnablePOP(true, box->p_Pop);
    EXPECT_EQ(box->p_Pop->depth, 204);
    // The chest screen turns the usual order round: its scroll view goes one below the pop-up and
    // the background two below. The step of 4 leaves room for this, as 202 is still above A at
    // 200.
    EXPECT_EQ(box->scrollview->panel()->depth, 203);
    EXPECT_EQ(box->p_Pop_BG->depth, 202);

    // A moves to the top, so the chest screen becomes the lowest at 200 and its two lower panels
    // follow to 199 and 198, under the usual starting depth.
    stack->EnablePOP(true, panels["A"]);  // renumbering moves them along
    EXPECT_EQ(box->p_Pop->depth, 200);
    EXPECT_EQ(box->scrollview->panel()->depth, 199);
    EXPECT_EQ(box->p_Pop_BG->depth, 198);
}

TEST_F(PopupManagerTest, ChestPanelWithoutItsScreenIsNumberedLikeAnyOther) {
    // Carries the chest panel's name, but no P_GiftBox has been created, so the special numbering
    // has no screen to work on and must fall back to the plain one.
    Panel* chests = Popup("P_GIFTBOX");
    stack->EnablePOP(true, chests);
    EXPECT_EQ(chests->depth, 200);
}

TEST_F(PopupManagerTest, DestroyedPopupLeavesTheStack) {
    stack->EnablePOP(true, Popup("A"));
    stack->EnablePOP(true, Popup("B"));
    eng::GameObject::Destroy(panels["B"]->gameObject());
    // Gives the destruction a frame to take effect before the stack is used again.
    app.RunFrames(1);
    stack->EnablePOP(true, Popup("C"));
    EXPECT_EQ(Stacked(), (std::vector<std::string>{"A", "C"}));
    EXPECT_EQ(panels["C"]->depth, 204);
    // Two presses for two living pop-ups: C closes first, then A. An entry left behind by B would
    // use up one of them.
    PressBack();
    PressBack();
    EXPECT_TRUE(stack->lPanel.empty());
    EXPECT_EQ(X(panels["A"]), 1500);
}

TEST_F(PopupManagerTest, BackKeyClosesOnlyTheTopPopup) {
    stack->EnablePOP(true, Popup("A"));
    stack->EnablePOP(true, Popup("B"));
    // Injected directly and not through PressBack, to look at the stack between the press and the
    // release.
    eng::Input::InjectKeyPress(eng::KeyCode::Escape);
    app.RunFrames(1);
    EXPECT_EQ(X(panels["B"]), 0) << "the press alone does nothing; the release does";
    app.RunFrames(1);
    EXPECT_EQ(X(panels["B"]), 1500);
    EXPECT_EQ(X(panels["A"]), 0);
    EXPECT_EQ(Stacked(), (std::vector<std::string>{"A"}));
}

TEST_F(PopupManagerTest, BackKeyLeavesDuelRaidAndTowerBattleScreensOpen) {
    for (const char* name : {"P_FIGHT_SELECT", "P_FIGHT", "P_GIFTBOX", "P_HAOMOON", "P_HAOMOON_RESULT",
                             "P_CLOUDTOWER_MAINGAME"}) {
        SCOPED_TRACE(name);
        // The key leaves these screens on the stack, so it has to be emptied by hand before the
        // next name.
        stack->lPanel.clear();
        stack->EnablePOP(true, Popup("A"));
        Panel* top = Popup(name);
        stack->EnablePOP(true, top);
        PressBack();
        EXPECT_EQ(X(top), 0);
        EXPECT_EQ(Stacked(), (std::vector<std::string>{"A", name}));
    }
}

TEST_F(PopupManagerTest, BackKeyOnThePostBoxAsksForNewPostAndClosesIt) {
    testsupport::FakeServer server;
    eng::GameObject* global = eng::GameObject::Create("G_GLOBALMANAGER");
    auto* link = global->AddComponent<IPWORKSSOCKET>();
    // Set by hand, because no scene is loaded here; the link it works with sits on the same
    // object.
    cSocketProcess::_g_Instance = global->AddComponent<cSocketProcess>();
    ASSERT_TRUE(app.Connect(*link, "127.0.0.1", server.port()));
    // Waits until the server has seen the client too, so the request sent by the key press has
    // somewhere to arrive.
    ASSERT_TRUE(server.WaitForClient(10s));

    Panel* post = Popup("P_POST");
    stack->EnablePOP(true, post);
    PressBack();
    EXPECT_EQ(X(post), 1500);
    EXPECT_TRUE(stack->lPanel.empty());
    // The request travels over a real connection, so this waits in real time, for up to 10 s.
    const auto request = server.WaitForCode("115990", 10s);
    ASSERT_TRUE(request.has_value());
    EXPECT_EQ(request->flag, '1');
}

// A building screen and the sound its opening loops on channel 2.
struct Building {
    // The screens are separate types, so their operations are held as functions and one loop can
    // run them all.
    const char* name;
    SOUNDIDX01 sound;
    std::function<void(eng::GameObject* parent)> create;
    std::function<void(bool)> enable;
    std::function<Panel*()> panel;
};

// The functions look up Screen::g_Instance when they are called. The table is built before the
// loop creates the screens, so an instance fetched while building it would be too early.
template <class Screen, class PanelOf>
Building BuildingOf(const char* name, SOUNDIDX01 sound, PanelOf panelOf) {
    return {name, sound, [](eng::GameObject* parent) { Screen::Create(parent); },
            [](bool on) { Screen::g_Instance->EnablePOP(on); },
            [panelOf] { return panelOf(*Screen::g_Instance); }};
}

TEST_F(PopupManagerTest, BackKeyOnABuildingEndsItsLoopingSoundWithIt) {
    // Lets the test run without a sound device; the source still keeps the playing state that is
    // checked below.
    eng::Audio::UseNullBackend();
    SOUND01* sound = eng::GameObject::Create("SOUND01")->AddComponent<SOUND01>();
    // Channel 2 is the one the building loops use. The reference is taken once, since the same
    // source serves all five buildings.
    eng::AudioSource& loop = *sound->chSound[2].get();
    const Building buildings[] = {
        BuildingOf<P_Smithy>("smithy", SOUNDIDX01::TOWER_SMITHY, [](P_Smithy& s) { return s.p_Pop; }),
        BuildingOf<P_Top>("merchant guild", SOUNDIDX01::TOWER_GUILD, [](P_Top& s) { return s.p_Pop; }),
        BuildingOf<P_DrugStore>("drug store", SOUNDIDX01::TOWER_HOSPITAL,
                                [](P_DrugStore& s) { return s.p_Pop; }),
        BuildingOf<P_EXCHANGE>("market", SOUNDIDX01::TOWER_AUCTION, [](P_EXCHANGE& s) { return s.p_Pop; }),
        BuildingOf<P_BARRACKS>("barracks", SOUNDIDX01::TOWER_ARMY, [](P_BARRACKS& s) { return s.p_Pop; }),
    };
    for (const Building& b : buildings) {
        SCOPED_TRACE(b.name);
        b.create(root);
        app.RunFrames(1);  // the building starts, as on its scene's first frame
        b.enable(true);
        ASSERT_TRUE(sound->play(b.sound, 0, true));  // as the building's opening does
        Panel* building = b.panel();

        // A pop-up over the building closes alone; the building and its sound go on.
        Panel* over = Popup("A");
        stack->EnablePOP(true, over);
        PressBack();
        EXPECT_EQ(X(over), 1500);
        EXPECT_EQ(X(building), 0);
        EXPECT_TRUE(loop.isPlaying());

        // With the upper pop-up gone, the building is on top, so this press closes it and must
        // stop the loop as well.
        PressBack();
        EXPECT_EQ(X(building), 1500);
        EXPECT_TRUE(stack->lPanel.empty());
        EXPECT_FALSE(loop.isPlaying());
        // A second later it is still silent, so nothing has started the loop again. The empty
        // stack also leaves a clean start for the next building.
        app.RunSeconds(1);
        EXPECT_FALSE(loop.isPlaying());
    }
}

TEST_F(PopupManagerTest, BackKeyDuringTheBoardWarBattleAsksBeforeLeaving) {
    cPopMsg* box = cPopMsg::Create(root);
    P_MINIWAR_ARRANGEMENT* board = P_MINIWAR_ARRANGEMENT::Create(root);
    // The battle counts as running while its panel stands at x 1000 or less: 1000 still asks,
    // 1000.5 no longer does and the key closes the top pop-up as usual.
    const struct {
        float battleX;
        bool asks;
    } rows[] = {{0, true}, {1000, true}, {1000.5f, false}, {1500, false}};
    for (const auto& row : rows) {
        SCOPED_TRACE(testing::Message() << "battle panel at x " << row.battleX);
        // Puts away the question of the previous row and clears its text, so that neither can pass
        // for a result of this row.
        stack->EnablePOP(false, box->p_Pop);
        box->lb_Msg->text.clear();
        // Moved directly and not through EnablePOP, so the battle panel is not on the stack; its
        // position alone makes the difference.
        board->p_Pop3->gameObject()->localPosition.x = row.battleX;
        Panel* top = Popup("A");
        stack->EnablePOP(true, top);
        PressBack();
        if (!row.asks) {
            EXPECT_EQ(X(top), 1500);
            EXPECT_EQ(X(box->p_Pop), 1500);
            continue;
        }
        EXPECT_EQ(X(top), 0);
        EXPECT_EQ(X(box->p_Pop), 0);
        // The question goes on top of the pop-up, which stays open beneath it.
        EXPECT_EQ(stack->lPanel.back().get(), box->p_Pop);
        EXPECT_EQ(box->lb_Msg->text, kMiniwarQuestion);
        EXPECT_EQ(box->Callback(), "OnMiniwarExit");

        PressBack();  // the question itself on top: asked again, nothing closed
        EXPECT_EQ(X(box->p_Pop), 0);
        EXPECT_EQ(X(top), 0);
        EXPECT_EQ(stack->lPanel.back().get(), box->p_Pop);
        EXPECT_EQ(box->Callback(), "OnMiniwarExit");
        // The key did not close this pop-up, so it is removed here, together with the map entry
        // that would otherwise point to a destroyed panel.
        eng::GameObject::Destroy(top->gameObject());
        panels.erase("A");
    }
}

// The back key with nothing open, scene by scene.
class BackKeyInSceneTest : public ::testing::TestWithParam<const char*> {
  protected:
    testsupport::TestClient app;
};

TEST_P(BackKeyInSceneTest, WithNothingOpen) {
    const std::string scene = GetParam();
    RegisterScenes();
    eng::GameObject* global = eng::GameObject::Create("G_GLOBALMANAGER");
    // Without this, loading the scene would destroy the object and the scene manager on it.
    eng::GameObject::DontDestroyOnLoad(global);
    global->AddComponent<cSceneManager>();
    LoadingSceneManager::nextScene = "NoSuchScene";  // "Loading" stays up
    ASSERT_TRUE(eng::SceneManager::LoadScene(scene));
    // Lets the scene's components start before the key arrives.
    app.RunFrames(1);

    eng::Input::InjectKeyPress(eng::KeyCode::Escape);
    app.RunFrames(2);

    // Login is the one scene of the four where the key quits the program.
    EXPECT_EQ(eng::Application::IsQuitting(), scene == "Login");
    const bool town = scene == "MainGame" || scene == "AllMap";
    if (town) {
        ASSERT_NE(LogOut::g_Instance, nullptr);
        EXPECT_EQ(LogOut::g_Instance->p_Pop->gameObject()->localPosition.x, 0);
        EXPECT_EQ(PopupManager::g_Instance->lPanel.size(), 1u);

        // The log-out box is now on the stack, so this press takes the ordinary path and closes it
        // instead of opening it again.
        eng::Input::InjectKeyPress(eng::KeyCode::Escape);  // and the next press closes it
        app.RunFrames(2);
        EXPECT_EQ(LogOut::g_Instance->p_Pop->gameObject()->localPosition.x, 1500);
        EXPECT_FALSE(eng::Application::IsQuitting());
    } else if (LogOut::g_Instance) {
        EXPECT_NE(LogOut::g_Instance->p_Pop->gameObject()->localPosition.x, 0);
    }
    // Whatever the key did, it must not have changed the scene.
    EXPECT_EQ(eng::SceneManager::GetActiveSceneName(), scene);
}

// The scene name becomes the test's suffix, so a new value may contain letters, digits and
// underscores but no blanks or other signs.
INSTANTIATE_TEST_SUITE_P(Scenes, BackKeyInSceneTest,
                         ::testing::Values("Login", "AllMap", "MainGame", "Loading"),
                         [](const auto& info) { return std::string(info.param); });

}  // namespace
