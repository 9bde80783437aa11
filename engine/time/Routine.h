#pragma once

#include <coroutine>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <utility>

namespace eng {

class Behaviour;

// A routine is a C++20 coroutine owned by a behaviour. It runs at once up to its first co_await
// when started, then resumes in the timed-work step of the frame once its wait is over.
//
//   eng::Routine Fade() { co_await eng::Seconds(0.4f); ... }
//   StartRoutine(Fade());
class Routine {
  public:
    enum class Wait : uint8_t { None, Time, RealTime, Frame, Predicate, Child };

    struct promise_type {
        Wait wait = Wait::None;
        double untilTime = 0;
        int64_t untilFrame = 0;
        std::function<bool()> predicate;
        std::coroutine_handle<promise_type> child;   // routine this one waits for
        std::coroutine_handle<promise_type> parent;  // routine waiting for this one

        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        void unhandled_exception() noexcept;

        // Frames come from a small pool of freed ones, so that a routine started again and again
        // (a cart's trip, a fade) costs no allocation once its first frame exists.
        static void* operator new(std::size_t size);
        static void operator delete(void* frame, std::size_t size) noexcept;
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : h_(h) {}
    Routine(Routine&& o) noexcept : h_(std::exchange(o.h_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            Destroy();
            h_ = std::exchange(o.h_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { Destroy(); }

    bool valid() const { return static_cast<bool>(h_); }
    Handle Release() { return std::exchange(h_, {}); }

    // co_await on a routine runs it as a child: the awaiting routine resumes when the child ends.
    bool await_ready() const noexcept { return !h_ || h_.done(); }
    void await_suspend(Handle parent) noexcept;
    void await_resume() const noexcept {}

  private:
    void Destroy() {
        if (h_) h_.destroy();
        h_ = {};
    }
    Handle h_;
};

// Waits this many seconds of scaled game time.
struct Seconds {
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept;
    void await_resume() const noexcept {}
};

// Waits this many seconds of unscaled time.
struct RealSeconds {
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept;
    void await_resume() const noexcept {}
};

// Waits n frames (1: resume in the next frame).
struct Frames {
    int n = 1;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept;
    void await_resume() const noexcept {}
};

inline Frames NextFrame() {
    return Frames{1};
}

// Waits until the predicate holds; checked once per frame.
struct Until {
    std::function<bool()> predicate;
    bool await_ready() const { return predicate && predicate(); }
    void await_suspend(Routine::Handle h) noexcept;
    void await_resume() const noexcept {}
};

}  // namespace eng
