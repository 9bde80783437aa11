#pragma once

#include <algorithm>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/object/Ref.h"

namespace eng {

class GameObject;
class Component;

// During Instantiate: maps each object and component of the template to its copy, so that a
// copied component can point its fields at its own subtree instead of the template's.
class CloneMap {
  public:
    template <class T>
    T* Map(T* original) const {
        if (!original) return nullptr;
        if constexpr (std::is_base_of_v<Component, T>) {
            // Components are keyed by their Component address, which a class with several bases
            // does not share with its own.
            const void* copy = Find(static_cast<const Component*>(original));
            if (!copy) return original;
            return static_cast<T*>(static_cast<Component*>(const_cast<void*>(copy)));
        } else {
            const void* copy = Find(static_cast<const void*>(original));
            return copy ? static_cast<T*>(const_cast<void*>(copy)) : original;
        }
    }
    // Every pair is added before the first look-up, which sorts them once: a row of fifty objects
    // is copied with one allocation for its map rather than one per entry.
    void Add(const void* from, const void* to) { pairs_.push_back({from, to}); }

  private:
    using Pair = std::pair<const void*, const void*>;
    const void* Find(const void* from) const {
        if (!sorted_) {
            std::sort(pairs_.begin(), pairs_.end());
            sorted_ = true;
        }
        auto it = std::lower_bound(pairs_.begin(), pairs_.end(), Pair{from, nullptr},
                                   [](const Pair& a, const Pair& b) { return a.first < b.first; });
        return it != pairs_.end() && it->first == from ? it->second : nullptr;
    }
    mutable std::vector<Pair> pairs_;
    mutable bool sorted_ = false;
};

// The identity of a component class for IsKindOf: the address of its key.
template <class T>
struct KindKey {
    static inline const char key = 0;
};

namespace detail {

// How to copy a component of one class whole, through its own copy constructor and assignment, for a
// WorldSnapshot. Known for every component added with AddComponent whose class can be copied.
struct ComponentOps {
    std::unique_ptr<Component> (*copy)(const Component& from);
    void (*assign)(Component& to, const Component& from);
};

// A fuzz build counts what code a message reaches; putting a world back between messages is not part
// of what is measured.
#if defined(__clang__)
#define ENG_NOT_COVERED __attribute__((no_sanitize("coverage")))
#else
#define ENG_NOT_COVERED
#endif

template <class T>
ENG_NOT_COVERED std::unique_ptr<Component> CopyOf(const Component& from) {
    return std::make_unique<T>(static_cast<const T&>(from));
}

template <class T>
ENG_NOT_COVERED void AssignTo(Component& to, const Component& from) {
    static_cast<T&>(to) = static_cast<const T&>(from);
}

template <class T>
const ComponentOps* OpsOf() {
    if constexpr (std::is_copy_constructible_v<T> && std::is_copy_assignable_v<T>) {
        static const ComponentOps ops{&CopyOf<T>, &AssignTo<T>};
        return &ops;
    } else {
        return nullptr;
    }
}

}  // namespace detail

class Component {
  public:
    virtual ~Component() = default;

    // Whether this is a T, for a class T that answers for its own key (it names itself as
    // `KindSelf`: every Cloneable, and Behaviour): a few pointer compares up the class chain, where a
    // dynamic_cast compares type names. ComponentAs uses it.
    virtual bool IsKindOf(const void* /*key*/) const { return false; }

    GameObject* gameObject() const { return owner_; }
    bool IsAlive() const { return life_->alive; }
    const std::shared_ptr<detail::LifeToken>& LifeOf() const { return life_; }

    // Copy for Instantiate; components that cannot be copied return null and are left out.
    virtual std::unique_ptr<Component> Clone() const { return nullptr; }
    // Called on the copy once the whole subtree has been copied.
    virtual void OnCloned(const CloneMap&) {}
    // The component starts or stops taking part in the scene: its object became active or inactive
    // in the hierarchy (shown, hidden, or destroyed while shown), or the component itself was
    // destroyed (false). Behaviours have OnEnable and OnDisable; this is for the other components.
    virtual void OnActiveChanged(bool /*active*/) {}

    // The copy of this component's class (null when it cannot be copied or was not added with
    // AddComponent).
    const detail::ComponentOps* Ops() const { return ops_; }

  protected:
    Component() = default;
    // A copy is a new component: its own life, no owner, the same class's copy; assignment keeps
    // all three.
    Component(const Component& other) : life_(std::make_shared<detail::LifeToken>()), ops_(other.ops_) {}
    Component& operator=(const Component&) { return *this; }

  private:
    friend class GameObject;
    friend class World;
    GameObject* owner_ = nullptr;
    std::shared_ptr<detail::LifeToken> life_ = std::make_shared<detail::LifeToken>();
    const detail::ComponentOps* ops_ = nullptr;
};

// Mixin giving a component a copy for Instantiate through its copy constructor.
template <class Derived, class Base = Component>
class Cloneable : public Base {
  public:
    using Base::Base;
    using KindSelf = Derived;
    std::unique_ptr<Component> Clone() const override {
        return std::make_unique<Derived>(static_cast<const Derived&>(*this));
    }
    bool IsKindOf(const void* key) const override {
        return key == &KindKey<Derived>::key || Base::IsKindOf(key);
    }
};

// c as a T, or null: by IsKindOf when T answers for its own key, else by dynamic_cast (a class
// that inherits another's KindSelf is not its own kind).
template <class T>
T* ComponentAs(Component* c) {
    if constexpr (requires { typename T::KindSelf; }) {
        if constexpr (std::is_same_v<typename T::KindSelf, std::remove_cv_t<T>>)
            return c && c->IsKindOf(&KindKey<std::remove_cv_t<T>>::key) ? static_cast<T*>(c) : nullptr;
        else
            return dynamic_cast<T*>(c);
    } else {
        return dynamic_cast<T*>(c);
    }
}

}  // namespace eng
