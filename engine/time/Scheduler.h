#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/object/MethodTable.h"
#include "engine/object/Ref.h"
#include "engine/time/Routine.h"

namespace eng {

class Behaviour;

// Timed calls by name and running routines. Both are owned by a behaviour and end with it.
class Scheduler {
  public:
    ~Scheduler();

    void AddInvoke(Behaviour* owner, const MethodTable::Entry* method, float delay, float rate);
    void CancelInvokes(const Behaviour* owner, std::string_view name);  // empty name: all of them
    bool HasInvoke(const Behaviour* owner, std::string_view name) const;

    uint64_t Start(Behaviour* owner, Routine routine, std::string_view name);
    void Stop(const Behaviour* owner, std::string_view name);  // empty name: every routine of owner
    void Stop(uint64_t id);
    bool IsRunning(const Behaviour* owner, std::string_view name) const;

    // Frame step: due timed calls in order of due time (first asked first for equal times),
    // then routines whose wait is over, in start order.
    void RunDue();
    void Clear();

    size_t invokeCount() const;
    size_t routineCount() const { return routines_.size(); }

  private:
    struct TimedCall;
    struct Running;

  public:
    // For a WorldSnapshot: the timed calls as they stand, and which routines run and how often each
    // has been resumed. Putting it back drops every timed call and routine begun since; it fails
    // (changing nothing else) when a routine of then has ended or run meanwhile, as a routine's
    // place cannot be put back.
    struct Saved {
        std::vector<TimedCall> invokes;
        uint64_t nextSeq = 0;
        std::vector<std::pair<uint64_t, uint64_t>> routines;  // id, resumes
    };
    Saved Save() const;
    bool Restore(const Saved& saved);

  private:
    struct TimedCall {
        double due;
        uint64_t seq;
        float rate;  // < 0: once
        Behaviour* owner;
        std::shared_ptr<detail::LifeToken> life;
        const MethodTable::Entry* method;
        bool cancelled;
    };
    struct Running {
        uint64_t id;
        Behaviour* owner;
        std::shared_ptr<detail::LifeToken> life;
        std::string name;
        Routine::Handle root;
        Routine::Handle leaf;
        bool stopped = false;
        uint64_t resumes = 0;
    };

    void Resume(Running& r);
    static bool Ready(const Routine::promise_type& p);
    void Reap();

    std::vector<TimedCall> invokes_;  // binary heap on (due, seq)
    std::vector<std::unique_ptr<Running>> routines_;
    // Rows of ended routines, for the next ones to start without an allocation.
    static constexpr size_t kSpareRows = 32;
    std::vector<std::unique_ptr<Running>> spare_;
    uint64_t nextSeq_ = 1;
    uint64_t nextId_ = 1;
    int resuming_ = 0;
};

}  // namespace eng
