/*
 * Checks the castle's carriage, which drives back and forth by itself, and the door, which opens a
 * panel with a text picked from a list. Both hang from one CastleAni built on a fresh scene root.
 * The carriage is followed by its sprite name, the door by its label and the popup stack.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "core/AnimationItem.h"
#include "core/PopupManager.h"
#include "core/SceneBase.h"
#include "engine/object/GameObject.h"
#include "engine/ui/Label.h"
#include "engine/ui/Panel.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Tween.h"
#include "support/TestClient.h"
#include "town/CastleAni.h"

namespace {

class CastleAniTest : public ::testing::Test {
  protected:
    void SetUp() override {
        eng::GameObject* root = BuildUISceneBase();
        car = CastleAni::Create(root);
        app.RunFrames(1);
    }

    // Runs until the carriage has set off again after a pause; returns the pause in seconds.
    float RunToNextDeparture() {
        // The carriage wears the sprite asd only while it pauses, so the name marks both the start
        // and the end of a pause.
        EXPECT_TRUE(app.RunUntil([&] { return car->Car->spriteName == "asd"; }, 1200));
        int frames = 0;
        EXPECT_TRUE(app.RunUntil(
            [&] {
                ++frames;
                return car->Car->spriteName != "asd";
            },
            120));
        // The polls are counted, and n polls span n - 1 frames.
        return static_cast<float>(frames - 1) * testsupport::TestClient::kStep;
    }

    testsupport::TestClient app{7};
    CastleAni* car = nullptr;
};

TEST_F(CastleAniTest, CarriageAlternatesBackAndForthWithAShortPause) {
    EXPECT_FALSE(car->bolCar);
    for (int run = 0; run < 4; ++run) {
        SCOPED_TRACE(run);
        // The first departure is the backward one, and bolCar ends up opposite to the direction
        // just taken. The pause bounds allow one frame of slack either way.
        const bool forward = run % 2 == 1;
        const float pause = RunToNextDeparture();
        EXPECT_GE(pause, 0.3f - testsupport::TestClient::kStep);
        EXPECT_LE(pause, 1.0f + testsupport::TestClient::kStep);
        EXPECT_EQ(car->Car->spriteName, forward ? "앞면마차1" : "뒷면마차1");
        EXPECT_EQ(car->carAni->str_Frame, forward ? "앞면마차" : "뒷면마차");
        EXPECT_EQ(car->carTween->isForward(), forward);
        EXPECT_EQ(car->bolCar, !forward);
    }
}

TEST_F(CastleAniTest, DoorShowsOneOfTheFirstFiveTextsOnTopAndOutClosesIt) {
    car->texindex = {"a", "b", "c", "d", "e", "never", "never either"};
    std::set<std::string> shown;
    // Sixty openings give each of the five texts ample chance to appear; comparing whole sets also
    // proves that the last two are never picked.
    for (int i = 0; i < 60; ++i) {
        car->OnDoor();
        shown.insert(car->lbtex->text);
    }
    EXPECT_EQ(shown, (std::set<std::string>{"a", "b", "c", "d", "e"}));
    EXPECT_EQ(car->tex->localPosition.x, PopupManager::kShownX);
    EXPECT_EQ(PopupManager::g_Instance->lPanel.back().get(), car->ins);

    car->Onout();
    EXPECT_EQ(car->tex->localPosition.x, PopupManager::kClosedX);
    EXPECT_TRUE(PopupManager::g_Instance->lPanel.empty());
}

TEST_F(CastleAniTest, DoorWithFewerTextsKeepsToThose) {
    car->texindex = {"only"};
    car->OnDoor();
    EXPECT_EQ(car->lbtex->text, "only");
    // With no texts the label keeps its old one and the panel still opens.
    car->texindex.clear();
    car->OnDoor();
    EXPECT_EQ(car->lbtex->text, "only");
    EXPECT_EQ(car->tex->localPosition.x, PopupManager::kShownX);
}

}  // namespace
