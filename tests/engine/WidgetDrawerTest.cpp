/*
 * Draws the same widget scene into offscreen targets and compares the results pixel by pixel. One
 * target reuses cached pictures of the placeholder boxes while the other draws each box stroke by
 * stroke, so a stale or misplaced picture shows up as a difference. Labels are checked against a
 * newly made target that holds no old text. The remaining tests change the scene over many frames
 * and watch the cache counters to see that they stay within their limits yet do keep entries. A
 * client frame must run after a scene change and before the targets render.
 */
#ifdef CLIENT_WINDOW

#include "engine/render/WidgetDrawer.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/input/Input.h"
#include "engine/object/GameObject.h"
#include "engine/render/OffscreenRenderer.h"
#include "engine/ui/UI.h"
#include "support/TestClient.h"

namespace {

using eng::Color;
using eng::GameObject;
using eng::Vec3;
using eng::render::OffscreenRenderer;
using eng::render::WidgetDrawer;
namespace ui = eng::ui;

constexpr int kWidth = 360;
constexpr int kHeight = 640;

// Returns null on failure after recording the error. It uses EXPECT because gtest's ASSERT macros
// need a void function, so callers must check the pointer themselves.
std::unique_ptr<OffscreenRenderer> MakeTarget() {
    std::string error;
    auto target = OffscreenRenderer::Create(kWidth, kHeight, error);
    EXPECT_TRUE(target) << error;
    if (target) target->SyncScreen();
    return target;
}

using Frame = std::vector<SDL_Color>;

// Pixels are stored row by row, so index i stands for column i % kWidth and row i / kWidth; index
// 725 is column 5 of row 2.
Frame Pixels(const OffscreenRenderer& target) {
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
    for (size_t i = 0; i < a.size() && i < b.size(); ++i) {
        const SDL_Color p = a[i], q = b[i];
        if (p.r == q.r && p.g == q.g && p.b == q.b && p.a == q.a) continue;
        // Every differing pixel is counted, but just the first is described, which keeps a failure
        // message short even when whole boxes differ.
        if (count++ == 0)
            first = "at " + std::to_string(i % kWidth) + "," + std::to_string(i / kWidth) + ": " +
                    std::to_string(p.r) + " " + std::to_string(p.g) + " " + std::to_string(p.b) +
                    " against " + std::to_string(q.r) + " " + std::to_string(q.g) + " " + std::to_string(q.b);
    }
    return count == 0 ? "" : std::to_string(count) + " pixels differ, first " + first;
}

std::string FirstDifference(const OffscreenRenderer& a, const OffscreenRenderer& b) {
    return FirstDifference(Pixels(a), Pixels(b));
}

class WidgetDrawerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        cached = MakeTarget();
        stroked = MakeTarget();
        ASSERT_TRUE(cached && stroked);
        // This target becomes the reference: with placeholder caching off, its boxes cannot come
        // from an old picture.
        stroked->drawer().SetCachePlaceholders(false);
        GameObject::Create("UI Root")->AddComponent<ui::Root>();
        panel = GameObject::Create("panel")->AddComponent<ui::Panel>();
    }

    ui::Sprite* AddBox(const std::string& name, Vec3 pos, int w, int h, Color color = {0.9f, 0.5f, 0.3f, 1}) {
        GameObject* obj = GameObject::Create(name, panel->gameObject());
        obj->localPosition = pos;
        auto* s = obj->AddComponent<ui::Sprite>();
        s->spriteName = name;
        s->SetDimensions(w, h);
        s->color = color;
        return s;
    }

    ui::Button* AddButton(const std::string& name, Vec3 pos, int w, int h) {
        ui::Sprite* s = AddBox(name, pos, w, h, {0.4f, 0.6f, 0.95f, 1});
        auto* b = s->gameObject()->AddComponent<ui::Button>();
        // The callback does nothing, but its presence matters: the drawer shows a button without
        // callbacks as a plain box, as the last row of the redraw test checks.
        b->onClickCallback.push_back([] {});
        return b;
    }

    ui::Label* AddLabel(const std::string& text, Vec3 pos, int fontSize) {
        GameObject* obj = GameObject::Create("label", panel->gameObject());
        obj->localPosition = pos;
        auto* l = obj->AddComponent<ui::Label>();
        l->text = text;
        l->fontSize = fontSize;
        l->depth = 5;
        return l;
    }

    // Both drawers are switched together; with names on in one alone, the targets would differ for
    // a reason unrelated to caching.
    void ShowNames() {
        cached->drawer().SetShowSpriteNames(true);
        stroked->drawer().SetShowSpriteNames(true);
    }

    // One frame, drawn both ways.
    void Render() {
        // The client advances once for both targets. A frame run between the two renders could
        // change the scene and make the comparison meaningless.
        client.RunFrames(1);
        cached->Render();
        stroked->Render();
    }

    testsupport::TestClient client;
    std::unique_ptr<OffscreenRenderer> cached;
    std::unique_ptr<OffscreenRenderer> stroked;
    ui::Panel* panel = nullptr;
};

// The picture of a box, made once where it was first drawn, serves wherever the box lands on a
// pixel in the same way: every fraction of a pixel, box and button, name inside and running over.
TEST_F(WidgetDrawerTest, CachedPlaceholdersMatchBoxesDrawnStrokeByStrokeAtAnyFractionOfAPixel) {
    ShowNames();
    std::vector<GameObject*> moved;
    for (int i = 0; i < 60; ++i) {
        // Six columns by ten rows, each box pushed off the grid by its own fraction. Box 7 lands
        // at x -300 + 110 + 1.211 = -188.789 and y 520 - 105 + 4.27 = 419.27, with size 79 by 51.
        const Vec3 pos{-300 + static_cast<float>(i % 6) * 110 + static_cast<float>(i) * 0.173f,
                       520 - static_cast<float>(i / 6) * 105 + static_cast<float>(i) * 0.61f, 0};
        const int w = 60 + (i % 5) * 9 + i % 3;
        const int h = 30 + (i % 4) * 7;
        const std::string name =
            i % 4 == 0 ? "아주긴이름의상자" + std::to_string(i) : "b" + std::to_string(i);
        // Every third box is a button and every fourth has the long name, so twelve boxes in a row
        // cover all four combinations: 0 is both, 3 a button, 4 long-named, 1 neither.
        ui::Sprite* s = i % 3 == 0 ? AddButton(name, pos, w, h)->gameObject()->GetComponent<ui::Sprite>()
                                   : AddBox(name, pos, w, h);
        moved.push_back(s->gameObject());
    }
    // Over the left edge, where SDL cuts towards zero: drawn stroke by stroke either way.
    moved.push_back(AddBox("edge", {-355.3f, -560, 0}, 40, 40)->gameObject());
    // The held and the disabled button stay out of the moved list. The pointer is never released,
    // so the pressed look is part of every later comparison as well.
    ui::Button* pressed = AddButton("held", {0, -600, 0}, 120, 50);
    AddButton("off", {200, -600, 0}, 120, 50)->isEnabled = false;
    eng::Input::InjectPointer(eng::PointerPhase::Down, ui::UIToScreen({0, -600}));
    Render();
    ASSERT_TRUE(pressed->isPressed());
    EXPECT_EQ(FirstDifference(*cached, *stroked), "");
    // Guards against an empty success: if the cached drawer also drew stroke by stroke, the two
    // frames would agree without testing any picture.
    EXPECT_GE(cached->drawer().cachedPlaceholders(), 40u) << "the boxes were drawn from pictures";

    for (int step = 1; step <= 6; ++step) {
        SCOPED_TRACE(step);
        // Names, sizes and colours stay as they were; the shift alone changes, so pictures already
        // made meet new pixel fractions at each step.
        for (GameObject* o : moved)
            o->localPosition = o->localPosition + Vec3{0.37f, -0.29f, 0};
        Render();
        EXPECT_EQ(FirstDifference(*cached, *stroked), "");
    }
}

TEST_F(WidgetDrawerTest, APlaceholderIsDrawnAnewWhenWhatItShowsChanges) {
    ui::Button* button = AddButton("버튼", {0, 0, 0}, 200, 80);
    ui::Sprite* box = button->gameObject()->GetComponent<ui::Sprite>();
    Render();
    ASSERT_EQ(FirstDifference(*cached, *stroked), "");
    Frame before = Pixels(*cached);

    struct Row {
        const char* change;
        std::function<void()> apply;
    };
    // The changes add up, and their order matters: renaming the sprite is visible because the row
    // before it turned names on. Each row is compared with the frame left by the row above it.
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
        Frame after = Pixels(*cached);
        // Two checks work together. The frame must differ from the previous one, or the change was
        // never visible; and it must match the reference, or an outdated picture was reused.
        EXPECT_NE(FirstDifference(before, after), "") << "the change shows";
        EXPECT_EQ(FirstDifference(*cached, *stroked), "");
        before = std::move(after);
    }
}

// A drawer that has printed the old text must show the same frame as one that never saw it.
TEST_F(WidgetDrawerTest, ALabelShowsItsNewTextColourAndSize) {
    ui::Label* label = AddLabel("[ff0000]금[-] 100", {0, 0, 0}, 30);
    Render();
    // Without a font there would be no printed text to compare, so the rows below would say
    // nothing about the text cache.
    ASSERT_TRUE(cached->drawer().hasFont());

    struct Row {
        const char* change;
        std::function<void()> apply;
    };
    const Row rows[] = {
        {"new text", [&] { label->text = "[ff0000]금[-] 2500"; }},
        {"new colour of a run", [&] { label->text = "[00ff00]금[-] 2500"; }},
        {"new colour of the label",
         [&] {
             label->color = Color{0.3f, 0.6f, 1, 1};
         }},
        {"new size", [&] { label->fontSize = 44; }},
        {"faded", [&] { label->alpha = 0.5f; }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.change);
        row.apply();
        client.RunFrames(1);
        cached->Render();
        // Made anew for each row, so its drawer has no text from earlier rows. No client frame
        // runs between the two renders, so both see the same label.
        auto fresh = MakeTarget();
        ASSERT_TRUE(fresh);
        fresh->Render();
        EXPECT_EQ(FirstDifference(*cached, *fresh), "");
    }
}

// A list scrolled through thousands of rows: every frame shows new texts and new boxes.
TEST_F(WidgetDrawerTest, CachesStayBoundedWhileAListScrollsThroughThousandsOfRows) {
    constexpr int kRows = 16;
    std::vector<ui::Sprite*> boxes;
    std::vector<ui::Label*> labels;
    for (int i = 0; i < kRows; ++i) {
        const float y = 560 - static_cast<float>(i) * 70;
        boxes.push_back(AddBox("row_bg", {0, y, 0}, 600, 60));
        labels.push_back(AddLabel("", {0, y, 0}, 24));
    }
    const WidgetDrawer& drawer = cached->drawer();
    size_t mostTexts = 0, mostPlaceholders = 0;
    for (int frame = 0; frame < 300; ++frame) {
        for (int i = 0; i < kRows; ++i) {
            // The window moves on by four rows a frame: frame 10 shows rows 40 to 55, of which
            // twelve were on screen before. The last frame ends at row 1211.
            const int row = frame * 4 + i;
            labels[i]->text = "행 " + std::to_string(row);
            // Width repeats after 290 rows and blue after 256, so the pair repeats after 37120,
            // far beyond this list. Each row therefore needs a picture of its own; row 300 is 410
            // wide with blue 44 / 255.
            boxes[i]->SetDimensions(400 + row % 290, 60);
            boxes[i]->color = Color{0.8f, 0.6f, static_cast<float>(row % 256) / 255, 1};
        }
        client.RunFrames(1);
        cached->Render();
        // The peak is tracked each frame, since a count taken at the end would miss a cache that
        // had grown too large and then been emptied.
        mostTexts = std::max(mostTexts, drawer.cachedTexts());
        mostPlaceholders = std::max(mostPlaceholders, drawer.cachedPlaceholders());
    }
    EXPECT_LE(mostTexts, WidgetDrawer::kMaxCachedTexts);
    EXPECT_LE(mostPlaceholders, WidgetDrawer::kMaxCachedPlaceholders);
    EXPECT_GE(mostTexts, static_cast<size_t>(kRows)) << "texts are kept between frames";
    EXPECT_GE(mostPlaceholders, static_cast<size_t>(kRows)) << "boxes are kept between frames";

    // Once the list stops, a frame makes nothing new.
    cached->Render();
    // Counted after one render of the resting list. The next render draws the same scene, so a
    // changed count would mean that an entry was remade or dropped.
    const size_t texts = drawer.cachedTexts(), placeholders = drawer.cachedPlaceholders();
    cached->Render();
    EXPECT_EQ(drawer.cachedTexts(), texts);
    EXPECT_EQ(drawer.cachedPlaceholders(), placeholders);
}

// A pop-up's background covers the screen; one growing frame by frame must not keep a picture
// of every size it passed through.
TEST_F(WidgetDrawerTest, PicturesOfFullScreenBoxesStayWithinAFewScreensOfPixels) {
    ui::Sprite* background = AddBox("popup_bg", {0, 0, 0}, 720, 1280);
    const WidgetDrawer& drawer = cached->drawer();
    constexpr uint64_t kScreen = static_cast<uint64_t>(kWidth) * kHeight;
    uint64_t most = 0;
    for (int frame = 0; frame < 40; ++frame) {
        // Forty different sizes, from 720 by 1280 down to 564 by 1124. Few as they are, pictures
        // this large add up quickly, which is why pixels are counted here and not entries.
        background->SetDimensions(720 - frame * 4, 1280 - frame * 4);
        client.RunFrames(1);
        cached->Render();
        most = std::max(most, drawer.cachedPlaceholderPixels());
    }
    EXPECT_LE(most, (WidgetDrawer::kCachedPlaceholderScreens + 1) * kScreen);
    // More than one screen of pixels has to be held at some point, so a drawer that keeps nothing
    // cannot pass the upper limit by default.
    EXPECT_GT(most, kScreen) << "pictures are kept between frames";
}

}  // namespace

#endif  // CLIENT_WINDOW
