/*
 * Drives store employees through whole errands: claim a free spot at a machine of their area, wait
 * for a stack, carry it to a shelf and throw what does not fit into the trash box. Build sets the
 * saved levels, assembles the scene, bakes the navigation mesh and enters the InGame state; the
 * tests then run simulated time until a condition holds or a limit passes. Progress is read from
 * the employee's Items and MachinePlacer, the shelf's item count and the IsItFull flag of the
 * spots. Shelves are filled or emptied by hand to force the rarer turns of an errand.
 */
#include <cmath>
#include <string>

#include "StaffFixture.h"
#include "game/characters/Employee.h"
#include "game/core/GameManager.h"
#include "game/core/ObjectPoolingManager.h"
#include "game/economy/Prefs.h"
#include "game/economy/UserData.h"
#include "game/stations/ItemPlacer.h"
#include "game/stations/Machine.h"
#include "game/stations/Shelf.h"
#include "game/stations/TrashBox.h"

using game::Employee;
using game::UserData;
using nlohmann::json;

namespace {

// Levels read by the level registry when it is created.
struct Levels {
    int Speed = 2;     // walks at 9
    int Capacity = 1;  // carries 3
};

class EmployeeTest : public StaffTest {
protected:
    // A store of the first area: `extra` objects (machines, shelves) and the staff named in
    // `staff`, who live at "Home" and belong to the first area.
    // A solid bin (a body walkers bump into and the mesh goes round, as the store's) or one
    // that can be walked through.
    void Build(const json& extra, std::vector<std::string> staff = {"Worker"}, Levels levels = {},
               bool solidBin = false) {
        // The levels must be stored before Load creates the registry that reads them; set
        // afterwards, the staff would start with other speeds and capacities.
        UserData::SetSpidiEmployeeMoveSpeedUpgradeTime(levels.Speed);
        UserData::SetSpidiEmployeeCapacityUpgradeTime(levels.Capacity);
        json scene = StoreShell();
        json list = json::array();
        for (std::size_t i = 0; i < staff.size(); ++i) {
            // Places the staff two apart along x: the first at -1, the second at 1.
            json e = Walker(staff[i], "Employee", {-1.0f + 2.0f * static_cast<float>(i), 0, -6});
            // Index 3 relies on the order in which Walker lists its components; a change there
            // would send these settings to another component.
            e["components"][3]["AreaType"] = 1;
            e["components"][3].erase("Target");  // as placed in a scene: no target of its own
            e["components"][3]["BornPlaver"] = {{"ref", "Home"}};
            scene.push_back(e);
            list.push_back({{"ref", staff[i]}});
        }
        scene.push_back({{"name", "Home"}, {"position", {-8, 0, -8}}});
        json bin = TrashJson({0, 0, -3});
        if (solidBin) {
            bin["components"].push_back({{"type", "BoxCollider"}, {"Size", {0.8, 1, 0.8}}, {"Center", {0, 0.5, 0}}});
            // The collider and the obstacle share size and centre, so the mesh leaves out just the
            // ground that bodies cannot enter. Both have to be in the scene before Bake.
            bin["components"].push_back({{"type", "NavObstacle"}, {"Size", {0.8, 1, 0.8}}, {"Center", {0, 0.5, 0}}});
        }
        scene.push_back(bin);
        scene.push_back(
            {{"name", "Level"},
             {"components", {{{"type", "LevelManager"}, {"TrashBox", {{"ref", "Bin"}}}, {"SpidiEmployee", list}}}}});
        for (const auto& o : extra) scene.push_back(o);
        Load(scene);
        // Baking needs the loaded objects, and it comes before InGame so that the staff have a
        // mesh to walk on when their errands begin.
        Bake();
        game::GameManager::Instance()->SetState(game::GameState::InGame);
        Steps(1);
    }
    Employee& Staff(const std::string& name = "Worker") { return Get<Employee>(name); }
    glm::vec3 Where(const std::string& name = "Worker") { return Obj(name).Position(); }
    // Compares x and z separately and ignores height, since a walker and a marker object need not
    // share the same y.
    bool Near(const std::string& who, const std::string& place) {
        const glm::vec3 a = Where(who);
        const glm::vec3 b = Obj(place).Position();
        return std::abs(a.x - b.x) < 0.15f && std::abs(a.z - b.z) < 0.15f;
    }
    int OnShelf(const std::string& shelf = "Shelf") { return static_cast<int>(Get<game::Shelf>(shelf).Items.size()); }
};

struct LevelCase {
    int Level;
    int Speed;
    int Capacity;
};

TEST_F(EmployeeTest, SpeedAndCapacityFollowTheTablesAndRefuseLevelsOutside) {
    Build(json::array());
    Employee& e = Staff();
    // Columns are level, speed and capacity. Level 3 is accepted but gives the same values as
    // level 2.
    const LevelCase table[] = {{0, 2, 1}, {1, 4, 3}, {2, 9, 5}, {3, 9, 5}};
    for (const LevelCase& c : table) {
        e.SetMoveSpeed(c.Level);
        e.SetCapacity(c.Level);
        EXPECT_EQ(e.MoveSpeed, c.Speed) << "level " << c.Level;
        EXPECT_EQ(e.ItemCapacity, c.Capacity) << "level " << c.Level;
    }
    // A refused level leaves the earlier value alone: the loop above ended on level 3, so 9 and 5
    // must remain for -1, 4 and 100.
    for (int outside : {-1, 4, 100}) {
        e.SetMoveSpeed(outside);
        e.SetCapacity(outside);
        EXPECT_EQ(e.MoveSpeed, 9) << outside;
        EXPECT_EQ(e.ItemCapacity, 5) << outside;
    }
}

TEST_F(EmployeeTest, FetchesAFullStackFromItsMachineAndStocksTheShelf) {
    // Capacity level 1 means stacks of three, so the shelf of six needs two trips: the count
    // stands at 3 after the first and 6 after the second.
    Build({MachineJson("Machine", 1, 1, {-5, 0, 5}, 1), ShelfJson("Shelf", {5, 0, 5}, 6)}, {"Worker"}, {2, 1});
    ASSERT_EQ(Staff().ItemCapacity, 3);
    EXPECT_TRUE(RunUntil([&] { return OnShelf() == 3; }, 20.0)) << "the stack reaches the shelf";
    EXPECT_TRUE(Staff().Items.empty());
    EXPECT_FALSE(Get<game::ItemPlacer>("Shelf/Spot").IsItFull) << "the shelf spot is let go";
    EXPECT_TRUE(RunUntil([&] { return OnShelf() == 6; }, 20.0)) << "and the next errand starts by itself";
}

TEST_F(EmployeeTest, WaitsAtHomeUntilAMachineOfItsOwnAreaOpens) {
    // Machine belongs to the worker's area but starts closed, while Other is open in area 2. The
    // worker therefore has no valid errand until Machine is activated below.
    Build({MachineJson("Machine", 1, 0, {-5, 0, 5}, 1), MachineJson("Other", 2, 1, {0, 0, 7}, 1),
           ShelfJson("Shelf", {5, 0, 5}, 6)});
    EXPECT_TRUE(RunUntil([&] { return Near("Worker", "Home"); }, 10.0));
    Run(2.0);
    EXPECT_TRUE(Near("Worker", "Home")) << "the other area's open machine is not its business";
    EXPECT_FALSE(Get<game::ItemPlacer>("Other/Spot0").IsItFull);
    Get<game::Machine>("Machine").SetCurrentState(game::InteractableState::Active, true);
    EXPECT_TRUE(RunUntil([&] { return Get<game::ItemPlacer>("Machine/Spot0").IsItFull; }, 2.0));
    EXPECT_TRUE(RunUntil([&] { return OnShelf() >= 1; }, 20.0));
}

TEST_F(EmployeeTest, HoldsItsStackAtTheMachineWhileTheOnlyShelfIsFull) {
    // Capacity level 0 gives a stack of one and the shelf has a single slot, so one item put there
    // by hand blocks the delivery.
    Build({MachineJson("Machine", 1, 1, {-5, 0, 5}, 1), ShelfJson("Shelf", {5, 0, 5}, 1)}, {"Worker"}, {2, 0});
    // The shelf must still have room when the errand starts, so the test waits for the claimed
    // spot before it fills the slot.
    ASSERT_TRUE(RunUntil([&] { return Staff().MachinePlacer.Get() != nullptr; }, 2.0));
    // The shelf fills up while the employee waits for its stack.
    game::Shelf& shelf = Get<game::Shelf>("Shelf");
    shelf.AddItemFromItems(*Pool().GetItemFromPool(game::ItemType::ComicSpider), true);
    ASSERT_EQ(OnShelf(), 1);
    EXPECT_TRUE(RunUntil([&] { return Staff().Items.size() == 1; }, 15.0));
    Run(3.0);
    EXPECT_EQ(Staff().Items.size(), 1u);
    EXPECT_LT(glm::distance(Where(), Obj("Machine/Spot0").Position()), 0.3f) << "it stays where it is";
    EXPECT_FALSE(Get<game::ItemPlacer>("Machine/Spot0").IsItFull) << "its spot is free for others meanwhile";
    // Taking the item off the shelf frees the slot, and handing its object back to the pool keeps
    // it from being left over in the scene. The shelf count drops to 0, so the 1 expected next can
    // only be the employee's own delivery.
    Pool().ReturnObjectToPool(&shelf.RemoveItemFromItems(Staff())->Owner());
    EXPECT_TRUE(RunUntil([&] { return OnShelf() == 1 && Staff().Items.empty(); }, 15.0))
        << "it leaves for the shelf as soon as a slot frees up";
}

class EmployeeBinTest : public EmployeeTest, public ::testing::WithParamInterface<bool> {};

// With a solid bin the employee never reaches its centre: the bin takes the stack at its
// side, and the walk must end there for the next errand to start.
TEST_P(EmployeeBinTest, LeftoversGoToTheTrashBoxBeforeTheNextErrand) {
    // Three items are carried to a shelf with two slots, so 3 - 2 = 1 is left for the bin.
    Build({MachineJson("Machine", 1, 1, {-5, 0, 5}, 1), ShelfJson("Shelf", {5, 0, 5}, 2)}, {"Worker"}, {2, 1},
          GetParam());
    EXPECT_TRUE(RunUntil([&] { return OnShelf() == 2; }, 20.0));
    EXPECT_EQ(Staff().Items.size(), 1u) << "one of three did not fit";
    EXPECT_TRUE(RunUntil([&] { return Staff().Items.empty(); }, 10.0));
    // The limit leaves room for stopping beside the bin: the solid box alone reaches 0.4 from its
    // centre along each axis, and the walker's own body adds to that.
    EXPECT_LT(glm::distance(Where(), Obj("Bin").Position()), 1.2f) << "thrown at the bin";
    EXPECT_EQ(OnShelf(), 2);
    game::Shelf& shelf = Get<game::Shelf>("Shelf");
    // Lowers the shelf from 2 to 1. With the shelf full there would be no delivery to make and the
    // next errand would not start.
    Pool().ReturnObjectToPool(&shelf.RemoveItemFromItems(Staff())->Owner());
    EXPECT_TRUE(RunUntil([&] { return Get<game::ItemPlacer>("Machine/Spot0").IsItFull; }, 10.0))
        << "then, with room on the shelf again, back to the machine";
    EXPECT_TRUE(RunUntil([&] { return OnShelf() == 2; }, 20.0)) << "and on to the shelf";
}

INSTANTIATE_TEST_SUITE_P(Bins, EmployeeBinTest, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Solid" : "WalkedThrough"; });

TEST_F(EmployeeTest, TwoEmployeesAndOneFreeSpotTakeTurns) {
    Build({MachineJson("Machine", 1, 1, {-5, 0, 5}, 1), ShelfJson("Shelf", {5, 0, 5}, 6)}, {"First", "Second"});
    Steps(2);
    // Either employee may win the single spot, so the roles are worked out from who holds a placer
    // instead of relying on update order.
    const bool firstGotIt = Staff("First").MachinePlacer.Get() != nullptr;
    const std::string holder = firstGotIt ? "First" : "Second";
    const std::string waiter = firstGotIt ? "Second" : "First";
    EXPECT_TRUE(Staff(holder).MachinePlacer);
    EXPECT_FALSE(Staff(waiter).MachinePlacer) << "the second waits for the spot";
    // Waiting for a spot already counts as an errand, even though no placer has been assigned yet.
    EXPECT_TRUE(Staff(waiter).IsOnErrand());
    const glm::vec3 start = Where(waiter);
    Run(1.0);
    // At the default speed level the walker covers about 9 units in a second, so a shift below 0.2
    // shows that it is standing and not walking slowly.
    EXPECT_LT(glm::distance(Where(waiter), start), 0.2f) << "it waits where it stands";
    EXPECT_TRUE(RunUntil([&] { return Staff(waiter).MachinePlacer.Get() != nullptr; }, 20.0))
        << "and takes it once the first has its stack";
    EXPECT_TRUE(RunUntil([&] { return OnShelf() == 2; }, 20.0));
}

}  // namespace
