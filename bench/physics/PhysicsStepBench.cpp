#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/physics/PhysicsService.h"
#include "engine/physics/RegisterPhysicsComponents.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/SceneBuilder.h"
#include "engine/scene/World.h"
#include "engine/time/FrameTime.h"

namespace {

// Walks back and forth along X through the row of trigger zones, like a customer.
class Pacer : public engine::Component {
public:
    float Phase = 0.0f;
    void OnPhysicsStep() override {
        auto* body = GetComponent<engine::Rigidbody>();
        const float t = static_cast<float>(GetWorld().Time().PhysicsTime) + Phase;
        body->SetVelocity({3.0f * std::sin(t), body->Velocity().y, 0.0f});
    }
};

// A store-sized scene: a floor, 149 static boxes (shelves, walls, counters), 30 static
// trigger zones (stations), 20 walking capsules and 30 products piled on tables: 200 bodies
// of which 50 dynamic.
nlohmann::json StoreScene() {
    using nlohmann::json;
    json objects = json::array();
    objects.push_back({{"name", "Floor"},
                       {"position", {0, -0.5, 0}},
                       {"components", {{{"type", "BoxCollider"}, {"Size", {60, 1, 60}}}}}});
    for (int i = 0; i < 149; ++i) {
        const float x = -28.0f + 4.0f * static_cast<float>(i % 15);
        const float z = -28.0f + 5.5f * static_cast<float>(i / 15);
        objects.push_back({{"name", "Shelf " + std::to_string(i)},
                           {"position", {x, 0.75, z}},
                           {"components", {{{"type", "BoxCollider"}, {"Size", {1.5, 1.5, 0.6}}}}}});
    }
    for (int i = 0; i < 30; ++i) {
        const float x = -28.0f + 2.0f * static_cast<float>(i);
        objects.push_back(
            {{"name", "Station " + std::to_string(i)},
             {"position", {x, 0.5, 2.0}},
             {"components", {{{"type", "BoxCollider"}, {"IsTrigger", true}, {"Size", {1.5, 1.0, 1.5}}}}}});
    }
    for (int i = 0; i < 20; ++i) {
        const float x = -27.0f + 2.8f * static_cast<float>(i);
        objects.push_back({{"name", "Walker " + std::to_string(i)},
                           {"position", {x, 0.9, 2.0}},
                           {"components",
                            {{{"type", "Rigidbody"},
                              {"Mass", 70},
                              {"FreezeRotationX", true},
                              {"FreezeRotationY", true},
                              {"FreezeRotationZ", true}},
                             {{"type", "CapsuleCollider"}, {"Radius", 0.4}, {"Height", 1.8}}}}});
    }
    for (int i = 0; i < 30; ++i) {
        const float x = -20.0f + 1.5f * static_cast<float>(i % 10);
        const float y = 1.6f + 0.15f * static_cast<float>(i / 10);
        objects.push_back(
            {{"name", "Comic " + std::to_string(i)},
             {"position", {x, y, -10.0}},
             {"components",
              {{{"type", "Rigidbody"}, {"Mass", 0.3}}, {{"type", "BoxCollider"}, {"Size", {0.5, 0.1, 0.7}}}}}});
    }
    return objects;
}

void Setup(engine::World& world) {
    engine::RegisterPhysicsComponents();
    world.AddService<engine::PhysicsService>();
    engine::SceneBuilder builder(world, "bench-store.json");
    auto built = builder.Build(StoreScene(), nullptr);
    engine::SceneBuilder::Activate(world, built);
    int phase = 0;
    for (engine::Object* o : built)
        if (o->Name().rfind("Walker", 0) == 0) o->AddComponent<Pacer>().Phase = 0.7f * static_cast<float>(phase++);
}

// One frame of exactly one physics step: the walkers' velocity updates, sync, the step,
// write-back and trigger contacts.
void PhysicsStep(benchmark::State& state) {
    engine::World world;
    Setup(world);
    // Let the products settle first, as they would in a running store.
    for (int i = 0; i < 200; ++i) world.Step(engine::FrameTime::PhysicsStep);
    auto& physics = world.GetService<engine::PhysicsService>();
    for (auto _ : state) world.Step(engine::FrameTime::PhysicsStep);
    state.counters["bodies"] = static_cast<double>(physics.BodyCount());
    state.counters["colliders"] = static_cast<double>(physics.ColliderCount());
    state.counters["contacts"] = static_cast<double>(physics.ContactCount());
}
BENCHMARK(PhysicsStep)->Unit(benchmark::kMicrosecond);

// The same while the products are still falling and piling up (nothing asleep yet): the
// first 25 steps after loading. Items are physics steps.
void PhysicsStepWhileSettling(benchmark::State& state) {
    constexpr int StepsTimed = 25;
    for (auto _ : state) {
        state.PauseTiming();
        auto world = std::make_unique<engine::World>();
        Setup(*world);
        state.ResumeTiming();
        for (int i = 0; i < StepsTimed; ++i) world->Step(engine::FrameTime::PhysicsStep);
        state.PauseTiming();
        world.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * StepsTimed);
}
BENCHMARK(PhysicsStepWhileSettling)->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace
