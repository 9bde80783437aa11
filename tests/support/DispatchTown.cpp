/*
 * Keeps a logged-in town ready for single messages. Dispatch first asks Ready for a town in its
 * starting state; Ready leaves an unused one alone, otherwise puts the saved one back or, failing
 * that, builds anew. A save has two halves, a snapshot of the object world and a copy of the
 * static fields that live outside it, and a restore needs both. The dirty_ flag ties the calls
 * together: Dispatch sets it and Ready clears it.
 */
#include "support/DispatchTown.h"

#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include "core/LTEXTUI.h"
#include "core/LoadingSceneManager.h"
#include "core/cGlobalInfos.h"
#include "core/cSceneManager.h"
#include "core/cScreenManager.h"
#include "core/cSocketProcess.h"
#include "core/net/IPWORKSSOCKET.h"
#include "core/net/IPWORKSSOCKET_CHAT.h"
#include "core/requests/PendingSession.h"
#include "engine/app/Application.h"
#include "engine/log/Log.h"
#include "engine/object/GameObject.h"
#include "engine/object/Snapshot.h"
#include "engine/scene/SceneManager.h"
#include "engine/time/Clock.h"
#include "engine/time/Random.h"
#include "support/GlobalManager.h"
#include "town/cSocketProcess_Chat.h"

namespace testsupport {
namespace {

constexpr uint32_t kSeed = 1;
constexpr float kStep = 1.0f / 60;
const eng::DateTime kNow{2024, 5, 20, 10, 20, 10, 0};  // away from the half-hourly refresh

// Every static field of the session, as the town left it.
// clang-format off
#define CLIENT_SESSION_FIELDS(X)                                                                          \
    X(m_strMainVersion) X(m_strChatVersion) X(m_ClinetVersion) X(m_GameServerLocate) X(m_ChatServerLocate) \
    X(m_GateWay) X(m_GateWayPort) X(m_NoticeWeb) X(m_NoticeWebPort) X(m_MainIP) X(m_MainPort) X(m_ChatIP)  \
    X(m_ChatPort) X(_TestCount) X(m_MainGateWay) X(m_ChatGateWay) X(nUniqueID) X(m_StartAllMap) X(m_Town)  \
    X(bFistLoadAd) X(bFirstBanner) X(bFirstChatSeverData) X(strGmail) X(strPhoneNumber) X(nCastleType)     \
    X(nProfile) X(strNickname) X(nSTR) X(nLEAD) X(nINT) X(nATR) X(nMyLogOut) X(onCloseMainLink)          \
    X(onCloseChatLink)
// clang-format on

struct Statics {
// Turns each listed name into a member of the same name and plain value type, initialised from the
// static. Default-constructing Statics is therefore the capture itself, and a field added to the
// list is both saved and put back.
#define CLIENT_FIELD(f) std::remove_cvref_t<decltype(cGlobalInfos::f)> f = cGlobalInfos::f;
    CLIENT_SESSION_FIELDS(CLIENT_FIELD)
#undef CLIENT_FIELD
    std::string nextScene = LoadingSceneManager::nextScene;
    std::shared_ptr<eng::AsyncOperation> sceneLoad = cSceneManager::_IsDone;
    bool fading = cSceneManager::m_Fading;
    std::optional<int32_t> pendingCastle = PendingSession::nCastleType;
    std::optional<int32_t> pendingProfile = PendingSession::nProfile;
    std::optional<std::string> pendingName = PendingSession::strNickname;
    std::optional<std::vector<std::string>> texts = LTEXTUI::ltext;
    bool textsInit = LTEXTUI::bInit;
    int32_t screenX = cScreenManager::nUserScreenSetX;
    int32_t screenY = cScreenManager::nUserScreenSetY;

    // Copies rather than moves, so one capture serves any number of restores.
    void PutBack() const {
#define CLIENT_FIELD(f) cGlobalInfos::f = f;
        CLIENT_SESSION_FIELDS(CLIENT_FIELD)
#undef CLIENT_FIELD
        LoadingSceneManager::nextScene = nextScene;
        cSceneManager::_IsDone = sceneLoad;
        cSceneManager::m_Fading = fading;
        PendingSession::nCastleType = pendingCastle;
        PendingSession::nProfile = pendingProfile;
        PendingSession::strNickname = pendingName;
        LTEXTUI::ltext = texts;
        LTEXTUI::bInit = textsInit;
        cScreenManager::nUserScreenSetX = screenX;
        cScreenManager::nUserScreenSetY = screenY;
    }
};
#undef CLIENT_SESSION_FIELDS

// A missing link counts as settled. One that is connecting or connected does not, as the snapshot
// could not take it back to its state at build time.
bool Settled(const ServerLink* link) {
    return !link || (!link->IsConnecting() && !link->IsConnected());
}

}  // namespace

// Everything a restore needs, captured by the member initialisers at the moment the object is
// created. Create it only once the town stands as it should be put back.
struct DispatchTown::Saved {
    eng::WorldSnapshot world;
    Statics statics;
    std::string scene = eng::SceneManager::GetActiveSceneName();
};

DispatchTown::DispatchTown(Mode mode) : mode_(mode) {}

// The snapshot is released first, so it does not outlive the world it was taken from.
DispatchTown::~DispatchTown() {
    saved_.reset();
    eng::Application::Reset();
}

// Starts from an empty application, with the seed, clock and session fields set before any object
// exists, so that loading runs under the same conditions each time. The two frames run before the
// save, which makes the scene's first steps part of the saved state. In Fresh mode saved_ stays
// null.
void DispatchTown::Build() {
    saved_.reset();
    eng::Application::Reset();
    eng::Random::InitState(kSeed);
    eng::Clock::SetFixed(kNow);
    cGlobalInfos::ResetSession();
    cGlobalInfos::m_GateWayPort = 1;  // nothing listens there, should a connect ever be let through
    PendingSession::Clear();
    const GlobalManager g = BuildLoggedInGlobals();
    g.global->AddComponent<cSocketProcess_Chat>();
    // The links never connect here: the town's watch would take every message for one of a lost link.
    g.proto->bLogout = true;
    // The lord's identity is in place before the scene loads, so code that runs during the load
    // already finds it.
    cGlobalInfos::nUniqueID = 1234;
    cGlobalInfos::nCastleType = 12;
    cGlobalInfos::nProfile = 2;
    cGlobalInfos::strNickname = "모래성주";
    if (!eng::SceneManager::LoadScene("MainGame")) eng::Log::Write("DispatchTown: the town does not load");
    eng::Application::RunFrame(kStep);
    eng::Application::RunFrame(kStep);
    ++builds_;
    if (mode_ == Mode::Reuse) saved_ = std::make_unique<Saved>();
}

// Returns false when the caller has to build instead. An empty lastRebuild_ doubles as the sign of
// success, which is why a restore that fails without a reason is given one. The statics follow
// only after the world has been restored.
bool DispatchTown::PutBack() {
    if (!saved_) return false;
    lastRebuild_.clear();
    if (eng::SceneManager::GetActiveSceneName() != saved_->scene) {
        lastRebuild_ = "the scene changed";
    } else if (!Settled(IPWORKSSOCKET::g_Instance) || !Settled(IPWORKSSOCKET_CHAT::g_Instance)) {
        lastRebuild_ = "a link is still connecting";
    } else if (!saved_->world.Restore(&lastRebuild_)) {
        if (lastRebuild_.empty()) lastRebuild_ = "the town could not be put back";
    }
    if (!lastRebuild_.empty()) return false;
    saved_->statics.PutBack();
    ++restores_;
    return true;
}

// Empty in Fresh mode and before the first build, when there is no snapshot to ask.
std::vector<std::string> DispatchTown::Uncopied() const {
    return saved_ ? saved_->world.Uncopied() : std::vector<std::string>{};
}

// With Reuse, the first call finds no save and builds (builds_ 1); a second call before any
// message returns at once; after a message the next call restores (restores_ 1, builds_ still 1).
// Fresh mode has no save, so its mode stands in for one in the early return.
void DispatchTown::Ready() {
    if (!dirty_ && (saved_ || mode_ == Mode::Fresh) && builds_ > 0) return;
    if (mode_ == Mode::Fresh || !PutBack()) Build();
    dirty_ = false;
    // Both ways the message meets the same clock and draws the same numbers.
    eng::Random::InitState(kSeed);
    eng::Clock::SetFixed(kNow);
}

void DispatchTown::Dispatch(Link link, const uint8_t* message, int32_t length) {
    Ready();
    // Set before the handler runs, so even one that throws leaves the town marked for putting
    // back.
    dirty_ = true;
    if (link == Link::Main) {
        if (cSocketProcess* proto = cSocketProcess::GetInstance()) proto->DataProcess(message, length);
    } else if (cSocketProcess_Chat* proto = cSocketProcess_Chat::GetInstance()) {
        proto->DataProcess(message, length);
    }
    eng::Application::RunFrame(kStep);
    eng::Application::RunFrame(kStep);
}

}  // namespace testsupport
