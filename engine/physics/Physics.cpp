#include "engine/physics/Physics.h"

#include <algorithm>
#include <array>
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

// A box taking part in this pass; entries are made in the order of the boxes' age. Its object's
// behaviours are listed in handlers[firstHandler, endHandler) when a contact first needs them.
struct Entry {
    Box box;
    Collider* c;
    GameObject* obj;
    uint64_t serial;
    uint32_t generation;
    uint32_t layer, mask;
    uint32_t firstHandler = 0, endHandler = 0;
    bool listed = false;
};

// A contact of two boxes, the older first, with the generations they had when it was seen, and
// their entries in the pass that found it.
struct Pair {
    uint64_t a, b;
    uint32_t ga, gb;
    Collider* ca;
    Collider* cb;
    uint32_t ea, eb;
};
constexpr uint32_t kNoEntry = ~0u;
// Partners of one box beyond this many are sorted by std::sort, fewer by insertion.
constexpr uint32_t kShortRun = 16;

bool Before(const Pair& x, const Pair& y) {
    return x.a != y.a ? x.a < y.a : x.b < y.b;
}

// What the sweep looks at of an entry, side by side in the order of the left edges.
struct SweepBox {
    Box box;
    uint32_t layer, mask;
    const GameObject* obj;
    uint32_t entry;
    uint32_t kind;  // which (layer, mask) it has, among those of the pass
};

// Boxes of one (layer, mask) meet those of another only when each layer is in the other's mask, so
// the sweep goes kind against kind and never looks at two boxes that cannot meet (two monsters of
// a crowd, say). A pass with more kinds than this sweeps everything together.
constexpr uint32_t kMaxKinds = 16;

struct State {
    std::vector<Entry> entries;
    std::vector<SweepBox> byX;     // entries by their left edge
    std::vector<uint32_t> slots;   // the last pass's order, for this one's sort
    std::vector<uint32_t> fresh;   // entries new to the order
    std::vector<uint32_t> byKind;  // positions in byX, kind after kind, each in byX order
    uint32_t kinds = 0;
    std::array<uint32_t, kMaxKinds> kindLayer{}, kindMask{}, kindStart{}, kindCount{};
    std::vector<uint32_t> touching;  // pairs of entries found by the sweep: older, newer, ...
    std::vector<uint32_t> first;     // per entry, where its newer partners start in partners
    std::vector<uint32_t> partners;
    std::vector<Behaviour*> handlers;
    std::vector<Pair> previous, current, exits;
    std::vector<uint8_t> began;  // per current pair: 1 a contact that begins, 0 one that goes on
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
        Log::Error("Trigger failed: ", e.what());
    } catch (...) {
        Log::Error("Trigger failed");
    }
}

// A box that stopped taking part has moved its generation: the contact is over.
bool StillInContact(const Pair& p) {
    return p.ca->generation() == p.ga && p.cb->generation() == p.gb;
}

template <class F>
void ForEachBehaviour(GameObject& obj, F&& f) {
    const size_t n = obj.components().size();
    for (size_t i = 0; i < n && i < obj.components().size(); ++i)
        if (auto* b = ComponentAs<Behaviour>(obj.components()[i].get())) f(*b);
}

void Call(Behaviour& b, Event e, Collider& other) {
    Guarded([&] {
        switch (e) {
            case Event::Enter:
                b.OnTriggerEnter(&other);
                break;
            case Event::Stay:
                b.OnTriggerStay(&other);
                break;
            case Event::Exit:
                b.OnTriggerExit(&other);
                break;
        }
    });
}

// One side's behaviours, in component order, while the contact still stands. Behaviours are listed
// once a pass for each box; one added during the pass hears from the next.
void DeliverSide(State& s, const Pair& p, uint32_t entry, Collider& self, Collider& other, Event e) {
    if (entry == kNoEntry) {
        ForEachBehaviour(*self.gameObject(), [&](Behaviour& b) {
            if (b.IsAlive() && StillInContact(p)) Call(b, e, other);
        });
        return;
    }
    Entry& en = s.entries[entry];
    if (!en.listed) {
        en.listed = true;
        en.firstHandler = static_cast<uint32_t>(s.handlers.size());
        ForEachBehaviour(*en.obj, [&](Behaviour& b) { s.handlers.push_back(&b); });
        en.endHandler = static_cast<uint32_t>(s.handlers.size());
    }
    for (uint32_t i = en.firstHandler; i < en.endHandler; ++i) {
        Behaviour* b = s.handlers[i];
        if (!StillInContact(p)) return;
        if (b->IsAlive()) Call(*b, e, other);
    }
}

void Deliver(State& s, const Pair& p, Event e) {
    DeliverSide(s, p, p.ea, *p.ca, *p.cb, e);
    DeliverSide(s, p, p.eb, *p.cb, *p.ca, e);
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

bool MeetsAt(const SweepBox& e, const SweepBox& f) {
    return (e.layer & f.mask) && (f.layer & e.mask) && e.obj != f.obj && e.box.Overlaps(f.box);
}

void Touch(State& s, const SweepBox& e, const SweepBox& f) {
    s.touching.push_back(std::min(e.entry, f.entry));
    s.touching.push_back(std::max(e.entry, f.entry));
}

// The entries in order of their left edges, starting from the last pass's order: boxes move a little
// from pass to pass, so the insertion sort has little to do.
void SortByX(State& s) {
    const auto n = static_cast<uint32_t>(s.entries.size());
    const auto last = static_cast<uint32_t>(s.slots.size());
    std::fill(s.slots.begin(), s.slots.end(), kNoEntry);
    s.fresh.clear();
    for (uint32_t i = 0; i < n; ++i) {
        const uint32_t hint = s.entries[i].c->sweepHint;
        if (hint < last && s.slots[hint] == kNoEntry)
            s.slots[hint] = i;
        else
            s.fresh.push_back(i);
    }
    s.byX.clear();
    const auto add = [&](uint32_t i) {
        const Entry& e = s.entries[i];
        s.byX.push_back({e.box, e.layer, e.mask, e.obj, i, 0});
    };
    for (uint32_t i : s.slots)
        if (i != kNoEntry) add(i);
    for (uint32_t i : s.fresh)
        add(i);
    for (uint32_t i = 1; i < n; ++i)
        for (uint32_t j = i; j > 0 && s.byX[j - 1].box.xMin > s.byX[j].box.xMin; --j)
            std::swap(s.byX[j - 1], s.byX[j]);
    s.slots.resize(n);
    for (uint32_t i = 0; i < n; ++i)
        s.entries[s.byX[i].entry].c->sweepHint = i;
}

// Sorts the boxes into their kinds; false when there are too many kinds to keep apart.
bool SortByKind(State& s) {
    s.kinds = 0;
    s.kindCount.fill(0);
    uint32_t k = 0;
    for (SweepBox& b : s.byX) {
        // Neighbours are often of one kind: the last kind is tried first.
        if (k >= s.kinds || s.kindLayer[k] != b.layer || s.kindMask[k] != b.mask) {
            k = 0;
            while (k < s.kinds && (s.kindLayer[k] != b.layer || s.kindMask[k] != b.mask))
                ++k;
        }
        if (k == s.kinds) {
            if (s.kinds == kMaxKinds) return false;
            s.kindLayer[k] = b.layer;
            s.kindMask[k] = b.mask;
            ++s.kinds;
        }
        b.kind = k;
        ++s.kindCount[k];
    }
    uint32_t start = 0;
    for (uint32_t k = 0; k < s.kinds; ++k) {
        s.kindStart[k] = start;
        start += s.kindCount[k];
    }
    s.byKind.resize(s.byX.size());
    std::array<uint32_t, kMaxKinds> at = s.kindStart;
    for (uint32_t i = 0; i < s.byX.size(); ++i)
        s.byKind[at[s.byX[i].kind]++] = i;
    return true;
}

// Every pair of one list of boxes (positions in byX, in x order) that touch.
void SweepOne(State& s, const uint32_t* list, uint32_t count) {
    for (uint32_t i = 0; i < count; ++i) {
        const SweepBox& e = s.byX[list[i]];
        for (uint32_t j = i + 1; j < count; ++j) {
            const SweepBox& f = s.byX[list[j]];
            if (f.box.xMin >= e.box.xMax) break;
            if (MeetsAt(e, f)) Touch(s, e, f);
        }
    }
}

// Every pair of a box of list a and one of list b that touch: each box looks ahead in the other list
// from its own left edge (list a at equal edges), so a pair is found once.
void SweepTwo(State& s, const uint32_t* a, uint32_t na, const uint32_t* b, uint32_t nb) {
    const auto ahead = [&](const uint32_t* mine, uint32_t nm, const uint32_t* other, uint32_t no,
                           bool sameEdge) {
        uint32_t from = 0;
        for (uint32_t i = 0; i < nm; ++i) {
            const SweepBox& e = s.byX[mine[i]];
            while (from < no && (s.byX[other[from]].box.xMin < e.box.xMin ||
                                 (!sameEdge && s.byX[other[from]].box.xMin == e.box.xMin)))
                ++from;
            for (uint32_t j = from; j < no; ++j) {
                const SweepBox& f = s.byX[other[j]];
                if (f.box.xMin >= e.box.xMax) break;
                if (MeetsAt(e, f)) Touch(s, e, f);
            }
        }
    };
    ahead(a, na, b, nb, true);
    ahead(b, nb, a, na, false);
}

// The boxes that touch now, paired by serial.
void FindPairs(State& s, int64_t frame) {
    s.entries.clear();
    s.handlers.clear();
    for (const physics::ColliderSlot& slot : physics::TheRegistry().colliders)
        if (Collider* c = slot.c; c && c->bornFrame() < frame && c->Participates())
            s.entries.push_back(
                {c->WorldBox(), c, c->gameObject(), c->serial(), c->generation(), c->layer, c->mask});
    const auto n = static_cast<uint32_t>(s.entries.size());
    SortByX(s);

    // Pairs are kept as (older, newer), entries being in the order of age.
    s.touching.clear();
    if (!SortByKind(s)) {
        s.byKind.resize(n);
        for (uint32_t i = 0; i < n; ++i)
            s.byKind[i] = i;
        SweepOne(s, s.byKind.data(), n);
    } else {
        for (uint32_t k = 0; k < s.kinds; ++k)
            for (uint32_t m = k; m < s.kinds; ++m) {
                if (!(s.kindLayer[k] & s.kindMask[m]) || !(s.kindLayer[m] & s.kindMask[k])) continue;
                const uint32_t* a = s.byKind.data() + s.kindStart[k];
                if (k == m)
                    SweepOne(s, a, s.kindCount[k]);
                else
                    SweepTwo(s, a, s.kindCount[k], s.byKind.data() + s.kindStart[m], s.kindCount[m]);
            }
    }

    // Into the order of (older, newer) by counting: few partners per box, sorted in place.
    s.first.assign(n + 1, 0);
    const size_t pairs = s.touching.size() / 2;
    for (size_t k = 0; k < pairs; ++k)
        ++s.first[s.touching[2 * k] + 1];
    for (uint32_t i = 0; i < n; ++i)
        s.first[i + 1] += s.first[i];
    s.partners.resize(pairs);
    for (size_t k = 0; k < pairs; ++k)
        s.partners[s.first[s.touching[2 * k]]++] = s.touching[2 * k + 1];
    // first[i] now ends entry i's partners; they start where entry i - 1's end.
    s.current.clear();
    uint32_t begin = 0;
    for (uint32_t i = 0; i < n; ++i) {
        const uint32_t end = s.first[i];
        // Most boxes have a few partners, sorted in place; a long reach meets many, sorted so too.
        if (end - begin > kShortRun)
            std::sort(s.partners.begin() + begin, s.partners.begin() + end);
        else
            for (uint32_t k = begin + 1; k < end; ++k)
                for (uint32_t m = k; m > begin && s.partners[m - 1] > s.partners[m]; --m)
                    std::swap(s.partners[m - 1], s.partners[m]);
        const Entry& older = s.entries[i];
        for (uint32_t k = begin; k < end; ++k) {
            const Entry& newer = s.entries[s.partners[k]];
            s.current.push_back({older.serial, newer.serial, older.generation, newer.generation, older.c,
                                 newer.c, i, s.partners[k]});
        }
        begin = end;
    }
}

// What ended since the last pass, and which of the current contacts began.
void Classify(State& s) {
    s.exits.clear();
    s.began.assign(s.current.size(), 1);
    size_t i = 0, j = 0;
    while (i < s.previous.size() || j < s.current.size()) {
        if (j == s.current.size() || (i < s.previous.size() && Before(s.previous[i], s.current[j]))) {
            s.exits.push_back(s.previous[i++]);
        } else if (i == s.previous.size() || Before(s.current[j], s.previous[i])) {
            ++j;
        } else {
            const Pair& was = s.previous[i++];
            const Pair& now = s.current[j];
            // A box that went off and on again between the passes meets anew.
            s.began[j++] = was.ga != now.ga || was.gb != now.gb;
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
        p.ea = p.eb = kNoEntry;
        if (p.ca && p.cb && p.ca->Participates() && p.cb->Participates()) Deliver(s, p, Event::Exit);
    }
    for (size_t i = 0; i < s.current.size(); ++i)
        if (s.began[i]) Deliver(s, s.current[i], Event::Enter);
    for (size_t i = 0; i < s.current.size(); ++i)
        if (!s.began[i]) Deliver(s, s.current[i], Event::Stay);
    s.previous.swap(s.current);
}

void Physics::Reset() {
    State& s = TheState();
    s.entries.clear();
    s.handlers.clear();
    s.slots.clear();
    s.previous.clear();
    s.current.clear();
    s.exits.clear();
    s.began.clear();
    gravity = kDefaultGravity;
}

size_t Physics::ContactCount() {
    return TheState().previous.size();
}

bool Physics::Touching(const Collider& a, const Collider& b) {
    const State& s = TheState();
    const Collider& older = a.serial() < b.serial() ? a : b;
    const Collider& newer = &older == &a ? b : a;
    const Pair key{older.serial(), newer.serial(), 0, 0, nullptr, nullptr, kNoEntry, kNoEntry};
    auto it = std::lower_bound(s.previous.begin(), s.previous.end(), key, Before);
    return it != s.previous.end() && it->a == key.a && it->b == key.b && a.Participates() &&
           b.Participates() && it->ga == older.generation() && it->gb == newer.generation();
}

}  // namespace eng
