/*
 * Checks grids, labels, draw lists, screen scaling, copied objects, buttons and progress bars,
 * mostly by looping over tables of cases whose name or text is traced on failure. Label,
 * visibility, draw list and root results are worked out when asked for, so those tests change a
 * field and read the answer with no frame in between. Grids, buttons and bars pick up changed
 * fields when a frame runs, so their tests call RunFrames first, except after calls such as
 * SetPressed and Set, which act at once. The screen size is global state shared by the tests.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <map>
#include <string>
#include <vector>

#include "engine/app/Application.h"
#include "engine/app/Screen.h"
#include "engine/object/GameObject.h"
#include "engine/ui/UI.h"
#include "engine/ui/WidgetBuilder.h"
#include "support/TestClient.h"

namespace {

using eng::GameObject;
using eng::Vec2;
using eng::Vec3;
namespace ui = eng::ui;

// Counts the clicks that reach this one instance, so a test can tell whether a copied button calls
// the copy's handler or the template's.
class RowHandler : public eng::Cloneable<RowHandler, eng::Behaviour> {
  public:
    int clicks = 0;
    const eng::MethodTable& Methods() const override {
        static const auto table = eng::MethodTable::Of<RowHandler>({{"OnRowClick", &RowHandler::OnRowClick}});
        return table;
    }
    void OnRowClick() { ++clicks; }
};

class UIWidgets : public ::testing::Test {
  protected:
    void SetUp() override {
        eng::Screen::width = 720;
        eng::Screen::height = 1280;
    }
    // Runs even when a test stops at a failed ASSERT, so a screen size changed by a test does not
    // leak into the next one.
    void TearDown() override {
        eng::Screen::width = 720;
        eng::Screen::height = 1280;
    }
    testsupport::TestClient app;
};

// ---- Grid ----

struct GridCase {
    const char* what;
    ui::Grid::Arrangement arrangement;
    // 0 sets no limit, so all the cells go in one line.
    int maxPerLine;
    bool sorted;
    // When true, inactive children are skipped and take no cell; when false, they are placed like
    // the others.
    bool hideInactive;
    std::map<std::string, Vec2> expected;  // children not listed keep their place
};

TEST_F(UIWidgets, GridPlacesActiveChildrenInNameOrder) {
    using A = ui::Grid::Arrangement;
    // Rows grow to the right and downwards. With two to a row and cells of 100 x 50, the third
    // child has column 0 and row 1, so it goes to (0, -50). The vertical arrangement fills a
    // column first, which puts the same child at (100, 0).
    const std::vector<GridCase> cases = {
        {"rows of two by name",
         A::Horizontal,
         2,
         true,
         true,
         {{"a", {0, 0}}, {"b", {100, 0}}, {"c", {0, -50}}}},
        {"one row in child order",
         A::Horizontal,
         0,
         false,
         true,
         {{"c", {0, 0}}, {"a", {100, 0}}, {"b", {200, 0}}}},
        {"columns of two by name",
         A::Vertical,
         2,
         true,
         true,
         {{"a", {0, 0}}, {"b", {0, -50}}, {"c", {100, 0}}}},
        {"inactive child keeps a cell",
         A::Horizontal,
         2,
         true,
         false,
         {{"a", {0, 0}}, {"b", {100, 0}}, {"c", {0, -50}}, {"d", {100, -50}}}},
    };
    for (const GridCase& c : cases) {
        SCOPED_TRACE(c.what);
        eng::Application::Reset();
        auto* obj = GameObject::Create("grid");
        // Created out of name order, so that sorting by name and keeping child order give
        // different layouts.
        for (const char* name : {"c", "a", "d", "b"}) {
            auto* child = GameObject::Create(name, obj);
            // 999 marks a child the grid has not touched, and z is 7 to show that placing changes
            // x and y only.
            child->localPosition = {999, 999, 7};
        }
        obj->FindChild("d")->SetActive(false);
        auto* grid = obj->AddComponent<ui::Grid>();
        grid->cellWidth = 100;
        grid->cellHeight = 50;
        grid->arrangement = c.arrangement;
        grid->maxPerLine = c.maxPerLine;
        grid->sorted = c.sorted;
        grid->hideInactive = c.hideInactive;
        // This is a request that the next frame carries out and clears.
        grid->repositionNow = true;
        app.RunFrames(1);
        EXPECT_FALSE(grid->repositionNow);
        for (const char* name : {"a", "b", "c", "d"}) {
            SCOPED_TRACE(name);
            const Vec3 p = obj->FindChild(name)->localPosition;
            auto it = c.expected.find(name);
            const Vec2 want = it != c.expected.end() ? it->second : Vec2{999, 999};
            EXPECT_EQ(Vec2(p.x, p.y), want);
            EXPECT_EQ(p.z, 7);
        }
    }
}

TEST_F(UIWidgets, GridWaitsForItsObjectToBeActive) {
    auto* obj = GameObject::Create("grid");
    auto* child = GameObject::Create("x", obj);
    child->localPosition = {5, 5, 0};
    auto* grid = obj->AddComponent<ui::Grid>();
    grid->repositionNow = true;
    obj->SetActive(false);
    app.RunFrames(2);
    // Frames that pass while the object is inactive must leave the request pending, or the layout
    // would be lost.
    EXPECT_TRUE(grid->repositionNow);
    obj->SetActive(true);
    app.RunFrames(1);
    EXPECT_EQ(child->localPosition, (Vec3{0, 0, 0}));
}

// ---- Label ----

eng::Color Rgb(int r, int g, int b) {
    // Runs are compared for equality, so this has to give the same floats as Parse makes from a
    // tag's two-digit parts.
    return {r / 255.0f, g / 255.0f, b / 255.0f, 1};
}

TEST_F(UIWidgets, LabelParsesColourMarkup) {
    const eng::Color white{};
    struct Case {
        const char* text;
        std::vector<ui::TextRun> runs;
    };
    // Colours nest like a stack: a tag pushes its colour and [-] goes back to the one before, so
    // the second g in the nested case is green again rather than white. Hex digits may be in
    // either case, a tag needs six of them, and [[] prints a single bracket. Stretches with no
    // text make no run, which is why a leading tag is not preceded by an empty white one.
    const std::vector<Case> cases = {
        {"plain", {{"plain", white}}},
        {"a[ff0000]red[-]b", {{"a", white}, {"red", Rgb(255, 0, 0)}, {"b", white}}},
        {"[00FF00]g[0000ff]b[-]g[-]w",
         {{"g", Rgb(0, 255, 0)}, {"b", Rgb(0, 0, 255)}, {"g", Rgb(0, 255, 0)}, {"w", white}}},
        {"[-]x[-]", {{"x", white}}},                              // a stray return does nothing
        {"[b]bold[/b] [ff00]", {{"[b]bold[/b] [ff00]", white}}},  // not colour tags: shown as is
        {"[gg0000]x", {{"[gg0000]x", white}}},
        {"[[]ff0000]x", {{"[ff0000]x", white}}},
        {"line1\n[ff0000]line2", {{"line1\n", white}, {"line2", Rgb(255, 0, 0)}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(ui::Label::Parse(c.text, white), c.runs);
    }
}

TEST_F(UIWidgets, EscapedUntrustedTextPrintsLiterally) {
    // The inputs include a complete tag, the escape sequence itself and lone brackets at the start
    // and end, where a bracket could otherwise join its neighbours into markup.
    for (const char* untrusted : {"[ff0000]x[-]", "[[]", "a[-]b[", "[", "]["}) {
        SCOPED_TRACE(untrusted);
        auto* label = GameObject::Create("l")->AddComponent<ui::Label>();
        label->color = Rgb(10, 20, 30);
        label->text = "name: " + ui::Label::Escape(untrusted);
        EXPECT_EQ(label->processedText(), std::string("name: ") + untrusted);
        ASSERT_EQ(label->Lines().size(), 1u);
        // A single run in the label's own colour shows that no part of the text was taken as a
        // tag.
        ASSERT_EQ(label->Lines()[0].runs.size(), 1u);
        EXPECT_EQ(label->Lines()[0].runs[0].color, Rgb(10, 20, 30));
        EXPECT_EQ(ui::Label::StripMarkup(ui::Label::Escape(untrusted)), untrusted);
    }
    EXPECT_EQ(ui::Label::StripMarkup("[ff0000]x[-]y"), "xy");
}

TEST_F(UIWidgets, MarkupPiecesEndAfterATagAnEscapeOrAWholeCharacter) {
    // [zz] is not a tag, so it falls apart into single characters, and the last byte is not valid
    // UTF-8, so it forms a piece of its own.
    const std::string text = "[ff0000]가[-][[]x[zz]\xff";
    std::vector<std::string> pieces;
    for (size_t i = 0; i < text.size();) {
        const size_t end = ui::Label::UnitEnd(text, i);
        // Each piece must be at least one byte long, or this loop would never end.
        ASSERT_GT(end, i);
        pieces.push_back(text.substr(i, end - i));
        i = end;
    }
    EXPECT_EQ(pieces,
              (std::vector<std::string>{"[ff0000]", "가", "[-]", "[[]", "x", "[", "z", "z", "]", "\xff"}));
    EXPECT_EQ(ui::Label::UnitEnd(text, text.size()), text.size());
}

TEST_F(UIWidgets, LabelMeasuresWideCharactersTwiceAsWide) {
    auto* label = GameObject::Create("l")->AddComponent<ui::Label>();
    label->fontSize = 20;
    struct Case {
        const char* text;
        float width;
    };
    // At size 20 a narrow character is 10 wide and a wide one 20, so one of each makes 30. Tags
    // take no width, and text of several lines is as wide as its widest line: 60 for three wide
    // characters.
    for (const Case& c : {Case{"abcd", 40}, Case{"안녕", 40}, Case{"가a", 30}, Case{"[ff0000]ab[-]", 20},
                          Case{"ab\n가나다", 60}, Case{"", 0}}) {
        SCOPED_TRACE(c.text);
        label->text = c.text;
        EXPECT_FLOAT_EQ(label->PrintedWidth(), c.width);
    }
    label->text = "ab\n가나다";
    label->spacingY = 4;
    // Spacing goes between lines only: 20 + 4 + 20 = 44.
    EXPECT_EQ(label->printedSize(), (Vec2{60, 44}));
}

TEST_F(UIWidgets, LabelWrapsOrCutsAtMaxWidth) {
    auto* label = GameObject::Create("l")->AddComponent<ui::Label>();
    label->fontSize = 20;
    label->maxWidth = 50;
    struct Case {
        const char* text;
        bool wrap;
        const char* printed;
    };
    // A width of 50 holds five narrow characters of 10 or two wide ones of 20. A space at which a
    // line breaks is dropped, and a word too long for a line is split. With wrap off, each line
    // keeps just the part that fits and the line breaks in the text stay.
    for (const Case& c :
         {Case{"aaa bbb ccc", true, "aaa\nbbb\nccc"}, Case{"가나다라마", true, "가나\n다라\n마"},
          Case{"abcdefgh", true, "abcde\nfgh"}, Case{"abcde fgh", true, "abcde\nfgh"},
          Case{"가나다라\nab", false, "가나\nab"}, Case{"[ff0000]가나[-]다", true, "가나\n다"}}) {
        SCOPED_TRACE(c.text);
        label->text = c.text;
        label->wrap = c.wrap;
        EXPECT_EQ(label->processedText(), c.printed);
        EXPECT_LE(label->PrintedWidth(), 50);
    }
    label->text = "[ff0000]가나[-]다";
    label->wrap = true;
    ASSERT_EQ(label->Lines().size(), 2u);
    EXPECT_EQ(label->Lines()[0].runs[0].color, Rgb(255, 0, 0));
    // The colour state carries across the break: the [-] comes before the last character, so the
    // second line is back in the label's own colour.
    EXPECT_EQ(label->Lines()[1].runs[0].color, eng::Color{});
}

TEST_F(UIWidgets, WrappingNeverRunsAWordDownOneCharacterALine) {
    auto* label = GameObject::Create("l")->AddComponent<ui::Label>();
    label->fontSize = 20;
    struct Case {
        const char* text;
        int maxWidth;
        const char* printed;
    };
    // At size 20 a width of 30 holds one wide character, so the word is left at 60, wider than the
    // limit. In 60, three of four would fit, but one moves down to give 2 + 2. The figure has 13
    // narrow characters and 120 holds 12, so it splits 11 + 2. In 40, giving up one of two would
    // only leave another character alone, so the split stays 2 + 1.
    for (const Case& c : {
             // No room for two characters: the word stays whole, the next one goes below.
             Case{"구이양", 30, "구이양"},
             Case{"구이양 부산", 30, "구이양\n부산"},
             // The last character does not go down alone while the piece before can spare one.
             Case{"가나다라", 60, "가나\n다라"},
             Case{"3,000,127,440", 120, "3,000,127,4\n40"},
             // With only two to a line it must.
             Case{"가나다", 40, "가나\n다"},
         }) {
        SCOPED_TRACE(c.text);
        label->maxWidth = c.maxWidth;
        label->text = c.text;
        EXPECT_EQ(label->processedText(), c.printed);
    }
}

TEST_F(UIWidgets, LabelInABoxShrinksItsTextBeforeItWraps) {
    auto* label = GameObject::Create("l")->AddComponent<ui::Label>();
    label->fontSize = 20;
    label->minFontSize = 14;
    struct Case {
        const char* what;
        ui::Size box;
        const char* text;
        int size;
        const char* printed;
    };
    // The size is the largest whole number from 20 down to 14 that fits the box. Ten wide
    // characters take 140 at the floor of 14, so they wrap: nine would fit in 130, and one of them
    // goes down with the last to give 8 + 2. Seven wide ones take 105 at 15 but 98 at 14, which
    // keeps the word whole in 100. The figure of 25 narrow characters is 12.5 sizes wide, so it
    // takes 187.5 at 15 and 200 at 16.
    for (const Case& c : {
             Case{"fits as it is", {130, 30}, "125,000", 20, "125,000"},
             // 17 narrow characters are 8.5 sizes wide: 15 is the largest that keeps to 130.
             Case{"one-line box shrinks", {130, 30}, "3,000,000,127,440", 15, "3,000,000,127,440"},
             Case{"not even the floor fits: wrapped at the floor",
                  {130, 30},
                  "가나다라마바사아자차",
                  14,
                  "가나다라마바사아\n자차"},
             // Room for two lines of 20: wrapped at its spaces at its size...
             Case{"two-line box wraps at a space", {100, 60}, "가나다 라마바사", 20, "가나다\n라마바사"},
             // ...but a word is shrunk rather than split, while a size keeps it whole.
             Case{"two-line box shrinks a word", {100, 60}, "가나다라마바사", 14, "가나다라마바사"},
             Case{"a figure stays whole",
                  {190, 60},
                  "4,611,686,014,132,420,609",
                  15,
                  "4,611,686,014,132,420,609"},
             Case{"a figure wraps whole under its caption",
                  {190, 60},
                  "금 4,611,686,014,132,420,609",
                  15,
                  "금\n4,611,686,014,132,420,609"},
             // Three lines at 20 and 19, and room for three from 18 down.
             Case{"two-line box shrinks to three lines",
                  {100, 60},
                  "가나다라마바사아자차카타",
                  18,
                  "가나다라마\n바사아자차\n카타"},
             Case{"its own line breaks fit", {160, 84}, "10\n시", 20, "10\n시"},
         }) {
        SCOPED_TRACE(c.what);
        label->SetDimensions(c.box.width, c.box.height);
        // The width used for fitting is this field, not the box's own, so the two are kept equal
        // here; the next test sets them apart.
        label->maxWidth = c.box.width;
        label->text = c.text;
        EXPECT_EQ(label->printedFontSize(), c.size);
        EXPECT_EQ(label->processedText(), c.printed);
        const size_t lines = label->Lines().size();
        // With no spacingY set, the height is the line count times the printed size, not fontSize:
        // three lines at 18 give 54.
        EXPECT_EQ(label->printedSize().y, static_cast<float>(lines * c.size));
    }
}

TEST_F(UIWidgets, LabelFitFollowsItsBoxAndFloor) {
    auto* label = GameObject::Create("l")->AddComponent<ui::Label>();
    label->fontSize = 20;
    label->minFontSize = 14;
    label->SetDimensions(130, 20);  // one line, down to 10
    label->maxWidth = 130;
    label->text = "3,000,000,127,440";
    EXPECT_EQ(label->printedFontSize(), 15);
    label->maxWidth = 170;
    // The text is 8.5 sizes wide, so at 20 it takes exactly 170: a width equal to the limit still
    // fits. No frame runs between these changes, so the fit has to follow the fields as they are
    // now.
    EXPECT_EQ(label->printedFontSize(), 20);
    label->maxWidth = 100;  // 14 would take 119
    EXPECT_EQ(label->printedFontSize(), 14);
    EXPECT_EQ(label->Lines().size(), 2u);
    label->minFontSize = 10;  // 11.76 keeps to 100
    EXPECT_EQ(label->printedFontSize(), 11);
    EXPECT_EQ(label->Lines().size(), 1u);
    // Without a floor, or without a box, the text keeps its size and wraps as it always did.
    label->minFontSize = 0;
    // At size 20 ten narrow characters fill the 100, which is where the figure is split.
    EXPECT_EQ(label->printedFontSize(), 20);
    EXPECT_EQ(label->processedText(), "3,000,000,\n127,440");
    label->minFontSize = 14;
    label->maxWidth = 0;
    // A maxWidth of 0 means no limit, so there is nothing to shrink or wrap for.
    EXPECT_EQ(label->printedFontSize(), 20);
    EXPECT_EQ(label->Lines().size(), 1u);
    // A floor above the size is the size.
    label->maxWidth = 100;
    label->fontSize = 12;
    // At 12 the text takes 102 and does not fit in 100, yet the higher floor must not enlarge it.
    EXPECT_EQ(label->printedFontSize(), 12);
}

// Found by the fuzz target (10200018092021eab080eab080): zero-width characters before the space left
// the rest of the line too wide for the next character, and it was added anyway.
TEST_F(UIWidgets, WrapAfterTheLastSpaceStillKeepsTheWidth) {
    auto* label = GameObject::Create("l")->AddComponent<ui::Label>();
    label->fontSize = 16;
    label->maxWidth = 32;
    label->text = "\t !가가";
    // Narrow characters are 8 wide here, wide ones 16, and the tab 0. The text up to the first
    // wide character fills 32 exactly. The next one forces a break at the space, which leaves 24
    // on the new line; adding 16 makes 40, so a second break is needed.
    EXPECT_EQ(label->processedText(), "\t\n!가\n가");
    for (const ui::TextLine& line : label->Lines())
        EXPECT_LE(line.width, 32);
}

// ---- Visibility and draw order ----

TEST_F(UIWidgets, VisibilityFollowsActivityEnabledAndAlpha) {
    auto* panelObj = GameObject::Create("panel");
    auto* panel = panelObj->AddComponent<ui::Panel>();
    auto* holder = GameObject::Create("holder", panelObj);
    auto* sprite = GameObject::Create("s", holder)->AddComponent<ui::Sprite>();
    EXPECT_TRUE(sprite->IsVisible());
    struct Case {
        const char* what;
        std::function<void()> change, undo;
    };
    // Each undo is checked as well, so every case starts from a visible sprite and only its own
    // change can hide it.
    const std::vector<Case> cases = {
        {"inactive parent", [&] { holder->SetActive(false); }, [&] { holder->SetActive(true); }},
        {"sprite off", [&] { sprite->enabled = false; }, [&] { sprite->enabled = true; }},
        {"sprite alpha 0", [&] { sprite->alpha = 0; }, [&] { sprite->alpha = 1; }},
        {"colour alpha 0", [&] { sprite->color.a = 0; }, [&] { sprite->color.a = 1; }},
        {"panel alpha 0", [&] { panel->alpha = 0; }, [&] { panel->alpha = 1; }},
        {"panel off", [&] { panel->enabled = false; }, [&] { panel->enabled = true; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.change();
        EXPECT_FALSE(sprite->IsVisible());
        c.undo();
        EXPECT_TRUE(sprite->IsVisible());
    }
    panel->alpha = 0.5f;
    auto* inner = GameObject::Create("inner", holder)->AddComponent<ui::Panel>();
    inner->alpha = 0.5f;
    auto* deep = GameObject::Create("deep", inner->gameObject())->AddComponent<ui::Sprite>();
    deep->alpha = 0.5f;
    // The widget's own alpha is multiplied by that of both panels above it: 0.5 * 0.5 * 0.5.
    EXPECT_FLOAT_EQ(deep->FinalAlpha(), 0.125f);
}

TEST_F(UIWidgets, ADrawListWithinARectLeavesOutOnlyWidgetsWhollyOutsideIt) {
    auto* panel = GameObject::Create("panel")->AddComponent<ui::Panel>();
    const auto place = [&](const char* name, float x, float y) {
        GameObject* o = GameObject::Create(name, panel->gameObject());
        o->localPosition = {x, y, 0};
        auto* s = o->AddComponent<ui::Sprite>();
        s->SetDimensions(100, 100);
        return s;
    };
    ui::Sprite* inside = place("inside", 0, 0);
    ui::Sprite* straddling = place("straddling", 400, 0);  // 350..450 against a right edge at 360
    place("beside", -1000, 0);                             // where a parked pop-up waits
    place("above", 0, 700);
    // The 720 x 1280 screen in units around its centre. The widget above covers y 650 to 750, so
    // it misses the top edge at 640 by 10, while the straddling one still has 10 units inside.
    const ui::Rect screen{-360, -640, 360, 640};
    std::vector<ui::DrawItem> items;
    ui::CollectDrawList(items, &screen);
    std::vector<const ui::Widget*> drawn;
    for (const ui::DrawItem& item : items)
        drawn.push_back(item.widget);
    EXPECT_EQ(drawn, (std::vector<const ui::Widget*>{inside, straddling}));
    ui::CollectDrawList(items);
    // Without a rectangle all four are listed. The count is 4 and not 6, so the call replaces what
    // the vector held.
    EXPECT_EQ(items.size(), 4u);
}

// The draw list works out each object's panels once; what it keeps must still be what every widget
// makes of itself, frame after frame as panels change, appear and go.
TEST_F(UIWidgets, DrawListAlphasAreEachWidgetsOwnAsPanelsChangeBetweenFrames) {
    auto* outer = GameObject::Create("outer")->AddComponent<ui::Panel>();
    GameObject* middle = GameObject::Create("middle", outer->gameObject());
    auto* inner = GameObject::Create("inner", middle)->AddComponent<ui::Panel>();
    std::vector<ui::Widget*> widgets;
    // One sprite and one label go under each level, so that panels at different depths of the
    // tree, and an object with no panel of its own, are covered.
    for (GameObject* at : {outer->gameObject(), middle, inner->gameObject()}) {
        auto* s = GameObject::Create("s", at)->AddComponent<ui::Sprite>();
        s->alpha = 0.5f;
        widgets.push_back(s);
        widgets.push_back(GameObject::Create("l", at)->AddComponent<ui::Label>());
    }
    ui::Panel* added = nullptr;
    struct Step {
        const char* what;
        std::function<void()> change;
    };
    // Unlike cases with an undo, these steps build on each other, so their order matters: the
    // panel that goes is the one that appeared earlier. Once it has appeared, the innermost sprite
    // has 0.5 of its own, 0.25 from inner, 0.5 from the new panel and 0.5 from outer, or 0.03125
    // in all.
    const std::vector<Step> steps = {
        {"as built", [] {}},
        {"outer half", [&] { outer->alpha = 0.5f; }},
        {"inner off", [&] { inner->enabled = false; }},
        {"inner on, quarter", [&] { inner->enabled = true, inner->alpha = 0.25f; }},
        {"a panel appears between", [&] { added = middle->AddComponent<ui::Panel>(), added->alpha = 0.5f; }},
        {"middle inactive", [&] { middle->SetActive(false); }},
        {"middle active", [&] { middle->SetActive(true); }},
        {"that panel goes", [&] { GameObject::Destroy(added), added = nullptr; }},
        {"outer transparent", [&] { outer->alpha = 0; }},
    };
    std::vector<ui::DrawItem> items;
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        step.change();
        ui::CollectDrawList(items);
        for (const ui::Widget* w : widgets) {
            const auto it = std::find_if(items.begin(), items.end(),
                                         [&](const ui::DrawItem& item) { return item.widget == w; });
            // Compares both ways: a visible widget must be listed and a hidden one must not. The
            // iterator is used for the alpha only when the widget was found.
            ASSERT_EQ(it != items.end(), w->IsVisible()) << w->gameObject()->name;
            if (it != items.end()) {
                EXPECT_FLOAT_EQ(it->alpha, w->FinalAlpha());
            }
            const ui::PanelReach reach = ui::ReachOf(w->gameObject());
            // Checked for hidden widgets too, since finding the panel does not depend on being
            // drawn.
            EXPECT_EQ(reach.panel, w->panel());
        }
    }
}

TEST_F(UIWidgets, DrawListIsByPanelDepthThenWidgetDepthThenCreation) {
    auto* back = GameObject::Create("back")->AddComponent<ui::Panel>();
    back->depth = 1;
    auto* front = GameObject::Create("front")->AddComponent<ui::Panel>();
    front->depth = 2;
    auto make = [](ui::Panel* p, const char* name, int depth) {
        auto* s = GameObject::Create(name, p->gameObject())->AddComponent<ui::Sprite>();
        s->depth = depth;
        return s;
    };
    auto* f1 = make(front, "f1", 0);
    auto* b9 = make(back, "b9", 9);
    auto* b1 = make(back, "b1", 1);
    auto* b1later = make(back, "b1later", 1);
    auto* hidden = make(front, "hidden", 5);
    hidden->enabled = false;
    auto* label = GameObject::Create("label", front->gameObject())->AddComponent<ui::Label>();
    label->depth = -1;

    std::vector<ui::DrawItem> items;
    ui::CollectDrawList(items);
    std::vector<const ui::Widget*> list;
    for (const ui::DrawItem& item : items)
        list.push_back(item.widget);
    // Panel depth comes first, so b9 is listed before the front panel's label at -1. Within a
    // panel the lower depth goes first, and b1 and b1later, both at 1, keep their creation order.
    // The disabled sprite is left out.
    EXPECT_EQ(list, (std::vector<const ui::Widget*>{b1, b1later, b9, label, f1}));
}

// ---- Root ----

TEST_F(UIWidgets, RootFitsTheReferenceSizeToTheScreen) {
    auto* root = GameObject::Create("UI Root")->AddComponent<ui::Root>();
    struct Case {
        const char* what;
        int w, h;
        ui::Root::Scaling style;
        int activeHeight;
    };
    // The fixed style keeps the whole 720 x 1280 reference in view. A 720 x 1600 screen is
    // relatively narrower, so the width decides and 1600 units fit in the height; a landscape
    // screen keeps 1280 units at 720 / 1280 = 0.5625 pixels each.
    const std::vector<Case> cases = {
        {"reference", 720, 1280, ui::Root::Scaling::Fixed, 1280},
        {"larger, same shape", 1080, 1920, ui::Root::Scaling::Fixed, 1280},
        {"narrower: width fits", 720, 1600, ui::Root::Scaling::Fixed, 1600},
        {"landscape: height fits", 1280, 720, ui::Root::Scaling::Fixed, 1280},
        {"flexible: one unit a pixel", 1080, 1920, ui::Root::Scaling::Flexible, 1920},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        eng::Screen::width = c.w;
        eng::Screen::height = c.h;
        root->scalingStyle = c.style;
        EXPECT_EQ(root->activeHeight(), c.activeHeight);
        EXPECT_FLOAT_EQ(root->pixelsPerUnit(), static_cast<float>(c.h) / c.activeHeight);
        const Vec2 ui{100, -200};
        const Vec2 px = ui::UIToScreen(ui);
        // UI x 0 is the middle of the screen: at 1080 x 1920 a unit is 1.5 pixels, so x 100 lands
        // on 540 + 150 = 690.
        EXPECT_FLOAT_EQ(px.x, c.w / 2.0f + 100 * root->pixelsPerUnit());
        const Vec2 back = ui::ScreenToUI(px);
        EXPECT_NEAR(back.x, ui.x, 1e-3);
        EXPECT_NEAR(back.y, ui.y, 1e-3);
        EXPECT_EQ(ui::ScreenToUI({c.w / 2.0f, c.h / 2.0f}), (Vec2{0, 0}));  // the centre
    }
}

// ---- Copies ----

TEST_F(UIWidgets, InstantiatedRowPointsAtItsOwnParts) {
    auto* list = GameObject::Create("list");
    auto* row = GameObject::Create("row", list);
    row->AddComponent<ui::Panel>();
    auto* handler = row->AddComponent<RowHandler>();
    auto* name = GameObject::Create("name", row)->AddComponent<ui::Label>();
    auto* btnObj = GameObject::Create("btn", row);
    auto* btnSprite = btnObj->AddComponent<ui::Sprite>();
    btnSprite->spriteName = "btn_normal";
    auto* button = btnObj->AddComponent<ui::Button>();
    // The handler, the sprite and the input's label all lie inside the row, so a copy has to swap
    // each of these references for its own counterpart.
    button->SetOnClick(handler, "OnRowClick");
    button->targetSprite = btnSprite;
    auto* input = btnObj->AddComponent<ui::InputField>();
    input->label = name;
    row->SetActive(false);

    GameObject* copy = GameObject::Instantiate(row, list);
    copy->SetActive(true);
    auto* copyHandler = copy->GetComponent<RowHandler>();
    auto* copyButton = copy->FindChild("btn")->GetComponent<ui::Button>();
    ASSERT_NE(copyHandler, nullptr);
    ASSERT_NE(copyButton, nullptr);
    ASSERT_EQ(copyButton->onClick.size(), 1u);
    // Compares addresses, since a reference still pointing into the template would look the same
    // by name.
    EXPECT_EQ(copyButton->onClick[0].target.get(), copyHandler);
    EXPECT_EQ(copyButton->targetSprite.get(), copy->FindChild("btn")->GetComponent<ui::Sprite>());
    EXPECT_EQ(copy->FindChild("btn")->GetComponent<ui::InputField>()->label.get(),
              copy->FindChild("name")->GetComponent<ui::Label>());

    copyButton->Click();
    EXPECT_EQ(copyHandler->clicks, 1);
    EXPECT_EQ(handler->clicks, 0);
    // A target outside the template stays shared.
    auto* outside = GameObject::Create("outside")->AddComponent<RowHandler>();
    button->SetOnClick(outside, "OnRowClick");
    GameObject::Instantiate(row, list)->FindChild("btn")->GetComponent<ui::Button>()->Click();
    EXPECT_EQ(outside->clicks, 1);
}

// ---- Button sprites and bars ----

TEST_F(UIWidgets, ButtonShowsTheSpriteOfItsState) {
    auto* obj = GameObject::Create("btn");
    auto* sprite = obj->AddComponent<ui::Sprite>();
    sprite->spriteName = "btn_blue";
    auto* button = obj->AddComponent<ui::Button>();
    button->pressedSprite = "btn_blue_down";
    button->disabledSprite = "btn_grey";
    app.RunFrames(1);
    EXPECT_EQ(button->normalSprite, "btn_blue");  // taken from the sprite

    button->SetPressed(true);
    // SetPressed changes the sprite at once, while a change to isEnabled or normalSprite shows
    // after the next frame.
    EXPECT_EQ(sprite->spriteName, "btn_blue_down");
    button->SetPressed(false);
    EXPECT_EQ(sprite->spriteName, "btn_blue");
    button->isEnabled = false;
    app.RunFrames(1);
    EXPECT_EQ(sprite->spriteName, "btn_grey");
    button->isEnabled = true;
    button->normalSprite = "btn_red";  // a tab turned on by game code
    app.RunFrames(1);
    EXPECT_EQ(sprite->spriteName, "btn_red");
    sprite->spriteName = "set_by_game";  // not undone while nothing changes
    app.RunFrames(2);
    EXPECT_EQ(sprite->spriteName, "set_by_game");
}

TEST_F(UIWidgets, ProgressBarShowsItsSnappedValue) {
    auto* obj = GameObject::Create("bar");
    auto* fg = GameObject::Create("fg", obj)->AddComponent<ui::Sprite>();
    fg->type = ui::Sprite::Type::Filled;
    fg->SetDimensions(200, 20);
    auto* thumb = GameObject::Create("thumb", obj);
    auto* bar = obj->AddComponent<ui::ProgressBar>();
    bar->foreground = fg;
    bar->thumb = thumb;
    int changes = 0;
    bar->onChangeCallback.push_back([&] { ++changes; });
    app.RunFrames(1);
    EXPECT_EQ(changes, 0);  // showing the first value is no change

    bar->value = 0.25f;
    app.RunFrames(1);
    EXPECT_FLOAT_EQ(fg->fillAmount, 0.25f);
    // The thumb follows the end of the filled part: the 200 wide bar starts at -100, and a quarter
    // of it is 50, which gives -50.
    EXPECT_FLOAT_EQ(thumb->localPosition.x, -50);
    EXPECT_EQ(changes, 1);
    app.RunFrames(1);
    // A frame in which the value stays the same must not report a change again.
    EXPECT_EQ(changes, 1);

    bar->numberOfSteps = 5;
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // Five steps are the values 0, 0.25, 0.5, 0.75 and 1. 0.3 is 1.2 steps and rounds to 1, or
    // 0.25; 0.4 is 1.6 steps and rounds to 2, or 0.5. Values outside 0 to 1 are clamped, and NaN
    // becomes 0.
    const std::vector<std::pair<float, float>> snaps = {
        {0.3f, 0.25f}, {0.4f, 0.5f}, {7.0f, 1.0f}, {-1.0f, 0.0f}, {nan, 0.0f}};
    for (auto [in, out] : snaps) {
        // Set stores the snapped value and updates the foreground itself, so no frame is needed
        // before the checks.
        bar->Set(in);
        EXPECT_FLOAT_EQ(bar->value, out);
        EXPECT_FLOAT_EQ(fg->fillAmount, out);
    }
}

}  // namespace
