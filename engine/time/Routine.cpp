#include "engine/time/Routine.h"

#include <array>
#include <exception>
#include <mutex>

#include "engine/log/Log.h"
#include "engine/time/Time.h"

namespace eng {
namespace {

// Freed frames by size class (64-byte steps up to 1 KB), a few of each. Never destroyed, so that a
// frame freed while the program ends still finds it; what it holds stays reachable.
class FramePool {
  public:
    static constexpr size_t kStep = 64;
    static constexpr size_t kClasses = 16;
    static constexpr size_t kKept = 8;

    static FramePool& Get() {
        static FramePool* pool = new FramePool;
        return *pool;
    }
    static size_t ClassOf(size_t size) { return (size + kStep - 1) / kStep; }

    void* Take(size_t size) {
        const size_t c = ClassOf(size);
        if (c == 0 || c > kClasses) return ::operator new(size);
        {
            std::lock_guard lock(mutex_);
            if (count_[c - 1] > 0) return kept_[c - 1][--count_[c - 1]];
        }
        return ::operator new(c* kStep);
    }
    void Give(void* frame, size_t size) noexcept {
        const size_t c = ClassOf(size);
        if (c == 0 || c > kClasses) {
            ::operator delete(frame);
            return;
        }
        {
            std::lock_guard lock(mutex_);
            if (count_[c - 1] < kKept) {
                kept_[c - 1][count_[c - 1]++] = frame;
                return;
            }
        }
        ::operator delete(frame);
    }

  private:
    std::mutex mutex_;  // routines live on the main thread; the lock only keeps a stray one safe
    std::array<std::array<void*, kKept>, kClasses> kept_{};
    std::array<size_t, kClasses> count_{};
};

}  // namespace

void* Routine::promise_type::operator new(std::size_t size) {
    return FramePool::Get().Take(size);
}

void Routine::promise_type::operator delete(void* frame, std::size_t size) noexcept {
    FramePool::Get().Give(frame, size);
}

void Routine::promise_type::unhandled_exception() noexcept {
    // Exceptions never cross a frame: the routine ends here and the failure is logged.
    try {
        throw;
    } catch (const std::exception& e) {
        Log::Error("Routine failed: ", e.what());
    } catch (...) {
        Log::Error("Routine failed");
    }
    wait = Wait::None;
}

void Routine::await_suspend(Handle parent) noexcept {
    parent.promise().wait = Wait::Child;
    parent.promise().child = h_;
    h_.promise().parent = parent;
}

void Seconds::await_suspend(Routine::Handle h) const noexcept {
    h.promise().wait = Routine::Wait::Time;
    h.promise().untilTime = Time::timeAsDouble + seconds;
}

void RealSeconds::await_suspend(Routine::Handle h) const noexcept {
    h.promise().wait = Routine::Wait::RealTime;
    h.promise().untilTime = Time::unscaledTimeAsDouble + seconds;
}

void Frames::await_suspend(Routine::Handle h) const noexcept {
    h.promise().wait = Routine::Wait::Frame;
    h.promise().untilFrame = Time::frameCount + (n < 1 ? 1 : n);
}

void Until::await_suspend(Routine::Handle h) noexcept {
    h.promise().wait = Routine::Wait::Predicate;
    h.promise().predicate = std::move(predicate);
}

}  // namespace eng
