#pragma once

#include <SDL.h>
#include <SDL_ttf.h>

#include <cstdint>
#include <map>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/object/Vec.h"
#include "engine/ui/Rect.h"

namespace eng::ui {
class Label;
class Sprite;
class Widget;
}  // namespace eng::ui

namespace eng::render {

// Draws the live widget tree on an SDL renderer whose output is Screen::width × Screen::height
// pixels: widgets in draw order, sprites from resources/Atlas/<atlas>/<sprite>.png when there is
// such an image (else a box in the sprite's colour with its name inside), labels through the
// Korean font. Textures are cached, so a steady frame makes none.
class WidgetDrawer {
  public:
    static constexpr const char* kFontPath = "/usr/share/fonts/truetype/nanum/NanumGothic.ttf";

    explicit WidgetDrawer(SDL_Renderer* renderer);  // not owned; must outlive the drawer
    ~WidgetDrawer();
    WidgetDrawer(const WidgetDrawer&) = delete;
    WidgetDrawer& operator=(const WidgetDrawer&) = delete;

    // Clears the output and draws every visible widget.
    void Draw();

    // Sprites of this name are drawn as a plain quad of `color` times the sprite's colour, image or
    // not: the scene fade is a white-tinted sprite meant to darken the screen.
    void SetSolidSprite(const std::string& spriteName, Color color);
    // Text the input method is composing; shown after the focused input's text.
    void SetComposition(const std::string& utf8) { composition_ = utf8; }

    bool hasFont() const { return fontState_ == FontState::Open; }
    size_t cachedTexts() const { return texts_.size(); }

  private:
    struct CachedTexture {
        SDL_Texture* texture = nullptr;  // null: nothing to show (missing image, empty text)
        int width = 0, height = 0;
        uint64_t lastUsed = 0;
    };
    enum class FontState { Unknown, Open, Missing };

    void DrawSprite(const ui::Sprite& s, float alpha, const SDL_FRect& dst);
    void DrawFilled(const ui::Sprite& s, SDL_Texture* texture, SDL_Color tint, const SDL_FRect& dst);
    void DrawPlaceholderName(const std::string& name, const SDL_FRect& box, SDL_Color boxColor);
    void DrawLabel(const ui::Label& l, float alpha);
    // Draws one string with its top left at (x, y); returns its width in pixels.
    float DrawText(const std::string& utf8, int px, float x, float y, SDL_Color color, float squeeze = 1);
    const CachedTexture& Text(const std::string& utf8, int px);
    const CachedTexture& Image(const std::string& atlas, const std::string& sprite);
    TTF_Font* Font(int px);
    // Applies the clip of the panels above w (and `inner` when given); false when nothing shows.
    bool ApplyClip(const ui::Widget& w, const SDL_Rect* inner = nullptr);
    SDL_FRect ToPixels(const ui::Rect& r) const;
    void EvictTexts();

    SDL_Renderer* renderer_;
    uint64_t frame_ = 0;
    FontState fontState_ = FontState::Unknown;
    bool ttfStarted_ = false;
    std::map<int, TTF_Font*> fonts_;
    std::unordered_map<std::string, CachedTexture> texts_;
    std::unordered_map<std::string, CachedTexture> images_;
    std::unordered_map<std::string, Color> solid_;
    std::string key_;  // reused lookup key
    std::string composition_;
    std::vector<const ui::Widget*> drawList_;
    std::vector<SDL_Vertex> vertices_;
    std::vector<SDL_FPoint> fan_;
};

}  // namespace eng::render
