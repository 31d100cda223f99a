/*
 * Tests the floor pad where the player pays for upgrades of a linked machine. Build loads the
 * scene, Step moves the player on or off the pad, and the price then counts down over time while
 * the balance falls with it. When the price reaches zero the upgrade is applied and the next price
 * shown; a stop before that keeps the rest for later. Saved progress has to be written to Prefs
 * before Build, because the pad and the machine take it up when they start.
 */
#include <algorithm>
#include <string>
#include <vector>

#include "StaffFixture.h"
#include "engine/anim/Animator.h"
#include "engine/ui/UiText.h"
#include "game/characters/Character.h"
#include "game/characters/Player.h"
#include "game/economy/Prefs.h"
#include "game/economy/UserData.h"
#include "game/stations/Machine.h"
#include "game/stations/UpgradeMachine.h"

using game::UpgradeMachine;
using game::UserData;
using nlohmann::json;

namespace {

const glm::vec3 OnPad{4, 0, 0};
// Outside both the pad's trigger and the machine's, so the player begins without touching either.
const glm::vec3 Away{-4, 0, -4};

class UpgradeMachineTest : public StaffTest {
protected:
    // An open machine making one every 6 s with a pile of 5, its pad with ID 3 at OnPad
    // (switched on later when `padLater`), and the player away from both.
    void Build(bool padLater = false, const std::vector<json>& extra = {}) {
        json scene = StoreShell();
        for (const json& e : extra) scene.push_back(e);
        json machine = MachineJson("Machine", 1, 1, {-5, 0, 5}, 1);
        // Index 1 is the Machine component in what MachineJson returns. Starting at 6 leaves room
        // for two interval upgrades, 6 to 4 and 4 to 2.
        machine["components"][1]["_produceItemDuration"] = 6;
        scene.push_back(machine);
        json pad = json::parse(R"({"name": "Pad", "position": [4, 0, 0], "components": [
            {"type": "BoxCollider", "IsTrigger": true, "Size": [1.5, 1, 1.5], "Center": [0, 0.5, 0]},
            {"type": "Animator"},
            {"type": "UpgradeMachine", "ID": 3, "Machine": {"ref": "Machine"}, "Animator": {"ref": "Pad"},
             "TxtCost": {"ref": "Pad/Label"}}],
          "children": [{"name": "Label", "components": [{"type": "UiText"}]}]})");
        pad["active"] = !padLater;
        scene.push_back(pad);
        scene.push_back({{"template", "Player"}, {"position", {Away.x, Away.y, Away.z}}});
        Load(scene);
        // One frame passes before the player is looked up and a test reads the pad.
        Steps(1);
        player = &Get<game::Player>("Player");
    }
    UpgradeMachine& Pad() { return Get<UpgradeMachine>("Pad"); }
    game::Machine& TheMachine() { return Get<game::Machine>("Machine"); }
    std::string Label() { return Get<engine::UiText>("Pad/Label").Text; }
    void Step(glm::vec3 at) {
        player->Owner().SetPosition(at);
        // The contact is found by the physics while frames run, so moving alone would not start or
        // stop a payment.
        Steps(2);
    }
    // Steps on, lets the whole count-down run and steps off.
    void BuyOnce() {
        Step(OnPad);
        // A price above 10 takes 2 s, so 3 s is ample. If no payment has begun, the condition
        // holds at once and this returns without waiting.
        RunUntil([&] { return !Pad().IsPaying(); }, 3.0);
        // Stepping off makes the next call a fresh entry onto the pad.
        Step(Away);
    }
    // UpdateCurrency takes a difference, so the target is turned into one: from 500 to 20 it
    // passes -480.
    static void SetBalance(int balance) { UserData::UpdateCurrency(balance - UserData::GetCurrency(), false); }

    game::Player* player = nullptr;
};

TEST_F(UpgradeMachineTest, FourUpgradesAtRisingPricesThenMax) {
    Build();
    SetBalance(5000);
    // The two keys differ in the case of the "m". They name values in the save file, so evening
    // them out would lose saved progress.
    EXPECT_EQ(Pad().CountKey(), "3machineupgradecount");
    EXPECT_EQ(Pad().CostKey(), "3Machineupgradecost");
    EXPECT_EQ(Label(), "350");
    struct Row {
        int Paid;
        int Interval;
        int Capacity;
        const char* Next;
    };
    // Each price is 250 above the one before. The first and third purchases shorten the interval
    // and the second doubles the capacity. Next is the label after the purchase: from 1000 on it
    // is shortened, so 1100 reads "1.10K".
    const Row ladder[] = {{350, 4, 5, "600"}, {600, 4, 10, "850"}, {850, 2, 10, "1.10K"}, {1100, 2, 10, "MAX"}};
    int balance = 5000;
    for (const Row& row : ladder) {
        SCOPED_TRACE(row.Paid);
        BuyOnce();
        balance -= row.Paid;
        EXPECT_EQ(UserData::GetCurrency(), balance);
        EXPECT_EQ(TheMachine().ProduceItemDuration(), row.Interval);
        EXPECT_EQ(TheMachine().Capacity(), row.Capacity);
        EXPECT_EQ(Label(), row.Next);
    }
    // The count starts at 1 and not 0, so four purchases end at 5.
    EXPECT_EQ(Pad().UpgradeCount, 5);
    // The four prices add up to 2900, so 2100 is left. Money is there, and the finished ladder
    // alone is what keeps the pad from taking it.
    Step(OnPad);
    Run(2.5);
    EXPECT_EQ(UserData::GetCurrency(), balance) << "a finished pad takes no more money";
    EXPECT_EQ(Saved("3machineupgradecount"), 5);
}

TEST_F(UpgradeMachineTest, TheFourthPriceReadsInThousandsButCountsDownInPlainNumbers) {
    // Count 4 means three upgrades are already bought, so the pad opens on its last price.
    game::Prefs::SetInt("3machineupgradecount", 4);
    game::Prefs::SetInt("3Machineupgradecost", 1100);
    Build();
    EXPECT_EQ(Label(), "1.10K");
    SetBalance(2000);
    Step(OnPad);
    // Only a few frames of the 2 s have passed, so the payment is certainly still under way.
    Steps(10);
    const int left = Pad().Cost;
    EXPECT_LT(left, 1100);
    EXPECT_GT(left, 0);
    EXPECT_EQ(Label(), std::to_string(left));
    EXPECT_EQ(Get<engine::Animator>("Pad").CurrentState(), "KucukAnim");
}

// A payment under way that the player steps off, or whose balance another payment takes.
struct PadInterruption {
    const char* Name;
    int Balance;
    int MoreThan;  // price left at the interruption (after 1 s), at least
    int SpendTo;   // the balance another payment leaves; -1: the player steps off instead
};

class InterruptedUpgradeTest : public UpgradeMachineTest, public ::testing::WithParamInterface<PadInterruption> {};

TEST_P(InterruptedUpgradeTest, StopsWithWhatIsLeftSavedAndNothingApplied) {
    const PadInterruption c = GetParam();
    Build();
    SetBalance(c.Balance);
    Step(OnPad);
    Run(1.0);
    // Either the player leaves or the money goes while the player stays; a negative SpendTo
    // selects the first.
    if (c.SpendTo < 0)
        Step(Away);
    else
        SetBalance(c.SpendTo);
    // Price and balance are read after the interruption, so what was paid during the frames of
    // stepping off is not mistaken for a later payment.
    const int left = Pad().Cost;
    const int balance = UserData::GetCurrency();
    // The rest must be large enough for the case to mean something: above 3 when stepping off,
    // since a nearly finished payment runs on, and above 20 when spending, so that the balance
    // runs out before the price.
    ASSERT_GT(left, c.MoreThan);
    ASSERT_LT(left, 350) << "the count-down had paid some";
    Run(1.5);
    // What the balance holds is paid on while the player stays; nothing once gone.
    const int paidOn = c.SpendTo < 0 ? 0 : std::min(balance, left);
    EXPECT_FALSE(Pad().IsPaying());
    // With 170 left and 20 in the balance, 20 more is paid: the price stops at 150 and the balance
    // at 0. After stepping off both stay as they were.
    EXPECT_EQ(Pad().Cost, left - paidOn) << "only what was there is paid";
    EXPECT_EQ(UserData::GetCurrency(), balance - paidOn) << "never below zero";
    EXPECT_EQ(Pad().UpgradeCount, 1) << "not applied";
    if (c.SpendTo < 0) {
        EXPECT_FALSE(Get<engine::Animator>("Pad").GetBool("isTrue"));
    }
    // The file must agree with memory, or a restart would bring back money already paid or a price
    // already lowered.
    EXPECT_EQ(Saved("3Machineupgradecost"), Pad().Cost);
    EXPECT_EQ(Saved("CurrencyInt"), UserData::GetCurrency());
}

INSTANTIATE_TEST_SUITE_P(Payments, InterruptedUpgradeTest,
                         ::testing::Values(PadInterruption{"SteppingOffWithMoreThanThreeLeftStops", 1000, 3, -1},
                                           PadInterruption{"MoneySpentElsewhereStopsAtAnEmptyBalance", 500, 20, 20}),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST_F(UpgradeMachineTest, ASmallBalancePaysWhatItCanAndTheRestWaitsDurably) {
    Build();
    SetBalance(200);
    Step(OnPad);
    Run(1.0);
    EXPECT_TRUE(Pad().IsPaying()) << "2 s for a price above 10";
    Run(1.1);
    EXPECT_FALSE(Pad().IsPaying());
    // 350 - 200 = 150. The money is gone but no upgrade came of it, so the rest has to be
    // remembered.
    EXPECT_EQ(Pad().Cost, 150);
    EXPECT_EQ(UserData::GetCurrency(), 0);
    EXPECT_EQ(Pad().UpgradeCount, 1) << "not applied";
    EXPECT_EQ(TheMachine().ProduceItemDuration(), 6);
    EXPECT_EQ(Label(), "150");
    EXPECT_EQ(Saved("3Machineupgradecost"), 150) << "in the same flush as the money";
    EXPECT_EQ(Saved("CurrencyInt"), 0);
    // Stepping off and on again starts a new visit, this time with nothing to pay.
    Step(Away);
    Step(OnPad);
    Run(2.2);
    EXPECT_EQ(Pad().Cost, 150) << "an empty balance pays nothing";
}

TEST_F(UpgradeMachineTest, StaffAndCustomersWalkingOverThePadPayNothing) {
    // The pad lies flat on the floor, also in the staff's walks: only the player buys on it.
    Build(false, {Walker("Employee", "Employee", Away), Walker("Customer", "Customer", Away)});
    SetBalance(5000);
    const int price = Pad().Cost;
    for (const char* walker : {"Employee", "Customer"}) {
        Get<game::Character>(walker).Owner().SetPosition(OnPad);
        // The walkers stay on the pad for longer than a full count-down, so a payment would have
        // shown by now.
        Steps(2);
        Run(2.2);
        EXPECT_FALSE(Pad().IsPaying()) << walker;
        EXPECT_EQ(Pad().Cost, price) << walker;
        EXPECT_EQ(UserData::GetCurrency(), 5000) << walker;
    }
    Step(OnPad);  // the player joins them there, and pays
    Run(2.2);
    EXPECT_EQ(Pad().UpgradeCount, 2);
    EXPECT_EQ(UserData::GetCurrency(), 5000 - price);
}

TEST_F(UpgradeMachineTest, AfterAStopLeavingWithTwoLeftLetsItFinish) {
    Build();
    SetBalance(1000);
    Step(OnPad);
    Run(1.0);
    // First half: with more than 3 left, stepping off stops the payment.
    Step(Away);
    const int left = Pad().Cost;
    ASSERT_GT(left, 3);
    Run(1.5);
    ASSERT_EQ(Pad().Cost, left) << "stopped";
    Step(OnPad);
    // Second half: waits on the pad until 2 or less is left. This is asserted because leaving too
    // early would stop the payment again and test the wrong case.
    ASSERT_TRUE(RunUntil([&] { return Pad().Cost <= 2; }, 3.0));
    Step(Away);
    Run(2.1);
    EXPECT_EQ(Pad().UpgradeCount, 2) << "the payment ran on to its end";
    EXPECT_EQ(TheMachine().ProduceItemDuration(), 4);
    // 1000 - 350 = 650, although the price was paid in two visits: no part of it was taken twice.
    EXPECT_EQ(UserData::GetCurrency(), 650);
    EXPECT_EQ(Label(), "600");
}

struct RestoreCase {
    const char* Name;
    bool PadLater;
};

class UpgradeRestoreTest : public UpgradeMachineTest, public ::testing::WithParamInterface<RestoreCase> {};

TEST_P(UpgradeRestoreTest, TheMachineSavedValuesAreTheTruthAndNothingIsAppliedTwice) {
    // Two upgrades bought in an earlier run: the machine saved them itself.
    game::Prefs::SetInt("3machineupgradecount", 3);
    game::Prefs::SetInt("3Machineupgradecost", 850);
    // These replace the scene's interval of 6 and capacity of 5. The pad's count must not be used
    // to apply the upgrades again on top: one more interval step would take 4 down to 2.
    game::Prefs::SetInt("MachineProduceItemInt", 4);
    game::Prefs::SetInt("MachineCapacityInt", 10);
    Build(GetParam().PadLater);
    if (GetParam().PadLater) {
        // The machine runs alone for half a second first, so the pad starts beside a machine that
        // has long restored its values.
        Run(0.5);
        Obj("Pad").SetActive(true);
        Steps(2);
    }
    EXPECT_EQ(TheMachine().ProduceItemDuration(), 4);
    EXPECT_EQ(TheMachine().Capacity(), 10);
    EXPECT_EQ(Pad().UpgradeCount, 3);
    EXPECT_EQ(Label(), "850");
    // Switched off and on with no frame between, so the check sees what enabling does by itself.
    Obj("Pad").SetActive(false);
    Obj("Pad").SetActive(true);
    EXPECT_EQ(TheMachine().ProduceItemDuration(), 4) << "re-enabling compounds nothing";
    EXPECT_EQ(Saved("MachineProduceItemInt"), 4);
}

INSTANTIATE_TEST_SUITE_P(Starts, UpgradeRestoreTest,
                         ::testing::Values(RestoreCase{"WithTheScene", false},
                                           RestoreCase{"SwitchedOnAfterTheMachine", true}),
                         [](const auto& info) { return std::string(info.param.Name); });

}  // namespace
