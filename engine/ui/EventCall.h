#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/object/Behaviour.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"

namespace eng::ui {

// A method called by name on a behaviour when a widget event happens (a click, a change, a tween's
// end). A destroyed target or an unknown name does nothing.
struct EventCall {
    Ref<Behaviour> target;
    std::string method;
    bool oneShot = false;  // removed once it has run
};

using EventCalls = std::vector<EventCall>;
using Callbacks = std::vector<std::function<void()>>;

// Adds target.method unless that pair is listed already; false for a null target or empty name.
bool AddCall(EventCalls& calls, Behaviour* target, std::string_view method, bool oneShot = false);
// Replaces the list with the one call.
void SetCall(EventCalls& calls, Behaviour* target, std::string_view method);
bool RemoveCall(EventCalls& calls, Behaviour* target, std::string_view method);

// Runs every call, then every callback, each in list order. Works on copies, so a handler may
// edit the lists or destroy the widget that fired.
void Fire(EventCalls& calls, const Callbacks& callbacks);

// Points targets that lie inside a copied subtree at their copies.
void RemapCalls(EventCalls& calls, const CloneMap& map);

// CloneMap for any component pointer: goes through Component* so that a class whose Component
// base is not at offset zero is still found.
template <class T>
T* MapComponent(const CloneMap& map, T* original) {
    if (!original) return nullptr;
    Component* mapped = map.Map(static_cast<Component*>(original));
    return static_cast<T*>(mapped);
}

}  // namespace eng::ui
