#include "engine/physics/Physics.h"

#include <algorithm>
#include <exception>
#include <vector>

#include "engine/log/Log.h"
#include "engine/object/Behaviour.h"
#include "engine/object/GameObject.h"
#include "engine/physics/Body.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Registry.h"
#include "engine/time/Time.h"

namespace eng {
namespace physics {

Registry& TheRegistry() {
    static Registry* registry = new Registry;
    return *registry;
}

uint64_t Register(Collider* c) {
    Registry& r = TheRegistry();
    r.colliders.push_back({r.nextSerial, c});
    return r.nextSerial++;
}

namespace {

// Serials grow with the list's order, so a box is found by halves.
ColliderSlot* SlotOf(uint64_t serial) {
    Registry& r = TheRegistry();
    auto it = std::lower_bound(r.colliders.begin(), r.colliders.end(), serial,
                               [](const ColliderSlot& s, uint64_t key) { return s.serial < key; });
    return it != r.colliders.end() && it->serial == serial ? &*it : nullptr;
}

}  // namespace

void Unregister(const Collider* c) {
    ColliderSlot* slot = SlotOf(c->serial());
    if (!slot || slot->c != c) return;
    slot->c = nullptr;
    ++TheRegistry().deadColliders;
}

void Register(Body* b) {
    TheRegistry().bodies.push_back(b);
}

void Unregister(const Body* b) {
    Registry& r = TheRegistry();
    auto it = std::find(r.bodies.begin(), r.bodies.end(), b);
    if (it == r.bodies.end()) return;
    *it = nullptr;
    ++r.deadBodies;
}

Collider* Find(uint64_t serial) {
    const ColliderSlot* slot = SlotOf(serial);
    return slot ? slot->c : nullptr;
}

}  // namespace physics

namespace {

struct Entry {
    Box box;
    Collider* c;
};

// A contact of two boxes, the older first, with the generations they had when it was seen.
struct Pair {
    uint64_t a, b;
    uint32_t ga, gb;
    Collider* ca;
    Collider* cb;
};

bool Before(const Pair& x, const Pair& y) {
    return x.a != y.a ? x.a < y.a : x.b < y.b;
}

struct State {
    std::vector<Entry> entries;
    std::vector<Pair> previous, current, exits, enters, stays;
};

State& TheState() {
    static State* state = new State;
    return *state;
}

enum class Event { Enter, Stay, Exit };

template <class F>
void Guarded(F&& f) {
    try {
        f();
    } catch (const std::exception& e) {
        Log::Line("Trigger failed: ", e.what());
    } catch (...) {
        Log::Line("Trigger failed");
    }
}

bool StillInContact(const Pair& p) {
    return p.ca->Participates() && p.cb->Participates() && p.ca->generation() == p.ga &&
           p.cb->generation() == p.gb;
}

// The behaviours of one side, in component order, while the contact still stands.
void DeliverSide(const Pair& p, Collider& self, Collider& other, Event e) {
    GameObject* obj = self.gameObject();
    const size_t n = obj->components().size();
    for (size_t i = 0; i < n && i < obj->components().size(); ++i) {
        if (!StillInContact(p)) return;
        auto* b = ComponentAs<Behaviour>(obj->components()[i].get());
        if (!b || !b->IsAlive()) continue;
        Guarded([&] {
            switch (e) {
                case Event::Enter:
                    b->OnTriggerEnter(&other);
                    break;
                case Event::Stay:
                    b->OnTriggerStay(&other);
                    break;
                case Event::Exit:
                    b->OnTriggerExit(&other);
                    break;
            }
        });
    }
}

void Deliver(const Pair& p, Event e) {
    if (!StillInContact(p)) return;
    DeliverSide(p, *p.ca, *p.cb, e);
    DeliverSide(p, *p.cb, *p.ca, e);
}

void MoveBodies(float dt, int64_t frame) {
    physics::Registry& r = physics::TheRegistry();
    for (size_t i = 0; i < r.bodies.size(); ++i) {
        Body* b = r.bodies[i];
        if (!b || !b->IsAlive() || b->bornFrame() >= frame) continue;
        GameObject* obj = b->gameObject();
        if (!obj || !obj->activeInHierarchy()) continue;
        b->velocity = b->velocity + Physics::gravity * (b->gravityScale * dt);
        obj->localPosition = obj->localPosition + b->velocity * dt;
    }
}

void Compact() {
    physics::Registry& r = physics::TheRegistry();
    if (r.deadColliders > 64 && r.deadColliders * 4 > r.colliders.size()) {
        std::erase_if(r.colliders, [](const physics::ColliderSlot& s) { return s.c == nullptr; });
        r.deadColliders = 0;
    }
    if (r.deadBodies > 64 && r.deadBodies * 4 > r.bodies.size()) {
        std::erase(r.bodies, nullptr);
        r.deadBodies = 0;
    }
}

// The boxes that touch now, paired by serial.
void FindPairs(State& s, int64_t frame) {
    s.entries.clear();
    for (const physics::ColliderSlot& slot : physics::TheRegistry().colliders)
        if (Collider* c = slot.c; c && c->bornFrame() < frame && c->Participates())
            s.entries.push_back({c->WorldBox(), c});
    std::sort(s.entries.begin(), s.entries.end(),
              [](const Entry& x, const Entry& y) { return x.box.xMin < y.box.xMin; });
    s.current.clear();
    const size_t n = s.entries.size();
    for (size_t i = 0; i < n; ++i) {
        const Entry& e = s.entries[i];
        for (size_t j = i + 1; j < n && s.entries[j].box.xMin < e.box.xMax; ++j) {
            const Entry& f = s.entries[j];
            if (!e.box.Overlaps(f.box) || !e.c->Meets(*f.c) || e.c->gameObject() == f.c->gameObject())
                continue;
            Collider* older = e.c->serial() < f.c->serial() ? e.c : f.c;
            Collider* newer = older == e.c ? f.c : e.c;
            s.current.push_back(
                {older->serial(), newer->serial(), older->generation(), newer->generation(), older, newer});
        }
    }
    std::sort(s.current.begin(), s.current.end(), Before);
}

// What ended, what began and what goes on since the last pass.
void Classify(State& s) {
    s.exits.clear();
    s.enters.clear();
    s.stays.clear();
    size_t i = 0, j = 0;
    while (i < s.previous.size() || j < s.current.size()) {
        if (j == s.current.size() || (i < s.previous.size() && Before(s.previous[i], s.current[j]))) {
            s.exits.push_back(s.previous[i++]);
        } else if (i == s.previous.size() || Before(s.current[j], s.previous[i])) {
            s.enters.push_back(s.current[j++]);
        } else {
            const Pair& was = s.previous[i++];
            const Pair& now = s.current[j++];
            // A box that went off and on again between the passes meets anew.
            if (was.ga == now.ga && was.gb == now.gb)
                s.stays.push_back(now);
            else
                s.enters.push_back(now);
        }
    }
}

}  // namespace

void Physics::Step(float dt) {
    State& s = TheState();
    const int64_t frame = Time::frameCount;
    Compact();
    MoveBodies(dt, frame);
    FindPairs(s, frame);
    Classify(s);
    for (Pair& p : s.exits) {
        // The last pass's boxes may be gone since: only two that still stand, unchanged, part.
        p.ca = physics::Find(p.a);
        p.cb = p.ca ? physics::Find(p.b) : nullptr;
        if (p.ca && p.cb) Deliver(p, Event::Exit);
    }
    for (const Pair& p : s.enters)
        Deliver(p, Event::Enter);
    for (const Pair& p : s.stays)
        Deliver(p, Event::Stay);
    s.previous.swap(s.current);
}

void Physics::Reset() {
    State& s = TheState();
    s.entries.clear();
    s.previous.clear();
    s.current.clear();
    s.exits.clear();
    s.enters.clear();
    s.stays.clear();
    gravity = kDefaultGravity;
}

size_t Physics::ContactCount() {
    return TheState().previous.size();
}

bool Physics::Touching(const Collider& a, const Collider& b) {
    const State& s = TheState();
    const Collider& older = a.serial() < b.serial() ? a : b;
    const Collider& newer = &older == &a ? b : a;
    const Pair key{older.serial(), newer.serial(), 0, 0, nullptr, nullptr};
    auto it = std::lower_bound(s.previous.begin(), s.previous.end(), key, Before);
    return it != s.previous.end() && it->a == key.a && it->b == key.b && a.Participates() &&
           b.Participates() && it->ga == older.generation() && it->gb == newer.generation();
}

}  // namespace eng
