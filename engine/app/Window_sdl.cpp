/*
 * Runs the desktop shell on SDL: a session starts the library, a window opens on it, and each
 * frame passes through that window. PumpEvents turns SDL events into input, quit and pause,
 * SyncScreen publishes the drawable size and Render draws and presents. The session must outlive
 * the window, whose destructor still calls SDL.
 */
#include "engine/app/Window.h"

#include <SDL_image.h>

#include <algorithm>

#include "engine/app/Application.h"
#include "engine/app/Screen.h"
#include "engine/log/Log.h"

namespace eng {

std::unique_ptr<SdlSession> SdlSession::Start(uint32_t subsystems, std::string& error) {
    if (SDL_Init(subsystems) != 0) {
        error = SDL_GetError();
        // SDL_Init can fail after some subsystems came up; this takes them down. The error text
        // was copied first.
        SDL_Quit();
        return nullptr;
    }
    return std::unique_ptr<SdlSession>(new SdlSession);
}

SdlSession::~SdlSession() {
    IMG_Quit();
    SDL_Quit();
}

std::unique_ptr<Window> Window::Open(const std::string& title, int width, int height, std::string& error) {
    // A portrait phone screen is taller than most desktops: keep the shape, fit the display.
    SDL_Rect usable;
    if (SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.h > 0 && height > usable.h * 9 / 10) {
        const int h = std::max(200, usable.h * 9 / 10);
        // The multiplication goes through long long so it cannot overflow. With a usable height of
        // 1040, h is 936 and a 1080 × 1920 request becomes 526 × 936.
        width = std::max(1, static_cast<int>(static_cast<long long>(width) * h / height));
        height = h;
    }
    // Owned from here on, so every early return destroys whatever was already created.
    std::unique_ptr<Window> w(new Window);
    w->window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width,
                                  height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!w->window_) {
        error = SDL_GetError();
        return nullptr;
    }
    // SDL reads this hint when a texture is created, so it must be set before the drawer makes
    // any.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    w->renderer_ = SDL_CreateRenderer(w->window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (!w->renderer_) {
        Log::Line("Window: no accelerated renderer (", SDL_GetError(), "); drawing in software");
        w->renderer_ = SDL_CreateRenderer(w->window_, -1, SDL_RENDERER_SOFTWARE);
    }
    if (!w->renderer_) {
        error = SDL_GetError();
        return nullptr;
    }
    SDL_RendererInfo info;
    // Asked of the renderer itself, since the software fallback was created without the vsync
    // flag.
    w->vsync_ = SDL_GetRendererInfo(w->renderer_, &info) == 0 && (info.flags & SDL_RENDERER_PRESENTVSYNC);
    w->drawer_ = std::make_unique<render::WidgetDrawer>(w->renderer_);
    SDL_StartTextInput();
    w->SyncScreen();
    return w;
}

Window::~Window() {
    SDL_StopTextInput();
    drawer_.reset();  // its textures belong to the renderer
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
}

void Window::PumpEvents() {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        if (input_.Handle(e)) continue;
        if (e.type == SDL_QUIT) {
            Application::Quit();
        } else if (e.type == SDL_WINDOWEVENT) {
            const bool hide = e.window.event == SDL_WINDOWEVENT_MINIMIZED;
            const bool show = e.window.event == SDL_WINDOWEVENT_RESTORED;
            // A restore also follows un-maximising, so paused_ lets through only real changes and
            // the application never gets the same state twice.
            if ((hide && !paused_) || (show && paused_)) {
                paused_ = hide;
                Application::Pause(paused_);
            }
        }
    }
    drawer_->SetComposition(input_.composition());
}

void Window::SyncScreen() {
    int dw = 0, dh = 0, ww = 0, wh = 0;
    SDL_GetRendererOutputSize(renderer_, &dw, &dh);
    SDL_GetWindowSize(window_, &ww, &wh);
    if (dw < 1 || dh < 1) return;  // minimised: keep the last size
    Screen::width = dw;
    Screen::height = dh;
    // Mouse events come in window units but the screen is in pixels: an 800-unit window with 1600
    // pixels gives a scale of 2.
    input_.SetPixelScale(ww > 0 ? static_cast<float>(dw) / static_cast<float>(ww) : 1,
                         wh > 0 ? static_cast<float>(dh) / static_cast<float>(wh) : 1);
}

void Window::Render() {
    drawer_->Draw();
    SDL_RenderPresent(renderer_);
}

}  // namespace eng
