/*
 * Runs tweens on a clock that advances 60 frames to the second, so that durations turn into exact
 * frame numbers: 0.5 s is 30 frames. The fixture makes one object to move and a listener that is
 * called by method name when a tween ends. Tests let frames pass, then compare the position, the
 * enabled state and the listener's records. A tween starts by itself once added, so its settings
 * must be in place before the next frame.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/app/Application.h"
#include "engine/object/GameObject.h"
#include "engine/time/Time.h"
#include "engine/ui/UI.h"
#include "support/TestClient.h"

namespace {

using eng::GameObject;
using eng::Vec3;
namespace ui = eng::ui;

// Records the frame and the watched object's position at the moment of the call, which shows when
// a tween ended and whether its last value had already been written.
class Ends : public eng::Cloneable<Ends, eng::Behaviour> {
  public:
    std::vector<int64_t> frames;  // frame of each call
    std::vector<Vec3> seen;       // the object's position at each call
    GameObject* watched = nullptr;
    // The key in this table ties the string given to AddCall to the method, so the two must match.
    const eng::MethodTable& Methods() const override {
        static const auto table = eng::MethodTable::Of<Ends>({{"OnTweenEnd", &Ends::OnTweenEnd}});
        return table;
    }
    void OnTweenEnd() {
        frames.push_back(eng::Time::frameCount);
        if (watched) seen.push_back(watched->localPosition);
    }
};

class UITween : public ::testing::Test {
  protected:
    // Also called by hand after Application::Reset, so it has to set every pointer anew.
    void SetUp() override {
        obj = GameObject::Create("moving");
        ends = GameObject::Create("screen")->AddComponent<Ends>();
        ends->watched = obj;
    }
    ui::TweenPosition* Make(float duration, ui::Tweener::Style style, float delay = 0) {
        auto* t = obj->AddComponent<ui::TweenPosition>();
        t->from = {0, 0, 0};
        t->to = {300, 0, 0};
        t->duration = duration;
        t->delay = delay;
        t->style = style;
        ui::AddCall(t->onFinished, ends, "OnTweenEnd");
        return t;
    }

    testsupport::TestClient app;
    GameObject* obj = nullptr;
    Ends* ends = nullptr;
};

TEST_F(UITween, OnceCallsItsEndByNameOnceOnTheLastFrame) {
    struct Case {
        float duration, delay;
        int64_t endFrame;
    };
    // The end frame is delay plus duration, times 60: (0.1 + 0.5) * 60 = 36. A zero duration still
    // waits for frame 1.
    for (const Case& c : {Case{0.5f, 0, 30}, Case{1.0f, 0, 60}, Case{0.5f, 0.1f, 36}, Case{0, 0, 1}}) {
        SCOPED_TRACE(testing::Message() << c.duration << " s after " << c.delay << " s");
        // Starts the frame count again, so that endFrame holds for each case.
        eng::Application::Reset();
        SetUp();
        auto* t = Make(c.duration, ui::Tweener::Style::Once, c.delay);
        app.RunFrames(static_cast<int>(c.endFrame) - 1);
        EXPECT_TRUE(ends->frames.empty());
        EXPECT_TRUE(t->enabled);
        app.RunFrames(1);
        EXPECT_EQ(ends->frames, (std::vector<int64_t>{c.endFrame}));
        EXPECT_EQ(ends->seen, (std::vector<Vec3>{{300, 0, 0}}));  // the end value is set first
        EXPECT_FALSE(t->enabled);
        app.RunFrames(60);
        EXPECT_EQ(ends->frames.size(), 1u);
    }
}

TEST_F(UITween, HalfwayIsHalfTheWay) {
    Make(0.5f, ui::Tweener::Style::Once);
    app.RunFrames(15);
    EXPECT_NEAR(obj->localPosition.x, 150, 0.1);
}

TEST_F(UITween, RepeatingStylesNeverFinish) {
    auto* pingPong = Make(0.5f, ui::Tweener::Style::PingPong);
    app.RunFrames(30);
    EXPECT_NEAR(obj->localPosition.x, 300, 0.1);
    app.RunFrames(30);
    EXPECT_NEAR(obj->localPosition.x, 0, 0.1);
    app.RunFrames(15);
    // Frame 75 is halfway through the third pass of 30 frames, which runs forwards again.
    EXPECT_NEAR(obj->localPosition.x, 150, 0.1);
    EXPECT_TRUE(pingPong->isForward());

    pingPong->style = ui::Tweener::Style::Loop;
    app.RunFrames(300);
    EXPECT_TRUE(ends->frames.empty());
    EXPECT_TRUE(pingPong->enabled);
}

TEST_F(UITween, PlayReverseRunsBackAndFinishesAgain) {
    auto* t = Make(0.5f, ui::Tweener::Style::Once);
    app.RunFrames(30);
    ASSERT_EQ(ends->frames.size(), 1u);
    t->PlayReverse();
    EXPECT_TRUE(t->enabled);
    app.RunFrames(15);
    EXPECT_NEAR(obj->localPosition.x, 150, 0.1);
    app.RunFrames(15);
    EXPECT_EQ(ends->frames, (std::vector<int64_t>{30, 60}));
    EXPECT_EQ(obj->localPosition, (Vec3{0, 0, 0}));

    t->PlayForward();
    app.RunFrames(10);
    // The position and the factor go back at once; no frame runs before the checks.
    t->ResetToBeginning();
    EXPECT_EQ(obj->localPosition, (Vec3{0, 0, 0}));
    EXPECT_EQ(t->tweenFactor, 0);
}

TEST_F(UITween, DisabledOrInactiveTweensHold) {
    auto* t = Make(0.5f, ui::Tweener::Style::Once);
    t->enabled = false;
    // 40 frames are more than the 30 the tween needs, so one that kept time while held would have
    // ended.
    app.RunFrames(40);
    EXPECT_EQ(obj->localPosition.x, 0);
    t->enabled = true;
    obj->SetActive(false);
    app.RunFrames(40);
    EXPECT_EQ(t->tweenFactor, 0);
    obj->SetActive(true);
    // Time spent held is not made up: the tween still takes its full 30 frames.
    app.RunFrames(30);
    EXPECT_EQ(ends->frames.size(), 1u);
}

TEST_F(UITween, TweensAdvanceInCreationOrder) {
    std::vector<std::string> order;
    auto* first = Make(0.25f, ui::Tweener::Style::Once);
    first->onFinishedCallback.push_back([&] { order.push_back("first"); });
    auto* second = GameObject::Create("other")->AddComponent<ui::TweenScale>();
    // The duration equals the first tween's, so both end on frame 15 and only creation can decide
    // the order.
    second->duration = 0.25f;
    second->onFinishedCallback.push_back([&] { order.push_back("second"); });
    // A later tween on the same value wins the frame.
    auto* later = obj->AddComponent<ui::TweenPosition>();
    // With both ends equal the value is 7 at any factor; the first tween's 300 would show if it
    // wrote last.
    later->from = later->to = {7, 7, 7};
    app.RunFrames(15);
    EXPECT_EQ(order, (std::vector<std::string>{"first", "second"}));
    EXPECT_EQ(obj->localPosition, (Vec3{7, 7, 7}));
}

TEST_F(UITween, BeginStartsFromTheCurrentValue) {
    auto* panelObj = GameObject::Create("popup");
    auto* panel = panelObj->AddComponent<ui::Panel>();
    panelObj->localPosition = {1500, 0, 0};
    auto* move = ui::TweenPosition::Begin(panelObj, 0.25f, {0, 0, 0});
    auto* fade = ui::TweenAlpha::Begin(panelObj, 0.25f, 0.0f);
    auto* sprite = GameObject::Create("icon")->AddComponent<ui::Sprite>();
    auto* tint = ui::TweenColor::Begin(sprite->gameObject(), 0.25f, eng::Color{1, 0, 0, 1});
    // Unlike a zero duration set on an added component, this needs no frame: the scale is set and
    // the tween is off when Begin returns.
    auto* grow = ui::TweenScale::Begin(sprite->gameObject(), 0, {2, 2, 1});  // at once
    ASSERT_TRUE(move && fade && tint && grow);
    EXPECT_EQ(move->from, (Vec3{1500, 0, 0}));
    EXPECT_EQ(sprite->gameObject()->localScale, (Vec3{2, 2, 1}));
    EXPECT_FALSE(grow->enabled);
    app.RunFrames(15);
    EXPECT_EQ(panelObj->localPosition, (Vec3{0, 0, 0}));
    EXPECT_EQ(panel->alpha, 0);
    EXPECT_EQ(sprite->color, (eng::Color{1, 0, 0, 1}));
    // Begin again reuses the tween.
    EXPECT_EQ(ui::TweenPosition::Begin(panelObj, 0.25f, {1500, 0, 0}), move);
    EXPECT_EQ(ui::TweenPosition::Begin(nullptr, 1, {}), nullptr);
}

TEST_F(UITween, OneShotEndCallRunsOnce) {
    auto* t = Make(0.1f, ui::Tweener::Style::Once);
    // Make's own end call is not a one-shot and would be counted in both runs.
    t->onFinished.clear();
    ui::AddCall(t->onFinished, ends, "OnTweenEnd", true);
    app.RunFrames(6);
    // The finished tween is rewound and played again; its second end finds nothing left to call.
    t->ResetToBeginning();
    t->PlayForward();
    app.RunFrames(6);
    EXPECT_EQ(ends->frames.size(), 1u);
    EXPECT_TRUE(t->onFinished.empty());
}

}  // namespace
