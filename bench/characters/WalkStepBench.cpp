/*
 * Measures how long one physics-length frame takes while a player and forty path-following
 * shoppers move through a shelved store. The scene is built from JSON, navigation is baked, and
 * one step runs before the shoppers are collected and given targets. In the timed loop the world
 * steps first, then shoppers no longer in the Move state get a new target before the next step.
 * Setup stays outside the timing, while the polling and re-targeting count towards it.
 */
#include <string>
#include <vector>

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include "BenchStore.h"
#include "engine/nav/NavigationService.h"
#include "engine/scene/World.h"
#include "engine/time/FrameTime.h"
#include "engine/ui/Joystick.h"
#include "game/characters/AICharacter.h"
#include "game/characters/Player.h"

namespace {

using nlohmann::json;

constexpr int Walkers = 40;

// A 40 x 40 m store with four rows of shelves, the player walking under a deflected stick
// and 40 shoppers walking navigation paths between the aisles; each one that arrives is
// sent on to the next spot at once, so all of them are always walking.
struct Store {
    engine::World World;
    std::vector<game::AICharacter*> Shoppers;
    std::vector<glm::vec3> Spots;
    std::size_t NextSpot = 0;

    Store() {
        BenchStore::Install(World, {.Navigation = true});
        BenchStore::Build(World, Scene());
        // Comes after Build, since the shelves with their NavObstacle components must be in the
        // world to shape the paths.
        World.GetService<engine::NavigationService>().Bake();
        // Eight rows of five points, odd rows shifted by 2 m: i = 2, j = 1 gives x = -11.5, z =
        // -7.4.
        for (int i = 0; i < 8; ++i)
            for (int j = 0; j < 5; ++j) Spots.emplace_back(-16.0f + 4.5f * j + (i % 2) * 2.0f, 0.0f, -17.0f + 4.8f * i);
        World.Step(engine::FrameTime::PhysicsStep);
        for (auto* shopper : World.FindComponents<game::AICharacter>()) Shoppers.push_back(shopper);
        for (auto* shopper : Shoppers) SendOn(*shopper);
        // The vector has length 1 (0.36 + 0.64), so the stick is fully deflected on a diagonal.
        World.FindComponent<engine::Joystick>()->SetScriptedValue(glm::vec2(0.6f, 0.8f));
    }

    // All shoppers share NextSpot, so where one goes depends on the order of arrivals. The modulo
    // keeps the index inside Spots, which must be filled first.
    void SendOn(game::AICharacter& shopper) {
        shopper.SetTarget(Spots[NextSpot], nullptr);
        NextSpot = (NextSpot * 7 + 3) % Spots.size();
    }

    static json Scene() {
        json scene = BenchStore::WalkableStore(40.0f);
        scene.push_back(json::parse(R"({"template": "Player", "position": [0, 0, -19]})"));
        for (int row = 0; row < 4; ++row) {
            const float z = -12.0f + 8.0f * row;
            scene.push_back({{"name", "Shelf" + std::to_string(row)},
                             {"position", {0, 1, z}},
                             {"components",
                              {{{"type", "NavObstacle"}, {"Size", {24, 2, 1.2}}},
                               {{"type", "BoxCollider"}, {"Size", {24, 2, 1.2}}}}}});
        }
        // The line of shoppers runs from x = -18 to 17.1; the 0.9 m spacing exceeds the capsules'
        // 0.6 m diameter, so none overlap at the start.
        for (int i = 0; i < Walkers; ++i) {
            // Has to be unique, because the Rigidbody and Animator refs below find the shopper's
            // own object by this name.
            const std::string name = "Shopper" + std::to_string(i);
            scene.push_back({{"name", name},
                             {"position", {-18.0f + 0.9f * i, 0, -18}},
                             {"components",
                              {{{"type", "Rigidbody"},
                                {"FreezeRotationX", true},
                                {"FreezeRotationY", true},
                                {"FreezeRotationZ", true}},
                               {{"type", "CapsuleCollider"}, {"Center", {0, 0.8, 0}}, {"Radius", 0.3}, {"Height", 1.6}},
                               {{"type", "Animator"}},
                               {{"type", "AICharacter"},
                                {"Rigidbody", {{"ref", name}}},
                                {"Animator", {{"ref", name}}},
                                {"MoveSpeed", 4}}}}});
        }
        return scene;
    }
};

// One frame of exactly one physics step: every character's states and moves, the physics
// step with their bodies, tweens and the rest of the frame.
void PhysicsStepWithPlayerAndWalkers(benchmark::State& state) {
    Store store;
    int arrivals = 0;
    for (auto _ : state) {
        store.World.Step(engine::FrameTime::PhysicsStep);
        for (auto* shopper : store.Shoppers) {
            if (shopper->MainStateType() == game::CharacterMainStateType::Move) continue;
            store.SendOn(*shopper);
            ++arrivals;
        }
    }
    // Counted after the last re-targeting, so a value near Walkers shows that the load was kept
    // up.
    int walking = 0;
    for (auto* shopper : store.Shoppers) walking += shopper->MainStateType() == game::CharacterMainStateType::Move;
    state.counters["walking"] = walking;
    state.counters["arrivals"] = arrivals;
}
BENCHMARK(PhysicsStepWithPlayerAndWalkers)->Unit(benchmark::kMicrosecond);

}  // namespace
