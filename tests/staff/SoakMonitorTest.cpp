#include <functional>
#include <string>
#include <vector>

#include "StaffFixture.h"
#include "game/autoplay/SoakMonitor.h"
#include "game/characters/Customer.h"
#include "game/core/GameManager.h"
#include "game/core/ObjectPoolingManager.h"
#include "game/economy/UserData.h"
#include "game/stations/Machine.h"
#include "game/stations/Shelf.h"

using game::SoakMonitor;
using nlohmann::json;

namespace {

// A small store of one area that runs by itself: a machine, a shelf of six slots, an
// employee carrying between them and the trash box, and a customer standing by; the soak
// monitor watches it. A wall that only bodies know of (the navigation mesh does not) stands
// between the customer and z = -1.
class SoakMonitorTest : public StaffTest {
protected:
    void SetUp() override {
        game::UserData::SetSpidiEmployeeMoveSpeedUpgradeTime(2);
        game::UserData::SetSpidiEmployeeCapacityUpgradeTime(1);
        json scene = StoreShell();
        json worker = Walker("Worker", "Employee", {-1, 0, -6});
        worker["components"][3]["AreaType"] = 1;
        worker["components"][3]["BornPlaver"] = {{"ref", "Home"}};
        scene.push_back(worker);
        scene.push_back({{"name", "Home"}, {"position", {-8, 0, -8}}});
        scene.push_back(TrashJson({0, 0, -3}));
        scene.push_back(MachineJson("Machine", 1, 1, {-5, 0, 5}, 1));
        scene.push_back(ShelfJson("Shelf", {5, 0, 5}, 6));
        scene.push_back(
            {{"name", "Level"},
             {"components",
              {{{"type", "LevelManager"}, {"TrashBox", {{"ref", "Bin"}}}, {"SpidiEmployee", {{{"ref", "Worker"}}}}}}}});
        scene.push_back(Walker("Shopper", "Customer", {8, 0, -6}));
        scene.push_back(json::parse(R"({"name": "GlassWall", "position": [8, 1, -3.5], "components": [
            {"type": "BoxCollider", "Size": [3, 2, 0.4]}]})"));
        Load(scene);
        Bake();
        game::GameManager::Instance()->SetState(game::GameState::InGame);
        SoakMonitor::Options options;
        options.OnLine = [this](const std::string& line) { lines.push_back(line); };
        options.ResidentBytes = [] { return std::uint64_t{100} << 20; };
        monitor = &world.AddService<SoakMonitor>(options);
        Steps(1);
    }

    std::string Violations() const {
        std::string all;
        for (const std::string& v : monitor->Violations()) all += v + "\n";
        return all;
    }

    SoakMonitor* monitor = nullptr;
    std::vector<std::string> lines;
};

TEST_F(SoakMonitorTest, AHealthyStoreHasNoViolations) {
    Run(125.0);
    game::Shelf& shelf = Get<game::Shelf>("Shelf");
    EXPECT_EQ(shelf.Items.size(), 6u) << "the employee stocked the shelf";
    EXPECT_EQ(monitor->Checks(), 2);
    EXPECT_TRUE(monitor->Violations().empty()) << Violations();
    EXPECT_FALSE(monitor->Failed()) << monitor->Summary();
    ASSERT_FALSE(lines.empty());
    EXPECT_NE(lines.back().find("shelves 6"), std::string::npos) << lines.back();
    EXPECT_NE(lines.back().find("  ok"), std::string::npos) << lines.back();
}

struct FaultCase {
    const char* Name;
    std::function<void(game::ObjectPoolingManager&, engine::World&)> Make;
    const char* Told;
};

class SoakFaultTest : public SoakMonitorTest, public ::testing::WithParamInterface<FaultCase> {
protected:
    game::ObjectPoolingManager& Pools() { return Pool(); }
};

// Each fault is made once the store has settled (shelf full, the employee holding its next
// stack); the monitor checks at once and again after a good minute.
TEST_P(SoakFaultTest, IsReported) {
    Run(40.0);
    ASSERT_TRUE(monitor->Violations().empty()) << Violations();
    GetParam().Make(Pools(), world);
    monitor->Check(world);
    Run(65.0);
    monitor->Check(world);
    EXPECT_NE(Violations().find(GetParam().Told), std::string::npos) << Violations();
    EXPECT_TRUE(monitor->Failed());
}

const FaultCase kFaults[] = {
    {"ProductInTwoPlaces",
     [](game::ObjectPoolingManager&, engine::World& w) {
         game::Shelf* shelf = w.FindComponents<game::Shelf>().front();
         game::Machine* machine = w.FindComponents<game::Machine>().front();
         machine->Items.push_back(shelf->Items.front());
     },
     "is in 2 places at once"},
    {"ProductLost",
     [](game::ObjectPoolingManager& pools, engine::World&) {
         // Out of its pool, on the floor, and on no station's or character's list.
         game::Item* item = pools.GetItemFromPool(game::ItemType::ComicSpider);
         item->Owner().SetParent(nullptr);
         item->Owner().SetPosition({3, 0.1f, -8});
     },
     "is out of its pool but nowhere"},
    {"CustomerStuckOnItsWay",
     [](game::ObjectPoolingManager&, engine::World& w) {
         // Sent straight through the wall: it walks into it and stands there.
         w.FindComponents<game::Customer>().front()->SetTarget({8, 0, -1}, nullptr);
     },
     "on its way to (8.00, -1.00)) has stood at"},
};

INSTANTIATE_TEST_SUITE_P(Faults, SoakFaultTest, ::testing::ValuesIn(kFaults),
                         [](const auto& info) { return std::string(info.param.Name); });

}  // namespace
