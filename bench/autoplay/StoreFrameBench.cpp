// Frame cost of the store bought out, headless (logic and physics, no drawing): every area
// open, every upgrade at its top, staff at work and customers coming and going, as after a
// full autoplay run. Pin it to one core for the figures:
//   taskset -c 0 build/release/bench/autoplay/autoplay_bench
// The argument is the frames per game second: 60 as the game runs, 10 to weigh five physics
// steps per frame update (what longer headless frames would save: the physics stays).
// Autoplay plays a fresh store for its first ten game minutes, the autoplay player steering
// after every physics step (at 10 frames a second, five steps a frame), as --frame-step 0.1
// does; its counters add what it bought.
// Counters: p50_ms and p99_ms per frame, game_s_per_wall_s, allocs (heap allocations per
// frame, StoreFrame), and for StoreHour the resident memory before and after one simulated
// hour (rss_start_kB, rss_end_kB) and the customers money earned in it (earned: bills picked
// up from the pile, which the player stands on).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "AllocationCounter.h"
#include "TestApp.h"
#include "engine/physics/PhysicsService.h"
#include "engine/platform/HeadlessPlatform.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Service.h"
#include "engine/scene/World.h"
#include "engine/store/KeyValueStore.h"
#include "engine/ui/UiButton.h"
#include "game/GameInstall.h"
#include "game/autoplay/AutoPlayer.h"
#include "game/characters/Customer.h"
#include "game/characters/Employee.h"
#include "game/characters/Player.h"
#include "game/core/GameManager.h"
#include "game/economy/ProgressStoreService.h"
#include "game/economy/UserData.h"
#include "game/stations/MoneyInteractable.h"
#include "game/stations/PurchasableArea.h"
#include "game/stations/UpgradeMachine.h"
#include "game/ui/UIManager.h"

namespace {

constexpr float Frame = 1.0f / 60.0f;

long ResidentKilobytes() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmRSS:", 0) == 0) return std::stol(line.substr(6));
    return 0;
}

// The real game started headless; `seed` writes saved progress before anything reads it.
// `around` adds services before and after the game's own.
std::unique_ptr<engine::World> StartWorld(const std::function<void(engine::KeyValueStore&)>& seed = nullptr,
                                          bool autoplay = false,
                                          const std::function<void(engine::World&, bool)>& around = nullptr) {
    auto world = std::make_unique<engine::World>();
    world->Rand().Seed(1);
    auto& progress = world->AddService<game::ProgressStoreService>(std::nullopt);
    if (seed) seed(progress.Store());
    if (around) around(*world, true);
    TestApp::Start(*world, std::make_unique<engine::HeadlessPlatform>());
    if (autoplay) world->AddService<game::AutoPlayer>(*world, game::AutoPlayerOptions{});
    if (around) around(*world, false);
    world->GetService<engine::SceneManager>().LoadScene(game::FirstSceneName);
    return world;
}

void RunFor(engine::World& world, double seconds) {
    for (int i = 0; i < static_cast<int>(seconds * 60.0); ++i) world.Step(Frame);
}

// The saved keys of what the store sells: each area and office (state, price left) and each
// machine upgrader (upgrades done, price left).
struct StoreKeys {
    std::vector<std::pair<std::string, std::string>> Areas;
    std::vector<std::pair<std::string, std::string>> Pads;
};

StoreKeys Keys() {
    auto world = StartWorld();
    RunFor(*world, 5.0);
    StoreKeys keys;
    // Stations still switched off have not been created: their keys are built from their IDs
    // as they will be.
    for (auto* area : world->FindComponents<game::PurchasableArea>(true))
        keys.Areas.emplace_back(area->ID + "InteactableState", area->ID + "CostInt");
    keys.Areas.emplace_back("HrOfiiceState", "HrOfiiceCostInt");
    keys.Areas.emplace_back("ManagerOfiiceState", "ManagerOfiiceCostInt");
    for (auto* pad : world->FindComponents<game::UpgradeMachine>(true))
        keys.Pads.emplace_back(std::to_string(pad->ID) + "machineupgradecount",
                               std::to_string(pad->ID) + "Machineupgradecost");
    return keys;
}

// Writes what a store bought out holds: every area and office open and paid, every pad and
// menu upgrade at its top, the tutorial money taken.
void BuyOut(engine::KeyValueStore& store, const StoreKeys& keys) {
    for (const auto& [state, cost] : keys.Areas) {
        store.SetInt(state, 1);
        store.SetInt(cost, 0);
    }
    for (const auto& [count, cost] : keys.Pads) {
        store.SetInt(count, game::UpgradeMachine::LastUpgrade + 1);
        store.SetInt(cost, 0);
    }
    store.SetInt("TutorialMoney", 0);
    using U = game::UserData;
    for (auto set : {&U::SetPlayerCapacityUpgradeTime, &U::SetPlayerMoveSpeedUpgradeTime,
                     &U::SetSpidiEmployeeCapacityUpgradeTime, &U::SetSpidiEmployeeMoveSpeedUpgradeTime,
                     &U::SetBatmanEmployeeCapacityUpgradeTime, &U::SetBatmanEmployeeMoveSpeedUpgradeTime,
                     &U::SetIronEmployeeCapacityUpgradeTime, &U::SetIronmanEmployeeMoveSpeedUpgradeTime})
        set(3);
    for (int kind = 1; kind <= 9; ++kind) U::SetItemUpgradeTime(static_cast<game::ItemType>(kind), 3);
    store.Flush();
}

// The bought-out store, started and running for a couple of minutes so that the staff and
// the customers are under way.
struct BoughtStore {
    std::unique_ptr<engine::World> World;

    explicit BoughtStore(const std::function<void(engine::World&, bool)>& around = nullptr) {
        const StoreKeys keys = Keys();
        World = StartWorld([&keys](engine::KeyValueStore& store) { BuyOut(store, keys); }, false, around);
        RunFor(*World, 4.0);
        if (auto* manager = game::GameManager::Instance()) {
            if (auto* ui = manager->UIManager.Get())
                if (auto* menu = ui->MainMenuGroup.Get())
                    if (auto* start = menu->BtnTapToStart.Get()) start->Click();
            // The player stands on the register's money pile, as a player would keep doing:
            // the bills customers pay are picked up instead of piling up for the whole run.
            const auto piles = World->FindComponents<game::MoneyInteractable>();
            if (auto* player = manager->Player.Get(); player && !piles.empty())
                player->Owner().SetPosition(piles.front()->Owner().Position());
        }
        RunFor(*World, 120.0);
    }
};

void Percentiles(benchmark::State& state, std::vector<double>& frames, double wall, float frame) {
    if (frames.empty()) return;
    std::sort(frames.begin(), frames.end());
    const auto at = [&frames](double q) { return frames[static_cast<std::size_t>(q * (frames.size() - 1))]; };
    state.counters["p50_ms"] = at(0.5) * 1e3;
    state.counters["p99_ms"] = at(0.99) * 1e3;
    state.counters["game_s_per_wall_s"] = static_cast<double>(frames.size()) * frame / wall;
}

// One measured frame, kept out of line so that a profiler can collect it alone:
//   valgrind --tool=callgrind --toggle-collect='*MeasuredFrame*' ...
[[gnu::noinline]] void MeasuredFrame(engine::World& world, float frame) { world.Step(frame); }

void StoreFrame(benchmark::State& state) {
    const float frame = 1.0f / static_cast<float>(state.range(0));
    BoughtStore store;
    std::vector<double> frames;
    frames.reserve(1 << 20);
    double wall = 0.0;
    const auto allocStart = support::AllocationCounter::Count();
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        MeasuredFrame(*store.World, frame);
        const double took = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        frames.push_back(took);
        wall += took;
    }
    state.counters["allocs"] = static_cast<double>(support::AllocationCounter::Count() - allocStart) /
                               static_cast<double>(std::max<benchmark::IterationCount>(state.iterations(), 1));
    Percentiles(state, frames, wall, frame);
}
BENCHMARK(StoreFrame)->ArgName("fps")->Arg(60)->Arg(10)->Unit(benchmark::kMicrosecond)->MinTime(3.0);

// Times the services' part of every physics step: the one before the engine's services
// starts the watch, the one after them stops it. All that runs in between is the physics
// world's step (syncs, simulation, trigger contacts and their events).
struct StepWatch {
    std::chrono::steady_clock::time_point Start;
    std::vector<double> Steps;

    class Edge : public engine::Service {
    public:
        Edge(StepWatch& watch, bool start) : _watch(watch), _start(start) {}
        void OnPhysicsStep(engine::World&, float) override {
            const auto now = std::chrono::steady_clock::now();
            if (_start) {
                _watch.Start = now;
            } else {
                _watch.Steps.push_back(std::chrono::duration<double>(now - _watch.Start).count());
            }
        }

    private:
        StepWatch& _watch;
        bool _start;
    };
};

// One physics step of the bought-out store, as the game runs it (60 frames a game second):
// p50_us and p99_us of the physics step alone, the share of the frame's wall time it takes,
// and what the simulation holds (bodies in it, awake ones, broadphase pairs, narrow-phase
// manifolds and contact points).
void StorePhysicsStep(benchmark::State& state) {
    StepWatch watch;
    BoughtStore store(
        [&watch](engine::World& world, bool before) { world.AddService<StepWatch::Edge>(watch, before); });
    watch.Steps.clear();
    double wall = 0.0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        store.World->Step(Frame);
        wall += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    std::vector<double>& steps = watch.Steps;
    if (steps.empty()) return;
    double physics = 0.0;
    for (double s : steps) physics += s;
    std::sort(steps.begin(), steps.end());
    const auto at = [&steps](double q) { return steps[static_cast<std::size_t>(q * (steps.size() - 1))]; };
    state.counters["p50_us"] = at(0.5) * 1e6;
    state.counters["p99_us"] = at(0.99) * 1e6;
    state.counters["mean_us"] = physics / static_cast<double>(steps.size()) * 1e6;
    state.counters["physics_share"] = physics / wall;
    const engine::PhysicsStats stats = store.World->GetService<engine::PhysicsService>().Stats();
    state.counters["bodies"] = static_cast<double>(stats.Bodies);
    state.counters["in_world"] = static_cast<double>(stats.InWorld);
    state.counters["awake"] = static_cast<double>(stats.Awake);
    state.counters["dynamic"] = static_cast<double>(stats.Dynamic);
    state.counters["kinematic"] = static_cast<double>(stats.Kinematic);
    state.counters["shapeless"] = static_cast<double>(stats.Shapeless);
    state.counters["colliders"] =
        static_cast<double>(store.World->GetService<engine::PhysicsService>().ColliderCount());
    state.counters["pairs"] = static_cast<double>(stats.Pairs);
    state.counters["manifolds"] = static_cast<double>(stats.Manifolds);
    state.counters["points"] = static_cast<double>(stats.Points);
}
BENCHMARK(StorePhysicsStep)->Unit(benchmark::kMicrosecond)->MinTime(3.0);
// The same for exactly 600 frames (500 physics steps), for counting instructions a step:
// run it under callgrind with --collect-atstart=no and collection toggled in
// '(anonymous namespace)::StorePhysicsStep(*' and, back off for the setup, in
// '(anonymous namespace)::BoughtStore::BoughtStore(*'; PhysicsService::OnPhysicsStep's
// inclusive count divided by 500 is a step's.
BENCHMARK(StorePhysicsStep)->Unit(benchmark::kMicrosecond)->Iterations(600);

// The autoplay player on a fresh store: ten game minutes a round, from the start.
void Autoplay(benchmark::State& state) {
    const int perSecond = static_cast<int>(state.range(0));
    const float frame = 1.0f / static_cast<float>(perSecond);
    double wall = 0.0, game = 0.0;
    long long bought = 0;
    for (auto _ : state) {
        auto world = StartWorld(nullptr, true);
        const auto start = std::chrono::steady_clock::now();
        for (int i = 0; i < 600 * perSecond; ++i) world->Step(frame);
        wall += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        game += 600.0;
        bought = world->GetService<game::AutoPlayer>().Stats().Bought();
    }
    state.counters["game_s_per_wall_s"] = game / wall;
    state.counters["bought"] = static_cast<double>(bought);
}
BENCHMARK(Autoplay)->ArgName("fps")->Arg(60)->Arg(10)->Unit(benchmark::kSecond)->Iterations(1);

// One simulated hour of the bought-out store: speed and memory growth.
void StoreHour(benchmark::State& state) {
    const int perSecond = static_cast<int>(state.range(0));
    const float frame = 1.0f / static_cast<float>(perSecond);
    BoughtStore store;
    for (auto _ : state) {
        const long before = ResidentKilobytes();
        const int balance = game::UserData::GetCurrency();
        std::vector<double> frames;
        frames.reserve(static_cast<std::size_t>(3600 * perSecond));
        double wall = 0.0;
        for (int i = 0; i < 3600 * perSecond; ++i) {
            const auto start = std::chrono::steady_clock::now();
            store.World->Step(frame);
            const double took = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            frames.push_back(took);
            wall += took;
        }
        Percentiles(state, frames, wall, frame);
        state.counters["earned"] = static_cast<double>(game::UserData::GetCurrency() - balance);
        int customers = 0, employees = 0;
        for (auto* c : store.World->FindComponents<game::Customer>()) customers += c->IsActiveAndEnabled();
        for (auto* e : store.World->FindComponents<game::Employee>()) employees += e->IsActiveAndEnabled();
        state.counters["customers"] = customers;
        state.counters["employees"] = employees;
        state.counters["state"] = static_cast<int>(game::GameManager::Instance()->CurrentGameState);
        state.counters["rss_start_kB"] = static_cast<double>(before);
        state.counters["rss_end_kB"] = static_cast<double>(ResidentKilobytes());
    }
}
BENCHMARK(StoreHour)->ArgName("fps")->Arg(60)->Arg(10)->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace
