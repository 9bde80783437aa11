#pragma once

#include <memory>
#include <type_traits>
#include <unordered_map>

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
            const void* key = static_cast<const Component*>(original);
            auto it = map_.find(key);
            if (it == map_.end()) return original;
            return static_cast<T*>(static_cast<Component*>(const_cast<void*>(it->second)));
        } else {
            auto it = map_.find(static_cast<const void*>(original));
            return it == map_.end() ? original : static_cast<T*>(const_cast<void*>(it->second));
        }
    }
    void Add(const void* from, const void* to) { map_[from] = to; }

  private:
    std::unordered_map<const void*, const void*> map_;
};

// The identity of a component class for IsKindOf: the address of its key.
template <class T>
struct KindKey {
    static inline const char key = 0;
};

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

  protected:
    Component() = default;
    Component(const Component&) : life_(std::make_shared<detail::LifeToken>()) {}
    Component& operator=(const Component&) { return *this; }

  private:
    friend class GameObject;
    friend class World;
    GameObject* owner_ = nullptr;
    std::shared_ptr<detail::LifeToken> life_ = std::make_shared<detail::LifeToken>();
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
