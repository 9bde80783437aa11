// gallery: draws every registered scene and pop-up off screen in its sample state and at its
// extremes, writes <out>/<name>.png, <out>/<name>-extreme.png and <out>/index.html, and fails when
// a screen does not draw, its text overlaps or leaves its box, or two sprite names of one
// placeholder family draw the same box. See tools/gallery/Gallery.h for adding screens.

#include <SDL.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "app/Drawing.h"
#include "core/cGlobalInfos.h"
#include "engine/app/Window.h"
#include "engine/render/OffscreenRenderer.h"
#include "engine/text/Parse.h"
#include "engine/time/Clock.h"
#include "support/FakeServer.h"
#include "support/TestClient.h"
#include "tools/gallery/Gallery.h"
#include "tools/gallery/LayoutCheck.h"
#include "tools/sandbox/SandboxReplies.h"

namespace {

using namespace std::chrono_literals;

// Sample shows the sandbox's world as it is built. Extreme lets MakeExtreme change that world
// first and, after a screen's open step, also runs the screen's own extreme step if it has one.
enum class Run { Sample, Extreme };

struct Options {
    std::string out = GALLERY_OUT_DIR;
    int width = 720;
    int height = 1280;
    bool spriteNames = false;
    // The list must not be empty: main reads runs.front() to name the index. --run puts a
    // one-element list in its place, so the later of two --run options wins.
    std::vector<Run> runs = {Run::Sample, Run::Extreme};
    std::vector<std::string> filters;
};

constexpr const char* kUsage =
    "usage: gallery [--out DIR] [--size WxH] [--sprite-names] [--run sample|extreme] [NAME...]\n";

// The same minute every run, away from the town's half-hourly refresh, so pictures repeat.
constexpr eng::DateTime kSampleTime{2024, 5, 20, 10, 20, 0, 0};

// A fresh client against the sandbox's three servers, all on loopback ports of their own.
class SandboxClient final : public gallery::Context {
  public:
    // Members are built before this body runs, so client_ has done its reset before the gateway's
    // address and the clock are set here. Both of these are process-wide, so two of these clients
    // must not live at once.
    explicit SandboxClient(bool extreme) : extreme_(extreme) {
        world_ = std::make_unique<sandbox::World>(main_.port(), chat_.port());
        if (extreme_) sandbox::MakeExtreme(*world_);
        // The lookup comes after MakeExtreme, so the copy holds the extreme values in that run.
        // Without a match the account stays the plain sample one. Later changes to the world's
        // account do not reach this copy.
        if (const sandbox::Account* sample = world_->FindAccount(account_.id)) account_ = *sample;
        Serve(gateway_, sandbox::Server::Gateway);
        Serve(main_, sandbox::Server::Main);
        Serve(chat_, sandbox::Server::Chat);
        cGlobalInfos::m_GateWay = "127.0.0.1";
        cGlobalInfos::m_GateWayPort = gateway_.port();
        eng::Clock::SetFixed(kSampleTime);
    }

    ~SandboxClient() override {
        // The servers' handlers use the world; they stop before it goes.
        gateway_.Stop();
        main_.Stop();
        chat_.Stop();
        eng::Clock::UseSystem();
    }

    bool serversUp() const { return gateway_.port() && main_.port() && chat_.port(); }

    void RunFrames(int n) override { client_.RunFrames(n); }
    bool RunUntil(const std::function<bool()>& pred, int maxFrames) override {
        return client_.RunUntil(pred, maxFrames, 20s);
    }
    void Settle(int frames) override {
        // The predicate is never true, so the client runs until the frame count or the 10 seconds
        // are used up. Its false result is expected here and dropped.
        client_.RunUntil([] { return false; }, frames, 10s);
    }

    sandbox::World& world() override { return *world_; }
    const sandbox::Account& account() const override { return account_; }
    testsupport::FakeServer& mainServer() override { return main_; }

    bool Enter(const std::string& scene) override {
        // The first scene registered under the exact name is used. A scene's enter function may
        // call Enter again, as Loading does for Login, so scenes must not lead back to each other
        // in a circle.
        for (const gallery::Scene& s : gallery::Scenes())
            if (s.name == scene) return s.enter(*this);
        return Fail("no scene \"" + scene + "\" is registered");
    }

    bool extreme() const override { return extreme_; }

    bool Fail(const std::string& why) override {
        // The result is false in every case, so an open step can end with return c.Fail(...) or
        // with a check || c.Fail(...). An empty reason is not kept; if no other was recorded, Show
        // supplies a general line.
        if (!why.empty()) failures_.push_back(why);
        return false;
    }

    const std::vector<std::string>& failures() const { return failures_; }
    std::vector<std::string> log() const { return client_.log(); }

  private:
    void Serve(testsupport::FakeServer& fake, sandbox::Server server) {
        // One request may get several frames: each one Answer gives becomes a step, in the same
        // order. The handler reads the world anew at each request, so changes a screen makes to it
        // show in later answers.
        fake.OnUnmatched([this, server](const testsupport::Request& r) {
            std::vector<testsupport::Reply> steps;
            for (std::vector<uint8_t>& frame : sandbox::Answer(*world_, server, r))
                steps.push_back(testsupport::Reply::Send(std::move(frame)));
            return steps;
        });
    }

    const bool extreme_;
    testsupport::TestClient client_;  // first: it resets the engine and the session
    testsupport::FakeServer gateway_;
    testsupport::FakeServer main_;
    testsupport::FakeServer chat_;
    // Made in the constructor's body, as it needs the servers' ports. Members go in reverse order,
    // so this one would go while the servers above it still stood; hence the explicit Stop calls
    // in the destructor.
    std::unique_ptr<sandbox::World> world_;
    sandbox::Account account_ = sandbox::SampleAccount();
    std::vector<std::string> failures_;
};

struct Result {
    // Points into the registry's vector. That holds because screens are registered before main
    // starts; a later AddScreen could move the elements and leave this dangling.
    const gallery::Screen* screen = nullptr;
    Run run = Run::Sample;
    std::string picture;  // file name, empty when none was written
    std::vector<std::string> faults;
};

// "P_SHOP", "P_SHOP (extreme)".
std::string Title(const Result& r) {
    return r.screen->name + (r.run == Run::Extreme ? " (extreme)" : "");
}

// The placeholders every screen drew, by what tells their boxes apart; two sprite names of one
// family on one look are a fault, whichever screens drew them.
class PlaceholderLooks {
  public:
    void Add(const eng::render::WidgetDrawer& drawer, const std::string& screen) {
        for (const eng::render::WidgetDrawer::PlaceholderDrawn& p : drawer.placeholdersDrawn()) {
            // A missing caption counts as an empty one. The family is part of the key, so equal
            // boxes of different families never meet here.
            const Look look{p.style.family, p.style.shade, p.style.mark, p.caption ? *p.caption : ""};
            auto& names = looks_[look];
            // Two names are enough to report a look, so a third is dropped: with a, b and c drawn
            // alike in that order, a and b are kept and one fault comes out. Each name keeps the
            // first screen that drew it.
            if (names.size() < 2 && !names.contains(*p.spriteName)) names.emplace(*p.spriteName, screen);
            if (!families_.contains(p.style.family))
                families_.emplace(p.style.family, drawer.FamilyName(p.style.family));
        }
    }

    std::vector<std::string> Faults() const {
        std::vector<std::string> faults;
        for (const auto& [look, names] : looks_) {
            if (names.size() < 2) continue;
            const auto a = names.begin(), b = std::next(a);
            const std::string& family = families_.at(std::get<0>(look));
            faults.push_back(
                "sprites \"" + a->first + "\" (" + a->second + ") and \"" + b->first + "\" (" + b->second +
                ") of the family \"" + (family.empty() ? "none" : family) +
                "\" draw the same box (shade, mark and caption all alike): where one stands for a "
                "thing, give it its caption (eng::ui::SpriteCaptions); a name of our own may be "
                "renamed");
        }
        return faults;
    }

  private:
    using Look = std::tuple<uint8_t, uint8_t, uint16_t, std::string>;
    std::map<Look, std::map<std::string, std::string>> looks_;  // sprite name to a screen it was on
    std::map<uint8_t, std::string> families_;
};

bool ParseOptions(int argc, char** argv, Options& opt) {
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        const bool hasValue = i + 1 < argc;
        if (arg == "--out" && hasValue) {
            opt.out = argv[++i];
        } else if (arg == "--size" && hasValue) {
            const std::string size = argv[++i];
            const size_t x = size.find('x');
            // For 720x1280 the x is at 3, which gives 720 and 1280. Without an x both halves are
            // passed as empty text; npos + 1 would wrap to 0 and take the whole argument as the
            // height.
            const auto w = eng::text::ParseInt64(size.substr(0, x == std::string::npos ? 0 : x));
            const auto h = eng::text::ParseInt64(x == std::string::npos ? "" : size.substr(x + 1));
            // The range is checked on the 64-bit values, so the casts to int below cannot cut
            // anything off.
            if (!w || !h || *w < 1 || *h < 1 || *w > 8192 || *h > 8192) {
                std::fprintf(stderr, "gallery: --size takes WIDTHxHEIGHT, each 1 to 8192\n");
                return false;
            }
            opt.width = static_cast<int>(*w);
            opt.height = static_cast<int>(*h);
        } else if (arg == "--sprite-names") {
            opt.spriteNames = true;
        } else if (arg == "--run" && hasValue) {
            const std::string_view run = argv[++i];
            if (run != "sample" && run != "extreme") {
                std::fputs(kUsage, stderr);
                return false;
            }
            opt.runs = {run == "sample" ? Run::Sample : Run::Extreme};
        } else if (arg.starts_with("-")) {
            // An option that needs a value but comes last also ends up here, since the branches
            // above ask for hasValue.
            std::fputs(kUsage, stderr);
            return false;
        } else {
            opt.filters.emplace_back(arg);
        }
    }
    return true;
}

bool Wanted(const gallery::Screen& s, const Options& opt) {
    if (opt.filters.empty()) return true;
    return std::any_of(opt.filters.begin(), opt.filters.end(),
                       [&](const std::string& f) { return s.name.find(f) != std::string::npos; });
}

// A picture of nothing but the clear colour.
bool Blank(const eng::render::OffscreenRenderer& target) {
    // The first pixel stands in for the clear colour, so a frame filled evenly with some other
    // colour counts as blank too. Alpha is not compared.
    const SDL_Color first = target.PixelAt(0, 0);
    for (int y = 0; y < target.height(); y += 7)
        for (int x = 0; x < target.width(); x += 7) {
            const SDL_Color c = target.PixelAt(x, y);
            if (c.r != first.r || c.g != first.g || c.b != first.b) return false;
        }
    return true;
}

// File names keep to letters, digits, '_' and '-', whatever a screen is called.
std::string FileName(const std::string& name, Run run) {
    std::string file;
    for (const char c : name) {
        // isalnum needs an unsigned value, as a negative char is undefined there. The 0x80 test
        // keeps out bytes a locale might call letters, so a three-byte Korean syllable turns into
        // three underscores.
        const auto u = static_cast<unsigned char>(c);
        file += (std::isalnum(u) && u < 0x80) || c == '_' || c == '-' ? c : '_';
    }
    return file + (run == Run::Extreme ? "-extreme.png" : ".png");
}

// The placeholders' names and captions live with the client: they are taken in before it goes.
Result Show(const gallery::Screen& screen, Run run, eng::render::OffscreenRenderer& target,
            const Options& opt, PlaceholderLooks& looks) {
    Result r{&screen, run, {}, {}};
    // The client is built before the target is set up because it resets the engine, and it lives
    // to the end of the function because the drawer is still read after Render.
    SandboxClient c(run == Run::Extreme);
    target.SyncScreen();
    PrepareDrawer(target.drawer(), opt.spriteNames);
    if (!c.serversUp()) {
        r.faults.push_back("the sandbox servers did not start on 127.0.0.1");
        return r;
    }
    // The steps run in order and the first false stops the rest: scene, open, then extreme in that
    // run only. Both steps are optional. An extreme step can thus rely on what open has checked.
    const bool reached = c.Enter(screen.scene) && (!screen.open || screen.open(c)) &&
                         (run != Run::Extreme || !screen.extreme || screen.extreme(c));
    if (reached) c.RunFrames(1);  // what open wrote shows in the next frame
    // Drawn even when the state was not reached, so the picture shows where the screen got stuck.
    target.Render();
    if (!reached) {
        r.faults = c.failures();
        if (r.faults.empty()) r.faults.push_back("its sample state was not reached");
        const std::vector<std::string> log = c.log();
        // The last eight log lines at most: 11 lines start at index 3. The size is tested first
        // because size() - 8 is unsigned and would wrap for a shorter log.
        for (size_t i = log.size() > 8 ? log.size() - 8 : 0; i < log.size(); ++i)
            r.faults.push_back("  log: " + log[i]);
    }
    if (Blank(target)) r.faults.push_back("nothing was drawn");
    // This and CheckLayout read what the drawer recorded for the last frame, so both have to
    // follow Render.
    looks.Add(target.drawer(), Title(r));
    for (std::string& fault : gallery::CheckLayout(target.drawer(), target.width(), target.height()))
        r.faults.push_back(std::move(fault));
    std::string error;
    const std::string file = FileName(screen.name, run);
    if (target.SavePNG(opt.out + "/" + file, error))
        r.picture = file;
    else
        r.faults.push_back("the picture was not written: " + error);
    return r;
}

std::string Html(std::string_view text) {
    std::string out;
    for (const char c : text) {
        switch (c) {
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            case '&':
                out += "&amp;";
                break;
            case '"':
                out += "&quot;";
                break;
            default:
                out += c;
        }
    }
    return out;
}

bool WriteIndex(const std::string& path, const std::vector<Result>& results,
                const std::vector<std::string>& sameBoxes, const Options& opt) {
    std::ofstream html(path);
    html << "<!DOCTYPE html>\n<html lang=\"ko\"><head><meta charset=\"utf-8\"><title>Screens</title>\n"
         << "<style>body{font-family:sans-serif;background:#222;color:#ddd}"
         << "figure{display:inline-block;vertical-align:top;margin:8px;width:" << opt.width / 2 << "px}"
         << "img{width:100%;border:1px solid #555}.bad{color:#f77}figcaption{font-size:13px}</style>\n"
         << "</head><body>\n<h1>Screens</h1>\n";
    for (const std::string& f : sameBoxes)
        html << "<div class=\"bad\">" << Html(f) << "</div>\n";
    for (const Result& r : results) {
        html << "<figure><figcaption><b>" << Html(Title(r)) << "</b> (" << Html(r.screen->scene) << ")";
        html << (r.faults.empty() ? " ok" : " <span class=\"bad\">fails</span>") << "</figcaption>";
        // The file name goes in unescaped, as FileName leaves no character that HTML minds. It is
        // relative, so the index has to lie beside the pictures.
        if (!r.picture.empty())
            html << "<a href=\"" << r.picture << "\"><img src=\"" << r.picture << "\"></a>";
        for (const std::string& f : r.faults)
            html << "<div class=\"bad\">" << Html(f) << "</div>";
        html << "</figure>\n";
    }
    html << "</body></html>\n";
    // A failed open or insertion leaves the stream in a failed state, so one test here covers the
    // lines above.
    return static_cast<bool>(html);
}

}  // namespace

// Exit code 2 means a bad option or no matching screen, 1 a failed start, a failing run, a pair of
// like placeholders or an index that was not written, and 0 none of these.
int main(int argc, char** argv) {
    Options opt;
    if (!ParseOptions(argc, argv, opt)) return 2;
    // The last argument 0 keeps a driver already set in the environment. Both must be set before
    // the session starts, as SDL reads them when it initialises its subsystems.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);

    std::vector<const gallery::Screen*> screens;
    for (const gallery::Screen& s : gallery::Screens())
        if (Wanted(s, opt)) screens.push_back(&s);
    // Registration order depends on the initialisers, so sorting by name makes the output repeat.
    // Screens of the same name keep the order they were registered in.
    std::stable_sort(screens.begin(), screens.end(),
                     [](const gallery::Screen* a, const gallery::Screen* b) { return a->name < b->name; });
    if (screens.empty()) {
        std::fprintf(stderr, "gallery: no screen matches\n");
        return 2;
    }

    std::string error;
    auto session = eng::SdlSession::Start(SDL_INIT_VIDEO | SDL_INIT_EVENTS, error);
    if (!session) {
        std::fprintf(stderr, "gallery: SDL did not start: %s\n", error.c_str());
        return 1;
    }
    auto target = eng::render::OffscreenRenderer::Create(opt.width, opt.height, error);
    if (!target) {
        std::fprintf(stderr, "gallery: no off-screen surface: %s\n", error.c_str());
        return 1;
    }
    std::error_code ec;
    std::filesystem::create_directories(opt.out, ec);
    if (ec) {
        std::fprintf(stderr, "gallery: cannot make %s: %s\n", opt.out.c_str(), ec.message().c_str());
        return 1;
    }

    std::vector<Result> results;
    int failed = 0, failedExtreme = 0;
    PlaceholderLooks looks;
    for (const gallery::Screen* s : screens)
        for (const Run run : opt.runs) {
            results.push_back(Show(*s, run, *target, opt, looks));
            const Result& r = results.back();
            std::printf("%-40s %s\n", Title(r).c_str(), r.faults.empty() ? "ok" : "FAILS");
            for (const std::string& f : r.faults)
                std::printf("    %s\n", f.c_str());
            // Runs are counted, not screens: one screen failing in both adds two here, and ten
            // screens drawn in both runs show as 20 in the last line.
            if (!r.faults.empty()) ++failed;
            if (!r.faults.empty() && r.run == Run::Extreme) ++failedExtreme;
        }
    const std::vector<std::string> sameBoxes = looks.Faults();
    for (const std::string& f : sameBoxes)
        std::printf("placeholders: %s\n", f.c_str());
    // Each run alone has an index of its own, so that the two can be drawn at once.
    const std::string index = opt.out + (opt.runs.size() > 1               ? "/index.html"
                                         : opt.runs.front() == Run::Sample ? "/index-sample.html"
                                                                           : "/index-extreme.html");
    if (!WriteIndex(index, results, sameBoxes, opt)) {
        std::fprintf(stderr, "gallery: cannot write %s\n", index.c_str());
        return 1;
    }
    if (failedExtreme > 0)
        std::printf(
            "gallery: a screen failing in its extreme run shows the largest values its models allow; "
            "tools/gallery/Gallery.h (\"The extreme run\") tells how they get there\n");
    std::printf("gallery: %zu screens, %d failing, %zu pairs of placeholders alike; see %s\n", results.size(),
                failed, sameBoxes.size(), index.c_str());
    return failed == 0 && sameBoxes.empty() ? 0 : 1;
}
