/*
 * Checks how a pile of bills is filled, collected, saved and restored. A test starts a scene with
 * one pile, puts bills on it or lets a saved count bring them back, then calls Interaction as if a
 * character had stepped on and moves the world forward. The results are read from the pile's
 * Moneys list and from two saved numbers, CurrencyInt and PileMoneyAmount. While collection runs,
 * the sum of those two must stay constant, so most checks compare against a balance taken before
 * the first pass.
 */
#include <gtest/gtest.h>

#include "CheckoutFixture.h"
#include "game/characters/Player.h"
#include "game/economy/Prefs.h"
#include "game/economy/UserData.h"
#include "game/stations/ItemPlacer.h"
#include "game/stations/Money.h"
#include "game/stations/MoneyInteractable.h"

using game::MoneyInteractable;
using nlohmann::json;

namespace {

class MoneyPileTest : public CheckoutTest {
protected:
    // The scene starts before the bills are added, so a count saved earlier is restored first.
    // With bills at 0 the pile holds just what that restore produced.
    MoneyInteractable& StartPile(int spots, int bills) {
        json scene = Scene();
        scene.push_back(Pile("Pile", "Pile", spots, {-4, 0, 2}));
        Start(scene);
        MoneyInteractable& pile = Get<MoneyInteractable>("Pile");
        for (int i = 0; i < bills; ++i) pile.AddMoneyFromMoneys(&Bill(), true);
        return pile;
    }
    game::ItemPlacer& Spot(int i) { return Get<game::ItemPlacer>("Pile/Spot" + std::to_string(i)); }
    // A negative reading counts as 0, so sums and differences of the balance still work out when
    // Saved gives a number below zero.
    int Balance() const { return static_cast<int>(Saved("CurrencyInt") < 0 ? 0 : Saved("CurrencyInt")); }
    int Count() const { return static_cast<int>(Saved("PileMoneyAmount")); }
};

TEST_F(MoneyPileTest, BillsFillTheSpotsInOrderAndTheSurplusSharesTheLastSpot) {
    MoneyInteractable& pile = StartPile(4, 7);
    ASSERT_EQ(pile.Moneys.size(), 7u);
    // Bill i goes to spot min(i, 3): bills 0 to 2 get a spot each, and bills 3 to 6 all end up on
    // Spot3.
    const std::vector<int> expected{0, 1, 2, 3, 3, 3, 3};
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(pile.Moneys[i]->ItemPlacer.Get(), &Spot(expected[i])) << "bill " << i;
        // The bill must also hang under the spot in the object tree; the reference checked above
        // does not prove that.
        EXPECT_EQ(pile.Moneys[i]->Owner().Parent(), &Spot(expected[i]).Owner()) << "bill " << i;
    }
    EXPECT_EQ(Count(), 7);
}

TEST_F(MoneyPileTest, TheSurplusIsCreditedAtOnceTheRestHopsOnePerFrameAndNoBillIsEverLostOrDoubled) {
    MoneyInteractable& pile = StartPile(6, 10);
    ASSERT_EQ(Count(), 10);
    const int before = Balance();
    // The first pass runs as the player steps on.
    pile.Interaction(ThePlayer());
    // Ten bills on six spots leave a surplus of four. The first pass credits these at once, for
    // the counts 10, 9, 8 and 7, which leaves one bill per spot.
    EXPECT_EQ(Balance(), before + 4) << "counts 10 to 7 credited in the first frame, no hop";
    EXPECT_EQ(pile.Moneys.size(), 6u);
    std::vector<int> counts{Count()};
    // An empty list is not enough to stop on, because the balance must have caught up too. The
    // limit of 40 frames keeps a stuck pile from looping forever.
    for (int frame = 0; frame < 40 && !(pile.Moneys.empty() && Balance() == before + 10); ++frame) {
        // Whatever a kill would find on disk after this frame adds up.
        EXPECT_EQ(Balance() + Count(), before + 10) << "frame " << frame;
        Frame();
        if (Count() != counts.back()) counts.push_back(Count());
    }
    EXPECT_EQ(Balance(), before + 10);
    EXPECT_EQ(Count(), 0);
    // The full list proves the pace: two bills credited in one frame would leave a number out, and
    // a bill credited twice would break the sum checked in the loop.
    EXPECT_EQ(counts, (std::vector<int>{6, 5, 4, 3, 2, 1, 0}));
    for (int i = 0; i < 6; ++i) EXPECT_FALSE(Spot(i).IsItFull) << "spot " << i;
    EXPECT_EQ(game::UserData::GetCurrency(), before + 10);
}

TEST_F(MoneyPileTest, AFrameOfATenthOfASecondTakesTheSixBillsSixFramesOfASixtiethWouldTake) {
    // A slow device (or a long headless frame) empties the pile at the same pace.
    MoneyInteractable& pile = StartPile(24, 14);
    const int before = Balance();
    pile.Interaction(ThePlayer());
    // With 24 spots for 14 bills there is no surplus, so the first pass takes a single bill.
    EXPECT_EQ(pile.Moneys.size(), 13u) << "the first bill as the player steps on";
    std::vector<std::size_t> left;
    for (int frame = 0; frame < 3; ++frame) {
        world->Step(0.1f);
        left.push_back(pile.Moneys.size());
        EXPECT_EQ(Balance() + Count(), before + 14) << "frame " << frame;
    }
    // A step of 0.1 s is worth six frames of a sixtieth, so 13 bills go to 7, then to 1, and the
    // third step takes the last one.
    EXPECT_EQ(left, (std::vector<std::size_t>{7, 1, 0}));
    // One more step gives the last bill time to be credited before the final balance is read.
    world->Step(0.1f);
    EXPECT_EQ(Balance(), before + 14);
    EXPECT_EQ(Count(), 0);
}

TEST_F(MoneyPileTest, TheMoneySoundPlaysOnTheFirstSecondFourthAndSeventhBill) {
    MoneyInteractable& pile = StartPile(10, 7);
    pile.Interaction(ThePlayer());
    std::vector<int> plays{Plays("sfx_coin")};
    for (int frame = 0; frame < 6; ++frame) {
        Frame();
        plays.push_back(Plays("sfx_coin"));
    }
    // Entries are running totals, the first taken right after Interaction. The total rises at
    // bills 1, 2, 4 and 7, so the gap between sounds grows by one bill each time.
    EXPECT_EQ(plays, (std::vector<int>{1, 2, 2, 3, 3, 3, 4}));
}

TEST_F(MoneyPileTest, ASavedCountOfTwelveComesBackOnEightSpotsWithFiveOnTheLast) {
    // The count has to be saved before the scene starts, because the pile reads it while starting.
    game::Prefs::SetInt("PileMoneyAmount", 12);
    game::Prefs::Save();
    MoneyInteractable& pile = StartPile(8, 0);
    ASSERT_EQ(pile.Moneys.size(), 12u);
    for (int i = 0; i < 7; ++i) EXPECT_EQ(Spot(i).Owner().ChildCount(), 1u) << "spot " << i;
    // Bills 0 to 6 take the first seven spots, and bills 7 to 11 share the last, which makes five.
    EXPECT_EQ(Spot(7).Owner().ChildCount(), 5u);
    for (const auto& bill : pile.Moneys) {
        EXPECT_EQ(bill->moneyInteractable.Get(), &pile);
        // Bills sharing a spot are not offset from one another; all of them sit at its origin.
        EXPECT_NEAR(glm::length(bill->Owner().LocalPosition()), 0.0f, 1e-5f);
    }
    EXPECT_EQ(Count(), 12);
}

TEST_F(MoneyPileTest, SteppingOffMidwayStillCollectsEveryBillAndLaterPassesOnlyWait) {
    MoneyInteractable& pile = StartPile(10, 6);
    const int before = Balance();
    pile.Interaction(ThePlayer());
    Frames(2);
    // Only a few bills have gone by now. Those left must still be collected, since a collection
    // under way does not depend on the player staying.
    pile.EndInteraction(ThePlayer());
    Wait(0.4);
    EXPECT_EQ(Balance(), before + 6);
    pile.AddMoneyFromMoneys(&Bill(), true);
    // Long enough for at least two of the half-second passes, so the bill is left because nobody
    // stands there and not for want of a pass.
    Wait(1.2);
    EXPECT_EQ(pile.Moneys.size(), 1u) << "nobody on the pile: nothing collected";
    EXPECT_TRUE(pile.IsInvoking("InvokeInteractable")) << "passes go on every 0.5 s";
    pile.Interaction(ThePlayer());
    Wait(0.2);
    EXPECT_EQ(Balance(), before + 7);
}

TEST_F(MoneyPileTest, OnlyThePlayerCollects) {
    json scene = Scene();
    scene.push_back(Pile("Pile", "Pile", 4, {-4, 0, 2}));
    scene.push_back({{"template", "Customer"}, {"name", "Shopper"}, {"position", {4, 0, 4}}});
    Start(scene);
    MoneyInteractable& pile = Get<MoneyInteractable>("Pile");
    pile.AddMoneyFromMoneys(&Bill(), true);
    pile.Interaction(*Obj("Customer").GetComponent<game::Character>());
    // One second spans more than one pass interval, so a customer wrongly accepted as a collector
    // would have taken the bill by now.
    Wait(1.0);
    EXPECT_EQ(pile.Moneys.size(), 1u);
}

}  // namespace
