/*
 * Owns the tree of objects, lists their behaviours in the order they were attached, and runs their
 * callbacks from that list. Death comes in two steps: Kill marks a subtree dead and runs OnDisable
 * and OnDestroy, but the memory stays until FreeDead, so pointers held by a running pass remain
 * usable. The Start, Update and OnGUI passes walk by index up to the count they began with, as
 * callbacks may attach or kill behaviours meanwhile. FreeDead has to run outside those passes,
 * since it frees objects and closes gaps in the list.
 */
#include "engine/object/World.h"

#include <algorithm>
#include <array>
#include <exception>

#include "engine/log/Log.h"
#include "engine/time/Time.h"

namespace eng {

namespace {

// Exceptions never cross a frame: one failing behaviour is logged and the frame goes on.
template <class F>
void Guarded(const char* step, F&& f) {
    try {
        f();
    } catch (const std::exception& e) {
        Log::Error(step, " failed: ", e.what());
    } catch (...) {
        Log::Error(step, " failed");
    }
}

}  // namespace

World& World::Get() {
    static World world;
    return world;
}

void World::OnAttached(GameObject* owner, Component* c) {
    c->owner_ = owner;
    auto* b = ComponentAs<Behaviour>(c);
    if (!b) return;
    // Numbers only grow and each slot goes to the end, so behaviours_ stays sorted by order, as
    // the binary search in Unregister needs.
    b->order_ = nextOrder_++;
    behaviours_.push_back(Slot{b->order_, b});
    pendingStart_.push_back(b);
    if (owner->activeInHierarchy()) {
        b->awakened_ = true;
        b->Awake();
        // Awake may have killed, disabled or hidden its own object, or led to OnEnable already, so
        // each condition is tested afresh.
        if (b->IsAlive() && b->enabled_ && owner->activeInHierarchy() && !b->enabledCalled_) {
            b->enabledCalled_ = true;
            b->OnEnable();
        }
    }
}

void World::AddRoot(std::unique_ptr<GameObject> obj) {
    roots_.push_back(std::move(obj));
}

std::unique_ptr<GameObject> World::Detach(GameObject* obj) {
    auto& list = obj->parent_ ? obj->parent_->children_ : roots_;
    auto it = std::find_if(list.begin(), list.end(), [&](const auto& p) { return p.get() == obj; });
    if (it == list.end()) return nullptr;
    // Moved out before the erase, which would otherwise destroy obj; a caller that drops the
    // result frees the subtree.
    std::unique_ptr<GameObject> owned = std::move(*it);
    list.erase(it);
    obj->parent_ = nullptr;
    return owned;
}

void World::DeliverActivation(GameObject* obj, bool active) {
    // The size is read each time round because Awake or OnEnable may add components; the flags
    // below keep those from being called twice.
    for (size_t i = 0; i < obj->components_.size(); ++i) {
        Component* c = obj->components_[i].get();
        if (c->IsAlive()) c->OnActiveChanged(active);
        auto* b = ComponentAs<Behaviour>(c);
        if (!b || !b->IsAlive()) continue;
        if (active) {
            if (!b->awakened_) {
                b->awakened_ = true;
                b->Awake();
            }
            if (b->IsAlive() && b->enabled_ && obj->activeInHierarchy() && !b->enabledCalled_) {
                b->enabledCalled_ = true;
                b->OnEnable();
            }
        } else {
            if (b->enabledCalled_) {
                b->enabledCalled_ = false;
                b->OnDisable();
            }
            scheduler_.Stop(b, {});  // a deactivated object's routines end
        }
    }
}

void World::DeliverEnable(Behaviour* b, bool on) {
    GameObject* obj = b->owner_;
    if (!obj || !obj->activeInHierarchy() || !b->awakened_) return;
    if (on && !b->enabledCalled_) {
        b->enabledCalled_ = true;
        // This may list b a second time, or after it has started; RunStarts drops entries already
        // started, so Start still runs once.
        pendingStart_.push_back(b);
        b->OnEnable();
    } else if (!on && b->enabledCalled_) {
        b->enabledCalled_ = false;
        b->OnDisable();
    }
}

void World::Unregister(Behaviour* b) {
    auto it = std::lower_bound(behaviours_.begin(), behaviours_.end(), b->order_,
                               [](const Slot& s, uint64_t o) { return s.order < o; });
    if (it != behaviours_.end() && it->b == b) {
        // Emptied rather than erased, since a pass may be walking the list by index; FreeDead
        // closes the gaps later.
        it->b = nullptr;
        ++deadBehaviours_;
    }
    std::replace(pendingStart_.begin(), pendingStart_.end(), b, static_cast<Behaviour*>(nullptr));
}

void World::KillTree(GameObject* obj) {
    obj->life_->alive = false;
    for (auto& c : obj->components_) {
        if (!c->IsAlive()) continue;
        c->life_->alive = false;
        if (auto* b = ComponentAs<Behaviour>(c.get())) {
            scheduler_.Stop(b, {});
            scheduler_.CancelInvokes(b, {});
            if (b->awakened_) b->OnDestroy();
            Unregister(b);
        }
    }
    for (auto& ch : obj->children_)
        if (ch->alive()) KillTree(ch.get());
}

void World::Kill(GameObject* obj) {
    if (!obj || !obj->alive()) return;
    // OnDisable first for the whole subtree, as when it is deactivated, then OnDestroy.
    if (obj->activeInHierarchy()) {
        obj->activeInHierarchy_ = false;
        // A figure's tree fits the fixed part; a bigger one spills into the vector.
        std::array<GameObject*, 64> fixed;
        std::vector<GameObject*> spilled;
        size_t size = 0;
        const auto push = [&](GameObject* o) {
            if (size < fixed.size())
                fixed[size] = o;
            else
                spilled.push_back(o);
            ++size;
        };
        push(obj);
        while (size > 0) {
            --size;
            // Entries 0 to 63 wait in fixed, the rest in spilled. With 66 waiting, size drops to
            // 65 and the object comes from the end of spilled; once size is below 64, fixed is
            // read again.
            GameObject* o = size < fixed.size() ? fixed[size] : spilled.back();
            if (size >= fixed.size()) spilled.pop_back();
            o->activeInHierarchy_ = false;
            DeliverActivation(o, false);
            for (auto& ch : o->children_)
                push(ch.get());
        }
    }
    KillTree(obj);
    deadObjects_.push_back(obj);
}

void World::Kill(Component* c) {
    if (!c || !c->IsAlive()) return;
    c->OnActiveChanged(false);
    if (auto* b = ComponentAs<Behaviour>(c)) {
        if (b->enabledCalled_) {
            b->enabledCalled_ = false;
            b->OnDisable();
        }
        // OnDisable ran while the component was alive; it is marked dead before OnDestroy, so a
        // Kill from there returns at once.
        c->life_->alive = false;
        scheduler_.Stop(b, {});
        scheduler_.CancelInvokes(b, {});
        if (b->awakened_) b->OnDestroy();
        Unregister(b);
    }
    c->life_->alive = false;
    deadComponents_.push_back(c);
}

// Asked at time 10 for 3 seconds and then for 1, it queues 13 and 11: the object dies in the first
// pass at or after 11, and the other entry is dropped once its reference reads null.
void World::KillLater(GameObject* obj, float seconds) {
    if (!obj || !obj->alive()) return;
    if (seconds <= 0) return Kill(obj);
    // Every ask is kept: the earliest one fires, and later ones find the object gone.
    timedKills_.push_back(TimedKill{Time::timeAsDouble + seconds, Ref<GameObject>(obj)});
}

void World::RunTimedKills() {
    if (timedKills_.empty()) return;
    const double now = Time::timeAsDouble;
    // Kills may run behaviours' OnDestroy, which may ask for more: those wait for the next frame.
    const size_t n = timedKills_.size();
    // Entries that stay slide to the front, and kept never passes i, so a slot is overwritten only
    // after it was read. If the middle one of three is due, the third moves to slot 1 and kept
    // ends at 2.
    size_t kept = 0;
    for (size_t i = 0; i < n; ++i) {
        GameObject* obj = timedKills_[i].obj.get();
        if (!obj) continue;
        if (timedKills_[i].due > now) {
            if (kept != i) timedKills_[kept] = std::move(timedKills_[i]);
            ++kept;
            continue;
        }
        Kill(obj);
    }
    for (size_t i = n; i < timedKills_.size(); ++i)
        timedKills_[kept++] = std::move(timedKills_[i]);
    timedKills_.resize(kept);
}

void World::RunStarts() {
    const size_t n = pendingStart_.size();
    size_t kept = 0;
    for (size_t i = 0; i < n; ++i) {
        Behaviour* b = pendingStart_[i];
        if (!b || b->started_) continue;
        if (!b->isActiveAndEnabled()) {
            pendingStart_[kept++] = b;  // starts on the first frame it is active
            continue;
        }
        // Set before the call, so a Start that throws is not tried again and a second entry for b
        // is skipped.
        b->started_ = true;
        Guarded("Start", [b] { b->Start(); });
    }
    // Keep those added by Start calls above.
    for (size_t i = n; i < pendingStart_.size(); ++i)
        pendingStart_[kept++] = pendingStart_[i];
    pendingStart_.resize(kept);
}

void World::RunUpdates() {
    const size_t n = behaviours_.size();
    for (size_t i = 0; i < n; ++i) {
        Behaviour* b = behaviours_[i].b;
        // Tested right before each call, so a behaviour switched off by an earlier Update is left
        // out of the same pass, and none updates before its Start.
        if (b && b->started_ && b->isActiveAndEnabled()) Guarded("Update", [b] { b->Update(); });
    }
}

void World::RunGUI() {
    const size_t n = behaviours_.size();
    for (size_t i = 0; i < n; ++i) {
        Behaviour* b = behaviours_[i].b;
        if (b && b->started_ && b->isActiveAndEnabled()) Guarded("OnGUI", [b] { b->OnGUI(); });
    }
}

void World::FreeDead() {
    // Components go before objects: freeing an object frees its components too, which would leave
    // dangling pointers in this list.
    for (Component* c : deadComponents_) {
        GameObject* owner = c->owner_;
        if (!owner || !owner->alive()) continue;  // freed with its object below
        auto& list = owner->components_;
        std::erase_if(list, [&](const auto& p) { return p.get() == c; });
    }
    deadComponents_.clear();

    // Free the topmost dead objects; their dead descendants go with them.
    std::vector<GameObject*> dead;
    dead.swap(deadObjects_);
    for (GameObject* o : dead) {
        bool ancestorDead = false;
        for (GameObject* p = o->parent_; p; p = p->parent_)
            if (!p->alive()) ancestorDead = true;
        if (!ancestorDead) Detach(o);  // the returned owner frees the subtree
    }

    // Closing gaps walks the whole list, so it waits for more than 64 gaps that fill over a
    // quarter of it: 65 gaps compact 259 slots but not 260. The order is kept for the binary
    // search.
    if (deadBehaviours_ > 64 && deadBehaviours_ * 4 > behaviours_.size()) {
        std::erase_if(behaviours_, [](const Slot& s) { return s.b == nullptr; });
        deadBehaviours_ = 0;
    }
}

void World::DestroyNonPersistent() {
    // Gathered first, because callbacks run by Kill may add or remove roots and upset a loop over
    // roots_.
    std::vector<GameObject*> doomed;
    for (auto& r : roots_)
        if (r->alive() && !r->persistent_) doomed.push_back(r.get());
    for (GameObject* o : doomed)
        Kill(o);
}

void World::Clear() {
    std::vector<GameObject*> all;
    for (auto& r : roots_)
        all.push_back(r.get());
    for (GameObject* o : all)
        Kill(o);
    FreeDead();
    roots_.clear();
    behaviours_.clear();
    pendingStart_.clear();
    deadObjects_.clear();
    deadComponents_.clear();
    timedKills_.clear();
    deadBehaviours_ = 0;
    scheduler_.Clear();
    groups_.clear();
}

}  // namespace eng
