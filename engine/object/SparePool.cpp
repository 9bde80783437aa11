/*
 * Works as a stack: PutAway pushes a hidden object onto the end and Take pops from that end,
 * dropping references whose object has died, before it falls back to a new copy.
 */
#include "engine/object/SparePool.h"

#include <algorithm>

#include "engine/object/GameObject.h"

namespace eng {

GameObject* SparePool::Take(const GameObject* templ, GameObject* parent) {
    while (!spare_.empty()) {
        GameObject* spare = spare_.back().get();
        spare_.pop_back();
        // A spare keeps its old parent; the arguments matter just for a new copy.
        if (spare) return spare;
    }
    if (!templ || !parent) return nullptr;
    return GameObject::Instantiate(templ, parent);
}

void SparePool::PutAway(GameObject* obj) {
    if (!obj) return;
    obj->SetActive(false);
    spare_.emplace_back(obj);
}

size_t SparePool::spareCount() const {
    return static_cast<size_t>(std::count_if(spare_.begin(), spare_.end(),
                                             [](const Ref<GameObject>& r) { return r.get() != nullptr; }));
}

}  // namespace eng
