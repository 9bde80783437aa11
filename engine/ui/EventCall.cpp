#include "engine/ui/EventCall.h"

#include <algorithm>
#include <memory>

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

namespace {

// The copies Fire works on, one pair per level of nesting (a handler may fire in turn). Kept from
// one event to the next, so that a steady frame's tween ends and clicks allocate nothing.
struct FireCopies {
    EventCalls calls;
    Callbacks plain;
};
std::vector<std::unique_ptr<FireCopies>> fireCopies;
size_t fireDepth = 0;

}  // namespace

void Fire(EventCalls& calls, const Callbacks& callbacks) {
    if (calls.empty() && callbacks.empty()) return;
    if (fireDepth == fireCopies.size()) fireCopies.push_back(std::make_unique<FireCopies>());
    FireCopies& copy = *fireCopies[fireDepth];
    // Leaves the level, and lets go of what the copies hold, however the handlers end.
    struct Level {
        FireCopies& copy;
        explicit Level(FireCopies& c) : copy(c) { ++fireDepth; }
        ~Level() {
            copy.plain.clear();
            for (EventCall& c : copy.calls)
                c.target = nullptr;
            --fireDepth;
        }
    } level(copy);
    copy.calls.assign(calls.begin(), calls.end());
    copy.plain.assign(callbacks.begin(), callbacks.end());
    std::erase_if(calls, [](const EventCall& c) { return c.oneShot; });
    for (const EventCall& c : copy.calls)
        if (Behaviour* b = c.target.get()) b->CallByName(c.method);
    for (const auto& f : copy.plain)
        if (f) f();
}

void RemapCalls(EventCalls& calls, const CloneMap& map) {
    for (EventCall& c : calls)
        c.target = MapComponent(map, c.target.get());
}

}  // namespace eng::ui
