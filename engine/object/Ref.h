#pragma once

#include <memory>

namespace eng {

namespace detail {
// Shared between an object and every handle to it; cleared the moment the object is destroyed.
struct LifeToken {
    bool alive = true;
};
}  // namespace detail

// Weak handle to a GameObject or a Component: reads as null once its target is destroyed, even
// before the frame end frees the memory.
template <class T>
class Ref {
  public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) { Reset(target); }

    Ref& operator=(T* target) {
        Reset(target);
        return *this;
    }

    T* get() const { return (ptr_ && life_ && life_->alive) ? ptr_ : nullptr; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    friend bool operator==(const Ref& a, const Ref& b) { return a.get() == b.get(); }
    friend bool operator==(const Ref& a, std::nullptr_t) { return a.get() == nullptr; }

  private:
    void Reset(T* target) {
        ptr_ = target;
        life_ = target ? target->LifeOf() : nullptr;
    }

    T* ptr_ = nullptr;
    std::shared_ptr<detail::LifeToken> life_;
};

}  // namespace eng
