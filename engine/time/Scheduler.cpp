/*
 * Runs delayed method calls and coroutines on behalf of behaviours. Timed calls wait in a heap;
 * routines sit in a list of rows, each holding its outermost frame and the innermost one that is
 * to be resumed. Start runs a routine at once to its first wait, and RunDue later fires due calls
 * and resumes routines whose wait is over. Stopping or cancelling just sets a flag, and the
 * owner's life token is checked before its pointer is used. Reap frees the frames of ended
 * routines, but not while any routine is executing.
 */
#include "engine/time/Scheduler.h"

#include <algorithm>
#include <exception>
#include <utility>

#include "engine/log/Log.h"
#include "engine/object/Behaviour.h"
#include "engine/time/Time.h"

namespace eng {
namespace {

// Min-heap order: earliest due first, then first asked.
bool Later(const auto& a, const auto& b) {
    // The standard heap keeps its greatest element in front, so the later call has to compare as
    // the lesser one.
    return a.due != b.due ? a.due > b.due : a.seq > b.seq;
}

}  // namespace

Scheduler::~Scheduler() {
    Clear();
}

void Scheduler::AddInvoke(Behaviour* owner, const MethodTable::Entry* method, float delay, float rate) {
    invokes_.push_back(TimedCall{Time::timeAsDouble + std::max(0.0f, delay), nextSeq_++, rate, owner,
                                 owner->LifeOf(), method, false});
    std::push_heap(invokes_.begin(), invokes_.end(), [](auto& a, auto& b) { return Later(a, b); });
}

// Calls are flagged rather than erased, which keeps the heap order intact; RunDue drops them when
// they come due.
void Scheduler::CancelInvokes(const Behaviour* owner, std::string_view name) {
    for (TimedCall& c : invokes_)
        if (c.owner == owner && (name.empty() || c.method->name == name)) c.cancelled = true;
}

bool Scheduler::HasInvoke(const Behaviour* owner, std::string_view name) const {
    return std::any_of(invokes_.begin(), invokes_.end(), [&](const TimedCall& c) {
        return !c.cancelled && c.owner == owner && c.life->alive && (name.empty() || c.method->name == name);
    });
}

size_t Scheduler::invokeCount() const {
    return static_cast<size_t>(std::count_if(
        invokes_.begin(), invokes_.end(), [](const TimedCall& c) { return !c.cancelled && c.life->alive; }));
}

uint64_t Scheduler::Start(Behaviour* owner, Routine routine, std::string_view name) {
    Routine::Handle h = routine.Release();
    // From here the row owns the frame and Reap destroys it. Ids begin at 1, so 0 can stand for an
    // empty routine.
    if (!h) return 0;
    std::unique_ptr<Running> r;
    if (spare_.empty()) {
        r = std::make_unique<Running>();
    } else {
        r = std::move(spare_.back());
        spare_.pop_back();
    }
    r->id = nextId_++;
    r->owner = owner;
    r->life = owner->LifeOf();
    r->name.assign(name);
    r->root = r->leaf = h;
    r->stopped = false;
    Running& ref = *r;
    routines_.push_back(std::move(r));
    // Read before Resume: a routine that ends at once has its row recycled or freed by Reap.
    const uint64_t id = ref.id;
    Resume(ref);
    Reap();
    return id;
}

void Scheduler::Stop(const Behaviour* owner, std::string_view name) {
    for (auto& r : routines_)
        if (r->owner == owner && (name.empty() || r->name == name)) r->stopped = true;
    // A routine that stops itself is still executing, so this frees nothing; Resume sees the flag
    // and a later Reap frees the frame.
    Reap();
}

void Scheduler::Stop(uint64_t id) {
    for (auto& r : routines_)
        if (r->id == id) r->stopped = true;
    Reap();
}

bool Scheduler::IsRunning(const Behaviour* owner, std::string_view name) const {
    return std::any_of(routines_.begin(), routines_.end(), [&](const auto& r) {
        return !r->stopped && r->owner == owner && r->life->alive && r->name == name;
    });
}

bool Scheduler::Ready(const Routine::promise_type& p) {
    switch (p.wait) {
        case Routine::Wait::None:
            return true;
        case Routine::Wait::Time:
            return Time::timeAsDouble >= p.untilTime;
        case Routine::Wait::RealTime:
            return Time::unscaledTimeAsDouble >= p.untilTime;
        case Routine::Wait::Frame:
            return Time::frameCount >= p.untilFrame;
        case Routine::Wait::Predicate:
            return !p.predicate || p.predicate();
        // Resume moves the leaf down to the child at once, so a leaf left waiting between steps is
        // not in this state.
        case Routine::Wait::Child:
            return false;
    }
    return false;
}

// Runs the innermost frame and follows the chain until something has to wait. If a root awaits a
// child that awaits Seconds, the leaf moves to the child, which runs at once and ends the loop;
// when its time is over the child finishes and the parent goes on in the same call.
void Scheduler::Resume(Running& r) {
    ++resuming_;
    for (;;) {
        if (r.stopped || !r.life->alive) {
            r.stopped = true;
            break;
        }
        Routine::Handle leaf = r.leaf;
        // Cleared first so that an earlier wait, such as a parent's Child, is not taken for the
        // new one.
        leaf.promise().wait = Routine::Wait::None;
        leaf.resume();
        if (r.stopped) break;
        if (leaf.done()) {
            // A child that threw also ends up here, its exception already logged, so the parent
            // continues as after a normal end.
            Routine::Handle parent = leaf.promise().parent;
            if (!parent) {
                r.stopped = true;  // the whole routine has ended
                break;
            }
            // The child's frame belongs to the parent's co_await expression, which frees it.
            r.leaf = parent;
            continue;
        }
        if (leaf.promise().wait == Routine::Wait::Child) {
            r.leaf = leaf.promise().child;  // a nested routine starts at once
            continue;
        }
        break;
    }
    --resuming_;
}

void Scheduler::Reap() {
    if (resuming_ > 0) return;  // never free a frame that is still executing
    const auto dead = [](const Running& r) { return r.stopped || !r.life->alive; };
    if (std::none_of(routines_.begin(), routines_.end(), [&](const auto& r) { return dead(*r); })) return;
    // Frames first, rows after. A frame's destructor that starts or stops a routine meanwhile finds
    // every row in place and frees nothing itself; what it stopped is freed by the next pass.
    ++resuming_;
    // Repeated until a pass frees nothing, since a destructor may stop a routine whose row was
    // already passed.
    for (bool freed = true; freed;) {
        freed = false;
        for (size_t i = 0; i < routines_.size(); ++i) {
            Running& r = *routines_[i];
            if (!dead(r) || !r.root) continue;
            // The root is cleared before destroy so that no frame is freed twice. Destroying it
            // also frees nested children, whose Routine objects live in the frames awaiting them.
            const Routine::Handle frame = std::exchange(r.root, {});
            r.leaf = {};
            frame.destroy();
            freed = true;
        }
    }
    --resuming_;
    // The live rows close up in their order; the dead ones are kept for the next routines.
    size_t kept = 0;
    for (size_t i = 0; i < routines_.size(); ++i) {
        if (!dead(*routines_[i])) {
            if (kept != i) routines_[kept] = std::move(routines_[i]);
            ++kept;
        } else if (spare_.size() < kSpareRows) {
            routines_[i]->life.reset();
            spare_.push_back(std::move(routines_[i]));
        }
    }
    // Drops the emptied slots and the dead rows that spare_ had no room for.
    routines_.resize(kept);
}

void Scheduler::RunDue() {
    const double now = Time::timeAsDouble;
    const uint64_t limit = nextSeq_;  // calls asked for during this step wait for the next one
    auto cmp = [](auto& a, auto& b) { return Later(a, b); };
    while (!invokes_.empty() && invokes_.front().due <= now && invokes_.front().seq < limit) {
        std::pop_heap(invokes_.begin(), invokes_.end(), cmp);
        // Moved out of the heap because the method may add calls and so reallocate invokes_.
        TimedCall call = std::move(invokes_.back());
        invokes_.pop_back();
        if (call.cancelled || !call.life->alive) continue;
        if (call.rate >= 0) {
            // Repeat from the due time, not from now, so the rate does not drift.
            TimedCall next = call;
            // With a rate of 0.5, a call due at 2.0 but run at 2.03 is next due at 2.5, not 2.53.
            // The minimum keeps a zero rate moving forward.
            next.due = call.due + std::max(call.rate, 0.0001f);
            next.seq = nextSeq_++;
            // Queued before the method runs, so the method can cancel its own repeat and an
            // exception does not end it.
            invokes_.push_back(std::move(next));
            std::push_heap(invokes_.begin(), invokes_.end(), cmp);
        }
        if (!call.method->plain) continue;
        try {
            call.method->plain(*call.owner);
        } catch (const std::exception& e) {
            Log::Error("Timed call ", call.method->name, " failed: ", e.what());
        } catch (...) {
            Log::Error("Timed call ", call.method->name, " failed");
        }
    }

    // Routines started during this loop have already run to their first wait, so they are left for
    // the next step.
    const size_t n = routines_.size();
    for (size_t i = 0; i < n && i < routines_.size(); ++i) {
        Running& r = *routines_[i];
        if (r.stopped || !r.life->alive) continue;
        if (Ready(r.leaf.promise())) Resume(r);
    }
    Reap();
}

void Scheduler::Clear() {
    invokes_.clear();
    for (auto& r : routines_)
        r->stopped = true;
    // When called from inside a routine, the flags are enough for now; a later Reap frees the
    // frames.
    if (resuming_ == 0) Reap();
}

}  // namespace eng
