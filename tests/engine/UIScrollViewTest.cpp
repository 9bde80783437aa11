/*
 * Feeds pointer, tap and wheel input, along with direct calls, to a scroll view and checks where
 * its content ends up, which drag events it raises and whether it springs back. Input is injected
 * in screen pixels, so UI points pass through UIToScreen first, and frames have to run before its
 * effect is checked. The list starts at offset 0, its top; in the vertical view a positive y
 * offset moves the content up to show later rows.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/app/Screen.h"
#include "engine/input/Input.h"
#include "engine/object/GameObject.h"
#include "engine/ui/UI.h"
#include "support/TestClient.h"

namespace {

using eng::GameObject;
using eng::Vec2;
namespace ui = eng::ui;

// A 400 x 300 region at the centre showing ten 400 x 100 rows; the first row's top touches the
// region's top, so the content runs from y 150 down to y -850.
class UIScrollView : public ::testing::Test {
  protected:
    void SetUp() override {
        eng::Screen::width = 720;
        eng::Screen::height = 1280;
        GameObject::Create("UI Root")->AddComponent<ui::Root>();
        auto* obj = GameObject::Create("list");
        panel = obj->AddComponent<ui::Panel>();
        panel->depth = 3;
        panel->SetClipRegion({0, 0}, {400, 300});
        view = obj->AddComponent<ui::ScrollView>();
        for (int i = 0; i < 10; ++i) {
            auto* row = GameObject::Create("row" + std::to_string(i), obj);
            // Positions are row centres: row 0 at y 100 covers 150 to 50, and row 9 at y -800
            // covers -750 to -850. With 300 of the 1000 units in view, the offset can run from 0
            // to 700.
            row->localPosition = {0, 100.0f - 100.0f * i, 0};
            row->AddComponent<ui::Sprite>()->SetDimensions(400, 100);
        }
        view->onDragStartedCallback.push_back([this] { events.push_back("started"); });
        view->onDragFinishedCallback.push_back([this] { events.push_back("finished"); });
    }

    // Moves in equal steps of one frame each. At the last step t is 1, so the release comes where
    // the last move ended. A drag of 200 in 4 steps passes 50, 100, 150 and 200.
    void Drag(Vec2 from, Vec2 to, int steps) {
        eng::Input::InjectPointer(eng::PointerPhase::Down, ui::UIToScreen(from));
        app.RunFrames(1);
        for (int i = 1; i <= steps; ++i) {
            const float t = static_cast<float>(i) / steps;
            eng::Input::InjectPointer(
                eng::PointerPhase::Move,
                ui::UIToScreen({from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t}));
            app.RunFrames(1);
        }
        eng::Input::InjectPointer(eng::PointerPhase::Up, ui::UIToScreen(to));
        app.RunFrames(1);
    }

    testsupport::TestClient app;
    ui::Panel* panel = nullptr;
    ui::ScrollView* view = nullptr;
    std::vector<std::string> events;
};

TEST_F(UIScrollView, DragMovesTheContentAndKeepsTheRegionInPlace) {
    // The panel sits on the object that the drag moves, so its clip region has to shift the
    // opposite way to stay put in the world.
    const ui::Rect region = panel->WorldClipRect();
    Drag({0, 0}, {30, 200}, 4);
    EXPECT_EQ(view->contentOffset(), (Vec2{0, 200}));  // vertical only
    EXPECT_FLOAT_EQ(view->gameObject()->localPosition.y, 200);
    EXPECT_EQ(panel->WorldClipRect(), region);
    EXPECT_EQ(events, (std::vector<std::string>{"started", "finished"}));
    EXPECT_EQ(view->CalculateConstrainOffset(), (Vec2{0, 0}));
    EXPECT_FALSE(view->isSpringing());
}

TEST_F(UIScrollView, ConstrainOffsetBringsTheContentBackInside) {
    struct Case {
        const char* what;
        Vec2 moved;
        Vec2 constrain;
    };
    // Offsets below 0 or above 700 are out of range: -120 needs 120 back, and 800 is 100 too far,
    // so it needs -100.
    const std::vector<Case> cases = {
        {"inside", {0, 300}, {0, 0}},
        {"pulled below the top", {0, -120}, {0, 120}},
        {"pushed past the bottom", {0, 800}, {0, -100}},
        {"sideways does not count for a vertical view", {50, 0}, {0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        view->MoveRelative(c.moved);
        EXPECT_EQ(view->CalculateConstrainOffset(), c.constrain);
        // The correction is applied by the call itself: the next check runs with no frame in
        // between.
        EXPECT_EQ(view->RestrictWithinBounds(true), c.constrain != Vec2{});
        EXPECT_EQ(view->CalculateConstrainOffset(), (Vec2{0, 0}));
        view->ResetPosition();
        EXPECT_EQ(view->contentOffset().y, 0);
    }
    // Content smaller than the region sits at its top.
    for (int i = 2; i < 10; ++i)
        view->gameObject()->FindChild("row" + std::to_string(i))->SetActive(false);
    // Rows 0 and 1 take 200 of the 300 units, so there is nothing to scroll and the shift of 40
    // must be taken back whole.
    view->MoveRelative({0, 40});
    EXPECT_EQ(view->CalculateConstrainOffset(), (Vec2{0, -40}));
    EXPECT_FALSE(view->ShouldMove());
}

TEST_F(UIScrollView, ReleasedOutsideTheContentSpringsBack) {
    Drag({0, 0}, {0, -100}, 5);
    EXPECT_TRUE(view->isSpringing());
    EXPECT_LT(view->contentOffset().y, 0);
    ASSERT_TRUE(app.RunUntil([&] { return !view->isSpringing(); }, 120));
    EXPECT_NEAR(view->contentOffset().y, 0, 1e-3);
}

TEST_F(UIScrollView, DragAmountPlacesTheContentAlongItsRange) {
    // The amount is a fraction of the 700 units of range. NaN counts as 0, and starting from 350
    // shows that it moves the list rather than being ignored.
    view->SetDragAmount(0, 1);
    EXPECT_FLOAT_EQ(view->contentOffset().y, 700);
    view->SetDragAmount(0, 0.5f);
    EXPECT_FLOAT_EQ(view->contentOffset().y, 350);
    view->SetDragAmount(0, NAN);
    EXPECT_FLOAT_EQ(view->contentOffset().y, 0);
}

TEST_F(UIScrollView, PressOnARowButtonScrollsWhenDraggedAndClicksWhenTapped) {
    auto* row = view->gameObject()->FindChild("row1");
    auto* button = row->AddComponent<ui::Button>();
    int clicked = 0;
    button->onClickCallback.push_back([&] { ++clicked; });

    // Row 1 is centred on y 0, so a press at the origin lands on its button.
    eng::Input::InjectTap(ui::UIToScreen({0, 0}));
    app.RunFrames(1);
    EXPECT_EQ(clicked, 1);
    EXPECT_TRUE(events.empty());

    // Under the threshold it stays a tap.
    Drag({0, 0}, {0, ui::dragThreshold / 2}, 1);
    EXPECT_EQ(clicked, 2);

    Drag({0, 0}, {0, 150}, 3);
    EXPECT_EQ(clicked, 2);
    // The full 150 arrives, so the distance spent reaching the threshold is not lost, and the
    // shorter drag before left no offset behind.
    EXPECT_FLOAT_EQ(view->contentOffset().y, 150);
    EXPECT_EQ(events, (std::vector<std::string>{"started", "finished"}));
}

TEST_F(UIScrollView, ADragOnAButtonOfAListThatFitsClicksNothing) {
    for (int i = 3; i < 10; ++i)
        GameObject::Destroy(view->gameObject()->FindChild("row" + std::to_string(i)));
    app.RunFrames(1);
    // Rows 0 to 2 are exactly as high as the region, and an exact fit already counts as nothing to
    // scroll.
    ASSERT_FALSE(view->ShouldMove());
    auto* button = view->gameObject()->FindChild("row1")->AddComponent<ui::Button>();
    int clicked = 0;
    button->onClickCallback.push_back([&] { ++clicked; });
    Drag({0, 0}, {0, 40}, 3);
    EXPECT_EQ(clicked, 0);
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(view->contentOffset(), (Vec2{0, 0}));
}

TEST_F(UIScrollView, TheWheelScrollsTheListUnderThePointerAsAShortDrag) {
    auto wheel = [&](Vec2 at, float notches) {
        eng::Input::InjectWheel(ui::UIToScreen(at), notches);
        app.RunFrames(1);
    };
    wheel({0, 0}, -2);  // towards the user: down the list
    EXPECT_FLOAT_EQ(view->contentOffset().y, 2 * ui::wheelStep);
    EXPECT_EQ(events, (std::vector<std::string>{"started", "finished"}));
    wheel({0, 0}, 1);
    EXPECT_FLOAT_EQ(view->contentOffset().y, ui::wheelStep);
    // Outside the region nothing scrolls.
    wheel({0, 400}, -1);
    EXPECT_FLOAT_EQ(view->contentOffset().y, ui::wheelStep);
    // Up past the top: the drag's end springs the list back.
    wheel({0, 0}, 5);
    EXPECT_TRUE(view->isSpringing());
    app.RunSeconds(2);
    EXPECT_NEAR(view->contentOffset().y, 0, 0.5f);
    // Three of the four turns scrolled, at two events each; the one outside the region added none.
    EXPECT_EQ(events.size(), 6u);
}

TEST_F(UIScrollView, HorizontalViewMovesSideways) {
    view->movement = ui::ScrollView::Movement::Horizontal;
    for (int i = 0; i < 10; ++i) {
        auto* row = view->gameObject()->FindChild("row" + std::to_string(i));
        // Column centres run from -150 to 750, so the content spans -200 to 800 against a region
        // of -200 to 200. That leaves 600 to scroll leftwards, hence -600 at amount 1.
        row->localPosition = {-150.0f + 100.0f * i, 0, 0};
        row->GetComponent<ui::Sprite>()->SetDimensions(100, 300);
    }
    Drag({0, 0}, {-300, 80}, 3);
    EXPECT_EQ(view->contentOffset(), (Vec2{-300, 0}));
    view->SetDragAmount(1, 0);
    EXPECT_FLOAT_EQ(view->contentOffset().x, -600);
}

}  // namespace
