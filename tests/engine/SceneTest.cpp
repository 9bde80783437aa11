/*
 * Checks that loading a scene replaces the objects of the last one, spares those marked as
 * persistent, and moves an asynchronous load through its progress steps. Scenes are registered as
 * functions that create their objects. A Keeper on a persistent object notes each loaded name in a
 * global list, which SetUp clears before registering the scenes.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/app/Application.h"
#include "engine/object/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "support/TestClient.h"

namespace {

std::vector<std::string> loaded;

class Keeper : public eng::Behaviour {
  public:
    void OnSceneLoaded(const std::string& name) override { loaded.push_back(name); }
};

class ScreenOfScene : public eng::Behaviour {
  public:
    static inline ScreenOfScene* g_Instance = nullptr;
    void Awake() override { g_Instance = this; }
    void OnDestroy() override {
        // Clears the pointer only if it is still its own, so an old screen destroyed after a new
        // one woke would not wipe the new one's entry.
        if (g_Instance == this) g_Instance = nullptr;
    }
};

class SceneTest : public ::testing::Test {
  protected:
    void SetUp() override {
        loaded.clear();
        eng::SceneManager::Register("One",
                                    [] { eng::GameObject::Create("one")->AddComponent<ScreenOfScene>(); });
        eng::SceneManager::Register("Two", [] { eng::GameObject::Create("two"); });
        auto* g = eng::GameObject::Create("G_GLOBALMANAGER");
        g->AddComponent<Keeper>();
        // Without this the Keeper would go with the first scene change and miss the loads after
        // it.
        eng::GameObject::DontDestroyOnLoad(g);
    }
    testsupport::TestClient app;
};

TEST_F(SceneTest, SyncLoadReplacesSceneAndKeepsPersistent) {
    ASSERT_TRUE(eng::SceneManager::LoadScene("One"));
    EXPECT_NE(ScreenOfScene::g_Instance, nullptr);
    ASSERT_TRUE(eng::SceneManager::LoadScene("Two"));
    // No frame has run, so the old scene's OnDestroy was called within LoadScene itself.
    EXPECT_EQ(ScreenOfScene::g_Instance, nullptr);
    EXPECT_EQ(eng::GameObject::Find("one"), nullptr);
    EXPECT_NE(eng::GameObject::Find("two"), nullptr);
    EXPECT_NE(eng::GameObject::Find("G_GLOBALMANAGER"), nullptr);
    EXPECT_EQ(loaded, (std::vector<std::string>{"One", "Two"}));
    EXPECT_EQ(eng::SceneManager::GetActiveSceneName(), "Two");
    EXPECT_FALSE(eng::SceneManager::LoadScene("Missing"));
    EXPECT_TRUE(app.LoggedContaining("Missing"));
}

TEST_F(SceneTest, AsyncLoadHoldsAtNinetyUntilAllowed) {
    eng::SceneManager::LoadScene("One");
    auto op = eng::SceneManager::LoadSceneAsync("Two");
    ASSERT_TRUE(op);
    // Set before the first frame, because an allowed load activates by itself.
    op->allowSceneActivation = false;
    EXPECT_FLOAT_EQ(op->progress, 0.0f);
    app.RunFrames(10);
    // However many frames pass, a held load waits at 0.9 with the old scene still active.
    EXPECT_FLOAT_EQ(op->progress, 0.9f);
    EXPECT_FALSE(op->isDone);
    EXPECT_EQ(eng::SceneManager::GetActiveSceneName(), "One");
    op->allowSceneActivation = true;
    app.RunFrames(1);
    EXPECT_TRUE(op->isDone);
    EXPECT_FLOAT_EQ(op->progress, 1.0f);
    EXPECT_EQ(eng::SceneManager::GetActiveSceneName(), "Two");
    EXPECT_EQ(ScreenOfScene::g_Instance, nullptr);
    // An unknown name yields no operation at all, so callers must test the result before using it.
    EXPECT_EQ(eng::SceneManager::LoadSceneAsync("Missing"), nullptr);
}

TEST_F(SceneTest, AllowedLoadStillTakesAFrameAtNinety) {
    auto op = eng::SceneManager::LoadSceneAsync("One");
    // Even when allowed from the start, the first frame ends at 0.9 and the second activates the
    // scene.
    app.RunFrames(1);
    EXPECT_FLOAT_EQ(op->progress, 0.9f);
    EXPECT_FALSE(op->isDone);
    app.RunFrames(1);
    EXPECT_TRUE(op->isDone);
}

}  // namespace
