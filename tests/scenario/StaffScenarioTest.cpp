#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "GameRun.h"

namespace {

// From the start by the entrance up the middle aisle to the first area's hire patch
// (x 2, z 7.1); then the stick is let go for good.
constexpr const char* HireAndWatch = R"(wait 2.6
tap BtnTapToStart
wait 0.2
stick 0 1
wait 3.72
stick 1 0
wait 0.4
stick 0 0
wait 32
quit
)";

TEST(StaffScenario, AHiredEmployeeStocksAShelfFromAMachineWhileNobodyTouchesTheStick) {
    GameRun game;
    std::string output;
    ASSERT_EQ(game.Run({"--quit-after", "0.2"}, &output), 0) << output;
    // The first area's two machines and two shelves are open (which opens its hire patch);
    // enough money for the hire, nothing on the shelves.
    game.Seed({{"TutorialMoney", 0},
               {"CurrencyInt", 200},
               {"SpiderComicMachineInteactableState", 1},
               {"SpiderComicMachineCostInt", 0},
               {"SpiderComicShelfInteactableState", 1},
               {"SpiderComicShelfCostInt", 0},
               {"SpiderFigureMachineInteactableState", 1},
               {"SpiderFigureMachineCostInt", 0},
               {"SpiderFigureShelfInteactableState", 1},
               {"SpiderFigureShelfCostInt", 0}});
    const auto script = game.Script("hire.txt", HireAndWatch);
    ASSERT_EQ(game.Run({"--script", script, "--dump-state", game.Path("hired.json")}, &output), 0) << output;

    // The hire and its price are in the save file.
    EXPECT_EQ(game.SavedInt("SpiderHireInteactableState"), 1);
    EXPECT_EQ(game.SavedInt("CurrencyInt"), 200 - 60) << "the hire patch costs 60";

    const auto dump = game.ReadJson("hired.json");
    const auto* player = FindObject(dump, "Player");
    ASSERT_NE(player, nullptr);
    EXPECT_NEAR((*player)["position"][0].get<double>(), 2.0, 0.3) << "the player stayed on the patch";
    EXPECT_TRUE((*FindComponent(*player, "Player"))["ItemsCount"].empty()) << "and never carried anything";
    for (const char* name : {"Staff/Employees/SpidiEmployee1", "Staff/Employees/SpidiEmployee2"}) {
        const auto* employee = FindObject(dump, name);
        ASSERT_NE(employee, nullptr) << name;
        EXPECT_TRUE((*employee)["activeInHierarchy"].get<bool>()) << name << " was hired";
        EXPECT_EQ((*FindComponent(*employee, "Employee"))["AreaType"], 1);
    }
    EXPECT_FALSE((*FindObject(dump, "Staff/Employees/BatmanEmployee1"))["activeInHierarchy"].get<bool>());

    // Every product that reached a shelf came from a machine in an employee's hands: what
    // is on the shelves, what customers took from them and what was already paid for.
    long long stocked = 0;
    EachObject(dump["objects"], [&](const nlohmann::json& o) {
        if (!o["activeInHierarchy"].get<bool>()) return;
        if (const auto* shelf = FindComponent(o, "Shelf")) stocked += static_cast<long long>((*shelf)["Items"].size());
        if (const auto* customer = FindComponent(o, "Customer"))
            stocked += static_cast<long long>((*customer)["ItemsCount"].size());
    });
    stocked += game.SavedInt("RegisterMoneyMoneyAmount").value_or(0) > 0 ? 1 : 0;
    EXPECT_GE(stocked, 1);
    // Each shelf's saved count is what it holds.
    for (const char* shelf : {"SpiderComicShelf", "SpiderFigureShelf"}) {
        const auto* items = FindComponent(*FindObject(dump, std::string("Production/") + shelf), "Shelf");
        ASSERT_NE(items, nullptr) << shelf;
        EXPECT_EQ(game.SavedInt(std::string(shelf) + "ItemCount").value_or(0),
                  static_cast<long long>((*items)["Items"].size()))
            << shelf;
    }
}

}  // namespace
