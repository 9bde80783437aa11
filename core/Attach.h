#pragma once

#include <initializer_list>
#include <string_view>

#include "engine/object/Component.h"
#include "engine/object/GameObject.h"
#include "engine/object/Group.h"

// How a feature built later attaches to an earlier one that acts on it (a town button opening its
// screen, the drag blockers, the roster as picker, a reply writing its figures): the later screen
// puts an object into a group the earlier code names (eng::Group), from its screen builder, and
// the earlier code asks the group, never the later class. The group's name is a constant of the
// earlier header; the method names it calls are listed beside it.
namespace attach {

// Puts the objects the parts of a screen sit on (its panel, itself, a mark) into the group, in
// that order; a null part is passed over.
inline void Join(std::string_view group, std::initializer_list<const eng::Component*> parts) {
    for (const eng::Component* part : parts)
        if (part) eng::Group::Add(part->gameObject(), group);
}

// The game's own test of a screen: shown while its panel sits at local x 0.
inline bool Shown(const eng::GameObject& panel) {
    return panel.alive() && panel.localPosition.x == 0;
}

// Whether a member of the group is shown; members are the screens' panels.
inline bool AnyShown(std::string_view group) {
    return eng::Group::First(group, [](const eng::GameObject& obj) { return Shown(obj); }) != nullptr;
}

// The first shown member, or null.
inline eng::GameObject* FirstShown(std::string_view group) {
    return eng::Group::First(group, [](const eng::GameObject& obj) { return Shown(obj); });
}

}  // namespace attach
