#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/object/Behaviour.h"
#include "engine/object/Component.h"
#include "engine/object/Vec.h"

namespace eng {

// A named node of the scene tree. Owns its components and children. Carries its own local
// transform (no rotation is applied to children; the UI needs only offsets and scales).
class GameObject {
  public:
    ~GameObject();
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;

    // Creates an active object, at the root of the scene or under a parent.
    static GameObject* Create(std::string name, GameObject* parent = nullptr);
    // Copies a template with its children and copyable components; the copy is built anew
    // (Awake, OnEnable, Start) and placed under parent (null: beside the template).
    static GameObject* Instantiate(const GameObject* original, GameObject* parent = nullptr);
    // Copies made so far in this run, for benches.
    static uint64_t Instantiations() { return instantiations_; }
    // Marks the object and its subtree dead at once (no more callbacks; OnDisable and OnDestroy
    // are delivered now) and frees it at the end of the frame.
    static void Destroy(GameObject* obj);
    // The same once `seconds` of game time have passed (at once for 0 or less). A later ask never
    // puts off one already made: the earliest due time holds.
    static void Destroy(GameObject* obj, float seconds);
    static void Destroy(Component* component);
    // Keeps a root object across scene loads.
    static void DontDestroyOnLoad(GameObject* obj);
    // An active, live object by name; "a/b" walks children by name.
    static GameObject* Find(std::string_view name);

    std::string name;
    std::string tag;
    Vec3 localPosition{};
    Vec3 localEulerAngles{};
    Vec3 localScale{1, 1, 1};

    Vec3 WorldPosition() const;
    Vec3 WorldScale() const;
    // The world x of the object's right axis for turns about y: 1, or -1 while the turns of the
    // object and its parents add up to a half turn (a figure turned to face the other way).
    float RightX() const;

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_ && alive(); }
    void SetActive(bool on);
    bool alive() const { return life_->alive; }
    bool persistent() const { return persistent_; }

    GameObject* parent() const { return parent_; }
    void SetParent(GameObject* newParent);
    size_t childCount() const { return children_.size(); }
    GameObject* GetChild(size_t i) const { return i < children_.size() ? children_[i].get() : nullptr; }
    const std::vector<std::unique_ptr<GameObject>>& children() const { return children_; }
    // A child by name, live ones only, inactive included; "a/b" walks down.
    GameObject* FindChild(std::string_view path) const;

    template <class T, class... Args>
    T* AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        auto c = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = c.get();
        Attach(std::move(c));
        return raw;
    }

    template <class T>
    T* GetComponent() const {
        for (const auto& c : components_)
            if (c->IsAlive())
                if (auto* t = ComponentAs<T>(c.get())) return t;
        return nullptr;
    }

    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy()) return nullptr;
        if (T* t = GetComponent<T>()) return t;
        for (const auto& ch : children_)
            if (ch->alive())
                if (T* t = ch->GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }

    template <class T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
        if (!alive() || (!includeInactive && !activeInHierarchy())) return;
        for (const auto& c : components_)
            if (c->IsAlive())
                if (auto* t = ComponentAs<T>(c.get())) out.push_back(t);
        for (const auto& ch : children_)
            ch->GetComponentsInChildren<T>(out, includeInactive);
    }

    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    // Calls the named method on every live behaviour of this object that has it.
    bool SendMessage(std::string_view method);
    bool SendMessage(std::string_view method, const std::string& arg);
    bool SendMessage(std::string_view method, Component& arg);

    const std::shared_ptr<detail::LifeToken>& LifeOf() const { return life_; }

  private:
    friend class World;
    explicit GameObject(std::string n) : name(std::move(n)) {}
    void Attach(std::unique_ptr<Component> c);
    void RefreshActive(bool parentActive);

    std::vector<std::unique_ptr<Component>> components_;
    std::vector<std::unique_ptr<GameObject>> children_;
    GameObject* parent_ = nullptr;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool persistent_ = false;
    std::shared_ptr<detail::LifeToken> life_ = std::make_shared<detail::LifeToken>();
    static inline uint64_t instantiations_ = 0;
};

}  // namespace eng
