/*
 * Switches between scenes built by registered functions, either at once or over several frames.
 * LoadScene calls Activate directly, while LoadSceneAsync queues a request that Step later carries
 * to the same Activate. Builders, active name and queue share one static state without a lock, so
 * callers must keep to one thread.
 */
#include "engine/scene/SceneManager.h"

#include <deque>
#include <vector>

#include "engine/log/Log.h"
#include "engine/object/World.h"

namespace eng {
namespace {

struct PendingLoad {
    std::string name;
    std::shared_ptr<AsyncOperation> op;
    bool reported = false;  // progress shown at 0.9 for at least one frame
};

struct SceneState {
    std::vector<std::pair<std::string, SceneManager::Builder>> builders;
    std::string active;
    std::deque<PendingLoad> pending;
};

SceneState& State() {
    static SceneState s;
    return s;
}

// The pointer goes into the builders vector, so it holds only until Register adds a scene or Reset
// forgets them.
const SceneManager::Builder* FindBuilder(std::string_view name) {
    for (auto& [n, b] : State().builders)
        if (n == name) return &b;
    return nullptr;
}

void Activate(const std::string& name) {
    const SceneManager::Builder* builder = FindBuilder(name);
    if (!builder) return;
    World& w = World::Get();
    w.DestroyNonPersistent();
    // Set before the builder runs, so code inside it already sees the new name.
    State().active = name;
    (*builder)();
    // Gathered after the builder, so persistent objects it made are told too, and before the first
    // handler, so handlers that add roots do not disturb the walk.
    std::vector<Behaviour*> persistent;
    for (const auto& root : w.roots())
        if (root->alive() && root->persistent()) root->GetComponentsInChildren<Behaviour>(persistent, true);
    for (Behaviour* b : persistent)
        if (b->IsAlive()) b->OnSceneLoaded(name);
}

}  // namespace

void SceneManager::Register(std::string name, Builder builder) {
    for (auto& [n, b] : State().builders)
        if (n == name) {
            // Replaced in place, so the scene keeps its build index.
            b = std::move(builder);
            return;
        }
    State().builders.emplace_back(std::move(name), std::move(builder));
}

bool SceneManager::Has(std::string_view name) {
    return FindBuilder(name) != nullptr;
}

int SceneManager::sceneCount() {
    return static_cast<int>(State().builders.size());
}

std::string SceneManager::NameOf(int buildIndex) {
    auto& b = State().builders;
    return buildIndex >= 0 && buildIndex < static_cast<int>(b.size())
               ? b[static_cast<size_t>(buildIndex)].first
               : std::string();
}

bool SceneManager::LoadScene(std::string_view name) {
    if (!Has(name)) {
        Log::Warning("Scene not found: ", name);
        return false;
    }
    Activate(std::string(name));
    return true;
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(std::string_view name) {
    if (!Has(name)) {
        Log::Warning("Scene not found: ", name);
        return nullptr;
    }
    auto op = std::make_shared<AsyncOperation>();
    State().pending.push_back(PendingLoad{std::string(name), op});
    return op;
}

const std::string& SceneManager::GetActiveSceneName() {
    return State().active;
}

void SceneManager::Step() {
    auto& pending = State().pending;
    if (pending.empty()) return;
    // Only the front load advances. With two queued, the first shows 0.9 on step 1 and activates
    // on step 2; the second follows on steps 3 and 4. A held-back front load keeps the rest
    // waiting.
    PendingLoad& load = pending.front();
    if (!load.reported) {
        load.op->progress = 0.9f;
        load.reported = true;
        return;
    }
    if (!load.op->allowSceneActivation) return;
    // Taken out of the queue first, because the builder may queue another load or call Reset.
    PendingLoad done = std::move(load);
    pending.pop_front();
    Activate(done.name);
    done.op->progress = 1.0f;
    done.op->isDone = true;
}

void SceneManager::Reset(bool forgetBuilders) {
    SceneState& s = State();
    s.pending.clear();
    s.active.clear();
    if (forgetBuilders) s.builders.clear();
}

}  // namespace eng
