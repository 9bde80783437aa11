/*
 * Draws UI widgets into an offscreen renderer and judges the result by its pixels; it is built
 * only when CLIENT_WINDOW is defined. A test adds sprites and labels under the fixture's panel,
 * runs a client frame so that the UI settles, renders, and reads pixels at places given in UI
 * units. The DrawingCache tests also draw the same widgets with a second renderer that caches no
 * placeholders and demand identical frames, or compare with a newly made renderer. Other tests
 * there check that the caches stay bounded.
 */
#ifdef CLIENT_WINDOW

#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "engine/app/Screen.h"
#include "engine/input/Input.h"
#include "engine/object/GameObject.h"
#include "engine/render/OffscreenRenderer.h"
#include "engine/resources/Resources.h"
#include "engine/ui/SpriteCaptions.h"
#include "engine/ui/UI.h"
#include "support/TestClient.h"

namespace {

using eng::Color;
using eng::GameObject;
using eng::Vec2;
using eng::Vec3;
namespace ui = eng::ui;

// Narrower than the 9:16 reference, so the root scales by width: 400 / 720 pixels per unit.
constexpr int kWidth = 400;
// At 400 pixels for 720 units, 900 rows are 1620 units, so a 720 by 1620 sprite covers the screen.
constexpr int kHeight = 900;

struct Pixel {
    int x, y;  // SDL rows, from the top
};

// The pixel under a UI point.
Pixel At(Vec2 uiPoint) {
    // Screen points count y from the bottom and SDL rows from the top, hence the flip. UI point
    // (100, 200) is about (255.6, 561.1) on screen, which gives column 255 and row 900 - 1 - 561 =
    // 338.
    const Vec2 s = ui::UIToScreen(uiPoint);
    return {static_cast<int>(s.x), eng::Screen::height - 1 - static_cast<int>(s.y)};
}

// Each channel may be off by the tolerance on its own; alpha is not compared.
bool Near(SDL_Color c, int r, int g, int b, int tolerance = 3) {
    return std::abs(c.r - r) <= tolerance && std::abs(c.g - g) <= tolerance && std::abs(c.b - b) <= tolerance;
}

bool Near(SDL_Color c, SDL_Color want, int tolerance = 3) {
    return Near(c, want.r, want.g, want.b, tolerance);
}

constexpr SDL_Color kBackground{20, 22, 28, 255};

// share of the way from a to b.
SDL_Color Between(SDL_Color a, SDL_Color b, float share) {
    // Works in float and rounds at the end: half way from 20 to 200 is 110, and it works downwards
    // just as well.
    auto mix = [share](Uint8 x, Uint8 y) {
        return static_cast<Uint8>(std::lround(static_cast<float>(x) + (static_cast<float>(y) - x) * share));
    };
    return {mix(a.r, b.r), mix(a.g, b.g), mix(a.b, b.b), 255};
}

using Frame = std::vector<SDL_Color>;

// Goes row by row, so entry i belongs to column i % kWidth and row i / kWidth. FirstDifference
// relies on that order to name a place.
Frame Pixels(const eng::render::OffscreenRenderer& target) {
    Frame frame;
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x)
            frame.push_back(target.PixelAt(x, y));
    return frame;
}

// Where two drawings part, or an empty text when they agree.
std::string FirstDifference(const Frame& a, const Frame& b) {
    int count = 0;
    std::string first;
    // The match must be exact, alpha included. Only the length both frames have is compared, so
    // the two should cover areas of the same size.
    for (size_t i = 0; i < a.size() && i < b.size(); ++i) {
        const SDL_Color p = a[i], q = b[i];
        if (p.r == q.r && p.g == q.g && p.b == q.b && p.a == q.a) continue;
        // Only the first difference is described; later ones just raise the count.
        if (count++ == 0)
            first = "at " + std::to_string(i % kWidth) + "," + std::to_string(i / kWidth) + ": " +
                    std::to_string(p.r) + " " + std::to_string(p.g) + " " + std::to_string(p.b) +
                    " against " + std::to_string(q.r) + " " + std::to_string(q.g) + " " + std::to_string(q.b);
    }
    return count == 0 ? "" : std::to_string(count) + " pixels differ, first " + first;
}

std::string FirstDifference(const eng::render::OffscreenRenderer& a,
                            const eng::render::OffscreenRenderer& b) {
    return FirstDifference(Pixels(a), Pixels(b));
}

// Gives each test a client, a 400 by 900 target, and a UI root with a panel to put widgets on. The
// renderer must be synced before widgets are placed or looked up, because At() works from the
// screen's size.
class Screenshot : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string error;
        target = eng::render::OffscreenRenderer::Create(kWidth, kHeight, error);
        // A fatal failure here keeps the test body from running, so tests may use target without
        // checking it.
        ASSERT_TRUE(target) << error;
        target->SyncScreen();
        GameObject::Create("UI Root")->AddComponent<ui::Root>();
        panel = GameObject::Create("panel")->AddComponent<ui::Panel>();
    }

    ui::Sprite* AddSprite(const std::string& name, Vec3 pos, int w, int h, Color color) {
        GameObject* obj = GameObject::Create(name, panel->gameObject());
        obj->localPosition = pos;
        auto* s = obj->AddComponent<ui::Sprite>();
        // The object and its sprite share the name, and the sprite name decides which placeholder
        // is drawn.
        s->spriteName = name;
        s->SetDimensions(w, h);
        s->color = color;
        return s;
    }

    ui::Label* AddLabel(const std::string& text, Vec3 pos, int fontSize) {
        GameObject* obj = GameObject::Create("label", panel->gameObject());
        obj->localPosition = pos;
        auto* l = obj->AddComponent<ui::Label>();
        l->text = text;
        l->fontSize = fontSize;
        // Puts labels above sprites left at their default depth.
        l->depth = 5;
        return l;
    }

    // Pixels inside a UI rect (edges excluded) for which pred holds.
    template <class Pred>
    int Count(const ui::Rect& r, Pred pred) const {
        // UI y grows upwards, so the top left pixel comes from xMin and yMax. The loops start one
        // past a and stop before b, which leaves out edges that may be blended.
        const Pixel a = At({r.xMin, r.yMax});
        const Pixel b = At({r.xMax, r.yMin});
        int n = 0;
        for (int y = a.y + 1; y < b.y; ++y)
            for (int x = a.x + 1; x < b.x; ++x)
                if (pred(target->PixelAt(x, y))) ++n;
        return n;
    }

    // Declared before the renderer, so the renderer is destroyed first, while the client still
    // exists.
    testsupport::TestClient client;
    std::unique_ptr<eng::render::OffscreenRenderer> target;
    ui::Panel* panel = nullptr;
};

TEST_F(Screenshot, BoxesAndKoreanTextLandWhereTheRootScalingPutsThem) {
    AddSprite("box", {100, 200, 0}, 120, 80, Color{1, 0, 0, 1});
    ui::Sprite* bar = AddSprite("bar", {-100, 400, 0}, 200, 40, Color{0, 1, 0, 1});
    bar->type = ui::Sprite::Type::Filled;
    bar->fillAmount = 0.5f;
    ui::Label* label = AddLabel("[0000ff]안녕[-]하세요", {0, -200, 0}, 40);
    client.RunFrames(1);
    target->Render();

    // Placeholder boxes are the sprite's colour at 60% of their name's shade.
    eng::render::WidgetDrawer& drawer = target->drawer();
    const Pixel box = At({100, 200});
    const SDL_Color red = drawer.PlaceholderFill("box", Color{1, 0, 0, 1});
    EXPECT_EQ(red.g, 0);
    EXPECT_TRUE(Near(target->PixelAt(box.x, box.y), red)) << box.x << "," << box.y;
    // The box is 120 wide around x = 100, so its left edge is at 40. The probe at 32 lies 8 units,
    // a little over 4 pixels, outside.
    const Pixel left = At({100 - 60 - 8, 200});
    EXPECT_TRUE(Near(target->PixelAt(left.x, left.y), 20, 22, 28)) << "outside the box is background";
    // A horizontal fill of one half covers the left half only.
    const Pixel filled = At({-100 - 50, 400}), empty = At({-100 + 50, 400});
    // The bar spans x from -200 to 0 and half of it ends at -100. The probes at -150 and -50 sit
    // in the middle of the filled and the empty half.
    EXPECT_TRUE(Near(target->PixelAt(filled.x, filled.y), drawer.PlaceholderFill("bar", Color{0, 1, 0, 1})));
    EXPECT_TRUE(Near(target->PixelAt(empty.x, empty.y), 20, 22, 28));

    ASSERT_TRUE(target->drawer().hasFont());
    const Vec2 size = label->printedSize();
    // The label is centred on its position, so half the printed size to each side of (0, -200)
    // bounds the text.
    const ui::Rect text{-size.x / 2, -200 - size.y / 2, size.x / 2, -200 + size.y / 2};
    // Glyph edges blend with the background, so only strongly coloured pixels are counted and the
    // limits below ask for a modest number of them.
    const int blue = Count(text, [](SDL_Color c) { return c.b > 150 && c.r < 80 && c.g < 80; });
    const int white = Count(text, [](SDL_Color c) { return c.r > 200 && c.g > 200 && c.b > 200; });
    EXPECT_GT(blue, 40) << "the coloured run";
    EXPECT_GT(white, 60) << "the rest in the label's colour";
    // A strip 80 units high that starts 20 below the text. A label printed too low would leave
    // bright pixels in it.
    const ui::Rect below{text.xMin, text.yMin - 100, text.xMax, text.yMin - 20};
    EXPECT_EQ(Count(below, [](SDL_Color c) { return c.r > 60 || c.g > 60 || c.b > 60; }), 0);

    std::set<uint32_t> colours;
    for (int y = 0; y < kHeight; y += 3)
        for (int x = 0; x < kWidth; x += 3) {
            const SDL_Color c = target->PixelAt(x, y);
            // Packs the three channels into one number so that the set counts distinct colours.
            // Every third pixel each way is enough to tell a drawn frame from a blank one.
            colours.insert(c.r << 16 | c.g << 8 | c.b);
        }
    EXPECT_GT(colours.size(), 5u) << "not a blank frame";
}

TEST_F(Screenshot, ImagesFromTheAtlasFolderReplacePlaceholders) {
    const std::string root = client.dataDir() + "/res";
    std::filesystem::create_directories(root + "/Atlas/Test");
    SDL_Surface* img = SDL_CreateRGBSurfaceWithFormat(0, 4, 4, 32, SDL_PIXELFORMAT_RGBA32);
    ASSERT_TRUE(img);
    // A single flat colour, so stretching the 4 by 4 image over the box cannot change the pixel at
    // its middle, however it is filtered.
    SDL_FillRect(img, nullptr, SDL_MapRGBA(img->format, 10, 200, 250, 255));
    ASSERT_EQ(IMG_SavePNG(img, (root + "/Atlas/Test/sky.png").c_str()), 0);
    SDL_FreeSurface(img);
    eng::Resources::SetRoot(root);

    // A white tint leaves the image's own colours unchanged, so the file's values can be expected
    // directly.
    ui::Sprite* sky = AddSprite("sky", {0, 0, 0}, 100, 100, Color{1, 1, 1, 1});
    sky->atlas = "Test";
    ui::Sprite* missing = AddSprite("nowhere", {0, 300, 0}, 100, 100, Color{1, 1, 1, 1});
    missing->atlas = "Test";
    client.RunFrames(1);
    target->Render();

    const Pixel p = At({0, 0}), q = At({0, 300});
    EXPECT_TRUE(Near(target->PixelAt(p.x, p.y), 10, 200, 250));
    // Same atlas but no such image, so the sprite falls back to the placeholder for its name.
    EXPECT_TRUE(Near(target->PixelAt(q.x, q.y), target->drawer().PlaceholderFill("nowhere")));
}

// Every sprite name has a look of its own in its family, the same wherever it is drawn; a thing's
// short name shows on its icon.
TEST_F(Screenshot, PlaceholdersOfOneFamilyTellTheirNamesApart) {
    eng::render::WidgetDrawer& drawer = target->drawer();
    // A family gathers names by their beginning and gives them a common base colour. "a" and "b"
    // below match neither prefix.
    drawer.SetPlaceholderFamily("btn_", Color{0.38f, 0.58f, 0.92f, 1});
    drawer.SetPlaceholderFamily("군주", Color{0.85f, 0.62f, 0.48f, 1});
    const std::vector<std::string> names = {"btn_01", "btn_02", "btn_03", "btn_on", "btn_off",
                                            "군주1",  "군주2",  "군주3",  "a",      "b"};
    std::set<std::tuple<uint8_t, uint8_t, uint16_t>> looks;
    for (const std::string& n : names) {
        const auto& style = drawer.StyleOf(n);
        EXPECT_NE(style.mark, 0) << n;
        // Inserting a combination already in the set returns false, so the first name to share
        // family, shade and mark with an earlier one is reported.
        EXPECT_TRUE(looks.insert({style.family, style.shade, style.mark}).second)
            << n << " looks like another";
    }
    EXPECT_EQ(drawer.StyleOf("btn_01").family, drawer.StyleOf("btn_03").family);
    EXPECT_EQ(drawer.FamilyName(drawer.StyleOf("군주2").family), "군주");

    // Side by side, two names draw two boxes and one name twice draws one box twice.
    AddSprite("btn_01", {-200, 300, 0}, 120, 90, Color{});
    AddSprite("btn_03", {0, 300, 0}, 120, 90, Color{});
    AddSprite("btn_01", {200, 300, 0}, 120, 90, Color{});
    client.RunFrames(1);
    target->Render();
    // Reads 116 by 86 units of a 120 by 90 box, staying 2 units inside each edge, so rounding at
    // the border does not count as a difference.
    auto block = [&](float cx) {
        Frame f;
        const Pixel a = At({cx - 58, 300 + 43}), b = At({cx + 58, 300 - 43});
        for (int y = a.y; y <= b.y; ++y)
            for (int x = a.x; x <= b.x; ++x)
                f.push_back(target->PixelAt(x, y));
        return f;
    };
    EXPECT_NE(FirstDifference(block(-200), block(0)), "") << "btn_01 and btn_03 draw the same box";
    EXPECT_EQ(FirstDifference(block(-200), block(200)), "");
    // One entry for each box drawn, not for each name: btn_01 appears twice.
    EXPECT_EQ(drawer.placeholdersDrawn().size(), 3u);
}

TEST_F(Screenshot, AnIconShowsTheShortNameOfItsThing) {
    // Captions are static and outlast a test, so they are cleared before use and again at the end.
    ui::SpriteCaptions::Clear();
    // A caption belongs to an atlas and a name together. The sprite "108" from another atlas must
    // stay without it.
    ui::SpriteCaptions::Set("Atlas/Item", "108", "청룡도");
    ui::Sprite* named = AddSprite("108", {-150, 0, 0}, 120, 120, Color{});
    named->atlas = "Atlas/Item";
    ui::Sprite* other = AddSprite("108", {150, 0, 0}, 120, 120, Color{});
    other->atlas = "Atlas/Characters";
    client.RunFrames(1);
    target->Render();
    ASSERT_TRUE(target->drawer().hasFont());
    const SDL_Color box = target->drawer().PlaceholderFill("108");
    auto inked = [&](float cx) {
        // Looks at a band in the upper part of the box, from y = 20 to 55 where the top edge is
        // 60. Pixels more than 12 away from the fill in some channel count as print.
        return Count(ui::Rect{cx - 55, 20, cx + 55, 55}, [&](SDL_Color c) { return !Near(c, box, 12); });
    };
    EXPECT_GT(inked(-150), 30) << "the caption prints on the item's icon";
    EXPECT_LT(inked(150), 5) << "the portrait of that number is no item";
    ASSERT_EQ(target->drawer().placeholdersDrawn().size(), 2u);
    EXPECT_EQ(*target->drawer().placeholdersDrawn()[0].caption, "청룡도");
    ui::SpriteCaptions::Clear();
}

TEST_F(Screenshot, SolidSpriteDarkensEverythingBelowByItsAlpha) {
    AddSprite("box", {0, 0, 0}, 200, 200, Color{1, 1, 1, 1});
    GameObject* fadeObj = GameObject::Create("fade");
    // A panel of its own at depth 1000 draws after the fixture's panel, so the fade lies over the
    // box.
    fadeObj->AddComponent<ui::Panel>()->depth = 1000;
    auto* fade = fadeObj->AddComponent<ui::Sprite>();
    fade->spriteName = "FadeBlack";
    fade->SetDimensions(720, 1620);
    // Draws this name as a plain fill in the given colour instead of a patterned placeholder, so
    // the blend can be worked out.
    target->drawer().SetSolidSprite("FadeBlack", Color{0, 0, 0, 1});

    const Pixel p = At({0, 0});
    const SDL_Color box = target->drawer().PlaceholderFill("box");
    // Alpha 1 gives black, 0 leaves the box as it was, and 0.5 halves each channel, so a value of
    // 120 would become 60.
    for (const float alpha : {1.0f, 0.5f, 0.0f}) {
        SCOPED_TRACE(alpha);
        fade->color = Color{1, 1, 1, alpha};
        client.RunFrames(1);
        target->Render();
        EXPECT_TRUE(Near(target->PixelAt(p.x, p.y), Between(box, SDL_Color{0, 0, 0, 255}, alpha)));
    }
}

TEST_F(Screenshot, BlankSpriteDrawsNothingWhereAnyOtherNameDrawsItsPlaceholder) {
    AddSprite("box", {0, 0, 0}, 200, 200, Color{1, 1, 1, 1});
    ui::Sprite* icon = AddSprite("asd", {0, 0, 0}, 100, 100, Color{1, 0, 0, 1});
    // Lies over the box, so whatever the sprite draws would show at the probed pixel.
    icon->depth = 1;
    target->drawer().SetBlankSprite("asd");
    const Pixel p = At({0, 0});
    const SDL_Color box = target->drawer().PlaceholderFill("box");

    client.RunFrames(1);
    target->Render();
    EXPECT_TRUE(Near(target->PixelAt(p.x, p.y), box));  // the box beneath, untouched

    // The same widget under a name that is not blank now covers the box, which shows that the name
    // alone kept it from being drawn.
    icon->spriteName = "57";
    client.RunFrames(1);
    target->Render();
    EXPECT_FALSE(Near(target->PixelAt(p.x, p.y), box));
}

TEST_F(Screenshot, APanelsFadeAndClipShowOnTheNextFrame) {
    AddSprite("box", {0, 0, 0}, 200, 200, Color{1, 1, 1, 1});
    const Pixel p = At({0, 0});
    const SDL_Color box = target->drawer().PlaceholderFill("box");
    struct Row {
        const char* change;
        std::function<void()> apply;
        float shown;  // at the box's middle: how much of the box over the background
    };
    const Row rows[] = {
        {"as it is", [] {}, 1},
        {"half faded", [&] { panel->alpha = 0.5f; }, 0.5f},
        {"back", [&] { panel->alpha = 1; }, 1},
        {"clipped away",
         [&] {
             // The box ends at x = 100, well clear of a 100 wide region placed at 300, so only
             // background is left at its middle.
             panel->SetClipRegion({300, 0}, {100, 100});
         },
         0},
        {"clip moved over it",
         [&] {
             panel->SetClipRegion({0, 0}, {100, 100});
         },
         1},
    };
    // Each change is applied on top of the ones before it, so the order of rows matters: "back"
    // has to undo the fade before clipping is tried.
    for (const Row& row : rows) {
        SCOPED_TRACE(row.change);
        row.apply();
        client.RunFrames(1);
        target->Render();
        // The expected colour lies between background and box by the row's share. With 20 behind
        // and 160 in the box, half faded gives 90.
        EXPECT_TRUE(Near(target->PixelAt(p.x, p.y), Between(kBackground, box, row.shown), 8));
    }
}

TEST_F(Screenshot, AMidColouredLabelPrintsInItsColour) {
    ui::Label* label = AddLabel("2500 금", {0, 0, 0}, 40);
    label->color = Color{0.3f, 0.6f, 1, 1};
    client.RunFrames(1);
    target->Render();
    const Vec2 size = label->printedSize();
    const ui::Rect text{-size.x / 2, -size.y / 2, size.x / 2, size.y / 2};
    // The label's colour in bytes: 0.3 x 255 is 76.5, rounded to 77, 0.6 x 255 is 153, and 1 is
    // 255.
    EXPECT_GT(Count(text, [](SDL_Color c) { return Near(c, 77, 153, 255, 4); }), 40);
}

// The same frame drawn from cached pictures and stroke by stroke.
class DrawingCache : public Screenshot {
  protected:
    void SetUp() override {
        // The base goes first: it makes the client's UI and the cached target. The renderer added
        // here draws the same widgets, so any difference between the two comes from the cache.
        Screenshot::SetUp();
        std::string error;
        stroked = eng::render::OffscreenRenderer::Create(kWidth, kHeight, error);
        ASSERT_TRUE(stroked) << error;
        stroked->drawer().SetCachePlaceholders(false);
    }

    ui::Sprite* AddBox(const std::string& name, Vec3 pos, int w, int h) {
        return AddSprite(name, pos, w, h, Color{0.9f, 0.5f, 0.3f, 1});
    }

    ui::Button* AddButton(const std::string& name, Vec3 pos, int w, int h) {
        ui::Sprite* s = AddSprite(name, pos, w, h, Color{0.4f, 0.6f, 0.95f, 1});
        auto* b = s->gameObject()->AddComponent<ui::Button>();
        // A button is drawn as one only while it has a click callback, so an empty one is enough
        // to give it that look.
        b->onClickCallback.push_back([] {});
        return b;
    }

    void ShowNames() {
        // Both renderers must be switched together, or the names themselves would show up as a
        // difference.
        target->drawer().SetShowSpriteNames(true);
        stroked->drawer().SetShowSpriteNames(true);
    }

    // One frame, drawn both ways.
    void Render() {
        // The client advances once for both drawings; a frame between them would let the UI state
        // move apart.
        client.RunFrames(1);
        target->Render();
        stroked->Render();
    }

    std::unique_ptr<eng::render::OffscreenRenderer> stroked;
};

// The picture of a box, made once where it was first drawn, serves wherever the box lands on a
// pixel in the same way: every fraction of a pixel, box and button, name inside and running over.
TEST_F(DrawingCache, CachedPlaceholdersMatchBoxesDrawnStrokeByStrokeAtAnyFractionOfAPixel) {
    ShowNames();
    std::vector<GameObject*> moved;
    for (int i = 0; i < 60; ++i) {
        // A grid of six columns, nudged by 0.173 and 0.61 units more for each box, so that they
        // land on many different fractions of a pixel. Box 1 has its middle at x = -189.827, which
        // is pixel 94.54.
        const Vec3 pos{-300 + static_cast<float>(i % 6) * 110 + static_cast<float>(i) * 0.173f,
                       520 - static_cast<float>(i / 6) * 105 + static_cast<float>(i) * 0.61f, 0};
        // Widths run from 60 to 98 and heights from 30 to 51, so short names fit and the long ones
        // run over.
        const int w = 60 + (i % 5) * 9 + i % 3;
        const int h = 30 + (i % 4) * 7;
        const std::string name =
            i % 4 == 0 ? "아주긴이름의상자" + std::to_string(i) : "b" + std::to_string(i);
        // Every third box is a button, so both looks go through the cache.
        ui::Sprite* s = i % 3 == 0 ? AddButton(name, pos, w, h)->gameObject()->GetComponent<ui::Sprite>()
                                   : AddBox(name, pos, w, h);
        moved.push_back(s->gameObject());
    }
    // Captions, inside their boxes and running over.
    ui::SpriteCaptions::Clear();
    ui::SpriteCaptions::Set("", "b1", "짧은");
    ui::SpriteCaptions::Set("", "b2", "아주 길어서 상자를 넘는 이름");
    // Over the left edge, where SDL cuts towards zero: drawn stroke by stroke either way.
    moved.push_back(AddBox("edge", {-355.3f, -560, 0}, 40, 40)->gameObject());
    ui::Button* pressed = AddButton("held", {0, -600, 0}, 120, 50);
    AddButton("off", {200, -600, 0}, 120, 50)->isEnabled = false;
    // Injected before the frame runs, so the button is already held when both renderers draw it.
    eng::Input::InjectPointer(eng::PointerPhase::Down, ui::UIToScreen({0, -600}));
    Render();
    ASSERT_TRUE(pressed->isPressed());
    EXPECT_EQ(FirstDifference(*target, *stroked), "");
    // Without this the frames would also agree if the cache were never used.
    EXPECT_GE(target->drawer().cachedPlaceholders(), 40u) << "the boxes were drawn from pictures";

    for (int step = 1; step <= 8; ++step) {
        SCOPED_TRACE(step);
        // One step is about 0.21 pixels across and 0.16 down. Eight of them carry each box over
        // more than a full pixel both ways, while the cached pictures stay from earlier places.
        for (GameObject* o : moved)
            o->localPosition = o->localPosition + Vec3{0.37f, -0.29f, 0};
        Render();
        EXPECT_EQ(FirstDifference(*target, *stroked), "");
    }
    // Without the names, the captions print in their place.
    target->drawer().SetShowSpriteNames(false);
    stroked->drawer().SetShowSpriteNames(false);
    Render();
    EXPECT_EQ(FirstDifference(*target, *stroked), "");
    ui::SpriteCaptions::Clear();
}

TEST_F(DrawingCache, APlaceholderIsDrawnAnewWhenWhatItShowsChanges) {
    ui::Button* button = AddButton("버튼", {0, 0, 0}, 200, 80);
    ui::Sprite* box = button->gameObject()->GetComponent<ui::Sprite>();
    Render();
    // Both ways must agree before anything changes, or a later mismatch could not be blamed on a
    // stale picture.
    ASSERT_EQ(FirstDifference(*target, *stroked), "");
    Frame before = Pixels(*target);

    struct Row {
        const char* change;
        std::function<void()> apply;
    };
    // The changes add up from row to row. The last one clears the callback while the pointer is
    // still down from the row before it.
    const Row rows[] = {
        {"wider and lower", [&] { box->SetDimensions(300, 40); }},
        {"smaller", [&] { box->SetDimensions(90, 30); }},
        {"another colour",
         [&] {
             box->color = Color{0.2f, 0.9f, 0.2f, 1};
         }},
        {"its name shown", [&] { ShowNames(); }},
        {"renamed", [&] { box->spriteName = "다른버튼"; }},
        {"held down",
         [&] {
             eng::Input::InjectPointer(eng::PointerPhase::Down, ui::UIToScreen({0, 0}));
         }},
        {"plain, no longer a button", [&] { button->onClickCallback.clear(); }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.change);
        row.apply();
        Render();
        Frame after = Pixels(*target);
        // Two checks are needed: the frame has to change at all, and it has to match the uncached
        // drawing. A change that neither renderer showed would pass the second check alone.
        EXPECT_NE(FirstDifference(before, after), "") << "the change shows";
        EXPECT_EQ(FirstDifference(*target, *stroked), "");
        before = std::move(after);
    }
}

// A drawer that has printed the old text must show the same frame as one that never saw it.
TEST_F(DrawingCache, ALabelShowsItsNewTextColourAndSize) {
    // Markup in brackets colours the run up to [-]; the rest takes the label's own colour.
    ui::Label* label = AddLabel("[ff0000]금[-] 100", {0, 0, 0}, 30);
    Render();
    ASSERT_TRUE(target->drawer().hasFont());

    struct Row {
        const char* change;
        std::function<void()> apply;
    };
    // Rows build on each other, so everything after "faded" is still drawn at half alpha.
    const Row rows[] = {
        {"new text", [&] { label->text = "[ff0000]금[-] 2500"; }},
        {"new colour of a run", [&] { label->text = "[00ff00]금[-] 2500"; }},
        {"new colour of the label",
         [&] {
             label->color = Color{0.3f, 0.6f, 1, 1};
         }},
        {"new size", [&] { label->fontSize = 44; }},
        {"faded", [&] { label->alpha = 0.5f; }},
        {"white under a gradient",
         [&] {
             // White in this row and the next, so only the gradient switch tells them apart.
             label->color = Color{1, 1, 1, 1};
             label->applyGradient = true;
             label->gradientTop = Color{1, 0.8f, 0.2f, 1};
             label->gradientBottom = Color{0.2f, 0.4f, 1, 1};
         }},
        {"white without it", [&] { label->applyGradient = false; }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.change);
        row.apply();
        client.RunFrames(1);
        target->Render();
        std::string error;
        // Made after the change, so it has nothing kept from earlier texts. It draws without
        // another client frame and therefore sees the same state as target.
        auto fresh = eng::render::OffscreenRenderer::Create(kWidth, kHeight, error);
        ASSERT_TRUE(fresh) << error;
        fresh->Render();
        EXPECT_EQ(FirstDifference(*target, *fresh), "");
    }
}

// A list scrolled through thousands of rows: every frame shows new texts and new boxes.
TEST_F(DrawingCache, CachesStayBoundedWhileAListScrollsThroughThousandsOfRows) {
    constexpr int kRows = 16;
    std::vector<ui::Sprite*> boxes;
    std::vector<ui::Label*> labels;
    for (int i = 0; i < kRows; ++i) {
        // Rows of height 60 stand 70 apart, from y = 560 down to -490, so they do not overlap and
        // all lie on the screen.
        const float y = 560 - static_cast<float>(i) * 70;
        boxes.push_back(AddBox("row_bg", {0, y, 0}, 600, 60));
        labels.push_back(AddLabel("", {0, y, 0}, 24));
    }
    const eng::render::WidgetDrawer& drawer = target->drawer();
    size_t mostTexts = 0, mostPlaceholders = 0;
    for (int frame = 0; frame < 300; ++frame) {
        for (int i = 0; i < kRows; ++i) {
            // Moves on by 4 rows a frame, so 12 of the 16 texts carry over from the frame before.
            // The last row is 299 x 4 + 15 = 1211, which makes 1212 different texts.
            const int row = frame * 4 + i;
            labels[i]->text = "행 " + std::to_string(row);
            // Width repeats after 290 rows and colour after 256, but the pair only after 37120, so
            // each row number here has a box of its own.
            boxes[i]->SetDimensions(400 + row % 290, 60);
            boxes[i]->color = Color{0.8f, 0.6f, static_cast<float>(row % 256) / 255, 1};
        }
        client.RunFrames(1);
        target->Render();
        // The peak is followed frame by frame, because a cache that was emptied could look small
        // at the end.
        mostTexts = std::max(mostTexts, drawer.cachedTexts());
        mostPlaceholders = std::max(mostPlaceholders, drawer.cachedPlaceholders());
    }
    EXPECT_LE(mostTexts, eng::render::WidgetDrawer::kMaxCachedTexts);
    EXPECT_LE(mostPlaceholders, eng::render::WidgetDrawer::kMaxCachedPlaceholders);
    // Guards the other side: a cache that held nothing would also stay within its limits.
    EXPECT_GE(mostTexts, static_cast<size_t>(kRows)) << "texts are kept between frames";
    EXPECT_GE(mostPlaceholders, static_cast<size_t>(kRows)) << "boxes are kept between frames";

    // Once the list stops, a frame makes nothing new.
    target->Render();
    const size_t texts = drawer.cachedTexts(), placeholders = drawer.cachedPlaceholders();
    target->Render();
    // The second render of an unchanged scene finds everything it needs, so neither count moves.
    EXPECT_EQ(drawer.cachedTexts(), texts);
    EXPECT_EQ(drawer.cachedPlaceholders(), placeholders);
}

// A pop-up's background covers the screen; one growing frame by frame must not keep a picture
// of every size it passed through.
TEST_F(DrawingCache, PicturesOfFullScreenBoxesStayWithinAFewScreensOfPixels) {
    ui::Sprite* background = AddBox("popup_bg", {0, 0, 0}, 720, 1620);
    const eng::render::WidgetDrawer& drawer = target->drawer();
    constexpr uint64_t kScreen = static_cast<uint64_t>(kWidth) * kHeight;
    uint64_t most = 0;
    for (int frame = 0; frame < 40; ++frame) {
        // Four units are about 2.2 pixels, so each frame needs a picture of another size. Over 40
        // frames the box goes from 720 by 1620 to 564 by 1464; keeping them all would take around
        // thirty screens of pixels.
        background->SetDimensions(720 - frame * 4, 1620 - frame * 4);
        client.RunFrames(1);
        target->Render();
        // Measured in pixels and not in pictures, since a few boxes of this size weigh more than
        // hundreds of small ones.
        most = std::max(most, drawer.cachedPlaceholderPixels());
    }
    // Leaves room for one screen, 400 x 900 = 360000 pixels, above the constant.
    EXPECT_LE(most, (eng::render::WidgetDrawer::kCachedPlaceholderScreens + 1) * kScreen);
    EXPECT_GT(most, kScreen) << "pictures are kept between frames";
}

}  // namespace

#endif  // CLIENT_WINDOW
