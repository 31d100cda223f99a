#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include "BenchStore.h"
#include "engine/nav/NavigationService.h"
#include "engine/physics/Collider.h"
#include "engine/scene/World.h"
#include "engine/time/FrameTime.h"
#include "game/characters/Customer.h"
#include "game/characters/Player.h"
#include "game/core/ObjectPoolingManager.h"
#include "game/economy/UserData.h"
#include "game/stations/CashRegister.h"
#include "game/stations/Item.h"
#include "game/stations/MoneyInteractable.h"

namespace {

using nlohmann::json;

constexpr int Shoppers = 40;

// A 30 x 30 m store with the register and its money pile, the player standing on both, and
// 40 customers: each walks to a spot in the aisles, picks up one to three comics there,
// queues, is served (gift box, bills onto the pile, which the player collects) and walks
// out; every customer back in the pool is sent shopping again at once.
struct Store {
    engine::World World;
    game::ObjectPoolingManager* Pool = nullptr;
    game::CashRegister* Register = nullptr;
    std::vector<glm::vec3> Spots;
    std::size_t NextSpot = 0;
    std::map<game::Customer*, std::size_t> SpotOf;
    int Served = 0;

    Store() {
        BenchStore::Install(World, {.Navigation = true, .Sound = true});
        BenchStore::Build(World, Scene());
        World.GetService<engine::NavigationService>().Bake();
        for (int i = 0; i < 5; ++i)
            for (int j = 0; j < 8; ++j) Spots.emplace_back(-12.0f + 3.0f * j, 0.0f, -12.0f + 2.6f * i);
        World.Step(engine::FrameTime::PhysicsStep);
        Pool = World.FindComponent<game::ObjectPoolingManager>();
        Register = World.FindComponent<game::CashRegister>();
        game::Player* player = World.FindComponent<game::Player>();
        Register->Interaction(*player);
        Register->MoneyInteractable->Interaction(*player);
        for (int i = 0; i < Shoppers; ++i) SendShopping();
    }

    // Each customer shops at a spot of its own, as at a shelf.
    void SendShopping() {
        game::Customer* customer = Pool->GetCustomerFromPool();
        if (!customer) return;
        std::vector<bool> taken(Spots.size(), false);
        for (const auto& [shopper, spot] : SpotOf)
            if (shopper != customer && shopper->Owner().ActiveSelf()) taken[spot] = true;
        std::size_t spot = NextSpot;
        while (taken[spot]) spot = (spot + 1) % Spots.size();
        NextSpot = (spot * 7 + 3) % Spots.size();
        SpotOf[customer] = spot;
        customer->ItemCapacity = 1 + static_cast<int>(spot % 3);
        customer->ItemSprite = "ComicBook:#d62828";
        customer->SetTarget(Spots[spot], nullptr);
    }

    bool Queued(const game::Customer& customer) const {
        return std::any_of(Register->Customers.begin(), Register->Customers.end(),
                           [&customer](const auto& ref) { return ref.Get() == &customer; });
    }

    // What a shelf does for a customer at its spot: products, then the queue.
    void Shop(game::Customer& customer) {
        if (customer.MainStateType() != game::CharacterMainStateType::Idle || Queued(customer)) return;
        if (static_cast<int>(customer.ItemsCount.size()) < customer.ItemCapacity) {
            game::Item* comic = Pool->GetItemFromPool(game::ItemType::ComicSpider);
            for (const auto& collider : comic->Colliders) collider->SetEnabled(false);
            customer.AddItemList(*comic);
        } else if (static_cast<int>(customer.Items.size()) == customer.ItemCapacity) {
            Register->AddCustomers(customer);
        }
    }

    void Frame() {
        World.Step(engine::FrameTime::PhysicsStep);
        for (const auto& ref : Pool->CustomerPool)
            if (game::Customer* customer = ref.Get(); customer && customer->Owner().ActiveSelf()) Shop(*customer);
        while (Pool->GetActiveCustomersCount() < Shoppers) {
            SendShopping();
            ++Served;
        }
    }

    static json Scene() {
        json scene = BenchStore::WalkableStore(30.0f);
        for (json& o : json::parse(R"([
          {"template": "SpidermanComic", "active": false},
          {"template": "Money", "active": false},
          {"template": "Customer", "active": false},
          {"name": "Pool", "components": [{"type": "ObjectPoolingManager", "ItemCount": 40,
              "Items": [{"ref": "SpidermanComic"}], "SpiderComicTemplate": {"ref": "SpidermanComic"},
              "MoneyTemplate": {"ref": "Money"}, "CustomerTemplate": {"ref": "Customer"},
              "ItemParent": {"ref": "Pool/Items"}, "AIParent": {"ref": "Pool/Parking"}}],
           "children": [{"name": "Items"}, {"name": "Parking", "position": [-13, 0, 13]}]},
          {"template": "CashRegister", "position": [8, 0, 8]},
          {"template": "Player", "position": [8, 0, 9.35]}
        ])"))
            scene.push_back(std::move(o));
        json& group = scene[1]["children"][0];
        for (int i = 0; i < Shoppers; ++i) {
            const std::string path = "UI/InGame/Bubble" + std::to_string(i);
            group["components"][0]["CustomerCanvasPool"].push_back({{"ref", path}});
            json canvas = json::parse(R"({"active": false, "components": [{"type": "UICustomerCanvas"}],
                "children": [{"name": "ImgItem", "components": [{"type": "UiImage"}]},
                             {"name": "TxtItemAmount", "components": [{"type": "UiText"}]},
                             {"name": "ImgEmoji", "components": [{"type": "UiImage"}]}]})");
            canvas["name"] = "Bubble" + std::to_string(i);
            canvas["components"][0]["ImgItem"] = {{"ref", path + "/ImgItem"}};
            canvas["components"][0]["TxtItemAmount"] = {{"ref", path + "/TxtItemAmount"}};
            canvas["components"][0]["ImgEmoji"] = {{"ref", path + "/ImgEmoji"}};
            group["children"].push_back(canvas);
        }
        return scene;
    }
};

// One frame of exactly one physics step in the steady state: 40 customers walking, taking
// products, queueing and paying, bills flying onto the pile and into the player.
void FrameWithFortyCustomersShoppingQueueingAndPaying(benchmark::State& state) {
    Store store;
    // Into the steady state: the queue full, payments and collecting under way.
    for (int i = 0; i < 60 * 30; ++i) store.Frame();
    const int servedBefore = store.Served;
    const int balanceBefore = game::UserData::GetCurrency();
    for (auto _ : state) store.Frame();
    state.counters["queued"] = static_cast<double>(store.Register->Customers.size());
    state.counters["customers"] = store.Pool->GetActiveCustomersCount();
    state.counters["served"] = store.Served - servedBefore;
    state.counters["collected"] = game::UserData::GetCurrency() - balanceBefore;
}
BENCHMARK(FrameWithFortyCustomersShoppingQueueingAndPaying)->Unit(benchmark::kMicrosecond);

}  // namespace
