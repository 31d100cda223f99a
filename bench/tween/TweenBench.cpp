/*
 * Times one animation step of the tween service while a thousand tweens are alive. Bench holds the
 * world, the service and the objects. Each benchmark starts its tweens once, ahead of the timed
 * loop, so starting them costs nothing in the result; the loop then steps OnAnimate by a sixtieth
 * of a second.
 */
#include <vector>

#include <benchmark/benchmark.h>

#include "engine/scene/World.h"
#include "engine/tween/TweenService.h"
#include "engine/tween/Tweens.h"

namespace engine {
namespace {

constexpr int TweenCount = 1000;
// Long enough that no tween ends while the benchmark runs.
constexpr float Forever = 1.0e7f;

class Counter : public Component {
public:
    int Value = 0;
};

struct Bench {
    World Scene;
    // Initialised from Scene, so Scene has to stay declared above it.
    TweenService& Service = Scene.AddService<TweenService>();
    std::vector<Object*> Objects;

    Bench() {
        for (int i = 0; i < TweenCount; ++i) Objects.push_back(&Scene.CreateObject("Item"));
    }
};

void AdvanceMoves(benchmark::State& state) {
    Bench b;
    for (Object* o : b.Objects) Tweens::Move(*o, {10, 0, 5}, Forever);
    for (auto _ : state) b.Service.OnAnimate(b.Scene, 1.0f / 60.0f);
    state.counters["tweens"] = static_cast<double>(b.Service.ActiveCount());
}
BENCHMARK(AdvanceMoves);

// The kinds the store starts most: jumps, rotations, shakes, scale pops and count-downs.
void AdvanceMixed(benchmark::State& state) {
    Bench b;
    // With 1000 tweens and five cases, each kind gets 200.
    for (int i = 0; i < TweenCount; ++i) {
        Object& o = *b.Objects[i];
        switch (i % 5) {
            case 0: Tweens::LocalJump(o, {0, 0, 2}, 1.0f, 1, Forever); break;
            case 1: Tweens::LocalRotate(o, glm::vec3(0, 180, 0), Forever); break;
            case 2: Tweens::ShakeRotation(o, Forever, 90.0f, 10, 90.0f, true); break;
            case 3: Tweens::Scale(o, 1.2f, Forever).SetEase(Ease::OutBack); break;
            case 4: {
                // The getter and setter below hold this component by reference, so it has to
                // outlive the tween.
                auto& counter = o.AddComponent<Counter>();
                Tweens::Int(
                    counter, [&counter] { return counter.Value; }, [&counter](int v) { counter.Value = v; }, 1000,
                    Forever)
                    .OnUpdate([] {});
                break;
            }
        }
    }
    for (auto _ : state) b.Service.OnAnimate(b.Scene, 1.0f / 60.0f);
    state.counters["tweens"] = static_cast<double>(b.Service.ActiveCount());
}
BENCHMARK(AdvanceMixed);

}  // namespace
}  // namespace engine
