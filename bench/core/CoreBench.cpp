/*
 * Measures what a world step costs under four loads: many updating components, many pending timed
 * calls, calls scheduled and cancelled in bulk, and many waiting routines. Each benchmark fills a
 * World of its own before timing and then steps it by 1/60 s; the cancelling one also schedules
 * its calls inside the timed loop.
 */
#include <benchmark/benchmark.h>

#include "engine/scene/World.h"

namespace {

class Spinner : public engine::Component {
public:
    void OnUpdate() override {
        Owner().SetLocalPosition(Owner().LocalPosition() + glm::vec3(0.0f, 0.0f, GetWorld().DeltaTime()));
    }
};

class Waiter : public engine::Component {
public:
    int Wakes = 0;
    // Never returns, so a started routine stays pending and the number of routines holds steady
    // over the run.
    engine::Routine Loop() {
        for (;;) {
            co_await engine::NextFrame{};
            ++Wakes;
        }
    }
};

void FrameOf1000Objects(benchmark::State& state) {
    engine::World world;
    for (int i = 0; i < 1000; ++i) world.CreateObject("o" + std::to_string(i)).AddComponent<Spinner>();
    // Untimed, so that first-frame work for the new objects stays out of the figures.
    world.Step(1.0f / 60);
    for (auto _ : state) world.Step(1.0f / 60);
}
BENCHMARK(FrameOf1000Objects)->Unit(benchmark::kMicrosecond);

void FrameWith10000PendingNamedCalls(benchmark::State& state) {
    engine::World world;
    auto& owner = world.CreateObject("owner").AddComponent<Spinner>();
    // The queued lambdas hold a reference to this, so it must exist for as long as the world is
    // stepped.
    int runs = 0;
    // Spread over 100 s: a frame runs the ~100 due ones and re-queues them.
    for (int i = 0; i < 10000; ++i)
        owner.InvokeRepeating("call" + std::to_string(i % 50), 0.01 * i, 100.0, [&runs] { ++runs; });
    for (auto _ : state) world.Step(1.0f / 60);
    benchmark::DoNotOptimize(runs);
}
BENCHMARK(FrameWith10000PendingNamedCalls)->Unit(benchmark::kMicrosecond);

void ScheduleAndCancel10000NamedCalls(benchmark::State& state) {
    engine::World world;
    auto& owner = world.CreateObject("owner").AddComponent<Spinner>();
    for (auto _ : state) {
        // Due after 1.0 to 10.999 s and all under one name, so the single cancel drops them before
        // a step can run any.
        for (int i = 0; i < 10000; ++i) owner.Invoke("call", 1.0 + i * 0.001, [] {});
        owner.CancelInvoke("call");
        world.Step(1.0f / 60);
    }
}
BENCHMARK(ScheduleAndCancel10000NamedCalls)->Unit(benchmark::kMicrosecond);

void FrameWith10000RoutinesWaitingForNextFrame(benchmark::State& state) {
    engine::World world;
    std::vector<Waiter*> waiters;
    for (int i = 0; i < 100; ++i) waiters.push_back(&world.CreateObject("w").AddComponent<Waiter>());
    for (int i = 0; i < 10000; ++i) waiters[i % 100]->StartRoutine(waiters[i % 100]->Loop());
    for (auto _ : state) world.Step(1.0f / 60);
    state.counters["routines"] = static_cast<double>(world.Routines().Count());
}
BENCHMARK(FrameWith10000RoutinesWaitingForNextFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
