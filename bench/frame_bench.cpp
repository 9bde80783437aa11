// One frame of a busy scene: 2,000 active behaviours, 200 pending timed calls and 200 routines; and
// one physics pass over a crowded lane.
#include <benchmark/benchmark.h>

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

// A tower lane at its busiest: 150 units walking right into 150 monsters walking left, boxes of a
// figure's size along 3,000 units of field, each side meeting only the other, with the crowds
// passing through each other so that contacts begin, go on and end every pass.
void BM_PhysicsPass(benchmark::State& state) {
    eng::Log::SetConsoleEcho(false);
    eng::Application::Reset();
    auto* lane = eng::GameObject::Create("lane");
    struct Figure {
        eng::GameObject* obj;
        float speed;
    };
    std::vector<Figure> figures;
    for (int i = 0; i < 300; ++i) {
        const bool unit = i % 2 == 0;
        auto* obj = eng::GameObject::Create(unit ? "unit" : "monster", lane);
        obj->tag = obj->name;
        obj->localPosition = {static_cast<float>(i * 10), static_cast<float>(180 + (i * 7) % 40), 0};
        auto* box = obj->AddComponent<eng::Collider>();
        box->size = {110, 160};
        box->layer = unit ? 1u : 2u;
        box->mask = unit ? 2u : 1u;
        obj->AddComponent<Toucher>();
        figures.push_back({obj, unit ? 36.0f : -36.0f});
    }
    eng::Application::RunFrame(1.0f / 60);
    constexpr float dt = 1.0f / 60;
    const uint64_t before = bench::t_allocations;
    uint64_t passes = 0;
    for (auto _ : state) {
        for (Figure& f : figures) {
            float& x = f.obj->localPosition.x;
            x += f.speed * dt;
            if (x > 3000) x -= 3000;
            if (x < 0) x += 3000;
        }
        eng::Time::Advance(dt);
        eng::Physics::Step(dt);
        ++passes;
    }
    state.counters["contacts"] = static_cast<double>(eng::Physics::ContactCount());
    state.counters["allocs/pass"] =
        passes ? static_cast<double>(bench::t_allocations - before) / static_cast<double>(passes) : 0;
    state.SetLabel("300 lane boxes, 150 against 150");
    eng::Application::Reset();
}
BENCHMARK(BM_PhysicsPass)->Unit(benchmark::kMicrosecond);

}  // namespace
