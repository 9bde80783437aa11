/*
 * Builds buttons, pop-up panels, labels and input fields through WidgetBuilder and checks them by
 * what a player would see and trigger. The fixture makes a root, a panel and a behaviour that logs
 * its handler calls. Taps are injected in UI units, and a frame must run before their effect is
 * checked. Text placement is judged by comparing the printed rectangle with the widget's own box.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/Input.h"
#include "engine/object/GameObject.h"
#include "engine/ui/UI.h"
#include "engine/ui/WidgetBuilder.h"
#include "support/TestClient.h"

namespace {

using eng::GameObject;
namespace ui = eng::ui;

// Stands in for a game screen. The builder is given handlers as strings, so a handler must be
// listed in the method table under the name the button uses; calls then keeps the order in which
// they ran.
class Screen : public eng::Cloneable<Screen, eng::Behaviour> {
  public:
    std::vector<std::string> calls;
    const eng::MethodTable& Methods() const override {
        static const auto table =
            eng::MethodTable::Of<Screen>({{"OnOK", &Screen::OnOK}, {"OnTown", &Screen::OnTown}});
        return table;
    }
    void OnOK() { calls.push_back("OnOK"); }
    void OnTown() { calls.push_back("OnTown"); }
};

class WidgetBuilderTest : public ::testing::Test {
  protected:
    void SetUp() override {
        GameObject::Create("UI Root")->AddComponent<ui::Root>();
        GameObject* obj = GameObject::Create("screen");
        obj->AddComponent<ui::Panel>();
        screen = obj->AddComponent<Screen>();
    }

    // The tap is queued in screen coordinates, and the one frame run here delivers it, so callers
    // can check the result at once.
    void Tap(eng::Vec2 ui) {
        eng::Input::InjectTap(ui::UIToScreen(ui));
        app.RunFrames(1);
    }

    static bool Inside(const ui::Rect& inner, const ui::Rect& outer) {
        return inner.xMin >= outer.xMin && inner.xMax <= outer.xMax && inner.yMin >= outer.yMin &&
               inner.yMax <= outer.yMax;
    }

    // Where the label's text prints, by its pivot and printed size, as the renderer lays it out.
    static ui::Rect TextRect(const ui::Label& l) {
        const eng::Vec3 p = l.gameObject()->WorldPosition();
        const eng::Vec2 size = l.printedSize();
        // The pivot is the fraction of the text that lies before the position: with x 100, width
        // 40 and pivot.x 1 the text spans 60 to 100.
        const float x = p.x - l.pivot.x * size.x, y = p.y - l.pivot.y * size.y;
        return {x, y, x + size.x, y + size.y};
    }

    testsupport::TestClient app;
    Screen* screen = nullptr;
};

TEST_F(WidgetBuilderTest, ATappedButtonCallsItsScreenByNameAndShowsItsCaptionInside) {
    ui::WidgetBuilder b(screen);
    ui::Button* ok =
        b.Button(screen->gameObject(), "btn_OK", {100, -200, 0}, {180, 70}, "btn_01", "OnOK", "확인");
    ui::Label* caption = ui::WidgetBuilder::Caption(ok);
    ASSERT_NE(caption, nullptr);
    EXPECT_EQ(caption->text, "확인");
    const ui::Rect button = ok->gameObject()->GetComponent<ui::Sprite>()->WorldRect();
    EXPECT_TRUE(Inside(TextRect(*caption), button));

    Tap(button.center());
    EXPECT_EQ(screen->calls, std::vector<std::string>{"OnOK"});
}

TEST_F(WidgetBuilderTest, APopUpsBackgroundTakesTheTapsMeantForWhatLiesBeneath) {
    ui::WidgetBuilder b(screen);
    b.Button(screen->gameObject(), "BTN_Town", {0, 0, 0}, {200, 100}, "btn_01", "OnTown");
    ui::Panel* popup = b.Panel(nullptr, "P_POPUP", {}, 200);
    b.Background(popup->gameObject(), {400, 300});

    Tap({0, 0});
    // Beyond the button's half width of 100, yet within the background's 200 by 150 half size.
    Tap({150, 120});  // on the background, off the button beneath
    EXPECT_TRUE(screen->calls.empty());

    // The pop-up is moved aside, not destroyed, so its background still exists but no longer lies
    // over the origin.
    popup->gameObject()->localPosition.x = 1500;  // closed
    Tap({0, 0});
    EXPECT_EQ(screen->calls, std::vector<std::string>{"OnTown"});
}

TEST_F(WidgetBuilderTest, ALabelsTextStartsAtItsBoxByItsAlignmentAndWrapsAtItsWidth) {
    struct Case {
        const char* name;
        ui::Label::Alignment alignment;
    };
    const std::string longText = "군주님 오늘도 장사가 잘 되는군요 마차가 곧 출발합니다";
    ui::WidgetBuilder b(screen);
    for (const Case& c :
         {Case{"left", ui::Label::Alignment::Left}, Case{"centre", ui::Label::Alignment::Center},
          Case{"right", ui::Label::Alignment::Right}}) {
        SCOPED_TRACE(c.name);
        for (const std::string& text : {std::string("금"), longText}) {
            ui::Label* l = b.Label(screen->gameObject(), "label", {-50, 100, 0}, {200, 80}, text,
                                   {.fontSize = 20, .alignment = c.alignment});
            const ui::Rect box = l->WorldRect();
            const ui::Rect printed = TextRect(*l);
            EXPECT_TRUE(Inside(printed, box)) << text;
            // The box's x of -50 is the edge the text is aligned to: its left edge for Left, its
            // right edge for Right. Centred text gets the containment check alone.
            if (c.alignment == ui::Label::Alignment::Left) {
                EXPECT_EQ(printed.xMin, -50);
            } else if (c.alignment == ui::Label::Alignment::Right) {
                EXPECT_EQ(printed.xMax, -50);
            }
            GameObject::Destroy(l->gameObject());
        }
    }
}

TEST_F(WidgetBuilderTest, AnEmptyFieldShowsItsHintInTheHintColourAndTypedTextInTheTextColour) {
    ui::WidgetBuilder b(screen);
    ui::InputField* id = b.Input(screen->gameObject(), "input_Id", {0, 60, 0}, {440, 64}, "아이디");
    app.RunFrames(1);
    EXPECT_EQ(id->label->text, "아이디");
    EXPECT_EQ(id->label->color, id->hintColor);
    // Were the two colours equal, the colour checks before and after typing would prove nothing.
    EXPECT_NE(id->hintColor, id->textColor);

    // The tap has to come first and run its frame, since it gives the field the focus that the
    // injected text needs.
    Tap({0, 60});
    eng::Input::InjectText("lord");
    app.RunFrames(1);
    EXPECT_EQ(id->label->text, "lord");
    EXPECT_EQ(id->label->color, id->textColor);
}

}  // namespace
