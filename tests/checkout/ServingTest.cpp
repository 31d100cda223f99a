/*
 * Follows customers through the register's queue: joining, getting a spot, being served while the
 * player stands there, moving up and leaving. AddCustomers hands out spots, Interaction with the
 * player starts passes that repeat every second, and a pass pays for the first customer once it
 * stands still. After a payment the customer leaves the queue and those behind it shift one spot
 * forward. The helpers read this state from the customer's spot reference, its walking target and
 * its panel.
 */
#include <gtest/gtest.h>

#include "CheckoutFixture.h"
#include "engine/ui/UiImage.h"
#include "game/characters/Customer.h"
#include "game/characters/Player.h"
#include "game/stations/Box.h"
#include "game/stations/CashRegister.h"
#include "game/stations/Item.h"
#include "game/stations/ItemPlacer.h"
#include "game/stations/MoneyInteractable.h"
#include "game/ui/UICustomerCanvas.h"

using game::Customer;
using nlohmann::json;

namespace {

class ServingTest : public CheckoutTest {
protected:
    // The spot list is cut down after the scene has started. The number must not exceed what the
    // scene provides, because a larger resize would add empty references that SpotPosition then
    // follows.
    void StartRegister(int spots = 6) {
        json scene = Scene();
        scene.push_back(Register());
        Start(scene);
        TheRegister().CustomerPlacers.resize(spots);
    }
    glm::vec3 SpotPosition(int i) { return TheRegister().CustomerPlacers[i]->Owner().Position(); }
    // True as soon as the spot is assigned and set as the walking target. It does not mean the
    // customer has arrived; Idle is used for that.
    bool AtSpot(const Customer& c, int i) {
        return c.CashPegisterPlacer.Get() == TheRegister().CustomerPlacers[i].Get() &&
               glm::distance(c.Target, SpotPosition(i)) < 1e-4f;
    }
    // The panel shows either the emoji or the wished product, so the other image must be off. A
    // customer without a panel gives false, as the cast then yields null.
    bool ShowsEmoji(const Customer& c, const std::string& picture) {
        auto* canvas = dynamic_cast<game::UICustomerCanvas*>(c.CharacterCanvas.Get());
        return canvas && canvas->ImgEmoji->Owner().ActiveSelf() && canvas->ImgEmoji->Picture == picture &&
               !canvas->ImgItem->Owner().ActiveSelf();
    }
    bool ShowsWish(const Customer& c) {
        auto* canvas = dynamic_cast<game::UICustomerCanvas*>(c.CharacterCanvas.Get());
        return canvas && canvas->ImgItem->Owner().ActiveSelf() && !canvas->ImgEmoji->Owner().ActiveSelf();
    }
    bool Idle(const Customer& c) { return c.MainStateType() == game::CharacterMainStateType::Idle; }
    int PileBills() { return static_cast<int>(TheRegister().MoneyInteractable->Moneys.size()); }
};

TEST_F(ServingTest, TheQueueMovesUpAfterEachPaymentAndALateCustomerWaitsWhereItStands) {
    StartRegister(3);
    game::CashRegister& reg = TheRegister();
    std::vector<Customer*> queue;
    // Four customers stand two units apart for three spots, so the last one joins the queue
    // without a place to go.
    for (int i = 0; i < 4; ++i) queue.push_back(&Shopper({-6.0f + 2.0f * i, 0, -4}, {2}));
    for (Customer* c : queue) reg.AddCustomers(*c);
    reg.AddCustomers(*queue[0]);
    ASSERT_EQ(reg.Customers.size(), 4u) << "joining twice changes nothing";
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(AtSpot(*queue[i], i)) << "customer " << i;
        EXPECT_TRUE(ShowsEmoji(*queue[i], reg.Cash)) << "customer " << i;
    }
    const glm::vec3 lateAt = queue[3]->Owner().Position();
    EXPECT_EQ(queue[3]->CashPegisterPlacer.Get(), nullptr);
    EXPECT_TRUE(ShowsWish(*queue[3])) << "no spot: still shows its product";
    // All three are let arrive first, so that the payment below is not held up by walking and fits
    // in its three seconds.
    ASSERT_TRUE(RunUntil([&] { return Idle(*queue[0]) && Idle(*queue[1]) && Idle(*queue[2]); }, 15.0));
    EXPECT_LT(glm::distance(queue[3]->Owner().Position(), lateAt), 0.05f) << "the late one stays where it is";

    reg.Interaction(ThePlayer());
    ASSERT_TRUE(RunUntil([&] { return reg.Customers.size() == 3u; }, 3.0));
    // Each customer behind the paid one drops one index: 1 to 0, 2 to 1 and 3 to 2. The last of
    // these moves is what gives the late customer its first spot.
    EXPECT_TRUE(AtSpot(*queue[1], 0));
    EXPECT_TRUE(AtSpot(*queue[2], 1));
    EXPECT_TRUE(AtSpot(*queue[3], 2)) << "the move-up reaches the late customer";
    // The cash emoji comes from joining with a spot free. Getting a spot by moving up does not
    // switch the panel, so the wish stays.
    EXPECT_TRUE(ShowsWish(*queue[3])) << "a spot from the move-up keeps the product display";
    EXPECT_TRUE(ShowsEmoji(*queue[0], reg.Happy));
    // The customer who paid still refers to its old spot, index 0. That spot reads as full because
    // the next customer has claimed it, not because it was left taken.
    EXPECT_EQ(queue[0]->CashPegisterPlacer->IsItFull, true) << "spot 1 is the next customer's now";
    EXPECT_EQ(PileBills(), 2);
}

TEST_F(ServingTest, APaidCustomerWalksOutWithItsBoxAndGoesBackToThePool) {
    StartRegister();
    game::CashRegister& reg = TheRegister();
    Customer& customer = Shopper({-3, 0, -2}, {1, 2});
    reg.AddCustomers(customer);
    reg.Interaction(ThePlayer());
    ASSERT_TRUE(RunUntil([&] { return reg.Customers.empty(); }, 15.0));
    // The box is remembered while the customer carries it, so that its return to the pool can be
    // checked after the customer is gone.
    game::Box* box = customer.Box.Get();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(customer.UpperStateType(), game::CharacterUpperStateType::Carrying);
    ASSERT_TRUE(RunUntil([&] { return !customer.Owner().ActiveSelf(); }, 20.0)) << "reaches the parking point";
    EXPECT_FALSE(box->IsFull);
    // Back in the pool means three things together: not marked full, under BoxParent again and
    // switched off.
    EXPECT_EQ(box->Owner().Parent(), reg.BoxParent.Get());
    EXPECT_FALSE(box->Owner().ActiveSelf());
    EXPECT_FALSE(customer.CharacterCanvas->Owner().ActiveSelf()) << "its panel is switched off";
    EXPECT_EQ(PileBills(), 3);
}

TEST_F(ServingTest, ThePassWaitsUntilTheFirstCustomerStandsAtItsSpot) {
    StartRegister();
    game::CashRegister& reg = TheRegister();
    Customer& customer = Shopper({-8, 0, -6}, {3});
    reg.AddCustomers(customer);
    // The player is on the register before the customer gets there, so the first pass finds it
    // walking and must leave it alone.
    reg.Interaction(ThePlayer());
    Frames(2);
    ASSERT_EQ(customer.MainStateType(), game::CharacterMainStateType::Move);
    EXPECT_FALSE(reg._isAction) << "no payment while it walks";
    ASSERT_TRUE(RunUntil([&] { return Idle(customer); }, 15.0));
    const double arrived = world->Now();
    ASSERT_TRUE(RunUntil([&] { return reg._isAction; }, 2.0));
    // Passes are one second apart, so an arrival just after one waits almost a full second for the
    // next. The extra 0.05 s allows for frame steps.
    EXPECT_LE(world->Now() - arrived, 1.05) << "a later pass, at most a second on, serves it";
}

TEST_F(ServingTest, ThePlayerOnTheRegisterGrowsTheCarpetAndKeepsPassesGoingUntilItStepsOff) {
    StartRegister();
    game::CashRegister& reg = TheRegister();
    int raised = 0;
    reg.OnPlayerIn.Add([&raised] { ++raised; });
    reg.Interaction(ThePlayer());
    // Stepping on twice without stepping off must not raise OnPlayerIn again.
    reg.Interaction(ThePlayer());
    EXPECT_EQ(raised, 1) << "already standing there";
    // The carpet grows gradually, so its scale is read once the growth has had time to finish; the
    // same holds for the shrinking below.
    Wait(0.4);
    EXPECT_NEAR(reg.Carpet->LocalScale().x, 1.2f, 1e-4f);
    Wait(2.0);
    EXPECT_TRUE(reg.IsInvoking("Interaction")) << "a pass every second";
    reg.EndInteraction(ThePlayer());
    EXPECT_FALSE(reg.IsInvoking("Interaction"));
    Wait(0.4);
    EXPECT_NEAR(reg.Carpet->LocalScale().x, 1.0f, 1e-4f);
    EXPECT_TRUE(reg.Characters.empty());
}

TEST_F(ServingTest, RemovingACustomerNotInTheQueueStillFreesEverySpot) {
    StartRegister();
    game::CashRegister& reg = TheRegister();
    Customer& stranger = Shopper({-3, 0, -2}, {1});
    // The spots are filled by hand, with nobody queued, so any spot found free afterwards was
    // freed by RemoveCustomers.
    for (const auto& spot : reg.CustomerPlacers) spot->IsItFull = true;
    const glm::vec3 target = stranger.Target;
    reg.RemoveCustomers(stranger);
    for (const auto& spot : reg.CustomerPlacers) EXPECT_FALSE(spot->IsItFull);
    // Freeing the spots happens for a stranger too, but sending a customer to the exit is kept for
    // one that was in the queue.
    EXPECT_EQ(stranger.Target, target) << "not sent out";
}

TEST_F(ServingTest, ACustomerWithoutAFreePanelStillQueuesPaysAndLeaves) {
    // One panel for two customers: the second gets none, so queueing, paying and leaving all have
    // to work with an empty CharacterCanvas.
    json scene = Scene(1);
    scene.push_back(Register());
    Start(scene);
    game::CashRegister& reg = TheRegister();
    Customer& first = Shopper({-3, 0, -2}, {1});
    Customer& second = Shopper({3, 0, -2}, {2});
    ASSERT_NE(first.CharacterCanvas.Get(), nullptr);
    EXPECT_EQ(second.CharacterCanvas.Get(), nullptr) << "the only panel is taken";
    reg.AddCustomers(first);
    reg.AddCustomers(second);
    reg.Interaction(ThePlayer());
    ASSERT_TRUE(RunUntil([&] { return reg.Customers.empty(); }, 20.0));
    // Both customers paid in full, 1 + 2, so the one without a panel was not skipped.
    EXPECT_EQ(PileBills(), 3);
}

}  // namespace
