#pragma once

#include <SDL.h>
#include <SDL_ttf.h>

#include <atomic>
#include <cstdint>
#include <map>
#include <string>
#include <type_traits>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "engine/object/Vec.h"
#include "engine/ui/Rect.h"
#include "engine/ui/UISystem.h"

namespace eng {
class GameObject;
}

namespace eng::ui {
class Label;
class Panel;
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
// Each sprite name has a look of its own within its family, so that a state shown by changing a
// sprite shows: a shade of the family's colour and a small mark of 4 × 4 cells in the box's lower
// left corner, both worked out from the name alone (the same name looks the same on every screen
// and in every run). A sprite that stands for a thing prints the thing's short name small in its
// top left corner (ui::SpriteCaptions). A button's box has a raised border that sinks while it is
// pressed, and a disabled one is dimmed; a gauge shows its trough's outline. The sprite's name is
// printed in the box in place of the caption when asked for.
//
// Strings and placeholders are kept as finished pictures, since blending boxes and tinting glyphs
// pixel by pixel is most of a software frame: each string in its colour, and each opaque
// placeholder box (size, colours, border and name). A picture is made again only when one of those
// changes. Past a bound, whatever the frame did not draw is dropped, so a list scrolled through
// thousands of rows does not grow them.
//
// Each frame also records what it printed and what it covered, in draw order, so that a layout
// check can find texts that overlap or leave their labels' boxes.
class WidgetDrawer {
  public:
    static constexpr const char* kFontPath = "/usr/share/fonts/truetype/nanum/NanumGothic.ttf";
    // Past these, the pictures a frame did not draw are dropped at its end.
    static constexpr size_t kMaxCachedTexts = 768;
    static constexpr size_t kMaxCachedPlaceholders = 512;
    // Placeholder pictures are also dropped past so many screens' worth of pixels, since a
    // pop-up's full-screen background is one of them.
    static constexpr uint64_t kCachedPlaceholderScreens = 8;

    // Neither is owned; both must outlive the drawer. pixels is the surface a software renderer
    // draws into, when there is one: the drawer then clears it by writing its pixels, since SDL's
    // own clear streams them past the processor's cache, where the rest of the frame wants them.
    explicit WidgetDrawer(SDL_Renderer* renderer, SDL_Surface* pixels = nullptr);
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
    // Placeholders of sprites whose names contain fragment are drawn as their rim alone, so that
    // what lies beneath shows: frames around another picture (a grade's border over a portrait),
    // decorations drifting over a screen.
    void SetPlaceholderFrame(const std::string& fragment);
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
    // What tells a placeholder apart from the others of its family, all from its sprite name.
    struct PlaceholderStyle {
        Color color;         // the family's colour in the name's shade
        uint8_t family = 0;  // 1 + the index of the family among those added; 0 for none
        uint8_t shade = 0;   // 0 to kShades - 1
        uint16_t mark = 0;   // the mark's cells, one bit each, row by row; never 0
        bool frame = false;  // drawn as its rim alone
    };
    static constexpr int kShades = 7;
    const PlaceholderStyle& StyleOf(const std::string& spriteName);
    // The fragment of family 1 + i; empty for 0 (no family).
    std::string FamilyName(uint8_t family) const;
    // The colour a placeholder box of this name, tinted by the sprite's colour, is filled with.
    SDL_Color PlaceholderFill(const std::string& spriteName, Color tint = {});
    // A placeholder the last frame drew.
    struct PlaceholderDrawn {
        const std::string* spriteName = nullptr;  // valid while the sprite lives
        const std::string* caption = nullptr;     // null for none; valid while the caption stands
        PlaceholderStyle style;
    };
    const std::vector<PlaceholderDrawn>& placeholdersDrawn() const { return placeholdersDrawn_; }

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
    size_t cachedPlaceholders() const { return placeholders_.size(); }
    uint64_t cachedPlaceholderPixels() const { return Pixels(placeholders_); }
    // Off: every placeholder is drawn stroke by stroke, as the cached pictures are made.
    void SetCachePlaceholders(bool on) { cachePlaceholders_ = on; }

  private:
    struct CachedTexture {
        SDL_Texture* texture = nullptr;  // null: nothing to show (missing image, empty text)
        int width = 0, height = 0;
        uint64_t lastUsed = 0;
    };
    using TextureCache = std::unordered_map<std::string, CachedTexture>;
    enum class FontState { Unknown, Open, Missing };
    // The colours a placeholder is drawn in: the box, then a raised (or sunk) bevel for a button
    // or a plain outline (in `light`) for anything else.
    struct PlaceholderInk {
        SDL_Color box{}, light{}, dark{}, mark{};
        bool bevel = false;
        uint16_t markCells = 0;  // 0: no mark (a gauge)
    };
    // Where a box's mark lands, in whole pixels from the box's first pixel; cell 0 for none.
    struct MarkPlace {
        int16_t cell = 0, x = 0, y = 0;
    };
    static MarkPlace PlaceMark(int width, int height, int bevel);
    // SDL's renderers cut every float position and size they fill, outline or copy down to a whole
    // pixel. So a placeholder's pixels, counted from its box's first pixel, follow from a few whole
    // numbers, whatever fraction its position has: they and the colours key its picture.
    struct PlaceholderLook {
        SDL_Color box, light, dark;
        int16_t width, height;  // the filled box
        int16_t bevel;          // a button's bevel width; 0 for a plain outline
        int16_t right, bottom;  // the outline's last column and row, or the far bevels' first ones
        int16_t nameX, nameY;   // where the name's first pixel lands (when the picture shows it)
        SDL_Color markInk;
        uint16_t markCells;
        MarkPlace mark;
    };
    static_assert(std::has_unique_object_representations_v<PlaceholderLook>, "the key is its bytes");

    void DrawSprite(const ui::Sprite& s, float alpha, const SDL_FRect& dst);
    void DrawFilled(const ui::Sprite& s, SDL_Texture* texture, SDL_Color tint, const SDL_FRect& dst);
    void DrawPlaceholder(const ui::Sprite& s, float alpha, const SDL_FRect& dst);
    void DrawFrame(const PlaceholderInk& ink, const SDL_FRect& dst, const std::string* name);
    // Draws the box's picture from the cache, making it first when needed; false when this box
    // has none: see-through, partly left of or above the screen, a bevel that leaves the box's
    // corner out, or a renderer without render targets.
    bool DrawCachedPlaceholder(const PlaceholderInk& ink, const SDL_FRect& dst, const std::string* name);
    // Paints a placeholder's picture into the current target, its name when given.
    void PaintPlaceholder(const PlaceholderLook& look, const CachedTexture* name);
    void FillBox(SDL_Color color, const SDL_FRect& box);
    // The box's border and, when name is given, its name, drawn over its filled box.
    void DrawPlaceholderEdges(const PlaceholderInk& ink, const SDL_FRect& dst, const std::string* name);
    void DrawBevel(const SDL_FRect& box, SDL_Color light, SDL_Color dark);
    // The mark's cells, the box's first pixel at x0, y0.
    void PaintMark(SDL_Color ink, uint16_t cells, const MarkPlace& at, int x0, int y0);
    void DrawPlaceholderName(const std::string& name, const SDL_FRect& box, SDL_Color boxColor);
    void DrawLabel(const ui::Label& l, float alpha);
    void RecordCover(const ui::Sprite& s, float alpha, const SDL_FRect& dst);
    // Draws one string from x on the line whose px-high band starts at row y, the glyphs centred
    // on the band; returns the rectangle it printed.
    // gradient: the label whose top-to-bottom gradient tints the glyphs, or null.
    SDL_FRect DrawText(const std::string& utf8, int px, float x, float y, SDL_Color color, float squeeze = 1,
                       const ui::Label* gradient = nullptr);
    // The string as printed in the colour's red, green and blue (its alpha is applied when drawn).
    const CachedTexture& Text(const std::string& utf8, int px, SDL_Color color);
    const CachedTexture& Image(const std::string& atlas, const std::string& sprite);
    TTF_Font* Font(int px);
    // What the panels at and above an object make of the widgets on it, worked out once a frame
    // for each object: walking every widget's parents for its panels, each object's components
    // cast one by one, was most of a frame's cost.
    struct ClipReach {
        uint64_t frame = 0;  // the frame this was worked out in
        SDL_Rect clip{};     // what the clipping panels at or above let show
        bool shows = true;   // false: they let nothing show
    };
    const ClipReach& Reach(const GameObject* obj);
    // Applies the clip of the panels above w (and `inner` when given); false when nothing shows.
    bool ApplyClip(const ui::Widget& w, const SDL_Rect* inner = nullptr);
    void SetClip(const SDL_Rect& clip);
    SDL_FRect ToPixels(const ui::Rect& r) const;
    static uint64_t Pixels(const TextureCache& cache);
    // Past maxEntries, or maxPixels of pictures, drops what this frame did not draw.
    void Evict(TextureCache& cache, size_t maxEntries, uint64_t maxPixels);

    void Clear();
    // Renderers that lose their textures (a reset device, reset render targets) say so through
    // events; the pictures lost are made again.
    static int OnEvent(void* drawer, SDL_Event* event);
    void DropLostTextures();
    static void Forget(TextureCache& cache);

    SDL_Renderer* renderer_;
    SDL_Surface* pixels_;
    uint64_t frame_ = 0;
    FontState fontState_ = FontState::Unknown;
    bool ttfStarted_ = false;
    bool cachePlaceholders_ = true;
    bool canCache_ = false;  // the renderer draws into textures, at one pixel per pixel
    std::atomic<bool> targetsLost_{false};
    std::atomic<bool> texturesLost_{false};
    SDL_Rect clip_{};  // as last applied
    std::unordered_map<const GameObject*, ClipReach> reach_;
    ClipReach screenReach_;      // above the root: the whole screen
    size_t reachedObjects_ = 0;  // this frame
    std::map<int, TTF_Font*> fonts_;
    TextureCache texts_;
    TextureCache placeholders_;
    TextureCache images_;
    std::unordered_map<std::string, Color> solid_;
    std::unordered_set<std::string> blank_;
    std::string key_;  // reused lookup key
    std::string composition_;
    std::vector<ui::DrawItem> drawList_;
    std::vector<SDL_Vertex> vertices_;
    std::vector<SDL_FPoint> fan_;
    bool showSpriteNames_ = false;
    std::vector<std::pair<std::string, Color>> families_;
    std::vector<std::string> frames_;
    std::unordered_map<std::string, PlaceholderStyle> styleOf_;  // by sprite name
    std::vector<PlaceholderDrawn> placeholdersDrawn_;
    size_t drawOrder_ = 0;  // of the widget being drawn
    std::vector<PrintedText> printed_;
    std::vector<Cover> covers_;
};

}  // namespace eng::render
