#pragma once

// Counting the allocations a benchmark's measured calls make: every operator new of this thread
// goes through bench/support/Allocations.cpp, which a benchmark that reports them links in.

#include <benchmark/benchmark.h>

#include <cstdint>

namespace bench {

// Operator-new calls and bytes of this thread since it started.
uint64_t AllocationCount();
uint64_t AllocatedBytes();

// Operator-new calls of this thread within the measured calls: per call on average, and how many
// calls made any.
class Allocations {
  public:
    template <class Call>
    void Measure(Call call) {
        const uint64_t calls = AllocationCount();
        const uint64_t bytes = AllocatedBytes();
        call();
        calls_ += AllocationCount() - calls;
        bytes_ += AllocatedBytes() - bytes;
        allocating_ += AllocationCount() != calls;
    }
    void Report(benchmark::State& state) const {
        const auto per = benchmark::Counter::kAvgIterations;
        state.counters["allocs"] = benchmark::Counter(static_cast<double>(calls_), per);
        state.counters["alloc_bytes"] = benchmark::Counter(static_cast<double>(bytes_), per);
        state.counters["allocating"] = static_cast<double>(allocating_);
    }

  private:
    uint64_t calls_ = 0;
    uint64_t bytes_ = 0;
    uint64_t allocating_ = 0;
};

// Times call per iteration and counts what it allocates.
template <class Call>
void Run(benchmark::State& state, const char* label, Call call) {
    Allocations allocations;
    for (auto _ : state)
        allocations.Measure(call);
    allocations.Report(state);
    state.SetLabel(label);
}

}  // namespace bench
