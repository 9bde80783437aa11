/*
 * Builds, moves, copies and searches the nodes of the scene tree. Ownership sits in one list, the
 * parent's children or the World's roots, while parent_ points back without owning. The effective
 * active state is an object's own flag combined with its parent's, cached in each node and pushed
 * down the subtree on a change. New components, activation changes and kills are reported to the
 * World, which takes them from there.
 */
#include "engine/object/GameObject.h"

#include <cmath>
#include <functional>

#include "engine/object/World.h"

namespace eng {
namespace {

// Splits at the first slash: "a/b/c" returns "a" and leaves "b/c" in rest. Without a slash, or
// with nothing after it, rest is empty, which callers take as the path's end.
std::string_view FirstSegment(std::string_view path, std::string_view& rest) {
    const size_t slash = path.find('/');
    if (slash == std::string_view::npos) {
        rest = {};
        return path;
    }
    rest = path.substr(slash + 1);
    return path.substr(0, slash);
}

GameObject* FindActive(GameObject* obj, std::string_view name) {
    // Nothing below an inactive object can be active in the hierarchy, so the whole subtree is
    // skipped.
    if (!obj->activeInHierarchy()) return nullptr;
    if (obj->name == name) return obj;
    for (const auto& ch : obj->children())
        if (GameObject* hit = FindActive(ch.get(), name)) return hit;
    return nullptr;
}

}  // namespace

GameObject::~GameObject() {
    // Children first, then components, mirroring construction.
    children_.clear();
    components_.clear();
}

GameObject* GameObject::Create(std::string name, GameObject* parent) {
    auto obj = std::unique_ptr<GameObject>(new GameObject(std::move(name)));
    GameObject* raw = obj.get();
    if (parent) {
        raw->parent_ = parent;
        // Taken over so that an object created under an inactive parent starts inactive; at the
        // root the default of true stands.
        raw->activeInHierarchy_ = parent->activeInHierarchy();
        parent->children_.push_back(std::move(obj));
    } else {
        World::Get().AddRoot(std::move(obj));
    }
    return raw;
}

void GameObject::Attach(std::unique_ptr<Component> c) {
    Component* raw = c.get();
    components_.push_back(std::move(c));
    // Told only once the component is in the list, so code run from here can already find it
    // through the object.
    World::Get().OnAttached(this, raw);
}

Vec3 GameObject::WorldScale() const {
    Vec3 s = localScale;
    for (const GameObject* p = parent_; p; p = p->parent_)
        s = {s.x * p->localScale.x, s.y * p->localScale.y, s.z * p->localScale.z};
    return s;
}

// Goes up one parent at a time, scaling the offset before adding the parent's position. A local x
// of 2 under a parent at x 10 with scale 3 gives 2 * 3 + 10 = 16.
Vec3 GameObject::WorldPosition() const {
    Vec3 pos = localPosition;
    for (const GameObject* p = parent_; p; p = p->parent_) {
        pos = {pos.x * p->localScale.x, pos.y * p->localScale.y, pos.z * p->localScale.z};
        pos = pos + p->localPosition;
    }
    return pos;
}

// Takes the sign of the cosine of the summed y turns: 120 on the object and 60 on its parent make
// 180, cosine -1, so the result is -1.
float GameObject::RightX() const {
    float yaw = 0;
    for (const GameObject* o = this; o; o = o->parent_)
        yaw += o->localEulerAngles.y;
    return std::cos(yaw * 3.14159265f / 180.0f) < 0 ? -1.0f : 1.0f;
}

void GameObject::SetActive(bool on) {
    if (!alive() || activeSelf_ == on) return;
    activeSelf_ = on;
    RefreshActive(parent_ ? parent_->activeInHierarchy() : true);
}

void GameObject::RefreshActive(bool parentActive) {
    const bool now = parentActive && activeSelf_;
    // Stops where the combined state does not change, since the children's states depend on
    // nothing else above them.
    if (now == activeInHierarchy_) return;
    activeInHierarchy_ = now;
    World::Get().DeliverActivation(this, now);
    // Walked by index because a callback may add children and move the vector's storage. Passing
    // the member rather than now hands down the state as the callbacks left it.
    for (size_t i = 0; i < children_.size(); ++i)
        if (children_[i]->alive()) children_[i]->RefreshActive(activeInHierarchy_);
}

void GameObject::SetParent(GameObject* newParent) {
    if (!alive() || newParent == parent_ || newParent == this) return;
    for (GameObject* p = newParent; p; p = p->parent_)
        if (p == this) return;  // would make a cycle
    World& w = World::Get();
    std::unique_ptr<GameObject> owned = w.Detach(this);
    if (!owned) return;
    if (newParent) {
        parent_ = newParent;
        newParent->children_.push_back(std::move(owned));
    } else {
        w.AddRoot(std::move(owned));
    }
    RefreshActive(newParent ? newParent->activeInHierarchy() : true);
}

GameObject* GameObject::FindChild(std::string_view path) const {
    std::string_view rest;
    const std::string_view first = FirstSegment(path, rest);
    // Names may repeat among siblings: if the first "a" has no "b" below it, "a/b" goes on to the
    // next "a".
    for (const auto& ch : children_) {
        if (!ch->alive() || ch->name != first) continue;
        if (rest.empty()) return ch.get();
        if (GameObject* hit = ch->FindChild(rest)) return hit;
    }
    return nullptr;
}

GameObject* GameObject::Find(std::string_view name) {
    std::string_view rest;
    const std::string_view first = FirstSegment(name, rest);
    for (const auto& r : World::Get().roots()) {
        GameObject* hit = FindActive(r.get(), first);
        if (!hit) continue;
        if (rest.empty()) return hit;
        GameObject* deeper = hit->FindChild(rest);
        // FindChild also returns inactive objects, so the end of the path is checked again.
        if (deeper && deeper->activeInHierarchy()) return deeper;
    }
    return nullptr;
}

void GameObject::Destroy(GameObject* obj) {
    World::Get().Kill(obj);
}

void GameObject::Destroy(GameObject* obj, float seconds) {
    World::Get().KillLater(obj, seconds);
}

void GameObject::Destroy(Component* component) {
    World::Get().Kill(component);
}

void GameObject::DontDestroyOnLoad(GameObject* obj) {
    if (!obj) return;
    while (obj->parent_)
        obj = obj->parent_;
    obj->persistent_ = true;
}

GameObject* GameObject::Instantiate(const GameObject* original, GameObject* parent) {
    if (!original || !original->alive()) return nullptr;
    CloneMap map;
    std::vector<Component*> copies;

    std::function<std::unique_ptr<GameObject>(const GameObject*)> copyTree = [&](const GameObject* src) {
        auto dst = std::unique_ptr<GameObject>(new GameObject(src->name));
        dst->tag = src->tag;
        dst->localPosition = src->localPosition;
        dst->localEulerAngles = src->localEulerAngles;
        dst->localScale = src->localScale;
        dst->activeSelf_ = src->activeSelf_;
        map.Add(src, dst.get());
        for (const auto& c : src->components_) {
            if (!c->IsAlive()) continue;
            std::unique_ptr<Component> copy = c->Clone();
            if (!copy) continue;
            map.Add(c.get(), copy.get());
            copies.push_back(copy.get());
            dst->components_.push_back(std::move(copy));
        }
        for (const auto& ch : src->children_) {
            if (!ch->alive()) continue;
            auto child = copyTree(ch.get());
            child->parent_ = dst.get();
            dst->children_.push_back(std::move(child));
        }
        return dst;
    };

    std::unique_ptr<GameObject> root = copyTree(original);
    ++instantiations_;
    // Runs after the whole tree is copied, so the map already holds pairs for objects and
    // components that come later in the tree than c.
    for (Component* c : copies)
        c->OnCloned(map);

    GameObject* raw = root.get();
    GameObject* target = parent ? parent : original->parent_;
    World& w = World::Get();
    if (target) {
        raw->parent_ = target;
        target->children_.push_back(std::move(root));
    } else {
        w.AddRoot(std::move(root));
    }

    // Bring the copy to life top-down: hierarchy state first, then each component as if added.
    std::function<void(GameObject*, bool)> adopt = [&](GameObject* o, bool parentActive) {
        o->activeInHierarchy_ = parentActive && o->activeSelf_;
        // The list is fixed before any callback runs: a component added by one goes through Attach
        // and is announced there, so looping over components_ itself would announce it twice.
        std::vector<Component*> own;
        for (auto& c : o->components_)
            own.push_back(c.get());
        for (Component* c : own)
            w.OnAttached(o, c);
        for (size_t i = 0; i < o->children_.size(); ++i)
            adopt(o->children_[i].get(), o->activeInHierarchy_);
    };
    adopt(raw, target ? target->activeInHierarchy() : true);
    return raw;
}

bool GameObject::SendMessage(std::string_view method) {
    bool any = false;
    // Size and IsAlive are read afresh on each turn, since a called method may add components or
    // destroy later ones. The call stands left of || so that an earlier success does not skip it.
    for (size_t i = 0; i < components_.size(); ++i)
        if (auto* b = ComponentAs<Behaviour>(components_[i].get()); b && b->IsAlive())
            any = b->CallByName(method) || any;
    return any;
}

bool GameObject::SendMessage(std::string_view method, const std::string& arg) {
    bool any = false;
    for (size_t i = 0; i < components_.size(); ++i)
        if (auto* b = ComponentAs<Behaviour>(components_[i].get()); b && b->IsAlive())
            any = b->CallByName(method, arg) || any;
    return any;
}

bool GameObject::SendMessage(std::string_view method, Component& arg) {
    bool any = false;
    for (size_t i = 0; i < components_.size(); ++i)
        if (auto* b = ComponentAs<Behaviour>(components_[i].get()); b && b->IsAlive())
            any = b->CallByName(method, arg) || any;
    return any;
}

}  // namespace eng
