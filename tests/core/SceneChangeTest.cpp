/*
 * Runs scene changes frame by frame and checks the fade, the "Loading" scene between two scenes,
 * and the gauge that decides when the target may come in. LoadLevel first covers the screen, then
 * starts an asynchronous load of "Loading"; the controller there loads nextScene and allows the
 * swap once its gauge is full. nextScene is static and has to be set before the change starts. The
 * cSceneManager sits on an object kept across loads, and the panels of a scene must clear their
 * static instances when it goes.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "app/Scenes.h"
#include "army_battle/P_Fight.h"
#include "army_battle/P_GiftBox.h"
#include "core/LoadingSceneManager.h"
#include "core/LogOut.h"
#include "core/PANEL_Loading.h"
#include "core/PopupManager.h"
#include "core/cPopMsg.h"
#include "core/cSceneManager.h"
#include "core/cScreenManager.h"
#include "engine/app/Application.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "engine/scene/SceneManager.h"
#include "engine/time/Time.h"
#include "engine/ui/Root.h"
#include "engine/ui/Sprite.h"
#include "miniwar/P_MINIWAR_ARRANGEMENT.h"
#include "support/TestClient.h"
#include "tower_raid/P_HAOMOON.h"

namespace {

using testsupport::TestClient;

const std::string& Active() {
    return eng::SceneManager::GetActiveSceneName();
}

class SceneChangeTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Scenes are loaded by name or index from this registration, so it has to come before the
        // first load.
        RegisterScenes();
        global = eng::GameObject::Create("G_GLOBALMANAGER");
        // Without this the first scene swap would destroy the manager in the middle of its own
        // change.
        eng::GameObject::DontDestroyOnLoad(global);
        scenes = global->AddComponent<cSceneManager>();
    }

    // A lone loading controller that loads nothing, for its per-frame steps.
    LoadingSceneManager* LoneLoadingController() {
        // The name belongs to no registered scene, so the controller's own load comes to nothing
        // and the gauge moves only when a test moves it.
        LoadingSceneManager::nextScene = "NoSuchScene";
        eng::GameObject* root = eng::GameObject::Create("UI Root (3D)");
        root->AddComponent<eng::ui::Root>();
        return LoadingSceneManager::Create(root);
    }

    TestClient app;
    eng::GameObject* global = nullptr;
    cSceneManager* scenes = nullptr;
};

TEST_F(SceneChangeTest, ChangeGoesThroughLoadingAndSwapsOnlyAtAFullGauge) {
    // Starts from a full game scene so that its static instances are set; the null checks after
    // the swap would otherwise prove nothing.
    ASSERT_TRUE(eng::SceneManager::LoadScene("MainGame"));
    app.RunFrames(1);
    ASSERT_NE(P_Fight::g_Instance, nullptr);
    ASSERT_NE(PopupManager::g_Instance, nullptr);

    LoadingSceneManager::nextScene = "Login";
    // The fade speed and the wait measured below are both 0.4, not the 0.3 passed in.
    cSceneManager::LoadLevel("Loading", 0.3f);
    const double start = eng::Time::timeAsDouble;
    EXPECT_TRUE(cSceneManager::Fading());
    EXPECT_EQ(scenes->_nFadeDir, 1);
    EXPECT_FLOAT_EQ(scenes->_fFadeSpeed, 0.4f);
    // The load must not start before the cover fade has had its time.
    EXPECT_EQ(cSceneManager::AsyncOperation(), nullptr);

    ASSERT_TRUE(app.RunUntil([] { return cSceneManager::AsyncOperation() != nullptr; }, 120));
    const double waited = eng::Time::timeAsDouble - start;
    EXPECT_GE(waited, 0.4 - 1e-4);
    // The wait ends on a frame boundary, so it may run over by up to two steps. The lower bound
    // allows for rounding in the summed time.
    EXPECT_LT(waited, 0.4 + 2 * TestClient::kStep);
    EXPECT_EQ(Active(), "MainGame");

    ASSERT_TRUE(app.RunUntil([] { return Active() == "Loading"; }, 10));
    EXPECT_TRUE(cSceneManager::IsDoneLoadScene());
    // The direction turns from 1, covering, to -1, uncovering, once "Loading" is up.
    EXPECT_EQ(scenes->_nFadeDir, -1);
    EXPECT_FLOAT_EQ(scenes->_fFadeSpeed, 0.4f);
    EXPECT_EQ(eng::GameObject::Find("G_GLOBALMANAGER"), global);
    EXPECT_EQ(cSceneManager::Instance(), scenes);
    // These panels went with "MainGame". An instance still set here would point at a destroyed
    // object.
    EXPECT_EQ(P_Fight::g_Instance, nullptr);
    EXPECT_EQ(P_GiftBox::g_Instance, nullptr);
    EXPECT_EQ(P_HAOMOON::g_Instance, nullptr);
    EXPECT_EQ(P_MINIWAR_ARRANGEMENT::g_Instance, nullptr);
    EXPECT_EQ(PopupManager::g_Instance, nullptr);
    EXPECT_EQ(PANEL_Loading::GetInstance(), nullptr);
    EXPECT_EQ(LogOut::g_Instance, nullptr);
    EXPECT_EQ(cPopMsg::g_Instance, nullptr);

    eng::GameObject* controllerObj = eng::GameObject::Find("UI Root (3D)/LoadingSceneManager");
    ASSERT_NE(controllerObj, nullptr);
    // A Ref turns empty when its object is destroyed, which lets the test ask after the swap
    // whether the controller is gone. A plain pointer would dangle by then.
    eng::Ref<LoadingSceneManager> controller = controllerObj->GetComponent<LoadingSceneManager>();
    ASSERT_TRUE(controller);
    std::vector<float> fills;
    // The limit of 600 frames ends the loop if the gauge never fills; the check after it then
    // reports the failure.
    for (int i = 0; i < 600 && Active() == "Loading"; ++i) {
        // Sampled before the frame runs, so each value is the one the previous frame ended with.
        // The frame that fills the gauge also brings in the target, so a value of 1 is never
        // sampled.
        fills.push_back(controller->spr_Gage->fillAmount);
        app.RunFrames(1);
    }
    ASSERT_EQ(Active(), "Login");
    // Every frame that ended with the gauge short of full kept "Loading" up.
    ASSERT_GT(fills.size(), 30u);  // eased, not jumped
    for (size_t i = 0; i < fills.size(); ++i) {
        EXPECT_LT(fills[i], 1.0f) << "frame " << i;
        if (i > 0) {
            EXPECT_GE(fills[i], fills[i - 1]) << "frame " << i;
        }
    }
    EXPECT_FALSE(controller);
    EXPECT_EQ(eng::GameObject::Find("G_GLOBALMANAGER"), global);
    EXPECT_NE(PopupManager::g_Instance, nullptr);
    EXPECT_NE(cScreenManager::self, nullptr);
    EXPECT_EQ(scenes->_nFadeDir, -1);
    EXPECT_TRUE(app.Logged("Scene = Loading"));
    EXPECT_TRUE(app.Logged("Scene = Login"));
}

// Two presses fall within the 0.4 s cover and a third while "Loading" itself loads. None of them
// may restart the change, start a second one or lose the target.
TEST_F(SceneChangeTest, RepeatedLoadLevelStillEndsInTheTarget) {
    ASSERT_TRUE(eng::SceneManager::LoadScene("MainGame"));
    app.RunFrames(1);
    LoadingSceneManager::nextScene = "Login";
    for (int press = 0; press < 2; ++press) {  // a second press while covering
        cSceneManager::LoadLevel("Loading", 0.3f);
        app.RunFrames(5);
    }
    ASSERT_TRUE(app.RunUntil([] { return cSceneManager::AsyncOperation() != nullptr; }, 120));
    cSceneManager::LoadLevel("Loading", 0.3f);  // and one more while "Loading" itself loads
    ASSERT_TRUE(app.RunUntil([] { return Active() == "Login"; }, 1200));
    EXPECT_EQ(app.CountLogged("Scene = Loading"), 1u);
    // Two more seconds would bring out a repeated change that had only been put off.
    app.RunFrames(120);
    EXPECT_EQ(Active(), "Login");
}

TEST_F(SceneChangeTest, RefusedChangeLeavesTheOneUnderWayAlone) {
    ASSERT_TRUE(eng::SceneManager::LoadScene("MainGame"));
    app.RunFrames(1);
    LoadingSceneManager::nextScene = "Login";
    cSceneManager::LoadLevel("Loading", 0.3f);
    ASSERT_TRUE(app.RunUntil([] { return cSceneManager::AsyncOperation() != nullptr; }, 120));
    ASSERT_FALSE(cSceneManager::IsDoneLoadScene());
    ASSERT_TRUE(cSceneManager::Fading());

    // The index is looked up by name, so the test does not depend on the order in which scenes are
    // registered.
    int allMap = -1;
    for (int i = 0; i < eng::SceneManager::sceneCount(); ++i)
        if (eng::SceneManager::NameOf(i) == "AllMap") allMap = i;
    ASSERT_GE(allMap, 0);
    // Each way of asking for a change is refused with a log line. The call without a scene has no
    // name of its own to report, and its line names Login, the value of nextScene at that moment.
    const struct {
        const char* what;
        std::function<void()> load;
        const char* log;
    } refused[] = {
        {"by name", [] { cSceneManager::LoadLevel("AllMap", 0.3f); },
         "Scene change already under way; AllMap not loaded again"},
        {"by index", [allMap] { cSceneManager::LoadLevel(allMap, 0.3f); },
         "Scene change already under way; AllMap not loaded again"},
        {"without a scene", [] { cSceneManager::DontLoadSceneFade(0.3f); },
         "Scene change already under way; Login not loaded again"},
    };
    for (const auto& r : refused) {
        SCOPED_TRACE(r.what);
        // The first two rows expect the same text, so the line of one must not be left to satisfy
        // the other.
        app.ClearLog();
        r.load();
        EXPECT_TRUE(app.Logged(r.log));
        EXPECT_TRUE(cSceneManager::Fading());
        // A refused call must not overwrite the name or the flag, because the load under way still
        // uses them.
        EXPECT_EQ(scenes->_LevelName, "Loading");
        EXPECT_TRUE(scenes->_bIsLodeScene);
    }
    ASSERT_TRUE(app.RunUntil([] { return Active() == "Login"; }, 1200));
    EXPECT_FALSE(app.LoggedContaining("Scene = AllMap"));
}

TEST_F(SceneChangeTest, LevelLoadedByBuildIndexWhenNoNameIsGiven) {
    int index = -1;
    for (int i = 0; i < eng::SceneManager::sceneCount(); ++i)
        if (eng::SceneManager::NameOf(i) == "AllMap") index = i;
    ASSERT_GE(index, 0);
    cSceneManager::LoadLevel(index, 0.3f);
    // An empty name marks a change that goes by build index; a name left here would send it
    // elsewhere.
    EXPECT_TRUE(scenes->_LevelName.empty());
    EXPECT_TRUE(app.RunUntil([] { return Active() == "AllMap"; }, 60));
}

TEST_F(SceneChangeTest, InstanceIsFetchedFromTheGlobalManagerAndMissingOneIsHarmless) {
    // Drops the cached pointer, so Instance has to find the manager again through the
    // G_GLOBALMANAGER object.
    cSceneManager::_g_Instance = nullptr;
    EXPECT_EQ(cSceneManager::Instance(), scenes);

    eng::GameObject::Destroy(global);
    app.RunFrames(1);
    EXPECT_EQ(cSceneManager::Instance(), nullptr);
    // With no manager to run the change, the call leaves a log line and the active scene stays.
    cSceneManager::LoadLevel("Loading", 0.3f);
    app.RunSeconds(1);
    EXPECT_TRUE(app.Logged("No scene manager to load Loading"));
    EXPECT_NE(Active(), "Loading");
}

// A frame moves the alpha by speed times 0.02. At 0.4 that is 0.008, so the full way takes 125
// frames and 400 are plenty. At 80 it is 1.6, more than the whole range in one frame, which leaves
// the range unless it is clamped. Each row starts from the alpha the previous one ended with.
TEST_F(SceneChangeTest, FadeAlphaStaysWithinZeroAndOne) {
    struct Row {
        int dir;
        float speed;
        float end;
    };
    const Row rows[] = {{1, 0.4f, 1}, {-1, 0.4f, 0}, {1, 80, 1}, {-1, 80, 0}};
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message() << "dir " << row.dir << " speed " << row.speed);
        scenes->BeginFade(row.dir, row.speed);
        for (int i = 0; i < 400; ++i) {
            app.RunFrames(1);
            ASSERT_GE(scenes->_fAlpha, 0.0f);
            ASSERT_LE(scenes->_fAlpha, 1.0f);
        }
        // Exact comparison works because clamping puts the end value at precisely 0 or 1.
        EXPECT_EQ(scenes->_fAlpha, row.end);
    }
}

TEST_F(SceneChangeTest, FadeStepsByTheFixedStepWhateverTheFrameTime) {
    // Starting in the middle leaves room for three steps of 0.008 without touching a limit, which
    // would shorten a step.
    scenes->_fAlpha = 0.5f;
    scenes->BeginFade(-1, 0.4f);
    for (float dt : {1.0f / 60, 1.0f / 10, 1.0f / 200}) {
        const float before = scenes->_fAlpha;
        eng::Application::RunFrame(dt);
        EXPECT_NEAR(before - scenes->_fAlpha, 0.4f * 0.02f, 1e-6f) << "frame of " << dt << " s";
    }
}

TEST_F(SceneChangeTest, LightRidesOnTheGaugeEnd) {
    LoadingSceneManager* loading = LoneLoadingController();
    const float y = loading->spr_LoadingEffect->gameObject()->localPosition.y;
    const struct { float fill, x; } rows[] = {{0, -233}, {0.5f, 0}, {1, 233}, {0.25f, -116.5f}};
    for (const auto& row : rows) {
        loading->spr_Gage->fillAmount = row.fill;
        app.RunFrames(1);
        const eng::Vec3 p = loading->spr_LoadingEffect->gameObject()->localPosition;
        EXPECT_FLOAT_EQ(p.x, row.x) << "fill " << row.fill;
        EXPECT_EQ(p.y, y);
        EXPECT_EQ(p.z, 0);
    }
}

// One cycle has 13 steps: five names once each and the sixth eight times. The fourteenth entry
// shows the return to the first.
TEST_F(SceneChangeTest, LogoShowsFiveFramesThenHoldsTheSixthForEightSteps) {
    LoadingSceneManager* loading = LoneLoadingController();
    std::vector<std::string> shown;
    for (int i = 0; i < 2000 && shown.size() < 14; ++i) {
        app.RunFrames(1);
        // The timer goes back to 0 in the frame where the logo steps, so this takes one name for
        // each step and not one for each frame.
        if (loading->fAniTime_Title == 0) shown.push_back(loading->spr_Title->spriteName);
    }
    const std::vector<std::string> expected = {
        "로반로고애니1", "로반로고애니2", "로반로고애니3", "로반로고애니4", "로반로고애니5",
        "로반로고애니6", "로반로고애니6", "로반로고애니6", "로반로고애니6", "로반로고애니6",
        "로반로고애니6", "로반로고애니6", "로반로고애니6", "로반로고애니1"};
    EXPECT_EQ(shown, expected);
}

// The fill moves by (target - fill) * t, with t held to at most 1 for the move. Below 0.9 the
// target is the progress: from 0.2 towards 0.5 at t 0.5 gives 0.35. From 0.9 on it is 1. The timer
// restarts if the moved fill has reached the progress: from 0.5 towards 0.3 at t 0.2 gives 0.46,
// still ahead, so t becomes 0.
TEST_F(SceneChangeTest, GaugeStepEasesTowardsProgressAndAllowsOnlyAtExactlyOne) {
    LoadingSceneManager* loading = LoneLoadingController();
    const struct {
        float fill, progress, t;
        float fillAfter, tAfter;
        bool allowed;
    } rows[] = {
        {0, 0.9f, 0.5f, 0.5f, 0.5f, false},        // held at 0.9: towards 1
        {0.99f, 0.9f, 0.5f, 0.995f, 0.5f, false},  // nearly full is not full
        {0.5f, 0.9f, 1, 1, 1, true},               // full: the target may come in
        {0.5f, 0.9f, 3, 1, 3, true},               // the timer is clamped for the ease only
        {0.2f, 0.5f, 0.5f, 0.35f, 0.5f, false},    // below 0.9: towards the progress
        {0.4f, 0.5f, 1, 0.5f, 0, false},           // caught up: the timer restarts
        {0.5f, 0.3f, 0.2f, 0.46f, 0, false},       // ahead of it counts as caught up
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(testing::Message()
                     << "fill " << row.fill << " progress " << row.progress << " t " << row.t);
        // A bare operation stands in for a real load. Its flag starts false, so a true afterwards
        // comes from StepGauge.
        eng::AsyncOperation op;
        op.progress = row.progress;
        op.allowSceneActivation = false;
        loading->spr_Gage->fillAmount = row.fill;
        float t = row.t;
        loading->StepGauge(op, t);
        EXPECT_FLOAT_EQ(loading->spr_Gage->fillAmount, row.fillAfter);
        EXPECT_FLOAT_EQ(t, row.tAfter);
        EXPECT_EQ(op.allowSceneActivation, row.allowed);
    }
}

// The controller's load fails, and with nothing to swap in the scene stays active while the client
// keeps running frames.
TEST_F(SceneChangeTest, UnknownNextSceneLeavesTheLoadingSceneUp) {
    LoadingSceneManager::nextScene = "NoSuchScene";
    ASSERT_TRUE(eng::SceneManager::LoadScene("Loading"));
    app.RunSeconds(2);
    EXPECT_EQ(Active(), "Loading");
    EXPECT_TRUE(app.Logged("Scene not found: NoSuchScene"));
}

}  // namespace
