/*
 * Tests the upgrade menu, with one tab for workers and one for products. The scene holds the
 * closed menu, a player, three inactive employees tied to a LevelManager, and shelves that decide
 * which products are on sale. A test sets money, levels and hired staff first, then opens the menu
 * and presses buttons by calling Click. It reads the result from the texts, from UserData and, for
 * lasting values, from the save file. ItemsTabTest adds helpers for the product rows to the same
 * fixture.
 */
#include <string>
#include <utility>
#include <vector>

#include "StaffFixture.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiText.h"
#include "game/characters/Employee.h"
#include "game/characters/Player.h"
#include "game/economy/Prefs.h"
#include "game/economy/UserData.h"
#include "game/ui/UIUpgradeMenu.h"

using game::UserData;
using nlohmann::json;

namespace {

// A character panel: its two buttons and four texts, named as the panel type wants.
json Panel(const std::string& who, const std::string& moveCost) {
    // References are full paths from the root, so this has to match the place where MenuScene
    // hangs the panel.
    const std::string path = "Menu/Workers/Content/" + who;
    auto widget = [](const std::string& name, const char* type) {
        return json{{"name", name}, {"components", {{{"type", type}}}}};
    };
    return {{"name", who},
            {"components",
             {{{"type", "UiRect"}, {"SizeDelta", {900, 250}}},
              {{"type", "UI" + who + "Upgrade"},
               {"Btn" + who + "Move", {{"ref", path + "/Move"}}},
               {"Btn" + who + "Capacity", {{"ref", path + "/Capacity"}}},
               {moveCost, {{"ref", path + "/MoveCost"}}},
               {"Txt" + who + "CapacityCost", {{"ref", path + "/CapacityCost"}}},
               {"Txt" + who + "MoveLevel", {{"ref", path + "/MoveLevel"}}},
               {"Txt" + who + "CapacityLevel", {{"ref", path + "/CapacityLevel"}}}}}},
            {"children",
             {widget("Move", "UiButton"), widget("Capacity", "UiButton"), widget("MoveCost", "UiText"),
              widget("CapacityCost", "UiText"), widget("MoveLevel", "UiText"), widget("CapacityLevel", "UiText")}}};
}

json MenuScene() {
    // The menu begins inactive, and so does its Items tab; opening it is part of what is tested.
    json menu = json::parse(R"({"name": "Menu", "active": false, "components": [
        {"type": "UIUpgradeMenu", "BtnWorkers": {"ref": "Menu/BtnWorkers"}, "BtnItems": {"ref": "Menu/BtnItems"},
         "BtnClose": {"ref": "Menu/BtnClose"}, "Workers": {"ref": "Menu/Workers"}, "Items": {"ref": "Menu/Items"},
         "Content": {"ref": "Menu/Workers/Content"}, "ItemConcent": {"ref": "Menu/Items/ItemConcent"},
         "PlayerUpgrade": {"ref": "Menu/Workers/Content/Player"}, "SpidiUpgrade": {"ref": "Menu/Workers/Content/Spidi"},
         "BatmanUpgrade": {"ref": "Menu/Workers/Content/Batman"}, "IronUpgrade": {"ref": "Menu/Workers/Content/Iron"}}],
      "children": [
        {"name": "BtnWorkers", "components": [{"type": "UiButton"}]},
        {"name": "BtnItems", "components": [{"type": "UiButton"}]},
        {"name": "BtnClose", "components": [{"type": "UiButton"}]},
        {"name": "Workers", "children": [{"name": "Content", "components": [
            {"type": "UiRect", "SizeDelta": [900, 250]}, {"type": "UIVerticalList"}]}]},
        {"name": "Items", "active": false, "children": [{"name": "ItemConcent", "components": [
            {"type": "UiRect", "SizeDelta": [900, 120]}, {"type": "UIVerticalList", "Columns": 2}]}]}]})");
    // Children are reached by position: 3 is Workers and 4 is Items. A new child placed before
    // them would send the panels and rows to the wrong parent.
    json& content = menu["children"][3]["children"][0];
    content["children"] = {Panel("Player", "TxtPlayermoveCost"), Panel("Spidi", "TxtSpidimoveCost"),
                           Panel("Batman", "TxtBatmanmoveCost"), Panel("Iron", "TxtIronmoveCost")};
    // A row for each of four kinds: its product, button and two texts.
    json& rows = menu["children"][4]["children"][0]["children"];
    // The number is the product's kind and has to fit the component type beside it. It also names
    // the row, so kind 6 becomes "Row6".
    for (const auto& [kind, type] : std::vector<std::pair<int, std::string>>{
             {1, "SpidermanComic"}, {4, "BatmanComic"}, {6, "JokerFigure"}, {9, "DrDoomFigure"}}) {
        const std::string row = "Row" + std::to_string(kind);
        const std::string path = "Menu/Items/ItemConcent/" + row;
        // Lists the row in the menu component as well; "Item" does not exist before the first
        // round, and push_back turns the empty value into an array.
        menu["components"][0]["Item"].push_back({{"ref", path}});
        rows.push_back({{"name", row},
                        {"components",
                         {{{"type", "UiRect"}, {"SizeDelta", {440, 250}}},
                          {{"type", "UIItemUpgrade"},
                           {"Item", {{"ref", path + "/Product"}}},
                           {"BtnUpgrade", {{"ref", path + "/Btn"}}},
                           {"TxtCost", {{"ref", path + "/Cost"}}},
                           {"Txtyuzde", {{"ref", path + "/Percent"}}},
                           {"TxtName", {{"ref", path + "/Name"}}}}}},
                        {"children",
                         {{{"name", "Product"}, {"components", {{{"type", type}, {"Type", kind}}}}},
                          {{"name", "Btn"}, {"components", {{{"type", "UiButton"}}}}},
                          {{"name", "Cost"}, {"components", {{{"type", "UiText"}}}}},
                          {{"name", "Percent"}, {"components", {{{"type", "UiText"}}}}},
                          {{"name", "Name"}, {"components", {{{"type", "UiText"}}}}}}}});
    }
    return menu;
}

class UpgradeMenuTest : public StaffTest {
protected:
    UpgradeMenuTest() {
        json scene = ShellScene();
        scene.push_back({{"template", "Player"}, {"position", {0, 0, 0}}});
        for (const char* who : {"Spidi", "Batman", "Iron"}) {
            json staff = Walker(std::string(who) + "Staff", "Employee", {0, 0, 4});
            // An inactive employee counts as not hired yet. It is in the scene from the start, so
            // the LevelManager's reference to it resolves.
            staff["active"] = false;
            scene.push_back(staff);
        }
        scene.push_back(json::parse(R"({"name": "Level", "components": [{"type": "LevelManager",
            "Player": {"ref": "Player"}, "SpidiEmployee": [{"ref": "SpidiStaff"}],
            "BatmanEmployee": [{"ref": "BatmanStaff"}], "IronEmployee": [{"ref": "IronStaff"}]}]})"));
        scene.push_back(MenuScene());
        // On sale: comics of the first area, the jester and the tyrant figures; the second
        // area's comics are not (their shelf is still locked).
        scene.push_back(ShelfJson("ComicShelf", {-6, 0, 6}, 4, 1));
        // The last argument is state 0, which makes this shelf locked; the other three use the
        // default of 1.
        scene.push_back(ShelfJson("LockedShelf", {-2, 0, 6}, 4, 4, 0));
        scene.push_back(ShelfJson("JesterShelf", {2, 0, 6}, 4, 6));
        scene.push_back(ShelfJson("TyrantShelf", {6, 0, 6}, 4, 9));
        Load(scene);
        Steps(1);
        menu = &Get<game::UIUpgradeMenu>("Menu");
    }
    void Open() {
        menu->Activate(true);
        // A frame passes so that the opened menu is settled before its texts and sizes are read.
        Steps(1);
    }
    std::string Text(const std::string& who, const std::string& widget) {
        return Get<engine::UiText>("Menu/Workers/Content/" + who + "/" + widget).Text;
    }
    void Press(const std::string& who, const std::string& button) {
        Get<engine::UiButton>("Menu/Workers/Content/" + who + "/" + button).Click();
    }
    // Looks at the parents too, so a widget on a hidden tab counts as not shown even if it is
    // active itself.
    bool Shown(const std::string& path) { return Obj(path).ActiveInHierarchy(); }
    float ContentHeight() { return Get<engine::UiRect>("Menu/Workers/Content").SizeDelta.y; }
    // Has to come before Open in these tests, which look at the panels as the menu shows them on
    // opening.
    void Hire(const std::string& who) { Obj(who + "Staff").SetActive(true); }

    game::UIUpgradeMenu* menu = nullptr;
};

TEST_F(UpgradeMenuTest, FreshPlayerPanelBuysSpeedOnceAndThenCannotAffordCapacity) {
    // 60 pays for the first speed level at 50 and leaves 10, too little for the capacity at 70.
    UserData::UpdateCurrency(60, false);
    Open();
    EXPECT_EQ(Text("Player", "MoveLevel"), "Lv.1");
    EXPECT_EQ(Text("Player", "CapacityLevel"), "Lv.1");
    EXPECT_EQ(Text("Player", "MoveCost"), "50");
    EXPECT_EQ(Text("Player", "CapacityCost"), "70");
    Press("Player", "Move");
    EXPECT_EQ(UserData::GetCurrency(), 10);
    // The stored level counts purchases from 0, while the label counts from 1: one purchase reads
    // "Lv.2". The cost shown is for the next purchase, 2 × 50 = 100.
    EXPECT_EQ(UserData::GetPlayerMoveSpeedUpgradeTime(), 1);
    EXPECT_EQ(Get<game::Player>("Player").MoveSpeed, game::Player::SpeedByLevel[1]) << "applied at once";
    EXPECT_EQ(Text("Player", "MoveLevel"), "Lv.2");
    EXPECT_EQ(Text("Player", "MoveCost"), "100");
    EXPECT_EQ(Saved("PlayerMoveSpeedInt"), 1) << "durable, with the money";
    EXPECT_EQ(Saved("CurrencyInt"), 10);
    Press("Player", "Capacity");
    // A refused press must change neither the money nor the level, so both are checked.
    EXPECT_EQ(UserData::GetCurrency(), 10) << "too dear: nothing happens";
    EXPECT_EQ(UserData::GetPlayerCapacityUpgradeTime(), 0);
    EXPECT_EQ(Text("Player", "CapacityLevel"), "Lv.1");
}

TEST_F(UpgradeMenuTest, TopLevelReadsMaxAndAPressDoesNothingHoweverRich) {
    // Level 3 is the top: it reads "Lv.4", and "Max" stands in place of a price. The large balance
    // rules out a lack of money as the reason for the refusal.
    UserData::SetPlayerMoveSpeedUpgradeTime(3);
    UserData::UpdateCurrency(10000, false);
    Open();
    EXPECT_EQ(Text("Player", "MoveLevel"), "Lv.4");
    EXPECT_EQ(Text("Player", "MoveCost"), "Max");
    Press("Player", "Move");
    EXPECT_EQ(UserData::GetCurrency(), 10000);
    EXPECT_EQ(UserData::GetPlayerMoveSpeedUpgradeTime(), 3);
}

TEST_F(UpgradeMenuTest, BuyingTheLastLevelShowsMaxAtOnce) {
    // Level 2 is one short of the top, so the price is 3 × 80 = 240 and 500 - 240 = 260 remains.
    UserData::SetSpidiEmployeeCapacityUpgradeTime(2);
    UserData::UpdateCurrency(500, false);
    Hire("Spidi");
    Open();
    EXPECT_EQ(Text("Spidi", "CapacityCost"), "240");
    Press("Spidi", "Capacity");
    EXPECT_EQ(UserData::GetCurrency(), 260);
    // Read without reopening or stepping a frame: the press itself must refresh the panel.
    EXPECT_EQ(Text("Spidi", "CapacityLevel"), "Lv.4");
    EXPECT_EQ(Text("Spidi", "CapacityCost"), "Max");
}

struct HiredCase {
    const char* Name;
    std::vector<std::string> Hired;
    float Height;
};

class HiredPanelsTest : public UpgradeMenuTest, public ::testing::WithParamInterface<HiredCase> {};

TEST_P(HiredPanelsTest, OnlyHiredAreasHaveAPanelAndTheContentIsAsHighAsThePanels) {
    const HiredCase c = GetParam();
    // Staff is hired while the menu is still closed, so the panels are chosen once, on opening.
    for (const std::string& who : c.Hired) Hire(who);
    Open();
    EXPECT_TRUE(Shown("Menu/Workers/Content/Player"));
    for (const char* who : {"Spidi", "Batman", "Iron"}) {
        const bool hired = std::find(c.Hired.begin(), c.Hired.end(), who) != c.Hired.end();
        EXPECT_EQ(Shown(std::string("Menu/Workers/Content/") + who), hired) << who;
    }
    // Each panel is 250 high and the player's is always there: with two areas hired that makes 3 ×
    // 250 = 750. A hidden panel must take up no room.
    EXPECT_FLOAT_EQ(ContentHeight(), c.Height);
}

INSTANTIATE_TEST_SUITE_P(Areas, HiredPanelsTest,
                         ::testing::Values(HiredCase{"Nobody", {}, 250.0f},
                                           HiredCase{"SecondAreaOnly", {"Batman"}, 500.0f},
                                           HiredCase{"FirstAndThird", {"Spidi", "Iron"}, 750.0f},
                                           HiredCase{"AllThree", {"Spidi", "Batman", "Iron"}, 1000.0f}),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST_F(UpgradeMenuTest, StaffUpgradesReachTheirOwnAreaOnlyAndAreSaved) {
    UserData::UpdateCurrency(1000, false);
    Hire("Batman");
    Open();
    // Two presses in a row show that the price moves on between them: 70, then 2 × 70 = 140.
    Press("Batman", "Move");
    Press("Batman", "Move");
    EXPECT_EQ(UserData::GetCurrency(), 1000 - 70 - 140);
    EXPECT_EQ(Get<game::Character>("BatmanStaff").MoveSpeed, 9);
    // This employee is inactive, but its speed can still be read. It has to remain at the starting
    // value, as each area has a level of its own.
    EXPECT_EQ(Get<game::Character>("SpidiStaff").MoveSpeed, game::Employee::SpeedByLevel[0])
        << "another area is untouched";
    // The key begins with a small "b" and is matched as written.
    EXPECT_EQ(Saved("batmanEmployeeMoveSpeedInt"), 2);
}

TEST_F(UpgradeMenuTest, TabsSwitchAndReopeningAlwaysShowsWorkersFirst) {
    Open();
    EXPECT_TRUE(Shown("Menu/Workers"));
    EXPECT_FALSE(Shown("Menu/Items"));
    Get<engine::UiButton>("Menu/BtnItems").Click();
    EXPECT_TRUE(Shown("Menu/Items"));
    EXPECT_FALSE(Shown("Menu/Workers"));
    // Closed while the Items tab is showing, so the reopening below has something to reset.
    Get<engine::UiButton>("Menu/BtnClose").Click();
    EXPECT_FALSE(Obj("Menu").ActiveSelf());
    Open();
    EXPECT_TRUE(Shown("Menu/Workers"));
    EXPECT_FALSE(Shown("Menu/Items"));
    Get<engine::UiButton>("Menu/BtnItems").Click();
    Get<engine::UiButton>("Menu/BtnWorkers").Click();
    EXPECT_TRUE(Shown("Menu/Workers"));
}

TEST_F(UpgradeMenuTest, ALevelHeldForItsPaymentIsDurableOnlyTogetherWithIt) {
    UserData::UpdateCurrency(100, false);
    // The order matters: hold, set the level, then pay. The level is in memory at once but stays
    // off the disk until the payment, so a process killed in between cannot leave a level that was
    // not paid for.
    UserData::HoldFlushUntilPayment();
    UserData::SetPlayerCapacityUpgradeTime(1);
    EXPECT_FALSE(Saved("PlayeCapacityInt").has_value()) << "not flushed on its own";
    // The negative change is the payment. It writes the level and the new balance of 100 - 70 = 30
    // together.
    UserData::UpdateCurrency(-70, false);
    EXPECT_EQ(Saved("PlayeCapacityInt"), 1);
    EXPECT_EQ(Saved("CurrencyInt"), 30);
    // Set without a new hold, so it reaches the disk by itself; a hold covers one payment and does
    // not linger.
    UserData::SetPlayerMoveSpeedUpgradeTime(2);
    EXPECT_EQ(Saved("PlayerMoveSpeedInt"), 2) << "the payment ended the hold";
}

}  // namespace

namespace {

// Reads and presses the product rows by kind number, for the kinds MenuScene builds: 1, 4, 6 and
// 9. Another number names a row that does not exist.
class ItemsTabTest : public UpgradeMenuTest {
protected:
    std::string Row(int kind, const std::string& widget) {
        return Get<engine::UiText>("Menu/Items/ItemConcent/Row" + std::to_string(kind) + "/" + widget).Text;
    }
    void Buy(int kind) { Get<engine::UiButton>("Menu/Items/ItemConcent/Row" + std::to_string(kind) + "/Btn").Click(); }
    // Tests the row's own flag, so the answer does not depend on which tab is open.
    bool RowShown(int kind) { return Obj("Menu/Items/ItemConcent/Row" + std::to_string(kind)).ActiveSelf(); }
    void OpenItems() {
        Open();
        // The menu opens on the workers, so the product tab has to be chosen each time.
        Get<engine::UiButton>("Menu/BtnItems").Click();
    }
};

TEST_F(ItemsTabTest, OnlyProductsOnSaleHaveARowAndTheContentIsAsHighAsTheRows) {
    OpenItems();
    EXPECT_TRUE(RowShown(1));
    EXPECT_FALSE(RowShown(4)) << "its shelf is locked";
    EXPECT_TRUE(RowShown(6));
    EXPECT_TRUE(RowShown(9));
    // Three rows are shown at 250 each, which makes 750. The hidden fourth adds nothing.
    EXPECT_FLOAT_EQ(Get<engine::UiRect>("Menu/Items/ItemConcent").SizeDelta.y, 750.0f);
    EXPECT_EQ(Row(6, "Name"), "Grin Jester\nFigure");
}

TEST_F(ItemsTabTest, BuyingAPriceLevelDoublesThePercentageAndRepricesThePool) {
    // 60 covers the first level at 50 but not the second at 100, so the same button is tested for
    // a sale and for a refusal.
    UserData::UpdateCurrency(60, false);
    OpenItems();
    EXPECT_EQ(Row(6, "Percent"), "%100");
    EXPECT_EQ(Row(6, "Cost"), "50");
    Buy(6);
    EXPECT_EQ(UserData::GetCurrency(), 10);
    // The percentage is (level + 1) × 100: level 0 reads "%100" and level 1 reads "%200".
    EXPECT_EQ(Row(6, "Percent"), "%200");
    EXPECT_EQ(Row(6, "Cost"), "100");
    EXPECT_EQ(Saved("jokerFigureIteInt"), 1) << "durable with its price";
    EXPECT_EQ(Saved("CurrencyInt"), 10);
    Buy(6);
    EXPECT_EQ(UserData::GetCurrency(), 10) << "the next level is too dear";
    // Still 1 after the second press: the refusal leaves the level alone as well as the money.
    EXPECT_EQ(UserData::GetItemUpgradeTime(game::ItemType::FigureJoker), 1);
}

TEST_F(ItemsTabTest, TheTopPriceLevelReadsMaxAndCannotBeBought) {
    // Set before opening, so the row is first drawn at the top level: (3 + 1) × 100 gives "%400".
    UserData::SetItemUpgradeTime(game::ItemType::FigureDoom, 3);
    UserData::UpdateCurrency(1000, false);
    OpenItems();
    EXPECT_EQ(Row(9, "Percent"), "%400");
    EXPECT_EQ(Row(9, "Cost"), "Max");
    Buy(9);
    // 1000 would cover any level of this product at a base of 60, so it is the top level that
    // stops the sale.
    EXPECT_EQ(UserData::GetCurrency(), 1000);
}

}  // namespace
