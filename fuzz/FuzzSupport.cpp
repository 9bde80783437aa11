#include "FuzzSupport.h"

#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <string>
#include <vector>

#include "app/Scenes.h"
#include "core/Config.h"
#include "core/cGlobalInfos.h"
#include "core/requests/PendingSession.h"
#include "engine/app/Application.h"
#include "engine/app/Settings.h"
#include "engine/log/Log.h"
#include "engine/net/TcpClient.h"
#include "engine/object/World.h"
#include "engine/resources/Resources.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Label.h"
#include "support/GlobalManager.h"
#include "support/TempDir.h"
#include "town/cSocketProcess_Chat.h"

namespace fuzz {
namespace {

std::mutex thrownMutex;
std::string thrown;  // the first line that tells of a caught exception

bool TellsOfAThrow(std::string_view line) {
    return line.find(" failed: ") != std::string_view::npos ||
           (line.size() >= 7 && line.substr(line.size() - 7) == " failed");
}

}  // namespace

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

void QuietEngine() {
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
    eng::Application::Reset();
}

void CheckLabels() {
    std::vector<eng::ui::Label*> labels;
    for (const auto& root : eng::World::Get().roots())
        root->GetComponentsInChildren<eng::ui::Label>(labels, true);
    for (const eng::ui::Label* l : labels)
        Check(ValidUtf8(l->text), "a label holds text that is not UTF-8");
}

void LoggedInTown() {
    static testsupport::TempDir data("client-fuzz");
    static const bool once = [] {
        eng::Settings::Current() = eng::Settings{};
        eng::Settings::Current().data_dir = data.string();
        eng::Resources::SetRoot(CLIENT_RESOURCES_DIR);
        Config::ResetForTests(data.string());
        return true;
    }();
    (void)once;
    QuietEngine();
    cGlobalInfos::ResetSession();
    cGlobalInfos::m_GateWayPort = 1;
    PendingSession::Clear();
    const testsupport::GlobalManager g = testsupport::BuildLoggedInGlobals();
    g.global->AddComponent<cSocketProcess_Chat>();
    cGlobalInfos::nUniqueID = 1234;
    cGlobalInfos::nCastleType = 12;
    cGlobalInfos::nProfile = 2;
    cGlobalInfos::strNickname = "모래성주";
    Check(eng::SceneManager::LoadScene("MainGame"), "the town does not load");
    eng::Application::RunFrame(1.0f / 60);
    eng::Application::RunFrame(1.0f / 60);
    CheckNothingThrew();
}

int DispatchInTown(const uint8_t* data, size_t size,
                   void (*dispatch)(const uint8_t* message, int32_t length)) {
    if (size > 1 << 16) return -1;
    LoggedInTown();
    dispatch(data, static_cast<int32_t>(size));
    eng::Application::RunFrame(1.0f / 60);
    eng::Application::RunFrame(1.0f / 60);
    CheckNothingThrew();
    CheckLabels();
    return 0;
}

void CheckNothingThrew() {
    std::lock_guard lock(thrownMutex);
    if (!thrown.empty()) Fail("caught and logged: " + thrown);
}

}  // namespace fuzz
