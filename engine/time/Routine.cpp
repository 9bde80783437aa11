#include "engine/time/Routine.h"

#include <exception>

#include "engine/log/Log.h"
#include "engine/time/Time.h"

namespace eng {

void Routine::promise_type::unhandled_exception() noexcept {
    // Exceptions never cross a frame: the routine ends here and the failure is logged.
    try {
        throw;
    } catch (const std::exception& e) {
        Log::Line("Routine failed: ", e.what());
    } catch (...) {
        Log::Write("Routine failed");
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
