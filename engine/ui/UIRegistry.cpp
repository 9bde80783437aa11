/*
 * Keeps the element lists walkable while elements come and go: Remove only empties a slot, and
 * Compact closes the gaps later.
 */
#include "engine/ui/UIRegistry.h"

#include <algorithm>

namespace eng::ui {

void ElementList::Remove(const Element* e) {
    // The binary search relies on elements being added in rising order().
    auto it = std::lower_bound(items_.begin(), items_.end(), e->order(),
                               [](const Slot& s, uint64_t order) { return s.order < order; });
    if (it == items_.end() || it->element != e) return;
    it->element = nullptr;
    ++holes_;
}

void ElementList::Compact(bool force) {
    if (holes_ == 0) return;
    // Waits until at least 32 slots and a quarter of the list are empty: of 200 slots, 40 holes
    // stay and 50 are squeezed out.
    if (!force && (holes_ < 32 || holes_ * 4 < items_.size())) return;
    std::erase_if(items_, [](const Slot& s) { return s.element == nullptr; });
    holes_ = 0;
}

UIRegistry& UIRegistry::Get() {
    // Never freed: objects still alive when the program exits unregister from their destructors.
    static UIRegistry* registry = new UIRegistry;
    return *registry;
}

void UIRegistry::CompactAll(bool force) {
    for (ElementList& list : lists_)
        list.Compact(force);
}

}  // namespace eng::ui
