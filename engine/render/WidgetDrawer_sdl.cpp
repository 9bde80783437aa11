/*
 * Draws one frame of the widget tree through an SDL renderer. Draw collects the draw list, cuts
 * each widget to the panels above it, then paints labels from printed text pictures and sprites as
 * a solid quad, a loaded image or a generated placeholder box, in that order of preference.
 * Pictures of texts, images and placeholders are kept in three caches between frames; the frame
 * counter stamps texts and placeholders so that Evict can drop those not in use. While painting,
 * it also lists the printed texts, covering boxes and placeholders of the frame, with draw order
 * and clip for the first two. Drawing relies on shared state: clip_ mirrors SDL's clip rectangle,
 * blending is left on between strokes, and key_ is a scratch buffer for the cache lookups.
 */
#include "engine/render/WidgetDrawer.h"

#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/app/Screen.h"
#include "engine/log/Log.h"
#include "engine/object/GameObject.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Label.h"
#include "engine/ui/Panel.h"
#include "engine/ui/Root.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/SpriteCaptions.h"
#include "engine/ui/UISystem.h"
#include "engine/ui/Utf8.h"

namespace eng::render {
namespace {

constexpr SDL_Color kBackground{20, 22, 28, 255};
constexpr SDL_Color kComposing{255, 214, 90, 255};
// Placeholder boxes are their colour dimmed, so white sprites do not glare and text stays readable
// on them; their border is the colour lighter, a button's raised edge lighter still.
constexpr float kPlaceholderShade = 0.6f;
constexpr float kBorderShade = 0.85f;
constexpr float kBevelLight = 1.0f;
constexpr float kBevelDark = 0.3f;
constexpr float kPressedShade = 0.75f;  // a pressed button's box, of its normal shade
constexpr float kDisabledAlpha = 0.45f;
constexpr float kCoverAlpha = 0.99f;  // at least this opaque, a box hides what lies beneath
constexpr int kGradientBands = 4;     // a label gradient is drawn in this many tinted bands
constexpr int kMaxFontPx = 256;
constexpr int kNamePx = 11;
// A name's shade of its family's colour: one of kShades steps of kShadeStep from kShadeLow.
constexpr float kShadeLow = 0.75f;
// Step 3 gives 0.75 + 3 * 0.5 / 6 = 1.0, the family's colour unchanged; lower steps are darker and
// higher ones lighter, with StyleOf capping each channel at 1.
constexpr float kShadeStep = 0.5f / 6;
// A mark's ink: its box's colour this far towards black or white, whichever its name would take.
constexpr float kMarkContrast = 0.45f;
// A mark is a 4 by 4 grid, so its 16 cells fit exactly into the bits of a uint16_t; a larger grid
// would need a wider type wherever the cells are stored.
constexpr int kMarkCells = 4;  // a side
constexpr int kMarkMargin = 3;
constexpr float kRadialStepDegrees = 5;

// Rounds to the nearest step, so 0.5 becomes 127.5 and then 128. The test is written as a negation
// because each comparison with NaN is false, and lround of NaN has no useful result.
Uint8 Byte(float v) {
    if (!(v > 0)) return 0;  // also NaN
    if (v >= 1) return 255;
    return static_cast<Uint8>(std::lround(v * 255.0f));
}

// The colour's own alpha is ignored: callers pass the one to use, mostly the draw list's alpha for
// the widget.
SDL_Color ToSdl(Color c, float alpha) {
    return {Byte(c.r), Byte(c.g), Byte(c.b), Byte(alpha)};
}

// The colour a string's picture is printed in: its own, or white for a gradient to tint.
SDL_Color PrintedInk(SDL_Color color, const ui::Label* gradient) {
    return gradient ? SDL_Color{255, 255, 255, color.a} : color;
}

// Black on light boxes, white on dark ones.
SDL_Color NameInk(SDL_Color box) {
    // The weights 3, 6 and 1 follow how bright red, green and blue look to the eye. Grey 128 gives
    // 1280 and takes black ink, grey 127 gives 1270 and takes white.
    const int lum = box.r * 3 + box.g * 6 + box.b;  // of 2550
    return lum > 1275 ? SDL_Color{0, 0, 0, box.a} : SDL_Color{255, 255, 255, box.a};
}

// FNV-1a, then a final mix, so that names one letter apart part in every bit.
uint64_t NameHash(const std::string& name) {
    uint64_t h = 14695981039346656037ull;
    for (const char c : name) {
        h ^= static_cast<unsigned char>(c);
        h *= 1099511628211ull;
    }
    h ^= h >> 33;
    h *= 0xff51afd7ed558ccdull;
    h ^= h >> 33;
    h *= 0xc4ceb9fe1a85ec53ull;
    return h ^ (h >> 33);
}

// Moves a towards b by the share t and keeps a's alpha. A channel of 200 mixed towards 0 with t =
// 0.45 gives 200 - 90 = 110. The sums are done in float since the difference may be negative.
SDL_Color Mix(SDL_Color a, SDL_Color b, float t) {
    auto mix = [t](Uint8 x, Uint8 y) {
        return static_cast<Uint8>(std::lround(static_cast<float>(x) + (static_cast<float>(y) - x) * t));
    };
    return {mix(a.r, b.r), mix(a.g, b.g), mix(a.b, b.b), a.a};
}

Color Times(Color a, Color b, float shade = 1) {
    return {a.r * b.r * shade, a.g * b.g * shade, a.b * b.b * shade, 1};
}

SDL_FRect Union(const SDL_FRect& a, const SDL_FRect& b) {
    const float x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
    const float x1 = std::max(a.x + a.w, b.x + b.w), y1 = std::max(a.y + a.h, b.y + b.h);
    return {x0, y0, x1 - x0, y1 - y0};
}

// A button that does something when tapped; a pop-up's background and the busy overlay's wall
// are buttons without handlers, only there to take taps, and are drawn as plain boxes.
const ui::Button* PressableButton(const ui::Sprite& s) {
    const ui::Button* b = s.gameObject() ? s.gameObject()->GetComponent<ui::Button>() : nullptr;
    // Only enabled is tested here. A button whose isEnabled is false still passes, and
    // DrawPlaceholder draws it faded, with its bevel.
    if (!b || !b->enabled || (b->onClick.empty() && b->onClickCallback.empty())) return nullptr;
    return b;
}

// Pixel bounds as ints, safe for any float the widget tree holds.
int PixelFloor(float v) {
    // Converting a float outside int's range is undefined in C++, so the value is held to ten
    // million either way first. The negated test sends NaN to the lower bound too.
    if (!(v > -1e7f)) return -10000000;
    if (v > 1e7f) return 10000000;
    return static_cast<int>(std::floor(v));
}
int PixelCeil(float v) {
    if (!(v > -1e7f)) return -10000000;
    if (v > 1e7f) return 10000000;
    return static_cast<int>(std::ceil(v));
}

// Boxes that merely touch do not overlap. On false, out is left as it was, so callers must look at
// the result. All four edges are worked out before out is written, which lets ApplyClip pass the
// same rectangle as a and out.
bool Intersect(const SDL_Rect& a, const SDL_Rect& b, SDL_Rect& out) {
    const int x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    const int x1 = std::min(a.x + a.w, b.x + b.w), y1 = std::min(a.y + a.h, b.y + b.h);
    if (x1 <= x0 || y1 <= y0) return false;
    out = {x0, y0, x1 - x0, y1 - y0};
    return true;
}

// Rounds outwards so that no partly covered pixel is lost: x = 1.2 with width 3.5 ends at 4.7 and
// gives the pixels from 1 up to 5, a width of 4.
SDL_Rect Enclosing(const SDL_FRect& r) {
    const int x0 = PixelFloor(r.x), y0 = PixelFloor(r.y);
    return {x0, y0, PixelCeil(r.x + r.w) - x0, PixelCeil(r.y + r.h) - y0};
}

// Cuts towards zero as SDL does with float rectangles. The cached placeholders and marks must use
// this and not floor or round, or they would land a pixel away from strokes drawn directly.
int Cut(float v) {
    return static_cast<int>(v);
}

// Where the ray from o at angle a (degrees, y up) leaves the unit square.
SDL_FPoint RayToSquare(SDL_FPoint o, float degrees) {
    const float rad = degrees * static_cast<float>(M_PI) / 180.0f;
    const float dx = std::cos(rad), dy = std::sin(rad);
    // Keeps directions that are zero but for rounding out of the divisions. At 90 degrees from the
    // corner (0, 0) the cosine comes out as a tiny negative number; dividing -o.x = 0 by it would
    // give t = 0 and collapse the ray onto its origin.
    constexpr float eps = 1e-6f;
    // Longer than the square's diagonal of about 1.41, so one of the sides below sets the final
    // length. From the centre at 45 degrees both far sides give t = 0.5 / 0.707 = 0.707 and the
    // ray ends in the corner (1, 1).
    float t = 2;
    if (dx > eps) t = std::min(t, (1 - o.x) / dx);
    if (dx < -eps) t = std::min(t, -o.x / dx);
    if (dy > eps) t = std::min(t, (1 - o.y) / dy);
    if (dy < -eps) t = std::min(t, -o.y / dy);
    return {std::clamp(o.x + t * dx, 0.0f, 1.0f), std::clamp(o.y + t * dy, 0.0f, 1.0f)};
}

// The filled share of a sprite as a fan in the unit square (x right, y up), first point first.
void FillShape(const ui::Sprite& s, float amount, std::vector<SDL_FPoint>& fan) {
    using Dir = ui::Sprite::FillDirection;
    fan.clear();
    switch (s.fillDirection) {
        case Dir::Horizontal: {
            // The fill grows from the left, or from the right when inverted: an amount of 0.3
            // covers 0 to 0.3, or 0.7 to 1.
            const float x0 = s.invert ? 1 - amount : 0, x1 = s.invert ? 1 : amount;
            fan = {{x0, 0}, {x1, 0}, {x1, 1}, {x0, 1}};
            return;
        }
        case Dir::Vertical: {
            const float y0 = s.invert ? 1 - amount : 0, y1 = s.invert ? 1 : amount;
            fan = {{0, y0}, {1, y0}, {1, y1}, {0, y1}};
            return;
        }
        default:
            break;
    }
    // Radial fills sweep clockwise from their start edge (counter-clockwise when inverted).
    SDL_FPoint origin{0.5f, 0.5f};
    // These values serve the full circle, which is what remains for a direction matching none of
    // the cases: it starts at the top of the square and turns about its centre.
    float start = 90, range = 360;
    if (s.fillDirection == Dir::Radial90) {
        origin = {0, 0};
        // A quarter turn about the lower left corner, from the upward edge to the right one, or
        // the other way round when inverted.
        start = s.invert ? 0 : 90;
        range = 90;
    } else if (s.fillDirection == Dir::Radial180) {
        origin = {0.5f, 0};
        // A half turn about the middle of the bottom edge, from the left over the top to the
        // right, or back when inverted.
        start = s.invert ? 0 : 180;
        range = 180;
    }
    const float sweep = range * amount * (s.invert ? 1.0f : -1.0f);
    // One chord for each 5 degrees begun. Radial90 at 0.5 sweeps -45 degrees in 9 steps, which
    // makes 10 rim points after the origin, the last one in the corner (1, 1). At least one step
    // keeps the division below valid.
    const int steps = std::max(1, static_cast<int>(std::ceil(std::abs(sweep) / kRadialStepDegrees)));
    fan.push_back(origin);
    for (int i = 0; i <= steps; ++i)
        fan.push_back(RayToSquare(origin, start + sweep * static_cast<float>(i) / static_cast<float>(steps)));
}

}  // namespace

// The event watch keeps the address of this object, so the drawer must stay where it was built
// until its destructor takes the watch away. Renderer and surface are borrowed and must outlive
// it.
WidgetDrawer::WidgetDrawer(SDL_Renderer* renderer, SDL_Surface* pixels)
    : renderer_(renderer), pixels_(pixels) {
    IMG_Init(IMG_INIT_PNG);
    SDL_AddEventWatch(&WidgetDrawer::OnEvent, this);
}

WidgetDrawer::~WidgetDrawer() {
    // First of all, so that no event reaches an object that is being taken apart.
    SDL_DelEventWatch(&WidgetDrawer::OnEvent, this);
    for (TextureCache* cache : {&texts_, &placeholders_, &images_})
        Forget(*cache);
    for (auto& [px, font] : fonts_)
        TTF_CloseFont(font);
    // After the fonts are closed, as they belong to the library, and only if Font got it started.
    if (ttfStarted_) TTF_Quit();
}

// SDL may call a watch from another thread, so nothing is freed here. The flags are raised and
// Draw acts on them at its next start, on the thread that owns the renderer.
int WidgetDrawer::OnEvent(void* drawer, SDL_Event* event) {
    auto* self = static_cast<WidgetDrawer*>(drawer);
    if (event->type == SDL_RENDER_TARGETS_RESET) self->targetsLost_ = true;
    if (event->type == SDL_RENDER_DEVICE_RESET) self->texturesLost_ = true;
    return 0;
}

void WidgetDrawer::DropLostTextures() {
    // A device reset takes every texture along, so it raises the weaker flag as well and the line
    // below clears the placeholders. A target reset alone loses only what was painted into target
    // textures, and those are the placeholders. Exchange reads and lowers a flag in one step, so
    // an event arriving meanwhile is kept for the next frame.
    if (texturesLost_.exchange(false)) {
        Forget(texts_);
        Forget(images_);
        targetsLost_ = true;
    }
    if (targetsLost_.exchange(false)) Forget(placeholders_);
}

// Entries without a texture go too, so a text or image that failed before gets another try at its
// next use.
void WidgetDrawer::Forget(TextureCache& cache) {
    for (auto& [key, t] : cache)
        if (t.texture) SDL_DestroyTexture(t.texture);
    cache.clear();
}

// DrawSprite looks here before it tries an image, so a name set here is drawn as a plain quad even
// if a picture for it exists. Setting a name again replaces its colour.
void WidgetDrawer::SetSolidSprite(const std::string& spriteName, Color color) {
    solid_[spriteName] = color;
}

// Order counts: StyleOf takes the first fragment found in a sprite's name, so narrower fragments
// must be added before wider ones. Styles worked out earlier may now belong to the new family and
// are dropped. The placeholder pictures can stay, as their keys hold the colours themselves.
void WidgetDrawer::SetPlaceholderFamily(const std::string& fragment, Color color) {
    families_.emplace_back(fragment, color);
    styleOf_.clear();
}

void WidgetDrawer::SetPlaceholderFrame(const std::string& fragment) {
    frames_.push_back(fragment);
    styleOf_.clear();
}

void WidgetDrawer::Draw() {
    // Counted up before anything else, so that what the last frame stamped in reach_ is out of
    // date at once and gets worked out afresh.
    ++frame_;
    printed_.clear();
    covers_.clear();
    placeholdersDrawn_.clear();
    DropLostTextures();
    float scaleX = 1, scaleY = 1;
    SDL_RenderGetScale(renderer_, &scaleX, &scaleY);
    // A cached box is copied at whole pixels, which matches the direct strokes only while the
    // renderer does not scale them.
    canCache_ = SDL_RenderTargetSupported(renderer_) && scaleX == 1 && scaleY == 1;
    screenReach_.clip = {0, 0, std::max(1, Screen::width), std::max(1, Screen::height)};
    reachedObjects_ = 0;
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    SDL_RenderSetClipRect(renderer_, nullptr);
    Clear();

    // What the screen shows, in UI units, with a margin for the rounding to pixels and for a text
    // that runs a little past its box.
    constexpr float kMargin = 32;
    // The two corners are sorted by min and max, so the area comes out right whichever way the
    // UI's axes run compared with the screen's.
    const Vec2 low = ui::ScreenToUI({0, 0});
    const Vec2 high = ui::ScreenToUI({static_cast<float>(Screen::width), static_cast<float>(Screen::height)});
    const ui::Rect shown{std::min(low.x, high.x) - kMargin, std::min(low.y, high.y) - kMargin,
                         std::max(low.x, high.x) + kMargin, std::max(low.y, high.y) + kMargin};
    ui::CollectDrawList(drawList_, &shown);
    // The index is a member because RecordCover and DrawLabel note it with what they store: of two
    // records, the one with the higher order was painted later and lies on top.
    for (drawOrder_ = 0; drawOrder_ < drawList_.size(); ++drawOrder_) {
        const ui::Widget* w = drawList_[drawOrder_].widget;
        const float alpha = drawList_[drawOrder_].alpha;
        if (const ui::Label* label = w->AsLabel()) {
            if (ApplyClip(*label)) DrawLabel(*label, alpha);
        } else if (const ui::Sprite* sprite = w->AsSprite()) {
            if (!ApplyClip(*sprite)) continue;
            const SDL_FRect dst = ToPixels(sprite->WorldRect());
            // A parked pop-up lies far off screen; SDL would cut its strokes away one by one.
            SDL_Rect reach = Enclosing(dst), shown;
            // One pixel more on each side, so that a stroke rounded past the box still counts as
            // visible.
            reach = {reach.x - 1, reach.y - 1, reach.w + 2, reach.h + 2};
            if (Intersect(reach, clip_, shown)) DrawSprite(*sprite, alpha, dst);
            // Must follow ApplyClip, whose clip_ it stores. Boxes outside the clip are recorded as
            // well, so a reader has to cut rect by clip to get the area truly covered.
            RecordCover(*sprite, alpha, dst);
        }
    }
    SDL_RenderSetClipRect(renderer_, nullptr);
    // Objects freed or no longer drawn leave their entries behind.
    if (reach_.size() > 2 * reachedObjects_ + 1024)
        std::erase_if(reach_, [&](const auto& e) { return e.second.frame != frame_; });
    // Evict comes after all drawing, when everything in use bears this frame's stamp. Texts are
    // limited by number alone, placeholders also by their total area in screens. Images have no
    // limit and are not stamped when used, so they must not be passed to Evict as things stand.
    Evict(texts_, kMaxCachedTexts, 0);
    const auto screen = static_cast<uint64_t>(std::max(1, Screen::width)) * std::max(1, Screen::height);
    Evict(placeholders_, kMaxCachedPlaceholders, kCachedPlaceholderScreens * screen);
}

void WidgetDrawer::Clear() {
    // Filling the surface's memory directly needs 32-bit pixels that can be touched without a
    // lock; in any other case the renderer does the clearing. The direct way bypasses the
    // renderer's queue, so it has to come before the first stroke of the frame.
    if (!pixels_ || pixels_->format->BytesPerPixel != 4 || SDL_MUSTLOCK(pixels_)) {
        SDL_SetRenderDrawColor(renderer_, kBackground.r, kBackground.g, kBackground.b, kBackground.a);
        SDL_RenderClear(renderer_);
        return;
    }
    const Uint32 colour =
        SDL_MapRGBA(pixels_->format, kBackground.r, kBackground.g, kBackground.b, kBackground.a);
    auto* row = static_cast<Uint8*>(pixels_->pixels);
    // Rows are stepped by pitch, in bytes, since a surface may pad them beyond w * 4.
    for (int y = 0; y < pixels_->h; ++y, row += pixels_->pitch)
        std::fill_n(reinterpret_cast<Uint32*>(row), pixels_->w, colour);
}

// Lists the boxes that hide what was drawn before them. Each early return drops a sprite that
// paints nothing, is see-through or leaves part of its box open.
void WidgetDrawer::RecordCover(const ui::Sprite& s, float alpha, const SDL_FRect& dst) {
    if (s.spriteName.empty() || blank_.contains(s.spriteName) || alpha < kCoverAlpha ||
        s.color.a < kCoverAlpha)
        return;
    // A part fill leaves the rest of the box open; from 1 on the whole box is painted.
    if (s.type == ui::Sprite::Type::Filled && s.fillAmount < 1) return;
    // Has to agree with DrawPlaceholder, which paints a frame as a bare rim unless the sprite's
    // type is Filled.
    if (s.type != ui::Sprite::Type::Filled && StyleOf(s.spriteName).frame) return;
    // A drawn image may have transparent parts; only solid quads and placeholders surely cover.
    if (!solid_.contains(s.spriteName) && Image(s.atlas, s.spriteName).texture) return;
    Cover c;
    c.rect = dst;
    c.clip = clip_;
    c.order = drawOrder_;
    covers_.push_back(c);
}

// With a screen 720 high, a rectangle from y = 600 to 700 starts at row 720 - 700 = 20 and is 100
// rows high. Nothing is rounded here; each user picks its own rounding.
SDL_FRect WidgetDrawer::ToPixels(const ui::Rect& r) const {
    // Screen pixels have their origin at the bottom left; SDL's rows count from the top.
    const Vec2 a = ui::UIToScreen({r.xMin, r.yMin});
    const Vec2 b = ui::UIToScreen({r.xMax, r.yMax});
    const auto h = static_cast<float>(Screen::height);
    return {a.x, h - b.y, b.x - a.x, b.y - a.y};
}

// Finds the clip for an object by first asking for its parent's, up to the screen at the root.
// Each answer is kept for the frame, so siblings share the work done for their parents. When shows
// is false the clip means nothing and must not be used.
const WidgetDrawer::ClipReach& WidgetDrawer::Reach(const GameObject* obj) {
    if (!obj) return screenReach_;
    ClipReach& r = reach_[obj];  // stays put while the parents' entries are made
    if (r.frame == frame_) return r;
    const ClipReach& above = Reach(obj->parent());
    // Takes over clip and shows from the parent, so whatever lies below a panel cut away entirely
    // is hidden too. The stamp has to be set after the copy, which would overwrite it.
    r = above;
    r.frame = frame_;
    ++reachedObjects_;
    // The widget layer has found each object's nearest panel for this frame's draw list already.
    const ui::Panel* p = ui::ReachOf(obj).panel;
    // The nearest panel may sit on an ancestor, and its clip is then part of above already. Only
    // the panel's own object narrows the clip further.
    if (p && p->gameObject() == obj && p->hasClipping())
        r.shows = above.shows && Intersect(above.clip, Enclosing(ToPixels(p->WorldClipRect())), r.clip);
    return r;
}

// On false the clip stays that of the widget before, so the caller must not draw.
bool WidgetDrawer::ApplyClip(const ui::Widget& w, const SDL_Rect* inner) {
    const ClipReach& r = Reach(w.gameObject());
    SDL_Rect clip = r.clip;
    if (!r.shows || (inner && !Intersect(clip, *inner, clip))) return false;
    SetClip(clip);
    return true;
}

// Clips meant for drawing go through here, so that clip_ tells what SDL uses. DrawPlaceholderName
// and DrawCachedPlaceholder read it to put the panel's clip back after changing it.
void WidgetDrawer::SetClip(const SDL_Rect& clip) {
    clip_ = clip;
    SDL_RenderSetClipRect(renderer_, &clip_);
}

void WidgetDrawer::DrawSprite(const ui::Sprite& s, float alpha, const SDL_FRect& dst) {
    // No picture: an icon slot waiting for its sprite, or one left empty on purpose.
    if (s.spriteName.empty() || blank_.contains(s.spriteName)) return;
    const bool filled = s.type == ui::Sprite::Type::Filled;
    // Solid names come before images, so for them the disk is not searched. RecordCover tests in
    // the same order and has to change along with this.
    if (auto it = solid_.find(s.spriteName); it != solid_.end()) {
        const Color c = it->second;
        const SDL_Color tint = ToSdl({c.r * s.color.r, c.g * s.color.g, c.b * s.color.b, 1}, alpha * c.a);
        if (filled) return DrawFilled(s, nullptr, tint, dst);
        FillBox(tint, dst);
        return;
    }

    const CachedTexture& image = Image(s.atlas, s.spriteName);
    if (image.texture) {
        const SDL_Color tint = ToSdl(s.color, alpha);
        SDL_SetTextureColorMod(image.texture, tint.r, tint.g, tint.b);
        SDL_SetTextureAlphaMod(image.texture, tint.a);
        if (filled) return DrawFilled(s, image.texture, {255, 255, 255, 255}, dst);
        // Collected as an int, since C++ does not combine values of SDL's flip enum with |=
        // directly. Both sets the two bits.
        int flip = SDL_FLIP_NONE;
        if (s.flip == ui::Sprite::Flip::Horizontally || s.flip == ui::Sprite::Flip::Both)
            flip |= SDL_FLIP_HORIZONTAL;
        if (s.flip == ui::Sprite::Flip::Vertically || s.flip == ui::Sprite::Flip::Both)
            flip |= SDL_FLIP_VERTICAL;
        SDL_RenderCopyExF(renderer_, image.texture, nullptr, &dst, 0, nullptr,
                          static_cast<SDL_RendererFlip>(flip));
        return;
    }

    DrawPlaceholder(s, alpha, dst);
}

void WidgetDrawer::DrawPlaceholder(const ui::Sprite& s, float alpha, const SDL_FRect& dst) {
    const PlaceholderStyle& style = StyleOf(s.spriteName);
    const Color base = style.color;
    const std::string* caption = ui::SpriteCaptions::Find(s.atlas, s.spriteName);
    // The entry points at the sprite's own name, so it is good only while the sprite lives and its
    // name is left alone. The list is emptied at the start of the next Draw.
    placeholdersDrawn_.push_back({&s.spriteName, caption, style});
    const ui::Button* button = PressableButton(s);
    const bool pressed = button && button->isPressed();
    // Fading an opaque box gives 255 * 0.45, rounded to 115. Being see-through, it then takes the
    // direct strokes and not the cached picture.
    if (button && !button->isEnabled) alpha *= kDisabledAlpha;
    // Up, a box has 0.6 of its colour; pressed, 0.6 * 0.75 = 0.45.
    const float shade = kPlaceholderShade * (pressed ? kPressedShade : 1.0f);
    PlaceholderInk ink;
    ink.box = ToSdl(Times(base, s.color, shade), alpha);
    ink.bevel = button != nullptr;
    if (ink.bevel) {
        // Raised while up, sunk while pressed.
        const SDL_Color light = ToSdl(Times(base, s.color, kBevelLight), alpha);
        const SDL_Color dark = ToSdl(Times(base, s.color, kBevelDark), alpha);
        ink.light = pressed ? dark : light;
        ink.dark = pressed ? light : dark;
    } else {
        ink.light = ToSdl(Times(base, s.color, kBorderShade), alpha);
    }
    // With names switched off, only a caption is printed, and a sprite without one leaves name
    // null, which the drawing methods take as nothing to print.
    const std::string* name = showSpriteNames_ ? &s.spriteName : caption;

    // A frame's inside is not painted, so the picture it surrounds stays visible. The mark's ink
    // is therefore based on the rim's colour and not on the box's.
    if (style.frame && s.type != ui::Sprite::Type::Filled) {
        ink.markCells = style.mark;
        ink.mark = Mix(ink.light, NameInk(ink.light), kMarkContrast);
        return DrawFrame(ink, dst, name);
    }
    if (s.type == ui::Sprite::Type::Filled) {
        // Only the filled share is painted, while the edges further down go round the whole box,
        // so one can see how full it is. It bypasses the cache, whose pictures hold whole boxes
        // only.
        DrawFilled(s, nullptr, ink.box, dst);
    } else {
        ink.markCells = style.mark;
        ink.mark = Mix(ink.box, NameInk(ink.box), kMarkContrast);
        // On false nothing has been drawn yet, so the direct strokes can follow without doubling
        // any. On true the borders, mark and name are done as well.
        if (cachePlaceholders_ && DrawCachedPlaceholder(ink, dst, name)) return;
        FillBox(ink.box, dst);
    }
    DrawPlaceholderEdges(ink, dst, name);
}

void WidgetDrawer::FillBox(SDL_Color color, const SDL_FRect& box) {
    // Blending an opaque colour gives that colour, only pixel by pixel.
    SDL_SetRenderDrawColor(renderer_, color.r, color.g, color.b, color.a);
    if (color.a == 255) SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_RenderFillRectF(renderer_, &box);
    // Back to blending, the state Draw sets up and the other strokes count on.
    if (color.a == 255) SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

void WidgetDrawer::DrawPlaceholderEdges(const PlaceholderInk& ink, const SDL_FRect& dst,
                                        const std::string* name) {
    float bevel = 0;
    if (ink.bevel) {
        // A box of 240 by 96 gets 96 / 24 = 4 pixels. The width is needed here to keep the mark
        // clear of the bevel, so the formula has to change in step with DrawBevel and
        // DrawCachedPlaceholder.
        bevel = std::max(1.0f, std::min(dst.w, dst.h) / 24.0f);  // as DrawBevel lays it out
        DrawBevel(dst, ink.light, ink.dark);
    } else {
        SDL_SetRenderDrawColor(renderer_, ink.light.r, ink.light.g, ink.light.b, ink.light.a);
        SDL_RenderDrawRectF(renderer_, &dst);
    }
    if (ink.markCells)
        PaintMark(ink.mark, ink.markCells, PlaceMark(Cut(dst.w), Cut(dst.h), Cut(bevel)), Cut(dst.x),
                  Cut(dst.y));
    if (name) DrawPlaceholderName(*name, dst, ink.box);
}

void WidgetDrawer::DrawFrame(const PlaceholderInk& ink, const SDL_FRect& dst, const std::string* name) {
    // The rim in the frame's lighter ink, its mark in the upper right corner, clear of the mark of
    // the picture it frames.
    const float rim = std::clamp(std::min(dst.w, dst.h) / 14.0f, 2.0f, 6.0f);
    // The upright sides stop short of the top and bottom ones. If they overlapped, a see-through
    // rim would be blended twice in the corners and show darker or lighter squares there.
    const SDL_FRect sides[] = {{dst.x, dst.y, dst.w, rim},
                               {dst.x, dst.y + dst.h - rim, dst.w, rim},
                               {dst.x, dst.y + rim, rim, dst.h - 2 * rim},
                               {dst.x + dst.w - rim, dst.y + rim, rim, dst.h - 2 * rim}};
    SDL_SetRenderDrawColor(renderer_, ink.light.r, ink.light.g, ink.light.b, ink.light.a);
    SDL_RenderFillRectsF(renderer_, sides, 4);
    MarkPlace at = PlaceMark(Cut(dst.w), Cut(dst.h), Cut(rim));
    if (at.cell > 0) {
        // PlaceMark returns the lower left corner, which is mirrored here. In a frame 100 by 100
        // with a rim of 6, the mark is 16 wide at x = 9; it moves to 100 - 9 - 16 = 75 and again
        // ends 9 pixels from the edge.
        at.x = static_cast<int16_t>(Cut(dst.w) - at.x - at.cell * kMarkCells);
        at.y = static_cast<int16_t>(Cut(rim) + kMarkMargin);
    }
    PaintMark(ink.mark, ink.markCells, at, Cut(dst.x), Cut(dst.y));
    if (name) DrawPlaceholderName(*name, dst, ink.light);
}

// Gives the mark's lower left position within a box, in whole pixels. For 64 by 40 with a bevel of
// 1, a cell is 40 / 16 = 2, the mark 8 a side and the margin 4, so it lands at x = 4, y = 40 - 4 -
// 8 = 28. The cached and the direct path both ask here, which keeps their marks in the same place.
WidgetDrawer::MarkPlace WidgetDrawer::PlaceMark(int width, int height, int bevel) {
    MarkPlace at;
    const int cell = std::clamp(std::min(width, height) / 16, 2, 4);
    const int side = cell * kMarkCells, margin = bevel + kMarkMargin;
    // Boxes too small for it go without: a name's shade still tells them apart.
    if (width < side + 2 * margin + 8 || height < side + 2 * margin) return at;
    at.cell = static_cast<int16_t>(cell);
    at.x = static_cast<int16_t>(margin);
    at.y = static_cast<int16_t>(height - margin - side);
    return at;
}

// Bit k of cells stands for column k % 4 and row k / 4, counted from the top left: bit 6 is the
// third cell of the second row. A place without a cell size means the box had no room, and nothing
// is painted.
void WidgetDrawer::PaintMark(SDL_Color ink, uint16_t cells, const MarkPlace& at, int x0, int y0) {
    if (at.cell <= 0) return;
    SDL_SetRenderDrawColor(renderer_, ink.r, ink.g, ink.b, ink.a);
    for (int k = 0; k < kMarkCells * kMarkCells; ++k) {
        if (!(cells >> k & 1)) continue;
        const SDL_Rect r{x0 + at.x + k % kMarkCells * at.cell, y0 + at.y + k / kMarkCells * at.cell, at.cell,
                         at.cell};
        SDL_RenderFillRect(renderer_, &r);
    }
}

// Paints a box once into a texture and copies that from then on, with the same pixels as the
// direct strokes. False means nothing reached the screen and the caller has to draw the box
// itself; each such return comes before the first copy.
bool WidgetDrawer::DrawCachedPlaceholder(const PlaceholderInk& ink, const SDL_FRect& dst,
                                         const std::string* name) {
    // A see-through box shows what lies beneath its border, so only opaque ones make a picture
    // (its border has the box's alpha); below zero SDL cuts towards zero and the pixels no longer
    // follow the key.
    constexpr float kMaxSide = 16384;
    if (!canCache_ || ink.box.a != 255) return false;
    // The tests are phrased as what must hold, so a NaN in any of the four fails them. The upper
    // limit in the next line also keeps positions and sizes within the int16_t fields of the look.
    if (!(dst.x >= 0 && dst.y >= 0 && dst.w >= 1 && dst.h >= 1)) return false;
    if (!(dst.x + dst.w < kMaxSide && dst.y + dst.h < kMaxSide)) return false;

    const int x0 = Cut(dst.x), y0 = Cut(dst.y);
    // Its raw bytes become the cache key further down, so it starts from {}: a field that does not
    // apply, such as dark for a box without a bevel, must have the same value in all boxes that
    // look alike.
    PlaceholderLook look{};
    look.box = ink.box;
    look.light = ink.light;
    look.width = static_cast<int16_t>(Cut(dst.w));
    look.height = static_cast<int16_t>(Cut(dst.h));
    int width = look.width, height = look.height;  // of the picture, borders included
    look.markInk = ink.mark;
    look.markCells = ink.markCells;
    if (ink.bevel) {
        // As DrawBevel lays it out.
        const float bevel = std::max(1.0f, std::min(dst.w, dst.h) / 24.0f);
        look.mark = PlaceMark(look.width, look.height, Cut(bevel));
        look.dark = ink.dark;
        look.bevel = static_cast<int16_t>(Cut(bevel));
        // Kept apart from the width because the sums are cut separately. With x = 10.6, width
        // 100.7 and a bevel of 2, the right bevel starts at 109 - 10 = 99 and ends at 101, one
        // pixel beyond the cut width of 100. The picture must be 101 wide to hold it.
        look.right = static_cast<int16_t>(Cut(dst.x + dst.w - bevel) - x0);
        look.bottom = static_cast<int16_t>(Cut(dst.y + dst.h - bevel) - y0);
        width = std::max(width, look.right + look.bevel);
        height = std::max(height, look.bottom + look.bevel);
        // Both far bevels past the box leave its corner out, which the picture would cover.
        if (width > look.width && height > look.height) return false;
    } else {
        look.mark = PlaceMark(look.width, look.height, 0);
        // The outline's far line lies at x + w - 1, again cut after the sum. With x = 10.6 and w =
        // 100.7 that is 110 - 10 = 100, so the picture grows from 100 to 101 pixels.
        look.right = static_cast<int16_t>(Cut(dst.x + dst.w - 1) - x0);
        look.bottom = static_cast<int16_t>(Cut(dst.y + dst.h - 1) - y0);
        width = std::max(width, look.right + 1);
        height = std::max(height, look.bottom + 1);
    }
    // The name goes into the picture when it prints inside the box; one that runs over is drawn
    // on top each frame, cut by the panels as before.
    const CachedTexture* printedName = nullptr;
    const std::string* nameOnTop = nullptr;
    // The same conditions as in DrawPlaceholderName; if they differed, a box would gain or lose
    // its name depending on which path drew it.
    if (name && !name->empty() && dst.w >= 24 && dst.h >= 12 && Font(kNamePx)) {
        const CachedTexture& t = Text(*name, kNamePx, NameInk(ink.box));
        const float y = dst.y + 2;  // as DrawPlaceholderName and DrawText place it
        look.nameX = static_cast<int16_t>(Cut(dst.x + 3) - x0);
        look.nameY = static_cast<int16_t>(
            Cut(y + (static_cast<float>(kNamePx) - static_cast<float>(t.height)) * 0.5f) - y0);
        const bool inside =
            look.nameX + t.width <= look.width && look.nameY >= 0 && look.nameY + t.height <= look.height;
        if (inside) {
            printedName = &t;
        } else {
            nameOnTop = name;
            // Resets the position so that it does not count in the key: boxes alike in all but the
            // place of an overrunning name share one picture.
            look.nameX = look.nameY = 0;
        }
    }

    // Text uses key_ as well, so the key is put together only after the call above. The name joins
    // it just when it is part of the picture. As the look has a fixed size, the two parts cannot
    // run into each other.
    key_.assign(reinterpret_cast<const char*>(&look), sizeof look);
    if (printedName) key_ += *name;
    auto it = placeholders_.find(key_);
    if (it == placeholders_.end()) {
        CachedTexture t;
        t.width = width;
        t.height = height;
        t.texture =
            SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, width, height);
        // A texture that cannot be made the target is of no use here. It is freed and not
        // remembered, so the next draw of this box tries again.
        if (t.texture && SDL_SetRenderTarget(renderer_, t.texture) != 0) {
            SDL_DestroyTexture(t.texture);
            t.texture = nullptr;
        }
        if (!t.texture) return false;
        // The panel's clip is in screen pixels and would cut the picture in the wrong place, so
        // the picture's own bounds replace it while painting. It is set again after the target has
        // changed back, since SDL applies a clip to the current target.
        const SDL_Rect clip = clip_;
        SetClip({0, 0, width, height});
        PaintPlaceholder(look, printedName);
        SDL_SetRenderTarget(renderer_, nullptr);
        SetClip(clip);
        // Copied as it is, so that glyph edges keep the alpha they leave on the screen too.
        SDL_SetTextureBlendMode(t.texture, SDL_BLENDMODE_NONE);
        it = placeholders_.emplace(key_, t).first;
    }
    // Without the stamp Evict would take the picture for one not in use.
    it->second.lastUsed = frame_;
    const SDL_Rect at{x0, y0, it->second.width, it->second.height};
    SDL_RenderCopy(renderer_, it->second.texture, nullptr, &at);
    if (nameOnTop) DrawPlaceholderName(*nameOnTop, dst, ink.box);
    return true;
}

void WidgetDrawer::PaintPlaceholder(const PlaceholderLook& look, const CachedTexture* name) {
    // The strokes of DrawPlaceholder, at the whole pixels SDL would cut them to. (Moving the float
    // rectangles by whole pixels would not do: their sums round differently further out.)
    auto fill = [&](SDL_Color c, int x, int y, int w, int h) {
        const SDL_Rect r{x, y, w, h};
        SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
        SDL_RenderFillRect(renderer_, &r);
    };
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 0);
    // Starts from fully transparent pixels, as a new target texture's contents are undefined.
    SDL_RenderClear(renderer_);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    fill(look.box, 0, 0, look.width, look.height);
    if (look.bevel > 0) {
        // Dark before light, as in DrawBevel: the strips overlap in the corners, and the later one
        // wins there.
        fill(look.dark, 0, look.bottom, look.width, look.bevel);
        fill(look.dark, look.right, 0, look.bevel, look.height);
        fill(look.light, 0, 0, look.width, look.bevel);
        fill(look.light, 0, 0, look.bevel, look.height);
    } else {
        // right and bottom are the positions of the last column and row, hence one more for the
        // size.
        const SDL_Rect outline{0, 0, look.right + 1, look.bottom + 1};
        SDL_SetRenderDrawColor(renderer_, look.light.r, look.light.g, look.light.b, look.light.a);
        SDL_RenderDrawRect(renderer_, &outline);
    }
    if (look.markCells) PaintMark(look.markInk, look.markCells, look.mark, 0, 0);
    if (name && name->texture) {
        const SDL_Rect at{look.nameX, look.nameY, name->width, name->height};
        // The text's picture is shared with labels, and DrawText may have left a label's alpha on
        // it.
        SDL_SetTextureAlphaMod(name->texture, 255);
        SDL_RenderCopy(renderer_, name->texture, nullptr, &at);
    }
}

void WidgetDrawer::DrawBevel(const SDL_FRect& r, SDL_Color light, SDL_Color dark) {
    const float w = std::max(1.0f, std::min(r.w, r.h) / 24.0f);
    const SDL_FRect top{r.x, r.y, r.w, w}, left{r.x, r.y, w, r.h};
    const SDL_FRect bottom{r.x, r.y + r.h - w, r.w, w}, right{r.x + r.w - w, r.y, w, r.h};
    // The dark sides go first, so the light ones cover the top right and bottom left corners.
    // PaintPlaceholder keeps the same order.
    SDL_SetRenderDrawColor(renderer_, dark.r, dark.g, dark.b, dark.a);
    SDL_RenderFillRectF(renderer_, &bottom);
    SDL_RenderFillRectF(renderer_, &right);
    SDL_SetRenderDrawColor(renderer_, light.r, light.g, light.b, light.a);
    SDL_RenderFillRectF(renderer_, &top);
    SDL_RenderFillRectF(renderer_, &left);
}

// Works out a name's look once and remembers it. Everything follows from the name, the families
// and the frames, so a sprite looks the same in every run that sets these up alike. The reference
// returned is void once SetPlaceholderFamily or SetPlaceholderFrame empties the table.
const WidgetDrawer::PlaceholderStyle& WidgetDrawer::StyleOf(const std::string& spriteName) {
    if (auto it = styleOf_.find(spriteName); it != styleOf_.end()) return it->second;
    PlaceholderStyle style;
    Color family{};
    for (size_t i = 0; i < families_.size(); ++i)
        if (spriteName.find(families_[i].first) != std::string::npos) {
            family = families_[i].second;
            // Numbered from 1, so that 0 can mean no family; FamilyName turns the number back.
            // Numbers stop at 255 to fit the byte.
            style.family = static_cast<uint8_t>(std::min<size_t>(i + 1, 255));
            break;
        }
    style.frame = std::any_of(frames_.begin(), frames_.end(), [&](const std::string& fragment) {
        return spriteName.find(fragment) != std::string::npos;
    });
    const uint64_t h = NameHash(spriteName);
    // The shade comes from the whole hash and the mark from bits 16 to 31, so two names that get
    // the same shade will in most cases still differ in their marks.
    style.shade = static_cast<uint8_t>(h % kShades);
    style.mark = static_cast<uint16_t>(h >> 16);
    // A mark of 0 would be no mark at all, so it becomes a single cell.
    if (style.mark == 0) style.mark = 1;
    const float shade = kShadeLow + kShadeStep * style.shade;
    style.color = {std::min(1.0f, family.r * shade), std::min(1.0f, family.g * shade),
                   std::min(1.0f, family.b * shade), family.a};
    return styleOf_.emplace(spriteName, style).first->second;
}

// The number is one above the index; 0 and numbers beyond the list give an empty string.
std::string WidgetDrawer::FamilyName(uint8_t family) const {
    return family >= 1 && family <= families_.size() ? families_[family - 1].first : std::string();
}

// The box colour DrawPlaceholder uses for a button that is not pressed or for a plain box, with
// the tint's alpha in place of the draw list's. It must follow any change to the shading there.
SDL_Color WidgetDrawer::PlaceholderFill(const std::string& spriteName, Color tint) {
    return ToSdl(Times(StyleOf(spriteName).color, tint, kPlaceholderShade), tint.a);
}

void WidgetDrawer::DrawFilled(const ui::Sprite& s, SDL_Texture* texture, SDL_Color tint,
                              const SDL_FRect& dst) {
    const float amount = std::clamp(s.fillAmount, 0.0f, 1.0f);
    // Clamp lets NaN through, and this negated test stops it along with 0.
    if (!(amount > 0)) return;
    FillShape(s, amount, fan_);
    const bool flipX = s.flip == ui::Sprite::Flip::Horizontally || s.flip == ui::Sprite::Flip::Both;
    const bool flipY = s.flip == ui::Sprite::Flip::Vertically || s.flip == ui::Sprite::Flip::Both;
    auto vertex = [&](SDL_FPoint p) {
        SDL_Vertex v;
        // The unit square has y upwards and SDL has it downwards, hence 1 - p.y.
        v.position = {dst.x + p.x * dst.w, dst.y + (1 - p.y) * dst.h};
        v.color = tint;
        // Only the texture position is flipped, not the vertex: a mirrored picture still fills
        // from the same side. With flipX a vertex at x = 0.25 shows the picture's 0.75.
        v.tex_coord = {flipX ? 1 - p.x : p.x, flipY ? p.y : 1 - p.y};
        return v;
    };
    vertices_.clear();
    // Each triangle joins the first point with two neighbours on the rim, so n points make n - 2
    // triangles: the four corners of a straight fill give two.
    for (size_t i = 1; i + 1 < fan_.size(); ++i) {
        vertices_.push_back(vertex(fan_[0]));
        vertices_.push_back(vertex(fan_[i]));
        vertices_.push_back(vertex(fan_[i + 1]));
    }
    if (!vertices_.empty())
        SDL_RenderGeometry(renderer_, texture, vertices_.data(), static_cast<int>(vertices_.size()), nullptr,
                           0);
}

void WidgetDrawer::DrawPlaceholderName(const std::string& name, const SDL_FRect& box, SDL_Color boxColor) {
    if (name.empty() || box.w < 24 || box.h < 12 || !Font(kNamePx)) return;
    const SDL_Rect panelClip = clip_;
    SDL_Rect inside;
    if (!Intersect(panelClip, Enclosing(box), inside)) return;
    // A long name is cut at the box's edge. The panel's clip has to be put back afterwards, as
    // strokes that follow rely on it.
    SetClip(inside);
    DrawText(name, kNamePx, box.x + 3, box.y + 2, NameInk(boxColor));
    SetClip(panelClip);
}

void WidgetDrawer::DrawLabel(const ui::Label& l, float alpha) {
    const GameObject* obj = l.gameObject();
    const ui::InputField* focused = ui::InputField::Selected();
    const bool caret = focused && focused->label.get() == &l;
    // Text still being composed is shown only in the field with the focus, and not in password
    // fields, where it would be readable.
    const std::string* composing =
        caret && !focused->isPassword && !composition_.empty() ? &composition_ : nullptr;
    const std::vector<ui::TextLine>& lines = l.Lines();
    // An empty label is still drawn when it holds the caret; the loop below then runs once without
    // a line.
    if (!obj || (lines.empty() && !caret)) return;

    // The printed block sits on the object's position by the pivot; lines align inside it.
    const Vec3 pos = obj->WorldPosition();
    const Vec3 scale = obj->WorldScale();
    // Mirroring by a negative scale does not mirror the text; only the size counts.
    const float sx = std::abs(scale.x), sy = std::abs(scale.y);
    const float ppu = ui::Root::MainOrDefaults().pixelsPerUnit();
    const Vec2 size = l.printedSize();
    const float blockW = size.x * sx, blockH = size.y * sy;
    // A block 200 wide with pivot.x = 0.5 starts 100 to the left of the position. With pivot.y = 1
    // it hangs entirely below it, as UI units count upwards.
    const Vec2 topLeft = ui::UIToScreen({pos.x - l.pivot.x * blockW, pos.y + (1 - l.pivot.y) * blockH});
    const float x0 = topLeft.x, y0 = static_cast<float>(Screen::height) - topLeft.y;
    const float blockPx = blockW * ppu;
    const int fontSize = l.printedFontSize();
    // Font size 24 at scale 0.5 and 1.5 pixels per unit gives 18 pixels. The test below also stops
    // NaN before it gets to lround.
    const float fontPx = static_cast<float>(fontSize) * sy * ppu;
    if (!(fontPx >= 1)) return;
    const int px = std::min(kMaxFontPx, static_cast<int>(std::lround(fontPx)));
    const float lineStep = static_cast<float>(fontSize + l.spacingY) * sy * ppu;
    const float limitPx = l.maxWidth > 0 ? static_cast<float>(l.maxWidth) * sx * ppu : 0;

    const ui::Label* gradient = l.applyGradient ? &l : nullptr;
    // Measured on the picture DrawText prints.
    auto measure = [&](const std::string& s, SDL_Color color, const ui::Label* tint) {
        if (!Font(px)) {
            float w = 0;
            for (size_t i = 0; i < s.size();)
                w += ui::Label::CharAdvance(ui::utf8::Next(s, i), px);
            return w;
        }
        return static_cast<float>(Text(s, px, PrintedInk(color, tint)).width);
    };
    const SDL_Color composingInk{kComposing.r, kComposing.g, kComposing.b, Byte(alpha)};

    PrintedText record;
    bool printedAny = false;
    // Widens the record by each run drawn and hands its width back, by which the caller moves x
    // on. Runs without width are left out, so they do not stretch the record.
    auto print = [&](const SDL_FRect& r) {
        if (r.w <= 0) return r.w;
        record.text = printedAny ? Union(record.text, r) : r;
        printedAny = true;
        return r.w;
    };

    const size_t count = std::max<size_t>(1, lines.size());
    for (size_t i = 0; i < count; ++i) {
        const bool last = i + 1 == count;
        const ui::TextLine* line = i < lines.size() ? &lines[i] : nullptr;
        float natural = 0;
        if (line)
            for (const ui::TextRun& run : line->runs)
                natural += measure(run.text, ToSdl(run.color, alpha), gradient);
        // Composed text counts towards the last line's width, so alignment and squeezing take it
        // into account as it grows.
        if (last && composing) natural += measure(*composing, composingInk, nullptr);
        // The layout measures are approximate; a line the font prints wider is squeezed to fit.
        const float squeeze = limitPx > 0 && natural > limitPx ? limitPx / natural : 1;
        const float width = natural * squeeze;
        float x = x0;
        // In a block of 200 pixels, a line of 150 moves in by 25 when centred and by 50 when
        // aligned right.
        if (l.alignment == ui::Label::Alignment::Center) x += (blockPx - width) * 0.5f;
        if (l.alignment == ui::Label::Alignment::Right) x += blockPx - width;
        const float y = y0 + static_cast<float>(i) * lineStep;
        if (line)
            for (const ui::TextRun& run : line->runs)
                x += print(DrawText(run.text, px, x, y, ToSdl(run.color, alpha), squeeze, gradient));
        if (!last) continue;
        if (composing) {
            const float start = x;
            x += print(DrawText(*composing, px, x, y, composingInk, squeeze));
            SDL_SetRenderDrawColor(renderer_, kComposing.r, kComposing.g, kComposing.b, Byte(alpha));
            const SDL_FRect underline{start, y + fontPx, x - start, std::max(1.0f, fontPx / 16)};
            SDL_RenderFillRectF(renderer_, &underline);
        }
        // Here x has passed the last run and any composed text, so the bar stands at the end of
        // what was typed.
        if (caret) {
            const SDL_Color c = ToSdl(l.color, alpha);
            SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
            const SDL_FRect bar{x + 1, y, std::max(1.0f, fontPx / 12), fontPx};
            SDL_RenderFillRectF(renderer_, &bar);
        }
    }
    // A lone caret or empty lines leave no record. The record's text is the printed extent before
    // clipping, while box is the widget's own rectangle, so a reader can compare the two and has
    // to apply clip itself.
    if (!printedAny) return;
    record.label = &l;
    record.box = ToPixels(l.WorldRect());
    record.clip = clip_;
    record.order = drawOrder_;
    printed_.push_back(record);
}

// Draws one run and returns the area it takes, even when there is no texture to show, so that the
// following runs are placed correctly. The y given is the top of a band px high, not of the font's
// taller line.
SDL_FRect WidgetDrawer::DrawText(const std::string& utf8, int px, float x, float y, SDL_Color color,
                                 float squeeze, const ui::Label* gradient) {
    if (utf8.empty()) return {x, y, 0, 0};
    if (!Font(px)) {
        // Without the font every string still shows where it is, as a bar of its measured width.
        float w = 0;
        for (size_t i = 0; i < utf8.size();)
            w += ui::Label::CharAdvance(ui::utf8::Next(utf8, i), px);
        w *= squeeze;
        SDL_SetRenderDrawColor(renderer_, color.r, color.g, color.b, static_cast<Uint8>(color.a / 2));
        // The bar spans the middle 70 percent of the band and stops a pixel short, so neighbouring
        // runs stay apart. The full width is returned, which keeps the layout equal to what
        // DrawLabel measured.
        const SDL_FRect bar{x, y + px * 0.15f, std::max(0.0f, w - 1), px * 0.7f};
        SDL_RenderFillRectF(renderer_, &bar);
        return {x, bar.y, w, bar.h};
    }
    const CachedTexture& t = Text(utf8, px, PrintedInk(color, gradient));
    const float w = static_cast<float>(t.width) * squeeze;
    const auto h = static_cast<float>(t.height);
    // The font's line is taller than its size; centring it keeps the glyphs on the band.
    const SDL_FRect dst{x, y + (static_cast<float>(px) - h) * 0.5f, w, h};
    if (!t.texture) return dst;
    // The fade is put on at the copy, since Text prints opaque and leaves alpha out of its key. A
    // label fading out thus needs no new picture each frame.
    SDL_SetTextureAlphaMod(t.texture, color.a);
    if (!gradient || t.height < kGradientBands) {
        // A gradient's white glyphs too short for bands take the colour whole.
        const SDL_Color tint = gradient ? color : SDL_Color{255, 255, 255, 255};
        // Set even when it is plain white: a white text and a gradient's text share one picture,
        // which may still carry the tint of a gradient's last band.
        SDL_SetTextureColorMod(t.texture, tint.r, tint.g, tint.b);
        SDL_RenderCopyF(renderer_, t.texture, nullptr, &dst);
        return dst;
    }
    // In horizontal bands, each tinted by the gradient at its middle.
    for (int k = 0; k < kGradientBands; ++k) {
        // Whole-number cuts where each band starts at the end of the one before. A height of 22
        // gives 0, 5, 11, 16 and 22, without gaps or overlaps.
        const int top = t.height * k / kGradientBands, bottom = t.height * (k + 1) / kGradientBands;
        // The middles lie at 0.125, 0.375, 0.625 and 0.875 of the way from the top colour to the
        // bottom one. The result multiplies the run's own colour, so coloured runs keep their hue
        // under a gradient.
        const float f = (static_cast<float>(k) + 0.5f) / kGradientBands;
        auto mix = [f](float a, float b, Uint8 base) {
            return static_cast<Uint8>(std::lround(base * std::clamp(a + (b - a) * f, 0.0f, 1.0f)));
        };
        const Color& a = gradient->gradientTop;
        const Color& b = gradient->gradientBottom;
        SDL_SetTextureColorMod(t.texture, mix(a.r, b.r, color.r), mix(a.g, b.g, color.g),
                               mix(a.b, b.b, color.b));
        const SDL_Rect src{0, top, t.width, bottom - top};
        const SDL_FRect band{dst.x, dst.y + static_cast<float>(top), dst.w, static_cast<float>(bottom - top)};
        SDL_RenderCopyF(renderer_, t.texture, &src, &band);
    }
    return dst;
}

// Opens each size at its first use and keeps it until the destructor. One failure marks the font
// as missing for good: all sizes then return null, the warning is logged once, and text is drawn
// as bars.
TTF_Font* WidgetDrawer::Font(int px) {
    if (fontState_ == FontState::Missing || px < 1) return nullptr;
    if (auto it = fonts_.find(px); it != fonts_.end()) return it->second;
    if (!ttfStarted_) {
        if (TTF_Init() != 0) {
            fontState_ = FontState::Missing;
            Log::Warning("Text: the font library did not start (", TTF_GetError(),
                         "); text is drawn as bars");
            return nullptr;
        }
        ttfStarted_ = true;
    }
    TTF_Font* font = TTF_OpenFont(kFontPath, px);
    if (!font) {
        fontState_ = FontState::Missing;
        Log::Warning("Text: no font at ", kFontPath, " (install fonts-nanum); text is drawn as bars");
        return nullptr;
    }
    fontState_ = FontState::Open;
    fonts_.emplace(px, font);
    return font;
}

// Callers check Font(px) first; without a font an entry of no use would be stored. The result is
// cached even when printing failed, so a bad string is not tried anew on each draw.
const WidgetDrawer::CachedTexture& WidgetDrawer::Text(const std::string& utf8, int px, SDL_Color color) {
    // Printed in its colour: tinting white glyphs on every copy costs ten times the copy.
    const char rgb[3] = {static_cast<char>(color.r), static_cast<char>(color.g), static_cast<char>(color.b)};
    // Size and colour take a fixed number of bytes in front of the text, so no two different
    // requests can give the same key.
    key_.assign(reinterpret_cast<const char*>(&px), sizeof px);
    key_.append(rgb, sizeof rgb);
    key_ += utf8;
    if (auto it = texts_.find(key_); it != texts_.end()) {
        it->second.lastUsed = frame_;
        return it->second;
    }
    CachedTexture t;
    t.lastUsed = frame_;
    if (TTF_Font* font = Font(px)) {
        if (SDL_Surface* surface =
                TTF_RenderUTF8_Blended(font, utf8.c_str(), SDL_Color{color.r, color.g, color.b, 255})) {
            t.width = surface->w;
            t.height = surface->h;
            t.texture = SDL_CreateTextureFromSurface(renderer_, surface);
            if (t.texture) SDL_SetTextureBlendMode(t.texture, SDL_BLENDMODE_BLEND);
            SDL_FreeSurface(surface);
        } else {
            // No picture, but the measured size still lets the line be laid out around it.
            TTF_SizeUTF8(font, utf8.c_str(), &t.width, &t.height);
        }
    }
    return texts_.emplace(key_, t).first->second;
}

// Looks for a sprite's picture on disk once and remembers the outcome, also when there is none. A
// file added later is therefore not noticed until the images are forgotten after a device reset.
const WidgetDrawer::CachedTexture& WidgetDrawer::Image(const std::string& atlas, const std::string& sprite) {
    key_.assign(atlas);
    key_ += '\n';
    key_ += sprite;
    if (auto it = images_.find(key_); it != images_.end()) return it->second;

    CachedTexture t;
    std::string_view folder = atlas;
    // The atlas may be given with or without the leading folder: "Atlas/Icons" and "Icons" both
    // lead to Atlas/Icons/star.png for a sprite named star, and an empty atlas to Atlas/star.png.
    if (folder.starts_with("Atlas/")) folder.remove_prefix(6);
    std::string relative = "Atlas/";
    if (!folder.empty()) relative.append(folder).append("/");
    relative.append(sprite).append(".png");
    const std::string root = Resources::Root();
    if (!sprite.empty() && !root.empty() && Resources::IsSafePath(relative)) {
        const std::string path = root + "/" + relative;
        // Opened first just to see whether it is there. An absent file is an ordinary case,
        // answered silently with a placeholder; the warning is meant for one that exists but does
        // not load.
        if (std::FILE* f = std::fopen(path.c_str(), "rb")) {
            std::fclose(f);
            if (SDL_Surface* surface = IMG_Load(path.c_str())) {
                t.width = surface->w;
                t.height = surface->h;
                t.texture = SDL_CreateTextureFromSurface(renderer_, surface);
                if (t.texture) SDL_SetTextureBlendMode(t.texture, SDL_BLENDMODE_BLEND);
                SDL_FreeSurface(surface);
            }
            if (!t.texture) Log::Warning("Sprite image ", relative, " did not load: ", SDL_GetError());
        }
    }
    return images_.emplace(key_, t).first->second;
}

// Walks the whole cache, so Evict calls it only when a limit is set and the number of entries is
// within bounds.
uint64_t WidgetDrawer::Pixels(const TextureCache& cache) {
    uint64_t pixels = 0;
    for (const auto& [key, t] : cache)
        pixels += static_cast<uint64_t>(t.width) * static_cast<uint64_t>(t.height);
    return pixels;
}

// Once a limit is passed, everything not used in this frame goes, not just the excess. What the
// frame did use stays even if that alone is over the limit, since it would have to be made again
// for the next one. A maxPixels of 0 means no limit on area.
void WidgetDrawer::Evict(TextureCache& cache, size_t maxEntries, uint64_t maxPixels) {
    if (cache.size() <= maxEntries && (maxPixels == 0 || Pixels(cache) <= maxPixels)) return;
    for (auto it = cache.begin(); it != cache.end();) {
        if (it->second.lastUsed == frame_) {
            ++it;
            continue;
        }
        if (it->second.texture) SDL_DestroyTexture(it->second.texture);
        it = cache.erase(it);
    }
}

}  // namespace eng::render
