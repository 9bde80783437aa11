// One frame of a busy scene: 2,000 active behaviours, 200 pending timed calls and 200 routines; and
// one physics pass over a crowded lane.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "bench/AllocationCount.h"
#include "engine/app/Application.h"
#include "engine/log/Log.h"
#include "engine/object/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/time/Time.h"

namespace {

class Busy : public eng::Behaviour {
  public:
    int ticks = 0;
    const eng::MethodTable& Methods() const override {
        static const auto table = eng::MethodTable::Of<Busy>({{"Tick", &Busy::Tick}});
        return table;
    }
    void Update() override { ++ticks; }
    void Tick() { Invoke("Tick", 1.0f); }  // keeps one timed call pending
    eng::Routine Loop() {
        for (;;)
            co_await eng::Seconds(0.5f);
    }
};

void BM_Frame(benchmark::State& state) {
    eng::Log::SetConsoleEcho(false);
    eng::Application::Reset();
    auto* root = eng::GameObject::Create("root");
    for (int i = 0; i < 2000; ++i) {
        auto* b = eng::GameObject::Create("b", root)->AddComponent<Busy>();
        if (i < 200) b->Invoke("Tick", 1.0f);
        if (i >= 200 && i < 400) b->StartRoutine(b->Loop());
    }
    eng::Application::RunFrame(1.0f / 60);
    for (auto _ : state)
        eng::Application::RunFrame(1.0f / 60);
    state.SetLabel("2000 behaviours, 200 timed calls, 200 routines");
    eng::Application::Reset();
}
BENCHMARK(BM_Frame)->Unit(benchmark::kMicrosecond);

// Counts the contacts it is told of, as a figure's handlers would look at them.
class Toucher : public eng::Behaviour {
  public:
    int contacts = 0;
    void OnTriggerEnter(eng::Collider*) override { ++contacts; }
    void OnTriggerStay(eng::Collider*) override { ++contacts; }
    void OnTriggerExit(eng::Collider*) override { ++contacts; }
};

// A tower lane at its busiest: 150 units crowding behind their front and 150 monsters piled up
// against it, boxes of a figure's size, each side meeting only the other. The two fronts push into
// each other and draw back every two seconds, so that contacts begin, go on and end every pass.
void BM_PhysicsPass(benchmark::State& state) {
    eng::Log::SetConsoleEcho(false);
    eng::Application::Reset();
    auto* lane = eng::GameObject::Create("lane");
    struct Figure {
        eng::GameObject* obj;
        float x;     // where it stands with the fronts apart
        float push;  // +1 for the units, -1 for the monsters
    };
    std::vector<Figure> figures;
    for (int i = 0; i < 300; ++i) {
        const bool unit = i % 2 == 0;
        const int n = i / 2;
        auto* obj = eng::GameObject::Create(unit ? "unit" : "monster", lane);
        obj->tag = obj->name;
        const float x = unit ? 100.0f - 6.0f * static_cast<float>(n) : 120.0f + 6.0f * static_cast<float>(n);
        obj->localPosition = {x, static_cast<float>(176 + (i * 7) % 46), 0};
        auto* box = obj->AddComponent<eng::Collider>();
        box->size = {110, 160};
        box->layer = unit ? 1u : 2u;
        box->mask = unit ? 2u : 1u;
        obj->AddComponent<Toucher>();
        figures.push_back({obj, x, unit ? 1.0f : -1.0f});
    }
    constexpr float dt = 1.0f / 60;
    constexpr int kRound = 120;
    int passIndex = 0;
    const auto pass = [&] {
        const float depth = 30 * std::sin(6.2831853f * static_cast<float>(passIndex % kRound) / kRound);
        for (Figure& f : figures)
            f.obj->localPosition.x = f.x + f.push * depth;
        ++passIndex;
        eng::Time::Advance(dt);
        eng::Physics::Step(dt);
    };
    // A whole round first, so that the pass's lists have grown to the busiest moment.
    for (int i = 0; i < kRound; ++i)
        pass();
    uint64_t passes = 0;
    uint64_t allocations = 0;
    size_t most = 0;
    for (auto _ : state) {
        const uint64_t before = bench::t_allocations;
        pass();
        allocations += bench::t_allocations - before;
        most = std::max(most, eng::Physics::ContactCount());
        ++passes;
    }
    state.counters["most contacts"] = static_cast<double>(most);
    state.counters["allocs/pass"] =
        passes ? static_cast<double>(allocations) / static_cast<double>(passes) : 0;
    state.SetLabel("300 lane boxes, two crowds at one front");
    eng::Application::Reset();
}
BENCHMARK(BM_PhysicsPass)->Unit(benchmark::kMicrosecond);

}  // namespace
