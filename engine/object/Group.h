#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/object/GameObject.h"

namespace eng {

class Component;

// Named groups of objects, as a scene tree has them. A screen built later puts one of its objects
// into a group an earlier screen names; the earlier code then reaches the members through the
// group (a method by name, or a look at the object) without knowing their classes. Membership
// ends when the object is destroyed; a group nobody joined is empty, and asking it does nothing.
//
//   eng::Group::Add(barracks->gameObject(), MainGameUIManager::kBarracksGroup);   // later screen
//   eng::Group::SendMessage(MainGameUIManager::kBarracksGroup, "OnTownOpen");      // earlier one
class Group {
  public:
    // Joining twice keeps one membership, at its first place.
    static void Add(GameObject* obj, std::string_view group);
    static void Remove(GameObject* obj, std::string_view group);
    static bool Contains(const GameObject* obj, std::string_view group);

    // Live members in the order they joined. f takes a GameObject&; when it returns bool, false
    // stops the walk. Members may join or leave during the walk: those that join are not visited.
    template <class F>
    static void ForEach(std::string_view group, F&& f) {
        const size_t slot = Find(group);
        if (slot == kNone) return;
        const size_t n = Count(slot);
        for (size_t i = 0; i < n; ++i) {
            GameObject* obj = Member(slot, i);
            if (!obj) continue;
            if constexpr (std::is_same_v<std::invoke_result_t<F, GameObject&>, bool>) {
                if (!f(*obj)) return;
            } else {
                f(*obj);
            }
        }
    }

    // The first live member for which pred holds, or null.
    template <class P>
    static GameObject* First(std::string_view group, P&& pred) {
        GameObject* found = nullptr;
        ForEach(group, [&](GameObject& obj) {
            if (!pred(obj)) return true;
            found = &obj;
            return false;
        });
        return found;
    }

    // GameObject::SendMessage on every live member; whether any of them had the method.
    static bool SendMessage(std::string_view group, std::string_view method);
    static bool SendMessage(std::string_view group, std::string_view method, const std::string& arg);
    static bool SendMessage(std::string_view group, std::string_view method, Component& arg);

  private:
    static constexpr size_t kNone = static_cast<size_t>(-1);
    static size_t Find(std::string_view group);
    static size_t Count(size_t slot);
    static GameObject* Member(size_t slot, size_t i);  // null: gone since
};

}  // namespace eng
