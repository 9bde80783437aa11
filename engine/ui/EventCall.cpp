#include "engine/ui/EventCall.h"

#include <algorithm>

namespace eng::ui {

bool AddCall(EventCalls& calls, Behaviour* target, std::string_view method, bool oneShot) {
    if (!target || method.empty()) return false;
    for (const EventCall& c : calls)
        if (c.target.get() == target && c.method == method) return false;
    calls.push_back(EventCall{target, std::string(method), oneShot});
    return true;
}

void SetCall(EventCalls& calls, Behaviour* target, std::string_view method) {
    calls.clear();
    AddCall(calls, target, method);
}

bool RemoveCall(EventCalls& calls, Behaviour* target, std::string_view method) {
    return std::erase_if(
               calls, [&](const EventCall& c) { return c.target.get() == target && c.method == method; }) > 0;
}

void Fire(EventCalls& calls, const Callbacks& callbacks) {
    if (calls.empty() && callbacks.empty()) return;
    const EventCalls run = calls;
    std::erase_if(calls, [](const EventCall& c) { return c.oneShot; });
    const Callbacks plain = callbacks;
    for (const EventCall& c : run)
        if (Behaviour* b = c.target.get()) b->CallByName(c.method);
    for (const auto& f : plain)
        if (f) f();
}

void RemapCalls(EventCalls& calls, const CloneMap& map) {
    for (EventCall& c : calls)
        c.target = MapComponent(map, c.target.get());
}

}  // namespace eng::ui
