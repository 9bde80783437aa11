#pragma once

#include <SDL.h>
#include <SDL_ttf.h>

#include <cstdint>
#include <map>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <utility>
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
// such an image, labels through the Korean font. Textures are cached, so a steady frame makes none.
//
// A sprite without an image is drawn as a placeholder, like a wireframe of the screen: a box in
// its family's colour (SetPlaceholderFamily; the sprite's own colour tints it) with a thin border.
// A button's box has a raised border that sinks while it is pressed, and a disabled one is dimmed;
// a gauge shows its trough's outline. The sprite's name is printed in the box only when asked for.
//
// Each frame also records what it printed and what it covered, in draw order, so that a layout
// check can find texts that overlap or leave their labels' boxes.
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
    // Sprites of this name draw nothing at all, not even a placeholder: no atlas holds the name,
    // and the game sets it to leave a picture's place empty.
    void SetBlankSprite(const std::string& spriteName) { blank_.insert(spriteName); }
    // Text the input method is composing; shown after the focused input's text.
    void SetComposition(const std::string& utf8) { composition_ = utf8; }
    // Placeholders of sprites whose names contain fragment take this colour; the first family
    // added that matches wins. Sprites of no family are neutral grey.
    void SetPlaceholderFamily(const std::string& fragment, Color color);
    // Prints each placeholder's sprite name inside it (off by default).
    void SetShowSpriteNames(bool on) { showSpriteNames_ = on; }

    // A label's text as the last frame printed it, in screen pixels (rows from the top).
    struct PrintedText {
        const ui::Label* label = nullptr;  // valid while the label lives
        SDL_FRect text{};                  // the union of the printed strings
        SDL_FRect box{};                   // the label's own box
        SDL_Rect clip{};                   // what the panels above it let show
        size_t order = 0;                  // place in the draw order
    };
    // An opaque rectangle the last frame drew: whatever was drawn before it there is hidden.
    struct Cover {
        SDL_FRect rect{};
        SDL_Rect clip{};
        size_t order = 0;
    };
    const std::vector<PrintedText>& printed() const { return printed_; }
    const std::vector<Cover>& covers() const { return covers_; }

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
    void DrawPlaceholder(const ui::Sprite& s, float alpha, const SDL_FRect& dst);
    void DrawBevel(const SDL_FRect& box, SDL_Color light, SDL_Color dark);
    void DrawPlaceholderName(const std::string& name, const SDL_FRect& box, SDL_Color boxColor);
    Color PlaceholderColor(const std::string& spriteName);
    void DrawLabel(const ui::Label& l, float alpha);
    void RecordCover(const ui::Sprite& s, float alpha, const SDL_FRect& dst);
    // Draws one string from x on the line whose px-high band starts at row y, the glyphs centred
    // on the band; returns the rectangle it printed.
    // gradient: the label whose top-to-bottom gradient tints the glyphs, or null.
    SDL_FRect DrawText(const std::string& utf8, int px, float x, float y, SDL_Color color, float squeeze = 1,
                       const ui::Label* gradient = nullptr);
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
    std::unordered_set<std::string> blank_;
    std::string key_;  // reused lookup key
    std::string composition_;
    std::vector<const ui::Widget*> drawList_;
    std::vector<SDL_Vertex> vertices_;
    std::vector<SDL_FPoint> fan_;
    bool showSpriteNames_ = false;
    std::vector<std::pair<std::string, Color>> families_;
    std::unordered_map<std::string, Color> familyOf_;  // sprite name to its family's colour
    size_t drawOrder_ = 0;                             // of the widget being drawn
    std::vector<PrintedText> printed_;
    std::vector<Cover> covers_;
};

}  // namespace eng::render
