// One frame of a busy scene: 2,000 active behaviours, 200 pending timed calls and 200 routines.
#include <benchmark/benchmark.h>

#include "engine/app/Application.h"
#include "engine/log/Log.h"
#include "engine/object/GameObject.h"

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

}  // namespace
