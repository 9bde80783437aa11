// The client executable.
//   client                        a window when there is a display, else headless
//   client --headless             no window, 60 frames a second of real time
//   client --frames N             stop after N frames and exit 0
//   client --size WxH             window or screenshot size in pixels (default 720x1280)
//   client --screenshot FILE.png  draw N frames (--frames, default 60) of 1/60 s off screen and
//                                 write the last one; needs no display
//   client --sprite-names         print each placeholder's sprite name inside it
//   client --verbose              every log line on the terminal, not only warnings and errors
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>

#include "app/Boot.h"
#include "engine/app/Application.h"
#include "engine/app/Screen.h"
#include "engine/log/Log.h"
#include "engine/text/Parse.h"

#ifdef CLIENT_WINDOW
#include "app/Drawing.h"
#include "engine/app/Window.h"
#include "engine/audio/Audio.h"
#include "engine/audio/MixerBackend.h"
#include "engine/render/OffscreenRenderer.h"
#endif

namespace {

using Clock = std::chrono::steady_clock;
constexpr float kStep = 1.0f / 60.0f;
constexpr float kMaxFrameTime = 0.1f;  // a stall (a dragged window, a breakpoint) is one slow frame
constexpr long long kDefaultScreenshotFrames = 60;

struct Options {
    bool headless = false;
    long long frames = -1;  // < 0: until quit
    std::string screenshot;
    int width = 720;
    int height = 1280;
    bool spriteNames = false;
    bool verbose = false;
};

constexpr const char* kUsage =
    "usage: client [--headless] [--frames N] [--size WxH] [--screenshot FILE.png] [--sprite-names] "
    "[--verbose]\n";

bool ParseSize(const std::string& text, int& w, int& h) {
    const size_t x = text.find('x');
    if (x == std::string::npos) return false;
    const auto pw = eng::text::ParseInt64(text.substr(0, x));
    const auto ph = eng::text::ParseInt64(text.substr(x + 1));
    if (!pw || !ph || *pw < 1 || *ph < 1 || *pw > 8192 || *ph > 8192) return false;
    w = static_cast<int>(*pw);
    h = static_cast<int>(*ph);
    return true;
}

bool ParseOptions(int argc, char** argv, Options& out) {
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const bool hasValue = i + 1 < argc;
        if (arg == "--headless") {
            out.headless = true;
        } else if (arg == "--sprite-names") {
            out.spriteNames = true;
        } else if (arg == "--verbose") {
            out.verbose = true;
        } else if (arg == "--frames" && hasValue) {
            auto n = eng::text::ParseInt64(argv[++i]);
            if (!n || *n < 0) {
                std::fprintf(stderr, "client: --frames takes a whole number\n");
                return false;
            }
            out.frames = *n;
        } else if (arg == "--size" && hasValue) {
            if (!ParseSize(argv[++i], out.width, out.height)) {
                std::fprintf(stderr, "client: --size takes WIDTHxHEIGHT, each 1 to 8192\n");
                return false;
            }
        } else if (arg == "--screenshot" && hasValue) {
            out.screenshot = argv[++i];
            if (out.screenshot.empty()) {
                std::fprintf(stderr, "client: --screenshot takes a file name\n");
                return false;
            }
        } else {
            std::fputs(kUsage, stderr);
            return false;
        }
    }
    return true;
}

int RunHeadless(const Options& opt) {
    const auto step = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(kStep));
    auto next = Clock::now();
    for (long long frame = 0; opt.frames < 0 || frame < opt.frames; ++frame) {
        eng::Application::RunFrame(kStep);
        if (eng::Application::IsQuitting()) break;
        next += step;
        std::this_thread::sleep_until(next);
    }
    return 0;
}

int BootAndRunHeadless(const Options& opt) {
    BootClient();
    return RunHeadless(opt);
}

#ifdef CLIENT_WINDOW

void InstallMixer() {
    std::string error;
    if (auto mixer = eng::MixerBackend::Open(error))
        eng::Audio::SetBackend(std::move(mixer));
    else
        eng::Log::Warning("Audio: no sound device (", error, "); sounds are silent");
}

// Ends the mixer and drawing before SDL itself.
void StopFrontEnd() {
    eng::Application::SetRenderer(nullptr);
    eng::Audio::SetBackend(nullptr);
}

int RunScreenshot(const Options& opt) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    std::string error;
    auto session = eng::SdlSession::Start(SDL_INIT_VIDEO | SDL_INIT_EVENTS, error);
    if (!session) {
        std::fprintf(stderr, "client: SDL did not start: %s\n", error.c_str());
        return 1;
    }
    auto target = eng::render::OffscreenRenderer::Create(opt.width, opt.height, error);
    if (!target) {
        std::fprintf(stderr, "client: no off-screen surface: %s\n", error.c_str());
        return 1;
    }
    target->SyncScreen();
    InstallMixer();
    BootClient();
    PrepareDrawer(target->drawer(), opt.spriteNames);

    // Drawing is the last step of a frame, so drawing once after the frames shows the last one.
    const long long frames = opt.frames < 0 ? kDefaultScreenshotFrames : opt.frames;
    for (long long frame = 0; frame < frames && !eng::Application::IsQuitting(); ++frame)
        eng::Application::RunFrame(kStep);
    target->Render();
    const bool saved = target->SavePNG(opt.screenshot, error);
    StopFrontEnd();
    if (!saved) {
        std::fprintf(stderr, "client: cannot write %s: %s\n", opt.screenshot.c_str(), error.c_str());
        return 1;
    }
    std::fprintf(stderr, "client: wrote %s (%dx%d, %lld frames)\n", opt.screenshot.c_str(), target->width(),
                 target->height(), frames);
    return 0;
}

int RunWindow(const Options& opt) {
    const char* driver = std::getenv("SDL_VIDEODRIVER");
    if (!driver && !std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) {
        std::fprintf(stderr,
                     "client: no display (DISPLAY and WAYLAND_DISPLAY are unset); running headless\n");
        return BootAndRunHeadless(opt);
    }
    std::string error;
    auto session = eng::SdlSession::Start(SDL_INIT_VIDEO | SDL_INIT_EVENTS, error);
    std::unique_ptr<eng::Window> window;
    if (session) window = eng::Window::Open("client", opt.width, opt.height, error);
    if (!window) {
        std::fprintf(stderr, "client: no window (%s); running headless\n", error.c_str());
        window.reset();
        session.reset();
        return BootAndRunHeadless(opt);
    }
    InstallMixer();
    BootClient();
    PrepareDrawer(window->drawer(), opt.spriteNames);
    eng::Application::SetRenderer(window.get());

    const auto minFrame = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(kStep));
    auto last = Clock::now();
    float dt = kStep;
    for (long long frame = 0; opt.frames < 0 || frame < opt.frames; ++frame) {
        const auto start = Clock::now();
        window->PumpEvents();
        window->SyncScreen();
        eng::Application::RunFrame(dt);
        if (eng::Application::IsQuitting()) break;
        // Without vsync the loop would spin; a 60 Hz pace is what a phone gives.
        if (!window->vsync()) std::this_thread::sleep_until(start + minFrame);
        const auto now = Clock::now();
        dt = std::min(kMaxFrameTime, std::chrono::duration<float>(now - last).count());
        last = now;
    }
    StopFrontEnd();
    return 0;
}

#endif

}  // namespace

int main(int argc, char** argv) {
    Options opt;
    if (!ParseOptions(argc, argv, opt)) return 2;
    // The whole log goes to client.log in the data folder; the terminal gets what needs a look.
    eng::Log::SetConsoleLevel(opt.verbose ? eng::Log::Level::Info : eng::Log::Level::Warning);
    eng::Screen::width = opt.width;
    eng::Screen::height = opt.height;
#ifdef CLIENT_WINDOW
    if (!opt.screenshot.empty()) return RunScreenshot(opt);
    if (opt.headless) return BootAndRunHeadless(opt);
    return RunWindow(opt);
#else
    if (!opt.screenshot.empty()) {
        std::fprintf(stderr, "client: --screenshot needs the window build (CLIENT_WINDOW, with SDL2)\n");
        return 2;
    }
    return BootAndRunHeadless(opt);
#endif
}
