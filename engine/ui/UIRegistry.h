#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/ui/Element.h"

namespace eng::ui {

// Live elements of one kind in creation order. A freed element leaves a hole instead of being
// erased, so a frame step can walk the list by index while callbacks create or free elements;
// holes are squeezed out between steps.
class ElementList {
  public:
    void Add(Element* e) { items_.push_back(Slot{e->order(), e}); }
    void Remove(const Element* e);
    void Compact(bool force = false);
    size_t size() const { return items_.size(); }
    Element* operator[](size_t i) const { return items_[i].element; }

  private:
    struct Slot {
        uint64_t order;
        Element* element;  // null once freed
    };
    std::vector<Slot> items_;
    size_t holes_ = 0;
};

// Internal to the widget layer.
class UIRegistry {
  public:
    static UIRegistry& Get();

    ElementList& Of(Element::Kind kind) { return lists_[static_cast<size_t>(kind)]; }
    uint64_t NextOrder() { return nextOrder_++; }
    void CompactAll(bool force = false);

  private:
    std::array<ElementList, static_cast<size_t>(Element::Kind::Count)> lists_;
    uint64_t nextOrder_ = 1;
};

// Calls f(T&) for each live, attached element of the kind, in creation order. Elements made
// during the walk wait for the next one.
template <class T, class F>
void ForEachLive(Element::Kind kind, F&& f) {
    ElementList& list = UIRegistry::Get().Of(kind);
    const size_t n = list.size();
    for (size_t i = 0; i < n; ++i)
        if (Element* e = list[i]; e && e->IsAlive() && e->gameObject()) f(static_cast<T&>(*e));
}

}  // namespace eng::ui
