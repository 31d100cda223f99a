#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "AllocationCounter.h"
#include "BenchStore.h"
#include "engine/scene/SceneBuilder.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/World.h"
#include "engine/time/FrameTime.h"
#include "game/characters/Casier.h"
#include "game/characters/Customer.h"
#include "game/characters/Employee.h"
#include "game/core/GameManager.h"
#include "game/core/LevelManager.h"
#include "game/core/ObjectPoolingManager.h"
#include "game/economy/Prefs.h"
#include "game/stations/ItemPlacer.h"
#include "game/stations/Machine.h"
#include "game/stations/Shelf.h"

namespace {

constexpr int Shoppers = 40;

// The real store with everything bought: all nine machines and shelves, the three hire
// patches (two employees each, and a third copied in per area), the cashier, both offices;
// the level's spawner keeps 40 customers shopping (each shelf gets five customer spots and
// takes five customers). One benchmark iteration is one frame of the running game.
struct FullStore {
    engine::World World;
    game::LevelManager* Level = nullptr;
    game::ObjectPoolingManager* Pool = nullptr;

    FullStore() {
        BenchStore::Install(World, {.Screens = true, .Navigation = true, .Sound = true});
        World.GetService<engine::SceneManager>().SetWaitForBackgroundLoads(true);
        BuyEverything();
        World.GetService<engine::SceneManager>().LoadScene("Boot");
        auto* manager = [&]() -> game::GameManager* {
            for (int i = 0; i < 600; ++i) {
                World.Step(1.0f / 60.0f);
                game::GameManager* m = game::GameManager::Instance();
                if (m && m->LevelManager && m->CurrentGameState == game::GameState::MainMenu) return m;
            }
            return nullptr;
        }();
        if (!manager) throw std::runtime_error("the main scene did not come up");
        // The stations register with the level in their first frame.
        for (int i = 0; i < 10; ++i) World.Step(1.0f / 60.0f);
        Level = manager->LevelManager.Get();
        Pool = manager->ObjectPoolingManager.Get();
        AddStaff();
        MakeRoomForShoppers();
        Level->CustomerCapacityArea3 = Shoppers;
        Level->CancelInvoke("SpawnCustomer");
        Level->InvokeRepeating("SpawnCustomer", 0.05, 0.05, [this] { Level->SpawnCustomer(); });
        manager->SetState(game::GameState::InGame);
        // Until the store is full of shoppers and every employee is on an errand.
        for (int i = 0; i < 60 * 30 && Pool->GetActiveCustomersCount() < Shoppers; ++i) World.Step(1.0f / 60.0f);
    }

    static void BuyEverything() {
        const char* areas[] = {"SpiderComicMachine",
                               "SpiderComicShelf",
                               "SpiderFigureMachine",
                               "SpiderFigureShelf",
                               "DrOctopusFigureMachine",
                               "DrOctopusFigureShelf",
                               "SpiderHire",
                               "CashierHire",
                               "BatmanComicMachine",
                               "BatmanComicShelf",
                               "BatmanFigureMachine",
                               "BatmanFigureShelf",
                               "JokerFigureMachine",
                               "JokerFigureShelf",
                               "BatmanHire",
                               "IronComicMachine",
                               "IronComicShelf",
                               "IronFigureMachine",
                               "IronFigureShelf",
                               "DrDoomFigureMachine",
                               "DrDoomFigureShelf",
                               "IronHire"};
        for (const char* id : areas) {
            game::Prefs::SetInt(std::string(id) + "InteactableState", 1);
            game::Prefs::SetInt(std::string(id) + "CostInt", 0);
        }
        game::Prefs::SetInt("TutorialMoney", 0);
        game::Prefs::SetInt("HrOfiiceState", 1);
        game::Prefs::SetInt("ManagerOfiiceState", 1);
        game::Prefs::SetInt("CurrencyInt", 100000);
    }

    // A third employee for each area, copied from the scene's first.
    void AddStaff() {
        std::vector<std::vector<engine::Ref<game::Employee>>*> crews = {&Level->SpidiEmployee, &Level->BatmanEmployee,
                                                                        &Level->IronEmployee};
        for (auto* crew : crews) {
            game::Employee* first = crew->empty() ? nullptr : crew->front().Get();
            if (!first) continue;
            engine::Object& copy = engine::SceneBuilder::Copy(World, first->Owner(), first->Owner().Parent());
            copy.SetActive(true);
            crew->emplace_back(copy.GetComponent<game::Employee>());
        }
    }

    // Five customer spots in front of every shelf, and five customers allowed at each.
    void MakeRoomForShoppers() {
        for (const auto& ref : Level->Shelves) {
            game::Shelf* shelf = ref.Get();
            if (!shelf) continue;
            shelf->CustomerCapacity = 5;
            while (shelf->CustomerTargets.size() < 5) {
                const float x = -1.2f + 0.6f * static_cast<float>(shelf->CustomerTargets.size());
                engine::Object& spot = World.CreateObject("ExtraCustomerSpot", &shelf->Owner());
                spot.SetLocalPosition({x, 0.0f, -2.2f});
                shelf->CustomerTargets.emplace_back(&spot.AddComponent<game::ItemPlacer>());
            }
        }
    }

    int ActiveEmployees() const {
        int n = 0;
        for (auto* crew : {&Level->SpidiEmployee, &Level->BatmanEmployee, &Level->IronEmployee})
            for (const auto& e : *crew) n += e && e->Owner().ActiveInHierarchy();
        return n;
    }
};

// Counters: customers, employees and cashier at work at the end, and allocs (heap
// allocations per frame).
void BM_FullStoreFrame(benchmark::State& state) {
    FullStore store;
    const auto allocStart = support::AllocationCounter::Count();
    for (auto _ : state) store.World.Step(1.0f / 60.0f);
    state.counters["allocs"] =
        static_cast<double>(support::AllocationCounter::Count() - allocStart) / static_cast<double>(state.iterations());
    state.counters["customers"] = store.Pool->GetActiveCustomersCount();
    state.counters["employees"] = store.ActiveEmployees();
    game::Casier* cashier = store.Pool->GetCasier();
    state.counters["cashier"] = cashier && cashier->Owner().ActiveInHierarchy() ? 1 : 0;
}
BENCHMARK(BM_FullStoreFrame)->Unit(benchmark::kMillisecond)->MinTime(3.0);

}  // namespace
