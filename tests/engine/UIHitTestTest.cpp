/*
 * Drives buttons and a slider with injected pointer events and checks which element takes them and
 * which calls run. The fixture supplies a UI root and a recorder; tests add panels and buttons
 * whose calls append a method name to that recorder. A step converts UI units to pixels, injects
 * events, runs a frame and compares the recorded names with the expected order.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/app/Application.h"
#include "engine/app/Screen.h"
#include "engine/input/Input.h"
#include "engine/object/GameObject.h"
#include "engine/ui/UI.h"
#include "support/TestClient.h"

namespace {

using eng::GameObject;
using eng::Vec2;
using eng::Vec3;
namespace ui = eng::ui;

// Records the name of each handler that runs, in order, so tests see both which calls ran and how
// often. Buttons name a handler by string, so it has to be listed in Methods to be found.
class Clicks : public eng::Cloneable<Clicks, eng::Behaviour> {
  public:
    std::vector<std::string> calls;
    const eng::MethodTable& Methods() const override {
        static const auto table = eng::MethodTable::Of<Clicks>({
            {"OnOK", &Clicks::OnOK},
            {"OnCancel", &Clicks::OnCancel},
        });
        return table;
    }
    void OnOK() { calls.push_back("OnOK"); }
    void OnCancel() { calls.push_back("OnCancel"); }
};

class UIHitTest : public ::testing::Test {
  protected:
    // The depth test also calls this by hand after Application::Reset, so it must build all the
    // shared state, including a new value for clicks.
    void SetUp() override {
        eng::Screen::width = 720;
        eng::Screen::height = 1280;
        GameObject::Create("UI Root")->AddComponent<ui::Root>();
        clicks = GameObject::Create("screen")->AddComponent<Clicks>();
    }
    // The screen size is static and outlives the fixture; without this, the 1080 x 1920 of the
    // scaling test could reach other fixtures.
    void TearDown() override {
        eng::Screen::width = 720;
        eng::Screen::height = 1280;
    }

    ui::Panel* MakePanel(const char* name, int depth) {
        auto* p = GameObject::Create(name)->AddComponent<ui::Panel>();
        p->depth = depth;
        return p;
    }
    // Places a 120 x 60 button at pos relative to its panel. The sprite gives the button its tap
    // area and its depth within the panel. clicks must be set already, as it becomes the target.
    ui::Button* MakeButton(ui::Panel* panel, const char* name, Vec3 pos, int depth, const char* method) {
        auto* obj = GameObject::Create(name, panel->gameObject());
        obj->localPosition = pos;
        auto* sprite = obj->AddComponent<ui::Sprite>();
        sprite->SetDimensions(120, 60);
        sprite->depth = depth;
        auto* b = obj->AddComponent<ui::Button>();
        b->SetOnClick(clicks, method);
        return b;
    }
    // Press and release both arrive in this one frame, so the whole click is over on return.
    void TapUI(Vec2 ui) {
        eng::Input::InjectTap(ui::UIToScreen(ui));
        app.RunFrames(1);
    }

    testsupport::TestClient app;
    Clicks* clicks = nullptr;
};

TEST_F(UIHitTest, TopmostIsByPanelDepthThenWidgetDepthThenCreation) {
    struct Case {
        const char* what;
        int panelA, depthA, panelB, depthB;
        const char* winner;
    };
    const std::vector<Case> cases = {
        {"higher panel wins over higher widget depth", 1, 50, 2, 0, "OnCancel"},
        {"higher panel first", 3, 0, 2, 50, "OnOK"},
        {"same panel depth: widget depth", 1, 5, 1, 4, "OnOK"},
        {"same depths: the later created", 1, 5, 1, 5, "OnCancel"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Keeps the previous case's buttons from competing for the same point. SetUp then replaces
        // clicks, so the buttons must be made after it.
        eng::Application::Reset();
        SetUp();
        // Button a covers x -60 to 60 and y -30 to 30, button b x -30 to 90 and y -20 to 40. The
        // tap at (10, 5) lies on both, so only the ordering rules decide.
        auto* a = MakeButton(MakePanel("pa", c.panelA), "a", {0, 0, 0}, c.depthA, "OnOK");
        auto* b = MakeButton(MakePanel("pb", c.panelB), "b", {30, 10, 0}, c.depthB, "OnCancel");
        const eng::Component* expected = std::string(c.winner) == "OnOK" ? static_cast<ui::Button*>(a) : b;
        EXPECT_EQ(ui::HitTest(ui::UIToScreen({10, 5})), expected);
        TapUI({10, 5});
        EXPECT_EQ(clicks->calls, (std::vector<std::string>{c.winner}));
    }
}

TEST_F(UIHitTest, TapClicksThroughTheRootScalingAtAnotherScreenSize) {
    eng::Screen::width = 1080;
    eng::Screen::height = 1920;  // 1.5 pixels per unit
    MakeButton(MakePanel("p", 0), "ok", {100, -200, 0}, 0, "OnOK");
    // Centre (540, 960) + (100, -200) * 1.5; the button is 120 x 60 units, 180 x 90 pixels.
    struct Case {
        Vec2 px;
        bool hits;
    };
    // Half the button is 90 x 45 pixels, so offsets of 89 and 44 are just inside, 91 across or 46
    // vertically just outside. Without scaling the half size would be 60 x 30 and the second case
    // would miss.
    for (const Case& c : {Case{{690, 660}, true}, Case{{690 + 89, 660 + 44}, true},
                          Case{{690 + 91, 660}, false}, Case{{690, 660 - 46}, false}}) {
        SCOPED_TRACE(testing::Message() << c.px.x << "," << c.px.y);
        clicks->calls.clear();
        eng::Input::InjectTap(c.px);
        app.RunFrames(1);
        EXPECT_EQ(clicks->calls.size(), c.hits ? 1u : 0u);
    }
}

TEST_F(UIHitTest, DisabledButtonOnTopTakesTheTapAndDoesNothing) {
    auto* below = MakeButton(MakePanel("back", 1), "below", {0, 0, 0}, 0, "OnOK");
    auto* top = MakeButton(MakePanel("front", 2), "top", {0, 0, 0}, 0, "OnCancel");
    // isEnabled leaves the button in hit testing, so it still shields the one below; enabled,
    // cleared further down, takes it out.
    top->isEnabled = false;
    TapUI({0, 0});
    EXPECT_TRUE(clicks->calls.empty());
    EXPECT_EQ(ui::HitTest(ui::UIToScreen({0, 0})), top);

    // Switched off as a component it no longer covers anything.
    top->enabled = false;
    TapUI({0, 0});
    EXPECT_EQ(clicks->calls, (std::vector<std::string>{"OnOK"}));
    // Hidden buttons do not either.
    top->enabled = true;
    top->gameObject()->SetActive(false);
    TapUI({0, 0});
    EXPECT_EQ(clicks->calls.size(), 2u);
    EXPECT_EQ(ui::HitTest(ui::UIToScreen({0, 0})), below);
}

TEST_F(UIHitTest, ReplacedFirstMethodIsCalledOnTheNextClick) {
    auto* b = MakeButton(MakePanel("p", 0), "b", {0, 0, 0}, 0, "OnOK");
    TapUI({0, 0});
    EXPECT_TRUE(b->ReplaceFirstMethod("OnCancel"));
    TapUI({0, 0});
    EXPECT_EQ(clicks->calls, (std::vector<std::string>{"OnOK", "OnCancel"}));

    b->onClick.clear();
    EXPECT_FALSE(b->ReplaceFirstMethod("OnOK"));
}

TEST_F(UIHitTest, ClickWithADeadTargetOrUnknownNameDoesNothing) {
    auto* b = MakeButton(MakePanel("p", 0), "b", {0, 0, 0}, 0, "OnOK");
    // Both method calls aim at an object about to be destroyed, and this one also names a method
    // missing from the table. Neither may stop the plain callback, so plain reaches 2 after two
    // taps.
    b->AddOnClick(clicks, "NoSuchMethod");
    int plain = 0;
    b->onClickCallback.push_back([&] { ++plain; });
    GameObject::Destroy(clicks->gameObject());
    TapUI({0, 0});
    app.RunFrames(1);  // the target is freed now
    TapUI({0, 0});
    EXPECT_EQ(plain, 2);
}

TEST_F(UIHitTest, ClickNeedsDownAndUpOnTheSameButton) {
    auto* panel = MakePanel("p", 0);
    auto* ok = MakeButton(panel, "ok", {0, 0, 0}, 0, "OnOK");
    MakeButton(panel, "cancel", {0, 200, 0}, 0, "OnCancel");
    auto* okSprite = ok->gameObject()->GetComponent<ui::Sprite>();
    ok->pressedSprite = "down";

    eng::Input::InjectPointer(eng::PointerPhase::Down, ui::UIToScreen({0, 0}));
    app.RunFrames(1);
    EXPECT_TRUE(ok->isPressed());
    EXPECT_EQ(okSprite->spriteName, "down");
    // This point is on the other button. The release ends the press on ok, but neither button is
    // clicked, since each saw only half of the click.
    eng::Input::InjectPointer(eng::PointerPhase::Up, ui::UIToScreen({0, 200}));
    app.RunFrames(1);
    EXPECT_FALSE(ok->isPressed());
    EXPECT_TRUE(clicks->calls.empty());

    // Down and up over the same button in different frames, moving a little inside it.
    eng::Input::InjectPointer(eng::PointerPhase::Down, ui::UIToScreen({0, 0}));
    app.RunFrames(1);
    eng::Input::InjectPointer(eng::PointerPhase::Move, ui::UIToScreen({6, 5}));
    app.RunFrames(1);
    eng::Input::InjectPointer(eng::PointerPhase::Up, ui::UIToScreen({6, 5}));
    app.RunFrames(1);
    EXPECT_EQ(clicks->calls, (std::vector<std::string>{"OnOK"}));
}

// A press is a tap only while its pointer stays within the drag threshold of where it went down:
// a drag that starts on a button (the town's buildings move under the finger) clicks nothing.
TEST_F(UIHitTest, APressThatMovesPastTheThresholdIsADragAndClicksNothing) {
    struct Case {
        const char* what;
        std::vector<Vec2> moves;  // after the press at (0, 0), one frame each
        Vec2 release;
        bool clicks;
    };
    // The moves are multiples of the threshold, so the cases follow its value. A distance of
    // exactly t still clicks, and so does (0.6t, 0.5t), about 0.78t away.
    const float t = ui::dragThreshold;
    const std::vector<Case> cases = {
        {"still", {}, {0, 0}, true},
        {"a small move", {{t * 0.4f, 0}, {t * 0.6f, t * 0.5f}}, {t * 0.6f, t * 0.5f}, true},
        {"just within the threshold", {{0, t}}, {0, t}, true},
        {"past the threshold, let go there", {{t * 2, 0}, {t * 3, 0}}, {t * 3, 0}, false},
        {"past the threshold and back", {{0, t * 3}, {0, 0}}, {0, 0}, false},
        {"let go past the threshold with no move seen", {}, {t * 3, t}, false},
    };
    auto* ok = MakeButton(MakePanel("p", 0), "ok", {0, 0, 0}, 0, "OnOK");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        clicks->calls.clear();
        eng::Input::InjectPointer(eng::PointerPhase::Down, ui::UIToScreen({0, 0}));
        app.RunFrames(1);
        EXPECT_TRUE(ok->isPressed());
        // Each move gets its own frame, so the far point at 3t is seen before the pointer comes
        // back. Once past the threshold, returning to (0, 0) does not make the press a tap again.
        for (Vec2 at : c.moves) {
            eng::Input::InjectPointer(eng::PointerPhase::Move, ui::UIToScreen(at));
            app.RunFrames(1);
        }
        // In the last case no move came before, so the release position (3t, t) alone has to show
        // that this was a drag.
        eng::Input::InjectPointer(eng::PointerPhase::Up, ui::UIToScreen(c.release));
        app.RunFrames(1);
        EXPECT_FALSE(ok->isPressed());
        EXPECT_EQ(clicks->calls.size(), c.clicks ? 1u : 0u);
    }
}

TEST_F(UIHitTest, APressCallsItsButtonAtOnceAndADragLetGoOverAButtonDropsOnIt) {
    auto* panel = MakePanel("p", 0);
    auto* from = MakeButton(panel, "from", {0, 0, 0}, 0, "OnOK");
    auto* to = MakeButton(panel, "to", {0, 200, 0}, 0, "OnOK");
    // MakeButton gave both buttons a click call. Left in place, it would add a second OnOK on a
    // tap and blur which event was recorded; now OnOK means a press and OnCancel a drop.
    from->onClick.clear();
    to->onClick.clear();
    ui::AddCall(from->onPress, clicks, "OnOK");
    ui::AddCall(to->onDrop, clicks, "OnCancel");
    ui::AddCall(from->onDrop, clicks, "OnCancel");
    auto press = [&](Vec2 at) {
        eng::Input::InjectPointer(eng::PointerPhase::Down, ui::UIToScreen(at));
        app.RunFrames(1);
    };
    auto letGo = [&](Vec2 at) {
        eng::Input::InjectPointer(eng::PointerPhase::Up, ui::UIToScreen(at));
        app.RunFrames(1);
    };

    press({0, 0});
    EXPECT_EQ(clicks->calls, (std::vector<std::string>{"OnOK"}));
    letGo({0, 200});
    EXPECT_EQ(clicks->calls, (std::vector<std::string>{"OnOK", "OnCancel"}));

    // A tap is no drop; a press let go past the drag threshold over its own button is one.
    clicks->calls.clear();
    press({0, 0});
    letGo({0, 0});
    EXPECT_EQ(clicks->calls, (std::vector<std::string>{"OnOK"}));
    clicks->calls.clear();
    press({0, 0});
    // Half the button's width is 60 units, so this release is still over it as long as the
    // threshold is below 50.
    letGo({ui::dragThreshold + 10, 0});
    EXPECT_EQ(clicks->calls, (std::vector<std::string>{"OnOK", "OnCancel"}));

    // A press that began on nothing drops too; a disabled button takes no press and no drop.
    clicks->calls.clear();
    press({300, -500});
    letGo({0, 200});
    EXPECT_EQ(clicks->calls, (std::vector<std::string>{"OnCancel"}));
    clicks->calls.clear();
    from->isEnabled = false;
    to->isEnabled = false;
    press({0, 0});
    letGo({0, 200});
    EXPECT_TRUE(clicks->calls.empty());
}

TEST_F(UIHitTest, ClippedButtonsTakeNoTapOutsideTheirPanel) {
    auto* panel = MakePanel("clip", 0);
    // The second button, at y 300, lies beyond this region, so its tap is lost although nothing
    // covers it.
    panel->SetClipRegion({0, 0}, {200, 100});
    auto* inside = MakeButton(panel, "in", {0, 0, 0}, 0, "OnOK");
    MakeButton(panel, "out", {0, 300, 0}, 0, "OnCancel");
    TapUI({0, 300});
    EXPECT_TRUE(clicks->calls.empty());
    TapUI({0, 0});
    EXPECT_EQ(clicks->calls, (std::vector<std::string>{"OnOK"}));
    EXPECT_EQ(ui::HitTest(ui::UIToScreen({0, 0})), inside);
}

TEST_F(UIHitTest, HandlerThatDestroysItsOwnButtonIsSafe) {
    auto* panel = MakePanel("popup", 0);
    auto* b = MakeButton(panel, "close", {0, 0, 0}, 0, "OnOK");
    // Runs while the button is still handling its click and takes the whole panel away. The second
    // tap finds no button, so OnOK is recorded only once.
    b->onClickCallback.push_back([panel] { GameObject::Destroy(panel->gameObject()); });
    TapUI({0, 0});
    TapUI({0, 0});
    EXPECT_EQ(clicks->calls, (std::vector<std::string>{"OnOK"}));
    EXPECT_EQ(ui::HitTest(ui::UIToScreen({0, 0})), nullptr);
}

// Each click runs the calls its button had when it fired, also when a handler clicks another
// button in turn or changes the list it is called from.
TEST_F(UIHitTest, AHandlerMayClickAnotherButtonAndChangeItsOwnCalls) {
    auto* panel = MakePanel("p", 0);
    auto* outer = MakeButton(panel, "outer", {0, 0, 0}, 0, "OnOK");
    auto* inner = MakeButton(panel, "inner", {0, 300, 0}, 0, "OnCancel");
    std::vector<std::string> plain;
    inner->onClickCallback.push_back([&] { plain.push_back("inner"); });
    outer->onClickCallback.push_back([&] {
        plain.push_back("outer");
        // The nested click runs to its end here, which puts "inner" before "outer 2"; the outer
        // click then carries on with its remaining calls.
        inner->Click();
        outer->onClick.clear();
        outer->AddOnClick(clicks, "OnCancel");
    });
    outer->onClickCallback.push_back([&] { plain.push_back("outer 2"); });
    for (int round = 0; round < 2; ++round)
        outer->Click();
    // Method calls run before the plain callbacks. Round one gives OnOK from outer, then OnCancel
    // from inner. The call added meanwhile waits for round two, which gives OnCancel from each
    // button.
    EXPECT_EQ(clicks->calls, (std::vector<std::string>{"OnOK", "OnCancel", "OnCancel", "OnCancel"}));
    EXPECT_EQ(plain, (std::vector<std::string>{"outer", "inner", "outer 2", "outer", "inner", "outer 2"}));
}

TEST_F(UIHitTest, SliderFollowsThePointerFromItsThumb) {
    auto* panel = MakePanel("options", 0);
    auto* obj = GameObject::Create("volume", panel->gameObject());
    // The bar spans x -100 to 100, so a value v puts the thumb at 200v - 100: 0.5 gives 0, 0.7
    // gives 40.
    obj->AddComponent<ui::Widget>()->SetDimensions(200, 20);
    auto* fg = GameObject::Create("fg", obj)->AddComponent<ui::Sprite>();
    fg->SetDimensions(200, 20);
    fg->type = ui::Sprite::Type::Filled;
    auto* thumb = GameObject::Create("thumb", obj);
    // Reaches 20 units up where the bar reaches 10, so the press at y 15 lands on the thumb alone.
    thumb->AddComponent<ui::Sprite>()->SetDimensions(40, 40);
    auto* slider = obj->AddComponent<ui::Slider>();
    slider->foreground = fg;
    slider->thumb = thumb;
    slider->numberOfSteps = 11;
    std::vector<float> seen;
    slider->onChangeCallback.push_back([&] { seen.push_back(ui::ProgressBar::current->value); });
    // Passing false keeps this value from the callbacks: seen holds no 0.5 at the end.
    slider->Set(0.5f, false);
    EXPECT_FLOAT_EQ(thumb->localPosition.x, 0);

    // Grab the thumb where it pokes out above the bar, drag it right, then past the end.
    eng::Input::InjectPointer(eng::PointerPhase::Down, ui::UIToScreen({0, 15}));
    app.RunFrames(1);
    eng::Input::InjectPointer(eng::PointerPhase::Move, ui::UIToScreen({41, 15}));
    app.RunFrames(1);
    // The pointer at 41 stands for (41 + 100) / 200 = 0.705, which the eleven steps, 0.1 apart,
    // round to 0.7.
    EXPECT_FLOAT_EQ(slider->value, 0.7f);
    EXPECT_FLOAT_EQ(fg->fillAmount, 0.7f);
    EXPECT_NEAR(thumb->localPosition.x, 40, 1e-3);
    // Move and release share a frame and both lie past the end. The value stops at 1 and is
    // reported once.
    eng::Input::InjectPointer(eng::PointerPhase::Move, ui::UIToScreen({400, 300}));
    eng::Input::InjectPointer(eng::PointerPhase::Up, ui::UIToScreen({400, 300}));
    app.RunFrames(1);
    EXPECT_FLOAT_EQ(slider->value, 1);
    EXPECT_EQ(seen, (std::vector<float>{0.7f, 1.0f}));
}

}  // namespace
