/*
 * Checks that a SpriteAnimation steps its Sprite through the atlas entries that share a name
 * prefix. The fixture writes a small atlas into a temporary folder and makes that folder the
 * resource root, and the tests then run frames and read the sprite's name. The root is global, so
 * TearDown puts the old one back.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/object/GameObject.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/SpriteAnimation.h"
#include "support/TempDir.h"
#include "support/TestClient.h"

namespace {

class SpriteAnimationTest : public ::testing::Test {
  protected:
    void SetUp() override {
        saved = eng::Resources::Root();
        std::filesystem::create_directories(dir.path() / "Atlas");
        // The names are out of order and include another prefix, so the tests can tell whether
        // frames are filtered and sorted.
        std::ofstream(dir.path() / "Atlas/Auras.atlas")
            << "검은아우라2\n밝은아우라1\n검은아우라1\n검은아우라3\n";
        eng::Resources::SetRoot(dir.string());
        sprite = eng::GameObject::Create("aura")->AddComponent<eng::ui::Sprite>();
        sprite->atlas = "Auras";
        ani = sprite->gameObject()->AddComponent<eng::ui::SpriteAnimation>();
        // Ten frames per second makes each step last 0.1 seconds, the amount the tests advance by.
        ani->framesPerSecond = 10;
    }
    void TearDown() override { eng::Resources::SetRoot(saved); }

    testsupport::TestClient app;
    testsupport::TempDir dir;
    std::string saved;
    eng::ui::Sprite* sprite = nullptr;
    eng::ui::SpriteAnimation* ani = nullptr;
};

TEST_F(SpriteAnimationTest, PlaysTheFramesOfItsPrefixInNameOrderAndLoops) {
    ani->namePrefix = "검은아우라";
    app.RunFrames(1);
    EXPECT_EQ(sprite->spriteName, "검은아우라1");
    app.RunSeconds(0.1f);
    EXPECT_EQ(sprite->spriteName, "검은아우라2");
    app.RunSeconds(0.1f);
    EXPECT_EQ(sprite->spriteName, "검은아우라3");
    // The third step wraps from the last frame to the first.
    app.RunSeconds(0.1f);
    EXPECT_EQ(sprite->spriteName, "검은아우라1");

    // A changed prefix takes effect within one frame, without waiting for the next step.
    ani->namePrefix = "밝은아우라";
    app.RunFrames(1);
    EXPECT_EQ(sprite->spriteName, "밝은아우라1");
}

TEST_F(SpriteAnimationTest, SwitchedOffItKeepsItsFrameAndWithoutFramesItShowsThePrefix) {
    ani->namePrefix = "검은아우라";
    app.RunSeconds(0.1f);
    const std::string shown = sprite->spriteName;
    ani->SetEnabled(false);
    app.RunSeconds(1);
    EXPECT_EQ(sprite->spriteName, shown);

    ani->SetEnabled(true);
    // No atlas entry starts with this prefix, so the prefix itself becomes the sprite name.
    ani->namePrefix = "화마아우라";
    app.RunFrames(2);
    EXPECT_EQ(sprite->spriteName, "화마아우라");
}

// Copies share the frames their template listed; another resource root is read anew.
TEST_F(SpriteAnimationTest, ACopyPlaysTheListedFramesAndANewRootIsReadAgain) {
    ani->namePrefix = "검은아우라";
    app.RunFrames(1);
    eng::GameObject* copy = eng::GameObject::Instantiate(sprite->gameObject());
    auto* copied = copy->GetComponent<eng::ui::Sprite>();
    app.RunSeconds(0.1f);
    EXPECT_EQ(copied->spriteName, "검은아우라2");

    testsupport::TempDir other;
    std::filesystem::create_directories(other.path() / "Atlas");
    // Same atlas name and prefix under the new root, but only a frame 9. Frames remembered from
    // the old root would show up as 1, 2 or 3.
    std::ofstream(other.path() / "Atlas/Auras.atlas") << "검은아우라9\n";
    eng::Resources::SetRoot(other.string());
    auto* fresh = eng::GameObject::Create("fresh")->AddComponent<eng::ui::Sprite>();
    fresh->atlas = "Auras";
    fresh->gameObject()->AddComponent<eng::ui::SpriteAnimation>()->namePrefix = "검은아우라";
    app.RunFrames(1);
    EXPECT_EQ(fresh->spriteName, "검은아우라9");
}

}  // namespace
