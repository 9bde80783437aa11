/*
 * Enters an element in the registry list of its kind on construction and takes it out on
 * destruction; a copy keeps the kind and the enabled flag but gets its own order number.
 */
#include "engine/ui/Element.h"

#include "engine/object/GameObject.h"
#include "engine/ui/UIRegistry.h"

namespace eng::ui {

Element::Element(Kind kind) : kind_(kind), order_(UIRegistry::Get().NextOrder()) {
    UIRegistry::Get().Of(kind_).Add(this);
}

Element::Element(const Element& other)
    : Component(other), enabled(other.enabled), kind_(other.kind_), order_(UIRegistry::Get().NextOrder()) {
    UIRegistry::Get().Of(kind_).Add(this);
}

Element::~Element() {
    UIRegistry::Get().Of(kind_).Remove(this);
}

bool Element::IsActive() const {
    return IsAlive() && enabled && gameObject() && gameObject()->activeInHierarchy();
}

}  // namespace eng::ui
