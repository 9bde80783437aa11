/*
 * Checks how the screen set-up object reduces the screen size to an aspect ratio and scales the UI
 * root to suit as a scene loads. A small registered scene builds a root with marker values; the
 * test sets the static screen size, loads that scene and reads both the object's ratio fields and
 * the root. The remaining tests cover queries made without a load, the choice of a desktop window
 * and the rule that the first set-up object outlives later copies.
 */
#include <gtest/gtest.h>

#include <string>

#include "app/Scenes.h"
#include "core/cScreenManager.h"
#include "engine/app/Screen.h"
#include "engine/object/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Root.h"
#include "support/TestClient.h"

namespace {

using Scaling = eng::ui::Root::Scaling;

// A root with values no rule writes, to see what the screen set-up changed.
void BuildMarkedRoot() {
    auto* root = eng::GameObject::Create("UI Root (3D)")->AddComponent<eng::ui::Root>();
    root->scalingStyle = Scaling::Fixed;
    root->manualWidth = 1;
    root->manualHeight = 1;
    root->minimumHeight = 1;
    root->maximumHeight = 1;
}

class cScreenManagerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        eng::SceneManager::Register("ScreenSetUpTest", BuildMarkedRoot);
        manager = eng::GameObject::Create("cScreenManager")->AddComponent<cScreenManager>();
    }

    // The screen size has to be set before the load, because the root is scaled in the course of
    // it. The returned root belongs to the scene just loaded, and is null if that scene has none.
    eng::ui::Root* LoadWithScreen(int w, int h) {
        eng::Screen::width = w;
        eng::Screen::height = h;
        eng::SceneManager::LoadScene("ScreenSetUpTest");
        eng::GameObject* obj = eng::GameObject::Find("UI Root (3D)");
        return obj ? obj->GetComponent<eng::ui::Root>() : nullptr;
    }

    testsupport::TestClient app;
    cScreenManager* manager = nullptr;
};

TEST_F(cScreenManagerTest, ScalingFollowsTheAspectRatio) {
    // Width and height are divided by their greatest common divisor: 1920 x 1080 has 120, which
    // gives 16 to 9 and a minimum height of 720. Only 4 to 3 gets the fixed style; its upright
    // form, 3 to 4, is flexible. A side of zero still fills the ratio fields but must leave the
    // root alone.
    const struct {
        int w, h;
        int gcd, war, har;
        bool scaled;
        Scaling style;
        int minHeight;  // Flexible
    } rows[] = {
        {720, 1280, 80, 9, 16, true, Scaling::Flexible, 1280},
        {1920, 1080, 120, 16, 9, true, Scaling::Flexible, 720},
        {1024, 768, 256, 4, 3, true, Scaling::Fixed, 0},
        {768, 1024, 256, 3, 4, true, Scaling::Flexible, 1280},
        {800, 800, 800, 1, 1, true, Scaling::Flexible, 1280},
        {0, 0, 0, 0, 0, false, Scaling::Fixed, 0},
        {0, 720, 720, 0, 1, false, Scaling::Fixed, 0},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(testing::Message() << row.w << " x " << row.h);
        app.ClearLog();
        eng::ui::Root* root = LoadWithScreen(row.w, row.h);
        ASSERT_NE(root, nullptr);
        EXPECT_EQ(manager->gcd, row.gcd);
        EXPECT_EQ(manager->war, row.war);
        EXPECT_EQ(manager->har, row.har);
        EXPECT_EQ(manager->IsPad(), row.war == 4 && row.har == 3);
        if (!row.scaled) {
            EXPECT_TRUE(app.Logged("Screen " + std::to_string(row.w) + " x " + std::to_string(row.h) +
                                   " has no size; UI scaling left as it was"));
            // The marker value 1 is still there, so the root was not written to at all.
            EXPECT_EQ(root->manualWidth, 1);
            EXPECT_EQ(root->minimumHeight, 1);
            continue;
        }
        EXPECT_EQ(root->scalingStyle, row.style);
        if (row.style == Scaling::Fixed) {
            EXPECT_EQ(root->manualWidth, 1600);
            EXPECT_EQ(root->manualHeight, 900);
            EXPECT_TRUE(root->fitWidth);
            EXPECT_TRUE(root->fitHeight);
        } else {
            EXPECT_EQ(root->minimumHeight, row.minHeight);
            EXPECT_EQ(root->maximumHeight, 1280);
        }
    }
}

// No scene is loaded between the two sizes, so the answers must be worked out at the call: 1080
// and 1920 share 120, which gives 9 and 16.
TEST_F(cScreenManagerTest, RatioQueriesReadTheScreenNow) {
    eng::Screen::width = 1024;
    eng::Screen::height = 768;
    EXPECT_TRUE(manager->IsPad());
    eng::Screen::width = 1080;
    eng::Screen::height = 1920;
    EXPECT_FALSE(manager->IsPad());
    EXPECT_EQ(manager->GetNowWar(), 9);
    EXPECT_EQ(manager->GetNowHar(), 16);
    EXPECT_EQ(manager->rwidth, 1080);
    EXPECT_EQ(manager->rheight, 1920);
}

TEST_F(cScreenManagerTest, DesktopWindowForTheMonitor) {
    // The wide results keep 16 to 9, as in 1152 x 648. For the 1000 x 400 monitor the height of
    // 360 is nine tenths of 400, and the width of 640 follows from it.
    const struct {
        int W, H;
        float width, height;
    } rows[] = {
        {1280, 1024, 1152, 648},
        {1920, 600, 960, 540},
        {1920, 1080, 720, 1280},
        {1000, 400, 640, 360},  // too tall for the monitor: fitted to its height instead
    };
    for (const auto& row : rows) {
        manager->ChooseDesktopWindow(row.W, row.H);
        EXPECT_EQ(manager->setWidth, row.width) << row.W << " x " << row.H;
        EXPECT_EQ(manager->setHight, row.height) << row.W << " x " << row.H;
    }
}

TEST_F(cScreenManagerTest, LaterCopyRemovesItselfAndTheFirstKeepsWorking) {
    EXPECT_EQ(cScreenManager::self, manager);
    EXPECT_TRUE(manager->gameObject()->persistent());

    RegisterScenes();
    eng::SceneManager::LoadScene("Login");  // builds a second screen set-up object
    // The frame gives the later copy time to go before the search by name, which must find the
    // first object.
    app.RunFrames(1);
    EXPECT_EQ(cScreenManager::self, manager);
    EXPECT_EQ(eng::GameObject::Find("cScreenManager"), manager->gameObject());

    eng::Screen::width = 1920;
    eng::Screen::height = 1080;
    eng::SceneManager::LoadScene("Login");
    // The second load shows that the surviving object still reacts to scene loads and did not
    // merely stay in memory.
    EXPECT_EQ(manager->war, 16);
    auto* root = eng::GameObject::Find("UI Root (3D)")->GetComponent<eng::ui::Root>();
    EXPECT_EQ(root->minimumHeight, 720);
}

}  // namespace
