/*
 * Builds small screens of labels and panels and checks which faults gallery::CheckLayout reports
 * for them. The fixture sets up a 720 by 1280 offscreen target, a UI root and an empty panel; each
 * test hangs its labels below that panel or a pop-up, and Check() runs a frame, renders and hands
 * the drawer to the checker. The tests are compiled only with CLIENT_WINDOW defined.
 */
#ifdef CLIENT_WINDOW

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/object/GameObject.h"
#include "engine/render/OffscreenRenderer.h"
#include "engine/ui/UI.h"
#include "engine/ui/WidgetBuilder.h"
#include "support/TestClient.h"
#include "tools/gallery/LayoutCheck.h"

namespace {

using eng::GameObject;
namespace ui = eng::ui;

class LayoutCheckTest : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string error;
        target = eng::render::OffscreenRenderer::Create(720, 1280, error);
        ASSERT_TRUE(target) << error;
        target->SyncScreen();
        GameObject::Create("UI Root")->AddComponent<ui::Root>();
        screen = b.Panel(nullptr, "screen")->gameObject();
    }

    // The checker reads what was drawn, not the widgets, so a change to a widget shows in the
    // faults only after another call.
    std::vector<std::string> Check() {
        client.RunFrames(1);
        target->Render();
        return gallery::CheckLayout(target->drawer(), target->width(), target->height());
    }

    // Matches on a part of the text, so a test need not know the order of the faults or their full
    // wording.
    static bool Mentions(const std::vector<std::string>& faults, const std::string& what) {
        for (const std::string& f : faults)
            if (f.find(what) != std::string::npos) return true;
        return false;
    }

    // Declared before the renderer, so it is destroyed after it.
    testsupport::TestClient client;
    std::unique_ptr<eng::render::OffscreenRenderer> target;
    ui::WidgetBuilder b;
    GameObject* screen = nullptr;
};

TEST_F(LayoutCheckTest, ReportsTextsOnTopOfEachOtherAndTextOutsideItsBox) {
    b.Label(screen, "lb_Name", {0, 300, 0}, {300, 40}, "모래성주");
    // Shifted by 20 and 5 against a box of the same size, so the two boxes share 280 by 35.
    b.Label(screen, "lb_Over", {20, 305, 0}, {300, 40}, "구이양");
    b.Label(screen, "lb_Tight", {0, 0, 0}, {300, 12}, "높이가 모자란 글", {.fontSize = 24});
    b.Label(screen, "lb_Fine", {0, -300, 0}, {300, 40}, "제자리");
    const std::vector<std::string> faults = Check();
    // The exact count also proves that lb_Fine raises no fault.
    ASSERT_EQ(faults.size(), 2u);
    EXPECT_TRUE(Mentions(faults, "texts overlap: screen/lb_Name \"모래성주\" and screen/lb_Over"));
    EXPECT_TRUE(Mentions(faults, "text outside its box: screen/lb_Tight"));
}

// The fault says how far the label shrank and what is short, so that whoever mends the screen
// knows whether to change its box or its style.
TEST_F(LayoutCheckTest, TextOutsideItsBoxSaysWhatIsShort) {
    b.Label(screen, "lb_Low", {0, 300, 0}, {300, 8}, "높이가 모자란 글", {.fontSize = 24});
    // Too narrow for its text, this label shrinks from 24 px to the floor of 12 and its wrapped
    // lines still do not fit. The next one has a minFontSize of 0 and so keeps its 24 px.
    b.Label(screen, "lb_Narrow", {0, 0, 0}, {40, 40}, "아주 좁은 칸에 든 글", {.fontSize = 24});
    b.Label(screen, "lb_Fixed", {0, -300, 0}, {100, 40}, "크기를 지키는 글",
            {.fontSize = 24, .minFontSize = 0});
    const std::vector<std::string> faults = Check();
    ASSERT_EQ(faults.size(), 3u);
    EXPECT_TRUE(Mentions(faults, "screen/lb_Low \"높이가 모자란 글\""));
    EXPECT_TRUE(Mentions(faults, "(at 24 px: its lines are higher than its box;"));
    EXPECT_TRUE(Mentions(faults, "screen/lb_Narrow \"아주 좁은 칸에 든 글\""));
    EXPECT_TRUE(Mentions(faults, "(at 12 px, its floor: its lines are higher than its box;"));
    EXPECT_TRUE(Mentions(faults, "(at 24 px, kept: its style's minFontSize is 0: its lines are higher"));
}

TEST_F(LayoutCheckTest, TextUnderAnOpaquePopUpCountsForNothingButThroughATranslucentOneItDoes) {
    b.Label(screen, "lb_Town", {0, 0, 0}, {300, 40}, "아래 글");
    GameObject* popup = b.Panel(nullptr, "P_POPUP", {}, 200)->gameObject();
    ui::Sprite* back = b.Background(popup, {400, 200});
    b.Label(popup, "lb_Msg", {0, 0, 0}, {300, 40}, "위의 글");
    EXPECT_TRUE(Check().empty());

    // Both labels sit at the same place, so they overlap as soon as the background lets the lower
    // one show through.
    back->color.a = 0.5f;
    EXPECT_TRUE(Mentions(Check(), "texts overlap: screen/lb_Town"));

    // The background is still translucent here, so the move alone clears the fault.
    popup->localPosition.x = 1500;  // closed: off the screen
    EXPECT_TRUE(Check().empty());
}

}  // namespace

#endif  // CLIENT_WINDOW
