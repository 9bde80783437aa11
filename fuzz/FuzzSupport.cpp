#include "FuzzSupport.h"

#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <string>
#include <vector>

#include "core/Config.h"
#include "engine/app/Application.h"
#include "engine/app/Settings.h"
#include "engine/log/Log.h"
#include "engine/net/TcpClient.h"
#include "engine/object/World.h"
#include "engine/resources/Resources.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Label.h"
#include "engine/ui/UIRegistry.h"
#include "support/DispatchTown.h"
#include "support/TempDir.h"

namespace fuzz {
namespace {

std::mutex thrownMutex;
std::string thrown;  // the first line that tells of a caught exception

bool TellsOfAThrow(std::string_view line) {
    return line.find(" failed: ") != std::string_view::npos ||
           (line.size() >= 7 && line.substr(line.size() - 7) == " failed");
}

}  // namespace

}  // namespace fuzz

// Every target is quiet from its first input: what the code under test logs about hostile input
// (a refused size, a dropped message) is expected by the thousand, and echoed it would fill the
// run's log. The targets all check through fuzz::Fail, so this file is linked into each.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::QuietLog();
    return 0;
}

namespace fuzz {

void Fail(std::string_view what) {
    std::fprintf(stderr, "fuzz check failed: %.*s\n", static_cast<int>(what.size()), what.data());
    std::abort();
}

bool ValidUtf8(std::string_view s) {
    for (size_t i = 0; i < s.size();) {
        const auto c = static_cast<uint8_t>(s[i]);
        size_t n = 0;
        char32_t cp = 0;
        if (c < 0x80) {
            ++i;
            continue;
        } else if ((c & 0xE0) == 0xC0) {
            n = 1, cp = c & 0x1F;
        } else if ((c & 0xF0) == 0xE0) {
            n = 2, cp = c & 0x0F;
        } else if ((c & 0xF8) == 0xF0) {
            n = 3, cp = c & 0x07;
        } else {
            return false;
        }
        for (size_t k = 1; k <= n; ++k) {
            if (i + k >= s.size()) return false;
            const auto d = static_cast<uint8_t>(s[i + k]);
            if ((d & 0xC0) != 0x80) return false;
            cp = (cp << 6) | (d & 0x3F);
        }
        static constexpr char32_t kMin[] = {0, 0x80, 0x800, 0x10000};
        if (cp < kMin[n] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
        i += n + 1;
    }
    return true;
}

void QuietLog() {
    static const bool once = [] {
        eng::Log::SetConsoleEcho(false);
        eng::Log::AddSink([](const std::string& line) {
            if (!TellsOfAThrow(line)) return;
            std::lock_guard lock(thrownMutex);
            if (thrown.empty()) thrown = line;
        });
        eng::net::TcpClient::SetConnectGate([](const std::string&, int) { return false; });
        return true;
    }();
    (void)once;
}

void QuietEngine() {
    QuietLog();
    eng::Application::Reset();
}

void CheckLabels() {
    // Through the widget layer's own list of live widgets rather than down the whole tree: every
    // label of every object, active or not.
    eng::ui::ForEachLive<eng::ui::Widget>(eng::ui::Element::Kind::Widget, [](eng::ui::Widget& w) {
        if (const auto* l = eng::ComponentAs<eng::ui::Label>(&w))
            Check(ValidUtf8(l->text), "a label holds text that is not UTF-8");
    });
}

int DispatchInTown(const uint8_t* data, size_t size, Dispatcher dispatcher) {
    if (size > 1 << 16) return -1;
    static testsupport::TempDir folder("client-fuzz");
    static testsupport::DispatchTown& town = [&]() -> testsupport::DispatchTown& {
        QuietLog();
        eng::Settings::Current() = eng::Settings{};
        eng::Settings::Current().data_dir = folder.string();
        eng::Resources::SetRoot(CLIENT_RESOURCES_DIR);
        Config::ResetForTests(folder.string());
        // Never destroyed: the run ends by exiting, with the town as the last input left it.
        return *new testsupport::DispatchTown(testsupport::DispatchTown::Mode::Reuse);
    }();
    town.Ready();
    Check(eng::SceneManager::GetActiveSceneName() == "MainGame", "the town does not load");
    CheckNothingThrew();
    town.Dispatch(dispatcher == Dispatcher::Main ? testsupport::DispatchTown::Link::Main
                                                 : testsupport::DispatchTown::Link::Chat,
                  data, static_cast<int32_t>(size));
    CheckNothingThrew();
    CheckLabels();
    // Put back now, so that what the input made is freed within it: libFuzzer takes an input that
    // leaves more allocations than it frees for a leak, and runs it again to see.
    town.Ready();
    return 0;
}

void CheckNothingThrew() {
    std::lock_guard lock(thrownMutex);
    if (!thrown.empty()) Fail("caught and logged: " + thrown);
}

}  // namespace fuzz
