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

class Component {
  public:
    virtual ~Component() = default;

    GameObject* gameObject() const { return owner_; }
    bool IsAlive() const { return life_->alive; }
    const std::shared_ptr<detail::LifeToken>& LifeOf() const { return life_; }

    // Copy for Instantiate; components that cannot be copied return null and are left out.
    virtual std::unique_ptr<Component> Clone() const { return nullptr; }
    // Called on the copy once the whole subtree has been copied.
    virtual void OnCloned(const CloneMap&) {}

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
    std::unique_ptr<Component> Clone() const override {
        return std::make_unique<Derived>(static_cast<const Derived&>(*this));
    }
};

}  // namespace eng
