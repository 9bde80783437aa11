// The client executable.
//   client                 window when built with one, else headless at the real pace
//   client --headless      no window, 60 frames a second of real time
//   client --frames N      stop after N frames and exit 0
#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>
#include <thread>

#include "app/Boot.h"
#include "engine/app/Application.h"
#include "engine/log/Log.h"
#include "engine/text/Parse.h"

namespace {

struct Options {
    bool headless = false;
    long long frames = -1;  // < 0: until quit
};

bool ParseOptions(int argc, char** argv, Options& out) {
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--headless") {
            out.headless = true;
        } else if (arg == "--frames" && i + 1 < argc) {
            auto n = eng::text::ParseInt64(argv[++i]);
            if (!n || *n < 0) {
                std::fprintf(stderr, "client: --frames takes a whole number\n");
                return false;
            }
            out.frames = *n;
        } else {
            std::fprintf(stderr, "usage: client [--headless] [--frames N]\n");
            return false;
        }
    }
    return true;
}

int RunHeadless(const Options& opt) {
    using clock = std::chrono::steady_clock;
    constexpr float kStep = 1.0f / 60.0f;
    const auto step = std::chrono::duration_cast<clock::duration>(std::chrono::duration<double>(kStep));
    auto next = clock::now();
    for (long long frame = 0; opt.frames < 0 || frame < opt.frames; ++frame) {
        eng::Application::RunFrame(kStep);
        if (eng::Application::IsQuitting()) break;
        next += step;
        std::this_thread::sleep_until(next);
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    Options opt;
    if (!ParseOptions(argc, argv, opt)) return 2;
    BootClient();
    return RunHeadless(opt);
}
