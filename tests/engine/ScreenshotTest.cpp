#ifdef CLIENT_WINDOW

#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <set>
#include <string>

#include "engine/app/Screen.h"
#include "engine/object/GameObject.h"
#include "engine/render/OffscreenRenderer.h"
#include "engine/resources/Resources.h"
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
constexpr int kHeight = 900;

struct Pixel {
    int x, y;  // SDL rows, from the top
};

// The pixel under a UI point.
Pixel At(Vec2 uiPoint) {
    const Vec2 s = ui::UIToScreen(uiPoint);
    return {static_cast<int>(s.x), eng::Screen::height - 1 - static_cast<int>(s.y)};
}

bool Near(SDL_Color c, int r, int g, int b, int tolerance = 3) {
    return std::abs(c.r - r) <= tolerance && std::abs(c.g - g) <= tolerance && std::abs(c.b - b) <= tolerance;
}

class Screenshot : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string error;
        target = eng::render::OffscreenRenderer::Create(kWidth, kHeight, error);
        ASSERT_TRUE(target) << error;
        target->SyncScreen();
        GameObject::Create("UI Root")->AddComponent<ui::Root>();
        panel = GameObject::Create("panel")->AddComponent<ui::Panel>();
    }

    ui::Sprite* AddSprite(const char* name, Vec3 pos, int w, int h, Color color) {
        GameObject* obj = GameObject::Create(name, panel->gameObject());
        obj->localPosition = pos;
        auto* s = obj->AddComponent<ui::Sprite>();
        s->spriteName = name;
        s->SetDimensions(w, h);
        s->color = color;
        return s;
    }

    ui::Label* AddLabel(const char* text, Vec3 pos, int fontSize) {
        GameObject* obj = GameObject::Create("label", panel->gameObject());
        obj->localPosition = pos;
        auto* l = obj->AddComponent<ui::Label>();
        l->text = text;
        l->fontSize = fontSize;
        l->depth = 5;
        return l;
    }

    // Pixels inside a UI rect (edges excluded) for which pred holds.
    template <class Pred>
    int Count(const ui::Rect& r, Pred pred) const {
        const Pixel a = At({r.xMin, r.yMax});
        const Pixel b = At({r.xMax, r.yMin});
        int n = 0;
        for (int y = a.y + 1; y < b.y; ++y)
            for (int x = a.x + 1; x < b.x; ++x)
                if (pred(target->PixelAt(x, y))) ++n;
        return n;
    }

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

    // Placeholder boxes are the sprite's colour at 60%.
    const Pixel box = At({100, 200});
    EXPECT_TRUE(Near(target->PixelAt(box.x, box.y), 153, 0, 0)) << box.x << "," << box.y;
    const Pixel left = At({100 - 60 - 8, 200});
    EXPECT_TRUE(Near(target->PixelAt(left.x, left.y), 20, 22, 28)) << "outside the box is background";
    // A horizontal fill of one half covers the left half only.
    const Pixel filled = At({-100 - 50, 400}), empty = At({-100 + 50, 400});
    EXPECT_TRUE(Near(target->PixelAt(filled.x, filled.y), 0, 153, 0));
    EXPECT_TRUE(Near(target->PixelAt(empty.x, empty.y), 20, 22, 28));

    ASSERT_TRUE(target->drawer().hasFont());
    const Vec2 size = label->printedSize();
    const ui::Rect text{-size.x / 2, -200 - size.y / 2, size.x / 2, -200 + size.y / 2};
    const int blue = Count(text, [](SDL_Color c) { return c.b > 150 && c.r < 80 && c.g < 80; });
    const int white = Count(text, [](SDL_Color c) { return c.r > 200 && c.g > 200 && c.b > 200; });
    EXPECT_GT(blue, 40) << "the coloured run";
    EXPECT_GT(white, 60) << "the rest in the label's colour";
    const ui::Rect below{text.xMin, text.yMin - 100, text.xMax, text.yMin - 20};
    EXPECT_EQ(Count(below, [](SDL_Color c) { return c.r > 60 || c.g > 60 || c.b > 60; }), 0);

    std::set<uint32_t> colours;
    for (int y = 0; y < kHeight; y += 3)
        for (int x = 0; x < kWidth; x += 3) {
            const SDL_Color c = target->PixelAt(x, y);
            colours.insert(c.r << 16 | c.g << 8 | c.b);
        }
    EXPECT_GT(colours.size(), 5u) << "not a blank frame";
}

TEST_F(Screenshot, ImagesFromTheAtlasFolderReplacePlaceholders) {
    const std::string root = client.dataDir() + "/res";
    std::filesystem::create_directories(root + "/Atlas/Test");
    SDL_Surface* img = SDL_CreateRGBSurfaceWithFormat(0, 4, 4, 32, SDL_PIXELFORMAT_RGBA32);
    ASSERT_TRUE(img);
    SDL_FillRect(img, nullptr, SDL_MapRGBA(img->format, 10, 200, 250, 255));
    ASSERT_EQ(IMG_SavePNG(img, (root + "/Atlas/Test/sky.png").c_str()), 0);
    SDL_FreeSurface(img);
    eng::Resources::SetRoot(root);

    ui::Sprite* sky = AddSprite("sky", {0, 0, 0}, 100, 100, Color{1, 1, 1, 1});
    sky->atlas = "Test";
    ui::Sprite* missing = AddSprite("nowhere", {0, 300, 0}, 100, 100, Color{1, 1, 1, 1});
    missing->atlas = "Test";
    client.RunFrames(1);
    target->Render();

    const Pixel p = At({0, 0}), q = At({0, 300});
    EXPECT_TRUE(Near(target->PixelAt(p.x, p.y), 10, 200, 250));
    EXPECT_TRUE(Near(target->PixelAt(q.x, q.y), 153, 153, 153));
}

TEST_F(Screenshot, SolidSpriteDarkensEverythingBelowByItsAlpha) {
    AddSprite("box", {0, 0, 0}, 200, 200, Color{1, 1, 1, 1});
    GameObject* fadeObj = GameObject::Create("fade");
    fadeObj->AddComponent<ui::Panel>()->depth = 1000;
    auto* fade = fadeObj->AddComponent<ui::Sprite>();
    fade->spriteName = "FadeBlack";
    fade->SetDimensions(720, 1620);
    target->drawer().SetSolidSprite("FadeBlack", Color{0, 0, 0, 1});

    const Pixel p = At({0, 0});
    struct Row {
        float alpha;
        int expected;  // 153 grey under black at that alpha
    };
    for (const Row row : {Row{1, 0}, Row{0.5f, 77}, Row{0, 153}}) {
        SCOPED_TRACE(row.alpha);
        fade->color = Color{1, 1, 1, row.alpha};
        client.RunFrames(1);
        target->Render();
        EXPECT_TRUE(Near(target->PixelAt(p.x, p.y), row.expected, row.expected, row.expected));
    }
}

TEST_F(Screenshot, BlankSpriteDrawsNothingWhereAnyOtherNameDrawsItsPlaceholder) {
    AddSprite("box", {0, 0, 0}, 200, 200, Color{1, 1, 1, 1});
    ui::Sprite* icon = AddSprite("asd", {0, 0, 0}, 100, 100, Color{1, 0, 0, 1});
    icon->depth = 1;
    target->drawer().SetBlankSprite("asd");
    const Pixel p = At({0, 0});

    client.RunFrames(1);
    target->Render();
    EXPECT_TRUE(Near(target->PixelAt(p.x, p.y), 153, 153, 153));  // the box beneath, untouched

    icon->spriteName = "57";
    client.RunFrames(1);
    target->Render();
    EXPECT_FALSE(Near(target->PixelAt(p.x, p.y), 153, 153, 153));
}

}  // namespace

#endif  // CLIENT_WINDOW
