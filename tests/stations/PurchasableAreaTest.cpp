/*
 * Plays the purchase of a hire patch from the first step to the opened station and compares the
 * screen, the balance and the save file along the way. Standing on the patch fills a ring, a full
 * ring starts a count-down that takes money from the balance and off the price, and a price of
 * zero opens the station with a short pop. Leaving, an empty balance, a restart or a killed
 * process cuts in at one of these stages. HoldUntilPaying comes before CountDown, which measures
 * only a payment already under way.
 */
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <random>
#include <string>
#include <thread>

#include "ChildProcess.h"
#include "StationFixture.h"
#include "engine/anim/ParticleEffect.h"
#include "engine/nav/NavObstacle.h"
#include "engine/nav/NavSurface.h"
#include "engine/nav/NavigationService.h"
#include "engine/physics/Collider.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiText.h"
#include "game/characters/Player.h"
#include "game/economy/UserData.h"
#include "game/stations/HireEmployee.h"
#include "game/stations/Money.h"

using game::HireEmployee;
using game::InteractableState;
using game::UserData;
using nlohmann::json;

namespace {

// A hire patch at (5, 0, 0) that opens "Worker", closes "Sign" and looks through "Look".
json HireScene(int cost) {
    // Worker starts inactive and Sign active, so opening is seen as the two swapping over. The
    // patch has to stay the first element, since its price is written through scene[0] after
    // parsing.
    json scene = json::parse(R"([
      {"template": "HirePatch", "name": "Hire", "position": [5, 0, 0], "override": {"HireEmployee": {
         "ID": "hire", "NextObjectsToOpen": [{"ref": "Worker"}], "CloseObjects": [{"ref": "Sign"}],
         "NextObjectCam": {"ref": "Look"}}}},
      {"name": "Worker", "active": false},
      {"name": "Sign"},
      {"name": "Look", "active": false, "components": [{"type": "NextCam"}]}
    ])");
    scene[0]["override"]["HireEmployee"]["Cost"] = cost;
    return scene;
}

const glm::vec3 OnPatch{5, 0, 0};
const glm::vec3 AwayFromArea{-5, 0, 0};

class PurchasableAreaTest : public StationTest {
protected:
    void StartWith(int cost, int balance) {
        Start(HireScene(cost));
        SetBalance(balance);
    }
    // UpdateCurrency takes a change, not a total: going from 40 to 5 passes -35.
    static void SetBalance(int balance) { UserData::UpdateCurrency(balance - UserData::GetCurrency(), false); }
    HireEmployee& Area() { return Get<HireEmployee>("Hire"); }
    float Fill() { return Get<engine::UiImage>("Hire/Locked/Canvas/Fill").FillAmount; }
    std::string Label() { return Get<engine::UiText>("Hire/Locked/Canvas/Price").Text; }
    // Stands on the patch until the ring is full; returns when the count-down has begun.
    void HoldUntilPaying() {
        PlayerAt(OnPatch);
        // The price is watched as well because a payment done within one step, like a price of 10,
        // may never be seen as Paying. The 200 steps bound the wait; running out of them goes
        // unreported.
        for (int i = 0; i < 200 && !Area().Paying() && Area().Cost > 0; ++i) Steps(1);
    }
    // Seconds the count-down runs, from its first frame.
    double CountDown() {
        // Gives 0 when nothing is being paid, which is what a one-step payment is expected to
        // show. The loop has no limit of its own and relies on the payment coming to an end.
        const double start = world->Now();
        while (Area().Paying()) Steps(1);
        return world->Now() - start;
    }
    int FlyingBills() {
        int n = 0;
        for (auto* bill : world->FindComponents<game::Money>())
            if (bill->Owner().Parent() == &Obj("Hire/Locked/Canvas/Money")) ++n;
        return n;
    }
};

TEST_F(PurchasableAreaTest, KeysAreTheIdFollowedByTheirSuffix) {
    StartWith(25, 0);
    EXPECT_EQ(Area().StateKey(), "hireInteactableState");
    EXPECT_EQ(Area().CostKey(), "hireCostInt");
    EXPECT_EQ(Saved("hireInteactableState"), 0);
    EXPECT_EQ(Saved("hireCostInt"), 25);
    EXPECT_EQ(Label(), "25");
}

struct Payment {
    // In each row price and balance fall by the same amount: 25 and 10 become 15 and 0, so 10 was
    // paid.
    int Cost;
    int Balance;
    double Seconds;  // length of the count-down
    int BalanceAfter;
    int CostAfter;
    bool Opens;
};

class PaymentTest : public PurchasableAreaTest, public ::testing::WithParamInterface<Payment> {};

TEST_P(PaymentTest, PaysBillByBillThenOpensOrShowsTheRest) {
    const Payment p = GetParam();
    StartWith(p.Cost, p.Balance);
    const double holdStart = world->Now();
    HoldUntilPaying();
    EXPECT_NEAR(world->Now() - holdStart, game::PurchasableArea::HoldSeconds, 0.1) << "the ring fills in 1.5 s";
    EXPECT_NEAR(CountDown(), p.Seconds, 0.05);
    Run(0.4);  // the opening pop

    EXPECT_EQ(UserData::GetCurrency(), p.BalanceAfter);
    EXPECT_EQ(Area().Cost, p.CostAfter);
    EXPECT_EQ(Area().CurrentState == InteractableState::Active, p.Opens);
    EXPECT_EQ(Obj("Worker").ActiveSelf(), p.Opens);
    EXPECT_EQ(Obj("Sign").ActiveSelf(), !p.Opens);
    EXPECT_EQ(Obj("Hire/Open").ActiveSelf(), p.Opens);
    EXPECT_EQ(Obj("Hire/Locked").ActiveSelf(), !p.Opens);
    if (!p.Opens) {
        EXPECT_EQ(Label(), std::to_string(p.CostAfter));
    }
    EXPECT_EQ(Saved("CurrencyInt"), p.BalanceAfter);
    EXPECT_EQ(Saved("hireCostInt"), p.CostAfter);
    EXPECT_EQ(Saved("hireInteactableState"), p.Opens ? 1 : 0);
    EXPECT_EQ(FlyingBills(), 0) << "every bill has landed and gone back to the pool";
}

// The count-down length goes by the price and not by the money at hand: the three rows priced 25
// take 2.0 s with 40, 10 or 0 to spend.
INSTANTIATE_TEST_SUITE_P(Prices, PaymentTest,
                         ::testing::Values(Payment{25, 40, 2.0, 15, 0, true},   // enough money
                                           Payment{25, 10, 2.0, 0, 15, false},  // the balance only
                                           Payment{5, 100, 0.5, 95, 0, true},   // a small price
                                           Payment{10, 100, 0.0, 90, 0, true},  // exactly 10: one step
                                           Payment{25, 0, 2.0, 0, 25, false}),  // nothing to pay with
                         [](const ::testing::TestParamInfo<Payment>& info) {
                             // Gives names such as Cost25Balance40. They must differ from row to
                             // row, so two rows can't share both price and balance.
                             return "Cost" + std::to_string(info.param.Cost) + "Balance" +
                                    std::to_string(info.param.Balance);
                         });

TEST_F(PurchasableAreaTest, BillsFlyToTheMoneyIconWhileTheLabelCountsDown) {
    StartWith(25, 40);
    HoldUntilPaying();
    Run(0.5);
    EXPECT_GT(FlyingBills(), 0);
    const int label = std::stoi(Label());
    EXPECT_LT(label, 25);
    EXPECT_GT(label, 0);
    // What has left the balance must equal what has come off the price: with 19 still to pay, 6
    // are gone and 34 remain.
    EXPECT_EQ(UserData::GetCurrency(), 40 - (25 - Area().Cost)) << "the balance follows the label";
}

TEST_F(PurchasableAreaTest, LeavingBeforeTheRingIsFullBuysNothing) {
    StartWith(25, 40);
    PlayerAt(OnPatch);
    Run(0.7);
    EXPECT_GT(Fill(), 0.2f);
    PlayerAt(AwayFromArea);
    Run(2.0);
    EXPECT_EQ(Fill(), 0.0f);
    EXPECT_FALSE(Area().Paying());
    EXPECT_EQ(UserData::GetCurrency(), 40);
    EXPECT_EQ(Area().Cost, 25);
}

// A payment under way that the player steps off, or whose balance another payment takes.
struct Interruption {
    const char* Name;
    int Cost;
    int Balance;
    double After;   // seconds into the count-down
    int MoreThan;   // price left at the interruption, at least
    int SpendTo;    // the balance another payment leaves; -1: the player steps off instead
    bool Finishes;  // the payment runs on to the end of the price
};

class InterruptedPaymentTest : public PurchasableAreaTest, public ::testing::WithParamInterface<Interruption> {};

TEST_P(InterruptedPaymentTest, PaysOnOnlyWhatItMayAndSavesWhatIsLeftWithTheMoney) {
    const Interruption c = GetParam();
    StartWith(c.Cost, c.Balance);
    HoldUntilPaying();
    Run(c.After);
    if (c.SpendTo < 0)
        PlayerAt(AwayFromArea);
    else
        SetBalance(c.SpendTo);
    // Read after the interruption, because PlayerAt advances the world and the count-down may take
    // another step meanwhile.
    const int left = Area().Cost;
    const int balance = UserData::GetCurrency();
    ASSERT_GT(left, c.MoreThan);
    if (c.After > 0.0) {
        ASSERT_LT(left, c.Cost) << "the count-down had paid some";
    }
    Run(2.5);
    // After it: the rest of the price, or what the balance holds, or nothing.
    const int paidOn = c.Finishes ? left : c.SpendTo < 0 ? 0 : std::min(balance, left);
    EXPECT_FALSE(Area().Paying());
    EXPECT_EQ(Area().Cost, left - paidOn) << "only what was there is paid";
    EXPECT_EQ(UserData::GetCurrency(), balance - paidOn) << "never below zero";
    EXPECT_EQ(Area().CurrentState, c.Finishes ? InteractableState::Active : InteractableState::Passive);
    if (c.SpendTo < 0 && !c.Finishes) {
        EXPECT_EQ(Fill(), 0.0f) << "the ring empties once the player has gone";
    }
    EXPECT_EQ(Saved("hireCostInt"), Area().Cost) << "what is left is saved with the money it cost";
    EXPECT_EQ(Saved("CurrencyInt"), UserData::GetCurrency());
}

INSTANTIATE_TEST_SUITE_P(
    Payments, InterruptedPaymentTest,
    ::testing::Values(Interruption{"SteppingOffWithMoreThanThreeLeftStops", 25, 40, 0.3, 3, -1, false},
                      Interruption{"SteppingOffWithThreeOrLessLeftLetsItFinish", 3, 40, 0.0, -1, -1, true},
                      Interruption{"MoneySpentElsewhereStopsAtAnEmptyBalance", 100, 100, 0.5, 10, 5, false}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST_F(PurchasableAreaTest, SteppingOnAgainAfterAStopPaysTheRest) {
    StartWith(25, 40);
    HoldUntilPaying();
    Run(0.3);
    PlayerAt(AwayFromArea);
    const int left = Area().Cost;
    ASSERT_GT(left, 3);
    Run(2.5);
    ASSERT_EQ(Area().Cost, left);
    HoldUntilPaying();
    // The second count-down is timed by the remainder, not by the original 25. Both payments
    // together take 25 from 40, which leaves 15.
    EXPECT_NEAR(CountDown(), game::PurchasableArea::PaymentSeconds(left), 0.05);
    Run(0.4);
    EXPECT_EQ(Area().CurrentState, InteractableState::Active);
    EXPECT_EQ(UserData::GetCurrency(), 15);
}

TEST_F(PurchasableAreaTest, OpeningPopsWithParticlesAndTakesACameraLook) {
    StartWith(5, 40);
    auto& vfx = Get<engine::ParticleEffect>("Hire/Vfx");
    HoldUntilPaying();
    CountDown();
    EXPECT_EQ(vfx.BurstCount(), 1);
    EXPECT_LT(Obj("Hire/Open").LocalScale().x, 0.5f) << "the station pops up from nothing";
    EXPECT_EQ(Area().CurrentState, InteractableState::Passive) << "open only once the pop has ended";
    // The state is saved before the pop ends, so a game that stops during the pop is still
    // restored as bought.
    EXPECT_EQ(Saved("hireInteactableState"), 1) << "but the paid price already counts as open";
    Run(0.3);
    EXPECT_FLOAT_EQ(Obj("Hire/Open").LocalScale().x, 1.0f);
    EXPECT_EQ(Area().CurrentState, InteractableState::Active);
    EXPECT_TRUE(Obj("Look").ActiveSelf());
    EXPECT_TRUE(Area().ActiveCollider->Enabled());
    EXPECT_FALSE(Area().PassiveCollider->Enabled());
    EXPECT_FALSE(Area().CanInteract);
    Run(1.6);
    EXPECT_FALSE(Obj("Look").ActiveSelf()) << "the look ends by itself";
}

TEST_F(PurchasableAreaTest, TheOpenedStationStandsInTheWayOfPathsOnceItHasPoppedUp) {
    StartWith(5, 40);
    auto& navigation = world->AddService<engine::NavigationService>(*world);
    auto& floor = world->CreateObject("Floor");
    floor.SetLocalPosition({0.0f, -0.1f, 0.0f});
    floor.AddComponent<engine::NavSurface>().Size = {30.0f, 0.2f, 30.0f};
    // A 4 m counter across the patch, part of the opened station.
    world->CreateObject("Counter", &Obj("Hire/Open")).AddComponent<engine::NavObstacle>().Size = {4.0f, 1.0f, 1.0f};
    Steps(1);
    const glm::vec3 before{5.0f, 0.0f, -3.0f}, behind{5.0f, 0.0f, 3.0f};
    // Two corners are the start and the end alone. The counter hangs under Open, which is inactive
    // while locked, and so does not block the line at x = 5 yet; once opened it covers x from 3 to
    // 7.
    ASSERT_EQ(navigation.FindPath(before, behind).Corners.size(), 2u) << "a straight walk while it is locked";

    HoldUntilPaying();
    CountDown();
    Run(0.3);
    ASSERT_EQ(Area().CurrentState, InteractableState::Active);
    EXPECT_GT(navigation.FindPath(before, behind).Corners.size(), 2u) << "walkers go round the counter";
}

TEST_F(PurchasableAreaTest, RestoringAnOpenAreaRebuildsItQuietly) {
    StartWith(25, 40);
    HoldUntilPaying();
    Run(3.0);
    ASSERT_EQ(Area().CurrentState, InteractableState::Active);

    // The scene asks 25 again, so a cost of 0 has to come from the save. The test runs no time
    // before the checks: the restart itself must leave the area open.
    Restart(HireScene(25));
    EXPECT_EQ(Area().CurrentState, InteractableState::Active);
    EXPECT_EQ(Area().Cost, 0);
    EXPECT_TRUE(Obj("Worker").ActiveSelf());
    EXPECT_FALSE(Obj("Sign").ActiveSelf());
    EXPECT_TRUE(Area().ActiveCollider->Enabled());
    EXPECT_FALSE(Area().PassiveCollider->Enabled());
    EXPECT_FLOAT_EQ(Obj("Hire/Open").LocalScale().x, 1.0f) << "no pop";
    EXPECT_EQ(Get<engine::ParticleEffect>("Hire/Vfx").BurstCount(), 0) << "no particles";
    EXPECT_FALSE(Obj("Look").ActiveSelf()) << "no camera look";
    EXPECT_EQ(UserData::GetCurrency(), 15);
}

TEST_F(PurchasableAreaTest, PartlyPaidPriceSurvivesARestart) {
    StartWith(25, 10);
    HoldUntilPaying();
    Run(2.5);
    Restart(HireScene(25));
    EXPECT_EQ(Area().CurrentState, InteractableState::Passive);
    EXPECT_EQ(Area().Cost, 15);
    EXPECT_EQ(Label(), "15");
    EXPECT_TRUE(Area().PassiveCollider->Enabled());
    EXPECT_EQ(UserData::GetCurrency(), 0);
}

TEST_F(PurchasableAreaTest, ABoughtPatchDoesNothingWhenSteppedOnAgainNorAfterARestart) {
    StartWith(5, 40);
    HoldUntilPaying();
    Run(0.8);
    ASSERT_EQ(Area().CurrentState, InteractableState::Active);
    Run(1.6);  // the camera look has ended
    // The burst count belongs to the effect in the current world: 1 where the patch was bought, 0
    // after a restart. Stepping away first makes the return a new entry, and 2.5 s would be enough
    // for the 1.5 s ring and the 0.5 s payment of a second purchase.
    const auto steppedOnAgain = [this](int bursts) {
        PlayerAt(AwayFromArea);
        PlayerAt(OnPatch);
        Run(2.5);
        EXPECT_FALSE(Obj("Hire/Locked").ActiveSelf()) << "no price patch";
        EXPECT_EQ(Get<engine::ParticleEffect>("Hire/Vfx").BurstCount(), bursts) << "no second opening";
        EXPECT_FALSE(Obj("Look").ActiveSelf()) << "no second camera look";
        EXPECT_FLOAT_EQ(Obj("Hire/Open").LocalScale().x, 1.0f) << "no second pop";
        EXPECT_EQ(UserData::GetCurrency(), 35);
        EXPECT_EQ(Saved("hireInteactableState"), 1);
    };
    steppedOnAgain(1);
    Restart(HireScene(5));
    ASSERT_TRUE(Area().ActiveCollider->Enabled());
    steppedOnAgain(0);
}

TEST_F(PurchasableAreaTest, OpeningTheTutorialsLastObjectShowsTheUpgradeButton) {
    for (bool last : {false, true}) {
        json scene = HireScene(5);
        json level = {{"name", "Level"}, {"components", {{{"type", "LevelManager"}}}}};
        if (last) level["components"][0]["TutorialLastObject"] = {{"ref", "Worker"}};
        scene.push_back(level);
        Start(scene);
        SetBalance(40);
        EXPECT_FALSE(Obj("UI/AlwaysOn/Upgrade").ActiveSelf());
        HoldUntilPaying();
        Run(1.0);
        ASSERT_EQ(Area().CurrentState, InteractableState::Active);
        EXPECT_EQ(Obj("UI/AlwaysOn/Upgrade").ActiveSelf(), last) << (last ? "the last object" : "another object");
        // Without an emptied save folder the second pass would load the patch as already bought.
        // The world is destroyed before its folder is removed.
        world.reset();
        std::filesystem::remove_all(saveDir);
    }
}

TEST_F(PurchasableAreaTest, OnlyThePlayerHoldsTheRing) {
    Start(HireScene(25));
    json walker = json::parse(R"([{"name": "Walker", "position": [5, 0, 0], "components": [
        {"type": "Rigidbody", "UseGravity": false},
        {"type": "CapsuleCollider", "Center": [0, 0.8, 0], "Radius": 0.3, "Height": 1.6},
        {"type": "AICharacter", "Rigidbody": {"ref": "Walker"}}]}])");
    json scene = HireScene(25);
    scene.push_back(walker[0]);
    Restart(scene);
    SetBalance(40);
    Run(2.0);
    EXPECT_EQ(Fill(), 0.0f);
    EXPECT_EQ(Area().Cost, 25);
}

// A child process pays a price and is killed at a random moment of the count-down; the
// next child goes on from what the file says. After every kill the saved balance plus
// what the area has been paid is the balance the store started with.
TEST_F(PurchasableAreaTest, AKillMidPaymentLosesNoMoneyAndOpensNothingUnpaid) {
    constexpr int Price = 600;
    constexpr int StartBalance = 1000;
    StartWith(Price, StartBalance);
    // Leaves the starting balance and the full price in the save file, the common starting point
    // for the children, with no world of the parent's still running.
    world->NotifyApplicationQuit();
    world.reset();

    std::mt19937 random(20261223);
    std::uniform_int_distribution<int> killAfterMicros(0, 45000);
    for (int round = 0; round < 12; ++round) {
        // The body never returns, so the lambda has to spell out its return type. The child builds
        // a world of its own; the parent's stays empty, and the parent judges by the save file.
        engine::test::ChildProcess child([this](engine::test::ChildProcess& self) -> std::string {
            Start(HireScene(Price));
            PlayerAt(OnPatch);
            // An area that an earlier round has paid off loads as Active and ends this loop at
            // once; the child still reports, so the parent does not wait in vain.
            for (int i = 0; i < 200 && !Area().Paying() && Area().CurrentState == InteractableState::Passive; ++i)
                Steps(1);
            // Sent only now, so that the parent's delay is counted from the count-down and not
            // from loading.
            self.Tell("paying");
            // Slow frames, so that the kill lands inside the count-down.
            for (;;) {
                // At 300 microseconds or more a frame, the longest delay of 45000 covers at most
                // 150 frames.
                Steps(1);
                ::usleep(300);
            }
        });
        ASSERT_EQ(child.NextLine().value_or("gone"), "paying") << "round " << round;
        std::this_thread::sleep_for(std::chrono::microseconds(killAfterMicros(random)));
        // SIGKILL can't be caught, so no destructor or quit handling runs and the file holds just
        // what had been saved by then.
        child.Kill(SIGKILL);
        const auto outcome = child.Wait();
        EXPECT_EQ(outcome.Signal, SIGKILL) << "round " << round;

        const long long balance = Saved("CurrencyInt");
        const long long left = Saved("hireCostInt");
        const long long state = Saved("hireInteactableState");
        // An absent key reads as -1, so this also catches a save without the value.
        ASSERT_GE(balance, 0) << "round " << round;
        ASSERT_GE(left, 0) << "round " << round;
        // With 580 left, 20 have been paid and the balance must be 980: 980 + (600 - 580) = 1000.
        EXPECT_EQ(balance + (Price - left), StartBalance) << "round " << round << ": money lost or made";
        if (state == 1) {
            EXPECT_EQ(left, 0) << "round " << round << ": open but not paid for";
        }
        // Together with the check above this ties the two keys both ways: saved as open exactly
        // when nothing is left to pay.
        if (left == 0) {
            EXPECT_EQ(state, 1) << "round " << round << ": paid for but locked";
        }
    }
}

}  // namespace
