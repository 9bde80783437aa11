/*
 * Steps an AnimationItem through the frames of a test client and watches the names it gives to its
 * sprite. An animation has a name, an interval, a number of frames and a loop flag, and the sprite
 * shows the name followed by the frame's number, counted from 1. The cases check the timing, the
 * end of a one-time run, a stop and a switch. Sampling is done once a frame, so a change can be
 * seen slightly after its interval is over.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/AnimationItem.h"
#include "engine/object/GameObject.h"
#include "engine/time/Time.h"
#include "engine/ui/Sprite.h"
#include "support/TestClient.h"

namespace {

using testsupport::TestClient;

struct Change {
    std::string name;
    double at;
};

class AnimationItemTest : public ::testing::Test {
  protected:
    void SetUp() override {
        eng::GameObject* obj = eng::GameObject::Create("Icon");
        sprite = obj->AddComponent<eng::ui::Sprite>();
        sprite->spriteName = "still";
        ani = obj->AddComponent<AnimationItem>();
        // Linked by hand before the first frame, as no scene does it here.
        ani->spr_Item = sprite;
        app.RunFrames(1);
    }

    // The sprite names shown over the next seconds, each with the time it appeared.
    std::vector<Change> Watch(float seconds) {
        std::vector<Change> changes;
        // Starting from the name now shown keeps that name out of the result.
        std::string last = sprite->spriteName;
        // Adding 0.5 rounds to the nearest count; a plain cast would lose a frame when the
        // division falls just below a whole number.
        const int frames = static_cast<int>(seconds / TestClient::kStep + 0.5f);
        for (int i = 0; i < frames; ++i) {
            app.RunFrames(1);
            if (sprite->spriteName == last) continue;
            last = sprite->spriteName;
            changes.push_back({last, eng::Time::timeAsDouble});
        }
        return changes;
    }

    static std::vector<std::string> Names(const std::vector<Change>& changes) {
        std::vector<std::string> names;
        for (const Change& c : changes)
            names.push_back(c.name);
        return names;
    }

    TestClient app;
    eng::ui::Sprite* sprite = nullptr;
    AnimationItem* ani = nullptr;
};

TEST_F(AnimationItemTest, LoopingAnimationCyclesItsFramesOneIntervalApart) {
    const double start = eng::Time::timeAsDouble;
    ani->FrameAni("시장", 0.3f, 2, true);
    // 1.3 s holds the changes near 0.3, 0.6, 0.9 and 1.2 s, and ends before a fifth at 1.5 s.
    const std::vector<Change> changes = Watch(1.3f);
    ASSERT_EQ(Names(changes), (std::vector<std::string>{"시장1", "시장2", "시장1", "시장2"}));
    double previous = start;
    for (const Change& c : changes) {
        // The first gap is measured from the start, so frame 1 has to wait a whole interval as
        // well.
        EXPECT_GE(c.at - previous, 0.3 - 1e-4) << c.name;
        EXPECT_LT(c.at - previous, 0.3 + 2 * TestClient::kStep) << c.name;
        previous = c.at;
    }
    EXPECT_TRUE(sprite->enabled);
    EXPECT_TRUE(ani->bStartAni);
}

TEST_F(AnimationItemTest, OneTimeAnimationHidesItsSpriteAnIntervalAfterTheLastFrame) {
    // Hidden first, to show that FrameAni turns the sprite on.
    sprite->enabled = false;
    ani->FrameAni("레벨업", 0.2f, 3, false);
    EXPECT_TRUE(sprite->enabled);
    EXPECT_EQ(Names(Watch(0.65f)), (std::vector<std::string>{"레벨업1", "레벨업2", "레벨업3"}));
    EXPECT_TRUE(sprite->enabled);
    // The frames came near 0.2, 0.4 and 0.6 s; the hiding is due near 0.8 s and this runs to 0.85
    // s.
    app.RunSeconds(0.2f);
    EXPECT_FALSE(sprite->enabled);
    EXPECT_FALSE(ani->bStartAni);
    EXPECT_EQ(sprite->spriteName, "레벨업3");

    // Started again, it shows frame 1 a whole interval later, not at once.
    ani->FrameAni("레벨업", 0.2f, 3, false);
    app.RunSeconds(0.1f);
    EXPECT_EQ(sprite->spriteName, "레벨업3");
    app.RunSeconds(0.15f);
    EXPECT_EQ(sprite->spriteName, "레벨업1");
}

TEST_F(AnimationItemTest, StopShowsTheGivenFrameAndKeepsTheSpritesState) {
    for (bool enabled : {true, false}) {
        SCOPED_TRACE(enabled);
        ani->FrameAni("우편", 0.1f, 4, true);
        app.RunSeconds(0.25f);
        // Set after FrameAni, which turns the sprite on, so that StopAni is met with both states.
        sprite->enabled = enabled;
        ani->StopAni("우편", 0);
        EXPECT_EQ(sprite->spriteName, "우편0");
        EXPECT_EQ(sprite->enabled, enabled);
        EXPECT_FALSE(ani->bStartAni);
        EXPECT_FALSE(ani->bLoop);
        EXPECT_EQ(ani->nFrame, 1);
        // Five intervals long: an animation still running would change the name.
        app.RunSeconds(0.5f);
        EXPECT_EQ(sprite->spriteName, "우편0");
    }
}

TEST_F(AnimationItemTest, StartingAnotherAnimationRestartsAtFrameOne) {
    ani->FrameAni("a", 0.1f, 5, true);
    // a3 came near 0.3 s, so about half an interval is left when the switch is made.
    app.RunSeconds(0.35f);
    ASSERT_EQ(sprite->spriteName, "a3");
    ani->FrameAni("b", 0.1f, 5, true);
    // The interval under way at the switch carries over: b1 comes at its end, the rest follow.
    EXPECT_EQ(Names(Watch(0.25f)), (std::vector<std::string>{"b1", "b2", "b3"}));
}

}  // namespace
