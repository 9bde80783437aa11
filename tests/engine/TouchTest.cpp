/*
 * Checks how injected pointer events become the list of held fingers that Input reports. A step
 * injects events, runs a frame and then reads touchCount and GetTouch. The first test follows two
 * fingers from press to release; the second covers taps, stray events and a repeated press.
 */
#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "support/TestClient.h"

namespace {

using eng::Input;
using eng::PointerPhase;

TEST(Touches, HeldFingersAreListedInTheOrderTheyWentDownUntilReleased) {
    testsupport::TestClient app;
    EXPECT_EQ(Input::touchCount(), 0);
    Input::InjectPointer(PointerPhase::Down, {100, 200}, 0);
    app.RunFrames(1);
    ASSERT_EQ(Input::touchCount(), 1);
    // The index follows the order of the presses, not the id: finger 3 sits at index 1 and moves
    // to 0 once finger 0 is released.
    Input::InjectPointer(PointerPhase::Down, {300, 400}, 3);
    Input::InjectPointer(PointerPhase::Move, {110, 210}, 0);
    app.RunFrames(1);
    ASSERT_EQ(Input::touchCount(), 2);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 0);
    EXPECT_EQ(Input::GetTouch(0).position, (eng::Vec2{110, 210}));
    EXPECT_EQ(Input::GetTouch(1).fingerId, 3);
    EXPECT_EQ(Input::GetTouch(1).position, (eng::Vec2{300, 400}));
    // Nothing injected: still held where they were.
    app.RunFrames(1);
    EXPECT_EQ(Input::touchCount(), 2);

    Input::InjectPointer(PointerPhase::Up, {110, 210}, 0);
    app.RunFrames(1);
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 3);
    // Id 0 is also a real finger's id, so a caller has to compare the index with touchCount
    // instead of testing the id.
    EXPECT_EQ(Input::GetTouch(5).fingerId, 0);  // out of range: nothing
    EXPECT_EQ(Input::GetTouch(-1).position, (eng::Vec2{}));
}

TEST(Touches, ATapWithinOneFrameIsNoHeldFingerAndAStrayMoveOrReleaseAddsNone) {
    testsupport::TestClient app;
    Input::InjectTap({50, 60});
    app.RunFrames(1);
    EXPECT_EQ(Input::touchCount(), 0);
    Input::InjectPointer(PointerPhase::Move, {50, 60}, 2);
    Input::InjectPointer(PointerPhase::Up, {50, 60}, 4);
    app.RunFrames(1);
    EXPECT_EQ(Input::touchCount(), 0);
    // A second press of a finger held already moves it, it does not list it twice.
    Input::InjectPointer(PointerPhase::Down, {1, 1}, 1);
    Input::InjectPointer(PointerPhase::Down, {2, 2}, 1);
    app.RunFrames(1);
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).position, (eng::Vec2{2, 2}));
}

}  // namespace
