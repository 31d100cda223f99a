/*
 * Measures one frame of a store in which products keep moving from machines to characters and from
 * characters to shelves and customers. The scene is generated as JSON, built into a world, and its
 * stations and characters are then looked up by name, so the names in the JSON and in the lookups
 * must match. Characters are created away from their stations and moved into place after the first
 * step. From then on each tick advances the world and resets whoever is full or empty, which keeps
 * the load steady however many iterations run. Counters are taken from a separate run of fixed
 * length.
 */
#include <string>
#include <vector>

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include "BenchStore.h"
#include "engine/physics/Collider.h"
#include "engine/scene/World.h"
#include "game/characters/Customer.h"
#include "game/characters/Employee.h"
#include "game/core/GameManager.h"
#include "game/core/ObjectPoolingManager.h"
#include "game/stations/Item.h"
#include "game/stations/Machine.h"
#include "game/stations/Shelf.h"

namespace {

using nlohmann::json;

// Used for the machines, the shelves and the two employees that go with each pair. The stations
// are 6 apart from x = -24, so nine end at x = 24, within the floor's edges at -35 and 35.
constexpr int Stations = 9;
constexpr float Frame = 1.0f / 60.0f;

// Nine open machines (comic presses and figure painters) producing every second, nine open
// shelves, and twenty characters passing products: an employee taking from each machine,
// one stocking each shelf and two customers taking from the first two shelves. Whoever is
// done is reset at once (full stacks emptied back into the pool, empty ones refilled, full
// shelves cleared), so every station keeps working in every frame.
struct Store {
    // Owns every object that the pointers below refer to.
    engine::World World;
    // Machines, Shelves, Fetchers and Stockers are filled together, so index i is the same station
    // in all four. Tick relies on this to find a stocker's shelf.
    std::vector<game::Machine*> Machines;
    std::vector<game::Shelf*> Shelves;
    std::vector<game::Employee*> Fetchers;
    std::vector<game::Employee*> Stockers;
    std::vector<game::Customer*> Takers;
    game::ObjectPoolingManager* Pool = nullptr;
    // Running totals raised by Tick. The benchmark sets them to zero before its counted run.
    int Refills = 0;
    int Fetched = 0;
    int ShelvesCleared = 0;
    int Bought = 0;

    Store() {
        BenchStore::Install(World, {});
        BenchStore::Build(World, Scene());
        World.Step(Frame);
        Pool = World.FindComponent<game::ObjectPoolingManager>();
        for (int i = 0; i < Stations; ++i) {
            Machines.push_back(World.FindObject("Machine" + std::to_string(i))->GetComponent<game::Machine>());
            Shelves.push_back(World.FindObject("Shelf" + std::to_string(i))->GetComponent<game::Shelf>());
            auto* fetcher = World.FindObject("Fetcher" + std::to_string(i))->GetComponent<game::Employee>();
            auto* stocker = World.FindObject("Stocker" + std::to_string(i))->GetComponent<game::Employee>();
            fetcher->Interactable = *Machines.back();
            stocker->Interactable = *Shelves.back();
            fetcher->CanInterackt = stocker->CanInterackt = true;
            Fetchers.push_back(fetcher);
            Stockers.push_back(stocker);
        }
        for (int i = 0; i < 2; ++i) {
            auto* taker = World.FindObject("Taker" + std::to_string(i))->GetComponent<game::Customer>();
            // Taker i belongs to shelf i, the same pairing that places it on that shelf's mat
            // below.
            taker->Interactable = *Shelves[i];
            Takers.push_back(taker);
        }
        game::GameManager::Instance()->SetState(game::GameState::InGame);
        // Put every character into its station once the stations have started; each one's
        // target is where it stands, so it stays there.
        auto place = [this](const std::string& name, glm::vec3 at) {
            World.FindObject(name)->SetPosition(at);
            World.FindObject(name)->GetComponent<game::Character>()->Target = at;
        };
        for (int i = 0; i < Stations; ++i) {
            place("Fetcher" + std::to_string(i), Mat(MachineAt(i)));
            place("Stocker" + std::to_string(i), Mat(ShelfAt(i)));
        }
        // The stocker already stands on the mat, so the customer goes 0.9 to its side. With
        // capsules of radius 0.3 that leaves a gap of 0.3, and physics does not push them apart.
        for (int i = 0; i < 2; ++i) place("Taker" + std::to_string(i), Mat(ShelfAt(i)) + glm::vec3(0.9f, 0, 0));
        // Ten seconds of game time before any timing, so that production and the piles are under
        // way in the first timed frame.
        for (int i = 0; i < 600; ++i) Tick();
    }

    // Station 4 is at x = 0. Machines stand in a row at z = 6 and shelves in one at z = -4.
    static glm::vec3 MachineAt(int i) { return {-24.0f + 6.0f * i, 0, 6}; }
    static glm::vec3 ShelfAt(int i) { return {-24.0f + 6.0f * i, 0, -4}; }
    // The spot where a character stands to use a station: for machine 0 at (-24, 0, 6) it is
    // (-24.6, 0, 4.6).
    static glm::vec3 Mat(glm::vec3 station) { return station + glm::vec3(-0.6f, 0, -1.4f); }

    // One frame, then the resets that keep the products moving.
    void Tick() {
        World.Step(Frame);
        for (auto* fetcher : Fetchers)
            if (static_cast<int>(fetcher->Items.size()) >= fetcher->ItemCapacity) {
                // Counted before CleaItems empties the stack.
                Fetched += static_cast<int>(fetcher->Items.size());
                fetcher->CleaItems();
            }
        for (std::size_t i = 0; i < Stockers.size(); ++i) {
            game::Employee* stocker = Stockers[i];
            // Only an empty stack is refilled, so a stocker hands over its whole load first.
            if (!stocker->ItemsCount.empty()) continue;
            // The products are of the kind the stocker's own shelf currently takes. When the pool
            // gives null, that turn adds nothing.
            for (int n = 0; n < stocker->ItemCapacity; ++n)
                if (game::Item* item = Pool->GetItemFromPool(Shelves[i]->CurrentItem)) {
                    // As a machine hands them over: carried products touch nothing.
                    for (const auto& collider : item->Colliders) collider->SetEnabled(false);
                    stocker->AddItemList(*item);
                }
            // Counts rounds of refilling, not products.
            ++Refills;
        }
        for (auto* shelf : Shelves) {
            // A shelf is left alone while at least one of its slots is free.
            if (shelf->Items.size() < shelf->ItemPlacerList.size()) continue;
            // RemoveItemFromItems wants a character, and the first stocker stands in for every
            // shelf. The loop ends when it returns null.
            while (game::Item* item = shelf->RemoveItemFromItems(*Stockers.front()))
                Pool->ReturnObjectToPool(&item->Owner());
            ++ShelvesCleared;
        }
        for (auto* taker : Takers)
            if (static_cast<int>(taker->Items.size()) >= taker->ItemCapacity) {
                Bought += static_cast<int>(taker->Items.size());
                taker->CleaItems();
            }
    }

    // The name is also the root of the paths in the refs, such as Fetcher0/Hands/Top, so it must
    // be unique in the scene. Rotation is frozen so that physics cannot tip the character over.
    // The capsule is 1.6 high with its centre at 0.8, which puts its lower end at the object's
    // origin.
    static json Character(const std::string& name, glm::vec3 at, const char* kind = "Employee") {
        return {
            {"name", name},
            {"position", {at.x, at.y, at.z}},
            {"components",
             {{{"type", "Rigidbody"}, {"FreezeRotationX", true}, {"FreezeRotationY", true}, {"FreezeRotationZ", true}},
              {{"type", "CapsuleCollider"}, {"Center", {0, 0.8, 0}}, {"Radius", 0.3}, {"Height", 1.6}},
              {{"type", kind},
               {"Rigidbody", {{"ref", name}}},
               {"ItemCapacity", 4},
               {"TakeItemDuration", 0.35},
               {"ItemParent", {{"ref", name + "/Hands"}}},
               {"ItemRefPos", {{"ref", name + "/Hands/Top"}}}}}},
            {"children", {{{"name", "Hands"}, {"position", {0, 1, 0.5}}, {"children", {{{"name", "Top"}}}}}}}};
    }

    static json Scene() {
        // The templates are inactive and serve as sources for the pool. The floor is 0.2 thick and
        // centred at y = -0.1, so its top is at y = 0, where stations and characters stand.
        json scene = json::parse(R"([
          {"name": "Game", "components": [{"type": "GameManager"}]},
          {"template": "SpidermanComic", "active": false},
          {"template": "SpidermanFigure", "active": false},
          {"template": "DecorativeMoney", "active": false},
          {"name": "Pool", "components": [{"type": "ObjectPoolingManager",
              "Items": [{"ref": "SpidermanComic"}, {"ref": "SpidermanFigure"}],
              "SpiderComicTemplate": {"ref": "SpidermanComic"}, "SpiderFigureTemplate": {"ref": "SpidermanFigure"},
              "NonInteractableMoneyTemplate": {"ref": "DecorativeMoney"},
              "ItemParent": {"ref": "Pool/Items"}, "AIParent": {"ref": "Pool/Parking"}}],
           "children": [{"name": "Items"}, {"name": "Parking", "position": [0, 0, -20]}]},
          {"name": "Floor", "position": [0, -0.1, 0], "components": [{"type": "BoxCollider", "Size": [70, 0.2, 40]}]}
        ])");
        for (int i = 0; i < Stations; ++i) {
            // Stations 2, 5 and 8 handle figures and the other six comics. Machine and shelf share
            // the flag, so both stations of a pair handle the same kind.
            const bool figures = i % 3 == 2;
            const glm::vec3 m = MachineAt(i), s = ShelfAt(i);
            json machine = {{"template", figures ? "FigurePainter" : "ComicPress"},
                            {"name", "Machine" + std::to_string(i)},
                            {"position", {m.x, m.y, m.z}}};
            // Indexing a missing key creates it, so this adds the nested override object to the
            // JSON.
            machine["override"]["Machine"] = {{"ID", "m" + std::to_string(i)},
                                              {"CurrentState", "Active"},
                                              {"_produceItemDuration", 1},
                                              {"_capacity", 8}};
            json shelf = {{"template", figures ? "FigureShelf" : "ComicShelf"},
                          {"name", "Shelf" + std::to_string(i)},
                          {"position", {s.x, s.y, s.z}}};
            // The prefixes m and s keep the IDs of a machine and a shelf with the same number
            // apart.
            shelf["override"]["Shelf"] = {{"ID", "s" + std::to_string(i)}, {"CurrentState", "Active"}};
            scene.push_back(machine);
            scene.push_back(shelf);
            // Created 8 behind the station, off its mat; the constructor moves the character in
            // after the first step.
            scene.push_back(Character("Fetcher" + std::to_string(i), m + glm::vec3(0, 0, -8)));
            scene.push_back(Character("Stocker" + std::to_string(i), s + glm::vec3(0, 0, -8)));
        }
        for (int i = 0; i < 2; ++i)
            scene.push_back(Character("Taker" + std::to_string(i), {-30.0f, 0, -15.0f - i}, "Customer"));
        return scene;
    }
};

// One 1/60 s frame of the working store: production ticks and animations, piles settling by
// physics, hand-over passes, shelf passes and products flying onto stacks and slots.
void StoreFrameWithNineMachinesNineShelvesTwentyCharacters(benchmark::State& state) {
    Store store;
    // The resets in Tick are part of the measured time.
    for (auto _ : state) store.Tick();
    // The library chooses how many timed iterations run, so totals from them could not be compared
    // between runs. Starting from zero and ticking 600 times gives counts over a fixed span.
    store.Fetched = store.Refills = store.ShelvesCleared = store.Bought = 0;
    for (int i = 0; i < 600; ++i) store.Tick();  // ten seconds of game after the timed frames
    // These two are a snapshot of the last frame, while the counters ending in 10s are totals over
    // the 600 ticks.
    int piled = 0, shelved = 0;
    for (auto* m : store.Machines) piled += static_cast<int>(m->Items.size());
    for (auto* s : store.Shelves) shelved += static_cast<int>(s->Items.size());
    state.counters["piled"] = piled;
    state.counters["shelved"] = shelved;
    state.counters["fetched_10s"] = store.Fetched;
    state.counters["refills_10s"] = store.Refills;
    state.counters["shelves_cleared_10s"] = store.ShelvesCleared;
    state.counters["bought_10s"] = store.Bought;
}
BENCHMARK(StoreFrameWithNineMachinesNineShelvesTwentyCharacters)->Unit(benchmark::kMicrosecond);

}  // namespace
