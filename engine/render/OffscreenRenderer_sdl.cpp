/*
 * Renders into a 32-bit surface in memory whose pixels can then be saved or read back. Create
 * makes the surface, the software renderer on it and the drawer on both, and the destructor undoes
 * them in reverse. SyncScreen has to come before Render when Screen holds another size, since
 * Render does not call it and the drawer works to Screen's.
 */
#include "engine/render/OffscreenRenderer.h"

#include <SDL_image.h>

#include <cstring>

#include "engine/app/Screen.h"

namespace eng::render {

std::unique_ptr<OffscreenRenderer> OffscreenRenderer::Create(int width, int height, std::string& error) {
    if (width < 1 || height < 1 || width > 16384 || height > 16384) {
        error = "size out of range";
        return nullptr;
    }
    // The constructor is private, so make_unique cannot be used. On a failure below, the
    // destructor frees whatever was made.
    std::unique_ptr<OffscreenRenderer> r(new OffscreenRenderer);
    r->surface_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (r->surface_) r->renderer_ = SDL_CreateSoftwareRenderer(r->surface_);
    // Also catches a failed surface, as renderer_ then stays null.
    if (!r->renderer_) {
        error = SDL_GetError();
        return nullptr;
    }
    r->drawer_ = std::make_unique<WidgetDrawer>(r->renderer_, r->surface_);
    return r;
}

OffscreenRenderer::~OffscreenRenderer() {
    drawer_.reset();  // its textures belong to the renderer
    // The renderer draws into the surface, so it goes first.
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (surface_) SDL_FreeSurface(surface_);
}

void OffscreenRenderer::SyncScreen() const {
    Screen::width = surface_->w;
    Screen::height = surface_->h;
}

void OffscreenRenderer::Render() {
    drawer_->Draw();
    // SDL may queue drawing commands; presenting runs them, so the surface holds the finished
    // frame for SavePNG and PixelAt.
    SDL_RenderPresent(renderer_);
}

bool OffscreenRenderer::SavePNG(const std::string& path, std::string& error) const {
    if (IMG_SavePNG(surface_, path.c_str()) == 0) return true;
    error = SDL_GetError();
    return false;
}

int OffscreenRenderer::width() const {
    return surface_->w;
}

int OffscreenRenderer::height() const {
    return surface_->h;
}

// Outside the surface alpha is 0 as well as the colour.
SDL_Color OffscreenRenderer::PixelAt(int x, int y) const {
    SDL_Color c{0, 0, 0, 0};
    if (x < 0 || y < 0 || x >= surface_->w || y >= surface_->h) return c;
    Uint32 pixel = 0;
    // Rows are pitch bytes apart, which may be more than width times 4. With a pitch of 400, pixel
    // (3, 2) starts at byte 2 * 400 + 3 * 4 = 812.
    const auto* row = static_cast<const Uint8*>(surface_->pixels) + static_cast<size_t>(y) * surface_->pitch;
    std::memcpy(&pixel, row + static_cast<size_t>(x) * 4, sizeof pixel);
    SDL_GetRGBA(pixel, surface_->format, &c.r, &c.g, &c.b, &c.a);
    return c;
}

}  // namespace eng::render
