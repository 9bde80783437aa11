/*
 * Finds text files by name under one root folder and returns their contents. LoadText and
 * LoadAtlas both go through Load, which checks the name, asks Root for the folder and tries the
 * candidate files in turn. One process-wide state holds the chosen root and the failures already
 * logged. Its mutex is held only for short stretches, not while files are read or log lines
 * written.
 */
#include "engine/resources/Resources.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <mutex>
#include <set>

#include "engine/log/Log.h"

namespace eng {
namespace {

struct ResourceState {
    std::mutex mutex;
    std::optional<std::string> root;  // unset: the environment decides
    std::set<std::string> reported;   // names already logged as missing or refused
    uint64_t rootChanges = 0;
};

ResourceState& State() {
    static ResourceState state;
    return state;
}

// Logs `message` + `path` the first time this path fails this way.
void ReportOnce(std::string_view message, std::string_view path, Log::Level level = Log::Level::Warning) {
    ResourceState& s = State();
    // The key joins message and path but not the level, so a name first logged as Info stays quiet
    // when it is later missed as a Warning.
    std::string key(message);
    key.append(path);
    {
        std::lock_guard lock(s.mutex);
        if (!s.reported.insert(key).second) return;
    }
    // Written after the lock is released, since the mutex is not recursive and Root and SetRoot
    // take it too.
    Log::Write(key, level);
}

std::optional<std::string> ReadFile(const std::filesystem::path& file) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec)) return std::nullopt;
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (in.bad()) return std::nullopt;
    return text;
}

void StripBom(std::string& text) {
    if (text.starts_with("\xEF\xBB\xBF")) text.erase(0, 3);
}

}  // namespace

void Resources::SetRoot(std::string root) {
    ResourceState& s = State();
    std::lock_guard lock(s.mutex);
    if (root.empty()) {
        s.root.reset();
    } else {
        s.root = std::move(root);
    }
    // A name missing under the old root may be logged again under the new one.
    s.reported.clear();
    ++s.rootChanges;
}

uint64_t Resources::RootChanges() {
    ResourceState& s = State();
    std::lock_guard lock(s.mutex);
    return s.rootChanges;
}

std::string Resources::Root() {
    ResourceState& s = State();
    {
        std::lock_guard lock(s.mutex);
        if (s.root) return *s.root;
    }
    const char* env = std::getenv("CLIENT_RESOURCES");
    return env ? std::string(env) : std::string();
}

bool Resources::IsSafePath(std::string_view path) {
    if (path.empty()) return false;
    if (path.find('\0') != std::string_view::npos) return false;
    if (path.front() == '/' || path.front() == '\\') return false;
    if (path.size() >= 2 && path[1] == ':') return false;  // "C:..." would leave the root too
    size_t start = 0;
    while (start <= path.size()) {
        size_t end = path.find_first_of("/\\", start);
        if (end == std::string_view::npos) end = path.size();
        // Whole components are compared: "a/../b" gives "a", then "..", and is refused, while
        // "a..b" passes.
        if (path.substr(start, end - start) == "..") return false;
        start = end + 1;
    }
    return true;
}

std::optional<std::string> Resources::LoadText(std::string_view path) {
    return Load(path, Log::Level::Warning);
}

std::optional<std::string> Resources::Load(std::string_view path, Log::Level missing) {
    if (!IsSafePath(path)) {
        ReportOnce("Resource path refused: ", path);
        return std::nullopt;
    }
    const std::string root = Root();
    if (!root.empty()) {
        // The name must have passed IsSafePath by now: joining an absolute path with "/" would
        // drop the root.
        const std::filesystem::path base = std::filesystem::path(root) / std::string(path);
        for (const char* suffix : {"", ".txt", ".json", ".bytes"}) {
            std::filesystem::path file = base;
            // The suffix is appended and replaces no extension, so "a.b" is tried as "a.b",
            // "a.b.txt", "a.b.json" and "a.b.bytes"; the first readable file wins.
            file += suffix;
            if (auto text = ReadFile(file)) {
                StripBom(*text);
                return text;
            }
        }
    }
    // Reached with no root set as well as after all four tries fail.
    ReportOnce("Resource not found: ", path, missing);
    return std::nullopt;
}

std::vector<std::string> Resources::LoadAtlas(std::string_view name) {
    if (name.starts_with("Atlas/")) name.remove_prefix(6);
    std::string path = "Atlas/";
    path.append(name);
    path.append(".atlas");
    std::vector<std::string> sprites;
    // No art ships with the client, so an atlas without its list is the usual case, not a fault:
    // the placeholders draw the sprite names.
    const auto text = Load(path, Log::Level::Info);
    if (!text) return sprites;
    // Lines may end with CR, LF or both.
    size_t start = 0;
    while (start < text->size()) {
        size_t end = text->find_first_of("\r\n", start);
        if (end == std::string::npos) end = text->size();
        const std::string_view line = std::string_view(*text).substr(start, end - start);
        const size_t first = line.find_first_not_of(" \t");
        // CR LF yields an empty line between the two characters, dropped here along with blank
        // ones. For "  hero " first is 2 and last is 5, which gives "hero".
        if (first != std::string_view::npos) {
            const size_t last = line.find_last_not_of(" \t");
            sprites.emplace_back(line.substr(first, last - first + 1));
        }
        start = end + 1;
    }
    return sprites;
}

}  // namespace eng
