// The tower's battle at its busiest, one frame at a time: floor 9 of the town's tower after its timed
// wave, the ice sorcerer out with its snow, every unit group bought the moment it is ready, until at
// least 60 monsters, 20 units and 30 shots are on the lane; then 600 frames of 1/60 s. The bench
// keeps the lord's HP and MP full and makes the figures hard to kill, so that the crowd builds and
// stays; the gate never falls and the clock never runs out.
//
// It prints the logic time of a frame (mean, slowest), the operator-new allocations and the copies
// (Instantiate) of a frame, and what the copies themselves cost: one copy of each template is
// measured first, and every copy of the measured frames is told by its template's name, so that
// "beyond copies" is what the frames allocated besides their copies' own.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "bench/AllocationCount.h"
#include "core/SOUND01.h"
#include "core/cGlobalInfos.h"
#include "core/net/IPWORKSSOCKET.h"
#include "core/net/IPWORKSSOCKET_CHAT.h"
#include "engine/app/Application.h"
#include "engine/object/GameObject.h"
#include "engine/physics/Physics.h"
#include "engine/scene/SceneManager.h"
#include "engine/time/Clock.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "support/FakeServer.h"
#include "support/GlobalManager.h"
#include "support/TestClient.h"
#include "support/TowerEntry.h"
#include "tower_raid/ArcherUnit.h"
#include "tower_raid/GunUnit.h"
#include "tower_raid/P_CLOUDTOWER_MAINGAME.h"
#include "tower_raid/bullet.h"
#include "tower_raid/cloddoor.h"
#include "tower_raid/clodmonster.h"

namespace {

constexpr float kStep = testsupport::TestClient::kStep;
constexpr float kSturdy = 1e7f;
constexpr int kFloor = 9;
constexpr size_t kMonsters = 60, kUnits = 20, kShots = 30;
constexpr float kMostBuildUp = 600;  // seconds of play to get there at most
constexpr int kMeasuredFrames = 600;

// The shots' templates' names: what flies from a ranged unit's muzzle.
constexpr std::array<const char*, 4> kShotNames = {"arrow", "firearrow", "nullet", "bigbullet"};

// This thread's processor time: on a shared machine the wall clock also counts the time others ran.
double ThreadMicroseconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e6 + static_cast<double>(t.tv_nsec) / 1e3;
}

bool IsShot(const std::string& name) {
    return std::find(kShotNames.begin(), kShotNames.end(), name) != kShotNames.end();
}

class Floor {
  public:
    bool Open(std::string& error) {
        const testsupport::GlobalManager g = testsupport::BuildLoggedInGlobals();
        cGlobalInfos::nUniqueID = 1001;
        cGlobalInfos::m_GateWay = "127.0.0.1";
        cGlobalInfos::m_GateWayPort = gateway_.port();
        if (!testsupport::TestClient::Connect(*g.main, "127.0.0.1", mainServer_.port()) ||
            !mainServer_.WaitForClient(std::chrono::seconds(10))) {
            error = "the main link did not come up on the fake server";
            return false;
        }
        eng::Clock::SetFixed({2024, 5, 20, 10, 20, 10, 0});
        if (!eng::SceneManager::LoadScene("MainGame")) {
            error = "no town scene";
            return false;
        }
        app_.RunFrames(1);
        if (const IPWORKSSOCKET_CHAT* chat = IPWORKSSOCKET_CHAT::g_Instance) app_.SettleConnect(*chat);
        if (!SOUND01::Instance) eng::GameObject::Create("SOUND01")->AddComponent<SOUND01>();
        const testsupport::TowerEntry entry{
            .floor = kFloor,
            .maxhp = 20000,
            .userATK = 400,
            .userDefens = 110,
            .loyalty = 60,
            .unitinfo =
                testsupport::TowerArmy({{3, 5, 100}, {5, 5, 100}, {3, 4, 100}, {6, 4, 0}, {3, 3, 100}}),
            .userexp = 45,
        };
        if (!testsupport::StartTowerFloor(entry)) {
            error = "no tower battle in the town";
            return false;
        }
        director_ = P_CLOUDTOWER_MAINGAME::g_Instance;
        door_ = cloddoor::g_instance;
        MeasureCopies();
        return BuildUp(error);
    }

    // The player's presses, then one frame of the game.
    void Frame() {
        static constexpr std::array<const char*, 5> kUnitButtons = {"OnUNIT1", "OnUNIT2", "OnUNIT3",
                                                                    "OnUNIT4", "OnUNIT5"};
        for (size_t b = 0; b < kUnitButtons.size(); ++b)
            if (director_->unitmainbtn[b]->enabled) director_->CallByName(kUnitButtons[b]);
        eng::Application::RunFrame(kStep);
    }

    // What the bench does between frames: the lord's figures full, every figure hard to kill, the
    // gate standing, the clock held back.
    void Keep() {
        director_->nowhp = director_->maxhp;
        director_->nowmp = director_->maxmp;
        director_->playtime = 0;
        if (door_->HP <= 1000) door_->HP = 3000;
        for (const eng::Ref<eng::GameObject>& u : director_->Unitlist)
            if (TowerUnit* unit = P_CLOUDTOWER_MAINGAME::UnitOf(u.get()); unit && unit->HP < kSturdy)
                unit->HP = unit->NowHP = kSturdy;
        for (const eng::Ref<eng::GameObject>& m : door_->Monsterlist)
            if (auto* monster = m ? m->GetComponent<clodmonster>() : nullptr;
                monster && monster->HP < kSturdy)
                monster->HP = monster->NowHP = kSturdy;
    }

    size_t Monsters() const { return door_->Monsterlist.size(); }
    size_t Units() const { return director_->Unitlist.size(); }
    size_t Shots() const {
        size_t n = 0;
        ForEachFigure([&](const eng::GameObject& o) { n += IsShot(o.name); });
        return n;
    }

    // The copies the last frames made, by their templates' names.
    void CountCopies(std::map<std::string, uint64_t>& copies) {
        ForEachFigure([&](const eng::GameObject& o) {
            if (!copyCost_.contains(o.name)) return;
            auto [it, added] = seen_.try_emplace(&o, o.LifeOf());
            if (!added) {
                if (it->second.lock() == o.LifeOf()) return;
                it->second = o.LifeOf();
            }
            ++copies[o.name];
        });
    }

    // What one copy of a template allocates, by its name.
    const std::map<std::string, uint64_t>& CopyCost() const { return copyCost_; }

  private:
    bool BuildUp(std::string& error) {
        const double until = eng::Time::timeAsDouble + kMostBuildUp;
        bool iced = false;
        while (eng::Time::timeAsDouble < until) {
            Keep();
            // After the timed wave the gate is taken to half: its boss comes with the ice.
            if (!iced && eng::Time::timeAsDouble > 75) {
                door_->HP = door_->maxhp * 0.5f;
                iced = true;
            }
            Frame();
            if (iced && director_->bolice && Monsters() >= kMonsters && Units() >= kUnits &&
                Shots() >= kShots) {
                std::map<std::string, uint64_t> ignored;
                CountCopies(ignored);
                return true;
            }
        }
        error = "the lane did not fill: " + std::to_string(Monsters()) + " monsters, " +
                std::to_string(Units()) + " units, " + std::to_string(Shots()) + " shots";
        return false;
    }

    // One copy of each template the battle copies, under an active parent, made and taken away.
    void MeasureCopies() {
        std::vector<const eng::GameObject*> templates;
        for (const eng::GameObject* u : director_->unit)
            if (u) templates.push_back(u);
        const auto* monster = door_->objmonster->GetComponent<clodmonster>();
        templates.insert(templates.end(),
                         {door_->objmonster, monster->dropdown, monster->knifeobj, director_->objsword,
                          director_->snowskill->GetComponent<bullet>()->objsnow});
        const auto* archer = director_->unit[TowerUnit::kArcher]->GetComponent<ArcherUnit>();
        const auto* gun = director_->unit[TowerUnit::kGun]->GetComponent<GunUnit>();
        templates.insert(templates.end(), {archer->arrow, archer->firearrow, gun->nullet, gun->bigbullet});
        for (const eng::GameObject* t : templates) {
            const uint64_t before = bench::t_allocations;
            eng::GameObject* copy = eng::GameObject::Instantiate(t, director_->grid);
            copy->SetActive(true);
            copyCost_[t->name] = bench::t_allocations - before;
            eng::GameObject::Destroy(copy);
        }
        app_.RunFrames(1);
    }

    // Every figure of the lane and what it made: units and their shots, monsters and what they
    // throw, snowflakes, blades.
    template <class F>
    void ForEachFigure(F&& f) const {
        const auto live = [](const eng::GameObject& o) { return o.alive() && o.activeSelf(); };
        const auto down = [&](const eng::GameObject& parent, int depth, const auto& self) -> void {
            for (const auto& child : parent.children()) {
                if (!live(*child)) continue;
                f(*child);
                if (depth > 0) self(*child, depth - 1, self);
            }
        };
        // Units (their shots fly under their muzzles), monsters (stones under them), flakes, blades.
        down(*director_->father, 2, down);
        down(*door_->father, 1, down);
        down(*director_->snowskill, 0, down);
        down(*director_->grid, 0, down);
    }

    testsupport::TestClient app_;
    testsupport::FakeServer mainServer_;
    testsupport::FakeServer gateway_;
    P_CLOUDTOWER_MAINGAME* director_ = nullptr;
    cloddoor* door_ = nullptr;
    std::map<std::string, uint64_t> copyCost_;
    std::unordered_map<const eng::GameObject*, std::weak_ptr<eng::detail::LifeToken>> seen_;
};

Floor* g_floor = nullptr;

void BM_TowerFrame(benchmark::State& state) {
    using Clock = std::chrono::steady_clock;
    std::map<std::string, uint64_t> copies;
    uint64_t frames = 0, allocations = 0, bytes = 0, instantiations = 0;
    double slowest = 0, total = 0, slowestCpu = 0, totalCpu = 0;
    size_t monsters = 0, units = 0, shots = 0;
    for (auto _ : state) {
        state.PauseTiming();
        for (int i = 0; i < kMeasuredFrames; ++i) {
            g_floor->Keep();
            const uint64_t calls = bench::t_allocations, size = bench::t_allocatedBytes;
            const uint64_t made = eng::GameObject::Instantiations();
            const Clock::time_point start = Clock::now();
            const double cpuStart = ThreadMicroseconds();
            g_floor->Frame();
            const double cpu = ThreadMicroseconds() - cpuStart;
            const double us = std::chrono::duration<double, std::micro>(Clock::now() - start).count();
            totalCpu += cpu;
            slowestCpu = std::max(slowestCpu, cpu);
            allocations += bench::t_allocations - calls;
            bytes += bench::t_allocatedBytes - size;
            instantiations += eng::GameObject::Instantiations() - made;
            total += us;
            slowest = std::max(slowest, us);
            ++frames;
            g_floor->CountCopies(copies);
            monsters = std::max(monsters, g_floor->Monsters());
            units = std::max(units, g_floor->Units());
            shots = std::max(shots, g_floor->Shots());
        }
        state.ResumeTiming();
    }
    double copiesOwn = 0;
    for (const auto& [name, n] : copies) {
        const auto cost = g_floor->CopyCost().find(name);
        if (cost != g_floor->CopyCost().end()) copiesOwn += static_cast<double>(n * cost->second);
    }
    const auto perFrame = [&](double v) { return frames ? v / static_cast<double>(frames) : 0; };
    state.counters["mean_us"] = perFrame(total);
    state.counters["slowest_us"] = slowest;
    state.counters["cpu_mean_us"] = perFrame(totalCpu);
    state.counters["cpu_slowest_us"] = slowestCpu;
    state.counters["allocs/frame"] = perFrame(static_cast<double>(allocations));
    state.counters["bytes/frame"] = perFrame(static_cast<double>(bytes));
    state.counters["copies/frame"] = perFrame(static_cast<double>(instantiations));
    state.counters["beyond_copies/frame"] = perFrame(static_cast<double>(allocations) - copiesOwn);
    state.counters["monsters"] = static_cast<double>(monsters);
    state.counters["units"] = static_cast<double>(units);
    state.counters["shots"] = static_cast<double>(shots);
    state.counters["contacts"] = static_cast<double>(eng::Physics::ContactCount());
    state.SetLabel("floor 9, ice out, 600 frames of 1/60 s");
    std::printf("copies of the measured frames (allocations a copy):");
    for (const auto& [name, n] : copies) {
        const auto cost = g_floor->CopyCost().find(name);
        std::printf(" %s %llu (%llu)", name.c_str(), static_cast<unsigned long long>(n),
                    static_cast<unsigned long long>(cost != g_floor->CopyCost().end() ? cost->second : 0));
    }
    std::printf("\n");
}
BENCHMARK(BM_TowerFrame)->Unit(benchmark::kMicrosecond)->Iterations(1);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    std::string error;
    auto floor = std::make_unique<Floor>();
    if (!floor->Open(error)) {
        std::fprintf(stderr, "tower_bench: %s\n", error.c_str());
        return 1;
    }
    g_floor = floor.get();
    benchmark::RunSpecifiedBenchmarks();
    g_floor = nullptr;
    floor.reset();
    benchmark::Shutdown();
    return 0;
}
