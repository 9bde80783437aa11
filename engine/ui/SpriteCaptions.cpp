/*
 * Keeps captions in one program-wide registry, a map from atlas to a map from sprite name to text.
 * Set and Clear raise a generation number when they change something, so a caller holding a found
 * caption can compare numbers instead of searching again.
 */
#include "engine/ui/SpriteCaptions.h"

#include <functional>
#include <map>

namespace eng::ui {
namespace {

using Captions = std::map<std::string, std::string, std::less<>>;

struct Registry {
    std::map<std::string, Captions, std::less<>> byAtlas;
    uint64_t generation = 0;
};

Registry& The() {
    static Registry registry;
    return registry;
}

}  // namespace

void SpriteCaptions::Set(std::string_view atlas, std::string_view sprite, std::string_view caption) {
    Registry& r = The();
    auto at = r.byAtlas.find(atlas);
    if (caption.empty()) {
        if (at == r.byAtlas.end()) return;
        if (auto it = at->second.find(sprite); it != at->second.end()) {
            // The atlas keeps its map even when this was the last caption in it.
            at->second.erase(it);
            ++r.generation;
        }
        return;
    }
    if (at == r.byAtlas.end()) at = r.byAtlas.emplace(std::string(atlas), Captions{}).first;
    auto it = at->second.find(sprite);
    // Setting the same text again leaves the generation alone, so kept results stay good.
    if (it != at->second.end() && it->second == caption) return;
    if (it == at->second.end())
        at->second.emplace(std::string(sprite), std::string(caption));
    else
        it->second.assign(caption);
    ++r.generation;
}

const std::string* SpriteCaptions::Find(std::string_view atlas, std::string_view sprite) {
    const Registry& r = The();
    for (const std::string_view a : {atlas, std::string_view()}) {
        const auto at = r.byAtlas.find(a);
        if (at == r.byAtlas.end()) continue;
        if (const auto it = at->second.find(sprite); it != at->second.end()) return &it->second;
        // The atlas asked for was the empty one, so a second pass would repeat the same search.
        if (a.empty()) break;
    }
    return nullptr;
}

void SpriteCaptions::Clear() {
    Registry& r = The();
    if (r.byAtlas.empty()) return;
    r.byAtlas.clear();
    ++r.generation;
}

uint64_t SpriteCaptions::Generation() {
    return The().generation;
}

}  // namespace eng::ui
