/*
 * Runs the same purchase tests against both kinds of office, which differ here in component type
 * and in the keys of their saved state and cost. A player standing in the trigger fills a ring for
 * HoldSeconds; after that the balance drains into the remaining cost until the office opens, the
 * money runs out or the player leaves. Tests compare the office's fields, its label, the balance
 * and the saved values, which must agree at each stage. Keys that a test wants restored have to be
 * written before Build loads the scene.
 */
#include "StaffFixture.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiText.h"
#include "game/characters/Player.h"
#include "game/economy/Prefs.h"
#include "game/economy/UserData.h"
#include "game/stations/HROffice.h"
#include "game/stations/ManagerOffice.h"

using game::InteractableState;
using game::Office;
using game::UserData;
using nlohmann::json;

namespace {

// Type goes into the scene as the component's type, while the two keys are used to look up saved
// values. Their spelling is part of the save format, so a corrected spelling would miss existing
// saves.
struct OfficeKind {
    const char* Type;
    const char* StateKey;
    const char* CostKey;
};

// One office of the kind at (4, 0, 0), locked at 40 or open as the scene says, opening
// "Room" when bought.
json OfficeScene(const OfficeKind& kind, int state, int cost) {
    // The trigger spans x from 3 to 5 around the office, so the player's parking place at x = -4
    // is well outside.
    json office = json::parse(R"({"name": "Office", "position": [4, 0, 0], "components": [
        {"type": "BoxCollider", "IsTrigger": true, "Size": [2, 2, 2], "Center": [0, 1, 0]}],
      "children": [
        {"name": "Active", "active": false},
        {"name": "Passive", "children": [
          {"name": "Ring", "components": [{"type": "UiImage", "Fill": "Radial360", "FillAmount": 0}]},
          {"name": "Outline", "components": [{"type": "UiImage"}]},
          {"name": "TxtCost", "components": [{"type": "UiText"}]}]}]})");
    office["components"].push_back({{"type", kind.Type},
                                    {"CurrentState", state},
                                    {"Cost", cost},
                                    {"NextObject", {{{"ref", "Room"}}}},
                                    {"Active", {{"ref", "Office/Active"}}},
                                    {"Passive", {{"ref", "Office/Passive"}}},
                                    {"TxtCost", {{"ref", "Office/Passive/TxtCost"}}},
                                    {"ImgOutline", {{"ref", "Office/Passive/Outline"}}},
                                    {"ImgColorBg", {{"ref", "Office/Passive/Ring"}}}});
    return office;
}

class OfficeTest : public StaffTest, public ::testing::WithParamInterface<OfficeKind> {
protected:
    void Build(int state, int cost) {
        json scene = ShellScene();
        scene.push_back(OfficeScene(GetParam(), state, cost));
        scene.push_back(json::parse(R"({"name": "Room", "active": false})"));
        scene.push_back({{"template", "Player"}, {"position", {-4, 0, 0}}});
        Load(scene);
        Steps(1);
        // Fetched as the common base Office, which lets one test body serve both kinds.
        office = Obj("Office").GetComponent<Office>();
        player = &Get<game::Player>("Player");
    }
    std::string Label() { return Get<engine::UiText>("Office/Passive/TxtCost").Text; }
    bool RoomOpen() { return Obj("Room").ActiveSelf(); }
    std::optional<long long> SavedState() { return Saved(GetParam().StateKey); }
    std::optional<long long> SavedCost() { return Saved(GetParam().CostKey); }
    // Moves the player straight into the trigger; the two steps let the contact register before a
    // test starts timing the hold.
    void StepOn() {
        player->Owner().SetPosition({4, 0, 0});
        Steps(2);
    }
    void StepOff() {
        player->Owner().SetPosition({-4, 0, 0});
        Steps(2);
    }

    Office* office = nullptr;
    game::Player* player = nullptr;
};

TEST_P(OfficeTest, OpenInTheSceneWithoutSavedKeysOpensQuietlyAndIsWrittenAtOnce) {
    Build(1, 40);
    EXPECT_TRUE(Obj("Office/Active").ActiveSelf());
    EXPECT_FALSE(Obj("Office/Passive").ActiveSelf());
    EXPECT_TRUE(RoomOpen());
    EXPECT_EQ(Obj("Office/Active").LocalScale(), glm::vec3(1.0f)) << "no pop when restoring";
    // Nothing was saved beforehand, so 1 and 40 come from the scene and show that the office
    // writes its starting values without waiting for a purchase.
    EXPECT_EQ(SavedState(), 1);
    EXPECT_EQ(SavedCost(), 40);
}

TEST_P(OfficeTest, LockedShowsItsPriceAndIgnoresEveryoneButAPlayerWhoHoldsStill) {
    Build(0, 40);
    EXPECT_EQ(Label(), "40");
    EXPECT_FALSE(RoomOpen());
    EXPECT_EQ(SavedState(), 0) << "written at start";
    UserData::UpdateCurrency(100, false);
    StepOn();
    // Shorter than the hold, so the ring is still filling when the player leaves. The longer run
    // afterwards would expose a payment that went on without the player.
    Run(0.7);
    StepOff();
    Run(2.5);
    EXPECT_EQ(UserData::GetCurrency(), 100) << "leaving before the ring is full buys nothing";
    EXPECT_FLOAT_EQ(Get<engine::UiImage>("Office/Passive/Ring").FillAmount, 0.0f);
    EXPECT_FALSE(RoomOpen());
}

TEST_P(OfficeTest, BoughtAfterTheRingAndTheCountDownAndStillBoughtAfterAKill) {
    Build(0, 40);
    UserData::UpdateCurrency(100, false);
    StepOn();
    // The extra 0.1 s carries the run just past the full ring, into the start of the payment.
    Run(Office::HoldSeconds + 0.1);
    EXPECT_TRUE(office->IsPaying());
    Run(1.0);
    const int halfway = office->Cost;
    EXPECT_GT(halfway, 0);
    EXPECT_LT(halfway, 40);
    // What has left the balance must equal what has come off the price: with 25 still to pay, 15
    // is spent and 85 remains.
    EXPECT_EQ(UserData::GetCurrency(), 100 - (40 - halfway)) << "paid bill by bill";
    EXPECT_EQ(Label(), std::to_string(halfway));
    EXPECT_EQ(SavedCost(), halfway) << "the remaining price is durable with each payment";
    // Long enough to finish the count down: the full 40 is paid, which leaves 100 - 40 = 60.
    Run(1.2);
    EXPECT_EQ(office->CurrentState, InteractableState::Active);
    EXPECT_TRUE(RoomOpen());
    EXPECT_EQ(UserData::GetCurrency(), 60);
    // Read from the file while the game still runs: what a killed process leaves behind.
    EXPECT_EQ(SavedState(), 1);
    EXPECT_EQ(SavedCost(), 0);
    EXPECT_EQ(Saved("CurrencyInt"), 60);
}

TEST_P(OfficeTest, PartialPaymentLeavingWithMoreThanThreeLeftStopsAndIsRestored) {
    Build(0, 40);
    // Less than the price, so payment ends for lack of money at 40 - 15 = 25 while the player is
    // still standing there.
    UserData::UpdateCurrency(15, false);
    StepOn();
    Run(Office::HoldSeconds + 0.6);
    EXPECT_EQ(office->Cost, 25) << "the whole balance is paid";
    EXPECT_EQ(UserData::GetCurrency(), 0);
    EXPECT_EQ(SavedCost(), 25);
    EXPECT_EQ(Label(), "25");
    // 30 would cover the remaining 25, so if the price stays above zero this time, the reason is
    // the player leaving and not an empty balance.
    UserData::UpdateCurrency(30, false);
    // Stepping off and on again begins a new visit, and the ring has to fill once more before
    // money flows.
    StepOff();
    StepOn();
    Run(Office::HoldSeconds + 0.5);
    StepOff();
    Run(2.0);
    EXPECT_GT(office->Cost, 3);
    EXPECT_LT(office->Cost, 25);
    EXPECT_FALSE(office->IsPaying());
    EXPECT_EQ(SavedCost(), office->Cost);
    EXPECT_EQ(SavedState(), 0);
    // The balance accounts for the second visit alone: if the cost stopped at 10, 15 was paid and
    // 15 is left.
    EXPECT_EQ(UserData::GetCurrency(), 30 - (25 - office->Cost));
}

TEST_P(OfficeTest, SavedProgressWinsOverTheScene) {
    // Saved values are chosen to contradict the scene, 7 against 40 and locked against open, so
    // each check shows which source was used.
    game::Prefs::SetInt(GetParam().CostKey, 7);
    game::Prefs::SetInt(GetParam().StateKey, 0);
    Build(1, 40);
    EXPECT_EQ(office->CurrentState, InteractableState::Passive);
    EXPECT_EQ(Label(), "7");
    EXPECT_FALSE(RoomOpen());
}

INSTANTIATE_TEST_SUITE_P(Kinds, OfficeTest,
                         ::testing::Values(OfficeKind{"HROffice", "HrOfiiceState", "HrOfiiceCostInt"},
                                           OfficeKind{"ManagerOffice", "ManagerOfiiceState", "ManagerOfiiceCostInt"}),
                         [](const auto& info) { return std::string(info.param.Type); });

}  // namespace
