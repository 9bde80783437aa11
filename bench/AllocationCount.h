#pragma once

// Counts the operator-new allocations of the thread: a bench includes this in its one source file
// (the replacement operators below are the program's), then compares the counts around what it
// measures, or has Run do it per iteration.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdlib>
#include <new>

namespace bench {

// operator-new calls and bytes of this thread so far.
inline thread_local uint64_t t_allocations = 0;
inline thread_local uint64_t t_allocatedBytes = 0;

inline void* Allocate(std::size_t size) {
    ++t_allocations;
    t_allocatedBytes += size;
    if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
    throw std::bad_alloc();
}

inline void* AllocateAligned(std::size_t size, std::align_val_t align) {
    ++t_allocations;
    t_allocatedBytes += size;
    const auto a = static_cast<std::size_t>(align);
    if (void* p = std::aligned_alloc(a, (size + a - 1) / a * a)) return p;
    throw std::bad_alloc();
}

// Operator-new calls of this thread within the measured calls: per call on average, and how many
// calls made any.
class Allocations {
  public:
    template <class Call>
    void Measure(Call call) {
        const uint64_t calls = t_allocations;
        const uint64_t bytes = t_allocatedBytes;
        call();
        calls_ += t_allocations - calls;
        bytes_ += t_allocatedBytes - bytes;
        allocating_ += t_allocations != calls;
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

void* operator new(std::size_t size) {
    return bench::Allocate(size);
}
void* operator new[](std::size_t size) {
    return bench::Allocate(size);
}
void* operator new(std::size_t size, std::align_val_t align) {
    return bench::AllocateAligned(size, align);
}
void* operator new[](std::size_t size, std::align_val_t align) {
    return bench::AllocateAligned(size, align);
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete(void* p, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept {
    std::free(p);
}
// The nothrow forms too (std::stable_sort asks for its buffer so), so that every new is paired with
// the delete above and counted.
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    try {
        return bench::Allocate(size);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    try {
        return bench::Allocate(size);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}
void operator delete(void* p, const std::nothrow_t&) noexcept {
    std::free(p);
}
void operator delete[](void* p, const std::nothrow_t&) noexcept {
    std::free(p);
}
