#pragma once

#include <SDL.h>

#include <cstdint>
#include <memory>
#include <string>

#include "engine/render/Renderer.h"
#include "engine/render/WidgetDrawer.h"

namespace eng::render {

// Draws the widget tree into a memory surface with SDL's software renderer: the screenshot mode
// and the drawing tests, which need no display.
class OffscreenRenderer : public Renderer {
  public:
    // Null, with the reason in error, when the surface or its renderer cannot be made.
    static std::unique_ptr<OffscreenRenderer> Create(int width, int height, std::string& error);
    ~OffscreenRenderer() override;
    OffscreenRenderer(const OffscreenRenderer&) = delete;
    OffscreenRenderer& operator=(const OffscreenRenderer&) = delete;

    // Screen::width/height become the surface's size, as a window sets them from its own.
    void SyncScreen() const;
    void Render() override;
    bool SavePNG(const std::string& path, std::string& error) const;

    WidgetDrawer& drawer() { return *drawer_; }
    int width() const;
    int height() const;
    // Colour of the pixel at (x, y), rows from the top as SDL counts them; black outside.
    SDL_Color PixelAt(int x, int y) const;

  private:
    OffscreenRenderer() = default;

    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::unique_ptr<WidgetDrawer> drawer_;
};

}  // namespace eng::render
