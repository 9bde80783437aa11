#pragma once

#include <SDL.h>

#include <cstdint>
#include <memory>
#include <string>

#include "engine/input/WindowInput.h"
#include "engine/render/Renderer.h"
#include "engine/render/WidgetDrawer.h"

namespace eng {

// SDL itself, started for one run and shut down with the object.
class SdlSession {
  public:
    // Null, with the reason in error, when SDL cannot start these subsystems.
    static std::unique_ptr<SdlSession> Start(uint32_t subsystems, std::string& error);
    ~SdlSession();
    SdlSession(const SdlSession&) = delete;
    SdlSession& operator=(const SdlSession&) = delete;

  private:
    SdlSession() = default;
};

// The desktop window: draws the widget tree each frame and feeds its events to eng::Input.
class Window : public Renderer {
  public:
    // Opens a resizable window of about width × height pixels, made smaller to fit the display;
    // null, with the reason in error, when there is no display to open it on.
    static std::unique_ptr<Window> Open(const std::string& title, int width, int height, std::string& error);
    ~Window() override;
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // Takes every pending event: input goes to eng::Input, closing the window asks the
    // application to quit, minimising pauses it.
    void PumpEvents();
    // Screen::width/height become the drawable size (the window may have been resized).
    void SyncScreen();
    // Draws the frame and shows it.
    void Render() override;

    render::WidgetDrawer& drawer() { return *drawer_; }
    bool vsync() const { return vsync_; }

  private:
    Window() = default;

    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::unique_ptr<render::WidgetDrawer> drawer_;
    WindowInput input_;
    bool vsync_ = false;
    bool paused_ = false;
};

}  // namespace eng
