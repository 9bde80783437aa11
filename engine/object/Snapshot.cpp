/*
 * Records the World's live objects, components, groups, timers and clock, and later puts the same
 * instances back rather than building new ones. Restore first checks that everything recorded
 * still lives, then destroys what is new, repairs the tree, assigns fields and component copies,
 * sets the active and enabled flags, and last resets groups, scheduler and clock. The order
 * matters, since destroying and switching run callbacks that may touch state restored after them.
 * A failure partway leaves the earlier steps done.
 */
#include "engine/object/Snapshot.h"

#include <algorithm>
#include <typeinfo>
#include <utility>

#include "engine/object/Behaviour.h"
#include "engine/object/GameObject.h"
#include "engine/object/World.h"
#include "engine/time/Time.h"

namespace eng {
namespace {

// Walks from the object up to its root, putting each name in front: button under panel under menu
// gives "menu/panel/button".
std::string PathOf(const GameObject* obj) {
    std::string path = obj->name;
    for (const GameObject* p = obj->parent(); p; p = p->parent())
        path = p->name + "/" + path;
    return path;
}

}  // namespace

WorldSnapshot::WorldSnapshot() {
    World& w = World::Get();
    for (const auto& root : w.roots())
        if (root->alive()) {
            roots_.push_back(root.get());
            Take(root.get(), nullptr);
        }
    for (const World::GroupSlot& g : w.groups())
        groups_.push_back({g.name, g.members});
    scheduler_ = w.scheduler().Save();
    time_ = {Time::deltaTime, Time::unscaledDeltaTime, Time::smoothDeltaTime,
             Time::time,      Time::unscaledTime,      Time::realtimeSinceStartup,
             Time::timeScale, Time::timeAsDouble,      Time::unscaledTimeAsDouble,
             Time::frameCount};
}

WorldSnapshot::~WorldSnapshot() = default;

void WorldSnapshot::Take(GameObject* obj, GameObject* parent) {
    knownObjects_.insert(obj);
    ObjectState s{obj,
                  obj->life_,
                  parent,
                  {},
                  obj->name,
                  obj->tag,
                  obj->localPosition,
                  obj->localEulerAngles,
                  obj->localScale,
                  obj->activeSelf_,
                  obj->persistent_,
                  {}};
    for (size_t i = 0; i < obj->components_.size(); ++i) {
        Component* c = obj->components_[i].get();
        if (!c->IsAlive()) continue;
        const detail::ComponentOps* ops = c->Ops();
        auto* b = ComponentAs<Behaviour>(c);
        // A class without ops is recorded with a null copy: a behaviour's enabled flag can still
        // be restored, its fields cannot.
        s.components.push_back(
            {c, c->LifeOf(), ops, ops ? ops->copy(*c) : nullptr, b != nullptr, b && b->enabled()});
        if (!ops) uncopied_.push_back(PathOf(obj) + ": " + typeid(*c).name());
    }
    for (const auto& child : obj->children_)
        if (child->alive()) s.children.push_back(child.get());
    // Copied because s is moved away next, and the recursion grows objects_, which would
    // invalidate a reference into it. Storing the object before its children keeps parents first.
    const std::vector<GameObject*> children = s.children;
    objects_.push_back(std::move(s));
    for (GameObject* child : children)
        Take(child, obj);
}

// Returns false in every case, so a caller can report and leave in one statement; a null why drops
// the reason.
bool WorldSnapshot::Fail(std::string* why, std::string reason) const {
    if (why) *why = std::move(reason);
    return false;
}

bool WorldSnapshot::Restore(std::string* why) {
    World& w = World::Get();
    for (const ObjectState& s : objects_) {
        // The token is shared and outlives its object, so it can be read even when s.live points
        // to freed memory. This pass runs before anything is changed.
        if (!s.life->alive) return Fail(why, "object " + s.name + " was destroyed");
        for (const ComponentState& c : s.components)
            if (!c.life->alive) return Fail(why, "a component of " + PathOf(s.live) + " was destroyed");
    }

    // What was made since goes, whole subtrees at a time. Components are only ever added behind the
    // others, and a list of children keeps its order unless something was moved: what lies behind
    // the old ones is new.
    std::vector<GameObject*> madeSince;
    std::vector<Component*> addedSince;
    for (const auto& root : w.roots())
        if (root->alive() && !knownObjects_.count(root.get())) madeSince.push_back(root.get());
    bool moved = false;
    for (const ObjectState& s : objects_) {
        if (s.live->parent_ != s.parent) moved = true;
        const auto& children = s.live->children_;
        size_t kept = 0;
        // Measures how much of the saved list still stands in front. Saved A, B against A, B, C
        // keeps 2, and C is new; against B, A it keeps 0 and sets moved, while knownObjects_
        // spares both from being destroyed.
        while (kept < children.size() && kept < s.children.size() && children[kept].get() == s.children[kept])
            ++kept;
        if (kept < s.children.size()) moved = true;
        for (size_t i = kept; i < children.size(); ++i)
            if (children[i]->alive() && !knownObjects_.count(children[i].get()))
                madeSince.push_back(children[i].get());
        const auto& components = s.live->components_;
        for (size_t i = s.components.size(); i < components.size(); ++i)
            if (components[i]->IsAlive()) addedSince.push_back(components[i].get());
        for (size_t i = 0; i < s.components.size(); ++i)
            if (i >= components.size() || components[i].get() != s.components[i].live)
                return Fail(why, "the components of " + PathOf(s.live) + " were changed");
    }
    // Destroyed only now that both lists are complete, since callbacks run from here may change
    // the vectors walked above.
    for (Component* c : addedSince)
        GameObject::Destroy(c);
    for (GameObject* o : madeSince)
        GameObject::Destroy(o);

    // Places in the tree, when something was moved: parents first, then each list of children in
    // its old order (the destroyed ones behind it until they are freed).
    if (moved) {
        for (const ObjectState& s : objects_)
            if (s.live->parent_ != s.parent) s.live->SetParent(s.parent);
        for (const ObjectState& s : objects_) {
            auto& list = s.live->children_;
            std::vector<std::unique_ptr<GameObject>> ordered;
            ordered.reserve(list.size());
            // Taking a child leaves a null entry behind, which the next loop skips: with A, B
            // saved and B, X, A now, the result is A, B, X.
            for (GameObject* child : s.children) {
                auto it =
                    std::find_if(list.begin(), list.end(), [&](const auto& p) { return p.get() == child; });
                if (it == list.end())
                    return Fail(why, "object " + child->name + " is no longer under " + s.name);
                ordered.push_back(std::move(*it));
            }
            for (auto& rest : list)
                if (rest) ordered.push_back(std::move(rest));
            list = std::move(ordered);
        }
    }
    // Only the first roots_.size() places are compared, as new roots destroyed above may still
    // stand behind them until FreeDead.
    for (size_t i = 0; i < roots_.size(); ++i)
        if (i >= w.roots().size() || w.roots()[i].get() != roots_[i])
            return Fail(why, "the roots were moved");

    // Fields and components, then the flags whose change the objects are told of.
    for (ObjectState& s : objects_) {
        GameObject* o = s.live;
        if (o->name != s.name) o->name = s.name;
        if (o->tag != s.tag) o->tag = s.tag;
        o->localPosition = s.localPosition;
        o->localEulerAngles = s.localEulerAngles;
        o->localScale = s.localScale;
        o->persistent_ = s.persistent;
        // Assigned in place, so pointers to the live component stay valid and the snapshot keeps
        // its copy for the next Restore.
        for (ComponentState& c : s.components)
            if (c.ops) c.ops->assign(*c.live, *c.copy);
    }
    // A second pass, so that callbacks set off by a flag find the saved fields of later objects
    // already in place. SetActive returns early for a flag that is unchanged.
    for (const ObjectState& s : objects_) {
        s.live->SetActive(s.activeSelf);
        for (const ComponentState& c : s.components)
            if (c.behaviour) static_cast<Behaviour*>(c.live)->SetEnabled(c.enabled);
    }

    // Replaced after the callbacks above, so joins and leaves they made are dropped.
    std::vector<World::GroupSlot>& groups = w.groups();
    groups.clear();
    for (const GroupState& g : groups_)
        groups.push_back({g.name, g.members});
    if (!w.scheduler().Restore(scheduler_)) return Fail(why, "a routine has ended or run");
    Time::deltaTime = time_.deltaTime;
    Time::unscaledDeltaTime = time_.unscaledDeltaTime;
    Time::smoothDeltaTime = time_.smoothDeltaTime;
    Time::time = time_.time;
    Time::unscaledTime = time_.unscaledTime;
    Time::realtimeSinceStartup = time_.realtimeSinceStartup;
    Time::timeScale = time_.timeScale;
    Time::timeAsDouble = time_.timeAsDouble;
    Time::unscaledTimeAsDouble = time_.unscaledTimeAsDouble;
    Time::frameCount = time_.frameCount;
    // Gone at once, as the world was before them.
    w.FreeDead();
    return true;
}

}  // namespace eng
