/*
 * Runs the customer's Payment routine directly against a cash register, without the queue or the
 * serving pass. Pay starts the routine and returns a handle, and the tests step the world until
 * that handle reports it finished or a chosen moment is reached. Along the way the products go
 * into a gift box, the lid closes, the box passes to the customer and bills fly to the register's
 * pile. The register's _isAction flag stays set for the duration and keeps a second payment out.
 */
#include <gtest/gtest.h>

#include "CheckoutFixture.h"
#include "game/characters/Customer.h"
#include "game/stations/Box.h"
#include "game/stations/CashRegister.h"
#include "game/stations/Item.h"
#include "game/stations/ItemPlacer.h"
#include "game/stations/Money.h"
#include "game/stations/MoneyInteractable.h"
#include "game/ui/UICustomerCanvas.h"

using game::Customer;
using nlohmann::json;

namespace {

class PaymentTest : public CheckoutTest {
protected:
    void StartRegister(int canvases = 6) {
        json scene = Scene(canvases);
        scene.push_back(Register());
        Start(scene);
    }
    game::MoneyInteractable& RegisterPile() { return Get<game::MoneyInteractable>("CashRegister/MoneyPile"); }
    // Runs the payment of `customer` at the register, as the serving pass does.
    engine::RoutineHandle Pay(Customer& customer) { return customer.StartRoutine(customer.Payment(TheRegister())); }
    // A spot is marked full as soon as a bill sets off for it, so this also counts bills still in
    // the air, which lets a test see the moment payment begins.
    int ClaimedPileSpots() {
        int n = 0;
        for (engine::Object* spot : Obj("CashRegister/MoneyPile/Spots").Children())
            n += spot->GetComponent<game::ItemPlacer>()->IsItFull;
        return n;
    }
};

struct BillsCase {
    std::vector<int> Prices;
    int Bills;
};

class PaymentBills : public PaymentTest, public ::testing::WithParamInterface<BillsCase> {};

TEST_P(PaymentBills, EveryUnitOfThePricesBecomesOneBillOnThePile) {
    StartRegister();
    Customer& customer = Shopper({0, 0, 0}, GetParam().Prices);
    const engine::RoutineHandle payment = Pay(customer);
    // The products, the box and the bills take time, so the routine has to be stepped to its end;
    // three seconds is the upper limit.
    ASSERT_TRUE(RunUntil([&] { return payment.Finished(); }, 3.0));
    EXPECT_EQ(RegisterPile().Moneys.size(), static_cast<std::size_t>(GetParam().Bills));
    // The saved count must match the list, or the next run would restore a different number of
    // bills.
    EXPECT_EQ(Saved("RegisterMoneyMoneyAmount"), GetParam().Bills);
    for (const auto& ref : RegisterPile().Moneys) EXPECT_EQ(ref->moneyInteractable.Get(), &RegisterPile());
    EXPECT_TRUE(customer.Items.empty());
    EXPECT_TRUE(customer.ItemsCount.empty());
}

// The number of bills is the sum of the prices, not the number of products: 2 + 2 + 3 gives 7
// bills for three products, and 4 + 6 gives 10 for two.
INSTANTIATE_TEST_SUITE_P(Prices, PaymentBills,
                         ::testing::Values(BillsCase{{2, 2, 3}, 7}, BillsCase{{1}, 1}, BillsCase{{4, 6}, 10}));

TEST_F(PaymentTest, DropsTheProductsClosesTheLidThenHandsOverTheBoxAndPays) {
    StartRegister();
    Customer& customer = Shopper({0, 0, 0}, {2, 2, 3});
    std::vector<game::Item*> products;
    // The pointers are collected before paying because the payment empties customer.Items, and the
    // products are still checked after that.
    for (const auto& ref : customer.Items) products.push_back(ref.Get());
    game::CashRegister& reg = TheRegister();
    const double t0 = world->Now();
    const engine::RoutineHandle payment = Pay(customer);
    // Times are measured from the start of the payment, not from the previous call, so calls must
    // come in rising order. A moment already past returns without waiting.
    auto at = [&](double t) { RunUntil([&] { return world->Now() - t0 >= t; }, 5.0); };

    at(0.05);
    ASSERT_NE(reg.CurrentBox.Get(), nullptr);
    game::Box& box = *reg.CurrentBox;
    EXPECT_TRUE(box.IsFull);
    EXPECT_TRUE(box.GiftBox->ActiveInHierarchy());
    // An open lid hangs under BoxOpenHeadParent. Closing it means moving it to the other parent
    // and bringing its local position to zero.
    EXPECT_EQ(box.BoxHead->Parent(), box.BoxOpenHeadParent.Get());
    for (game::Item* item : products) EXPECT_EQ(item->Owner().Parent(), &box.BoxItemPlacer->Owner());
    EXPECT_TRUE(reg._isAction);

    at(0.5);
    EXPECT_EQ(box.BoxHead->Parent(), box.BoxCloseHeadParent.Get()) << "the lid starts closing after 0.1 s";
    // The lid already belongs to its closed parent here, so the parent alone does not show that it
    // is shut. The distance still left to that parent's origin does.
    EXPECT_GT(glm::length(box.BoxHead->LocalPosition()), 0.01f) << "still closing";
    EXPECT_EQ(ClaimedPileSpots(), 0) << "no bill before the lid is shut";
    for (game::Item* item : products) EXPECT_TRUE(item->Owner().ActiveInHierarchy());

    at(0.65);
    EXPECT_NEAR(glm::length(box.BoxHead->LocalPosition()), 0.0f, 1e-3f);
    for (game::Item* item : products) EXPECT_FALSE(item->Owner().ActiveInHierarchy()) << "back in the pool";
    // The prices 2 + 2 + 3 give seven claimed spots at once, before the bills have landed, so no
    // two of these bills aim for the same free spot.
    EXPECT_EQ(ClaimedPileSpots(), 7) << "every bill holds its spot from the moment it flies";
    EXPECT_EQ(box.Owner().Parent(), customer.ItemParent.Get());
    EXPECT_EQ(customer.Box.Get(), &box);
    // The register lets go of the box on handing it over, so from here on only the customer refers
    // to it.
    EXPECT_EQ(reg.CurrentBox.Get(), nullptr);
    EXPECT_EQ(Plays("sfx_register"), 1);

    at(1.15);
    EXPECT_NEAR(glm::length(box.Owner().LocalPosition()), 0.0f, 1e-3f) << "in the customer's hands";
    EXPECT_EQ(customer.UpperStateType(), game::CharacterUpperStateType::Carrying);
    EXPECT_FALSE(payment.Finished());

    // The customer has held the box since about 1.15 s, yet the routine runs on. Its end is pinned
    // between 1.55 and 1.7 s, and _isAction is released by then.
    at(1.55);
    EXPECT_FALSE(payment.Finished());
    EXPECT_TRUE(reg._isAction);
    at(1.7);
    EXPECT_TRUE(payment.Finished());
    EXPECT_FALSE(reg._isAction);
    EXPECT_EQ(RegisterPile().Moneys.size(), 7u);
}

TEST_F(PaymentTest, ASecondPaymentWhileOneRunsChangesNothing) {
    StartRegister();
    Customer& customer = Shopper({0, 0, 0}, {3});
    const engine::RoutineHandle first = Pay(customer);
    // One frame lets the first payment get going, so that the second one finds the register busy.
    Frame();
    const engine::RoutineHandle second = Pay(customer);
    Frame();
    // The refused payment ends within a frame instead of waiting for its turn.
    EXPECT_TRUE(second.Finished());
    EXPECT_FALSE(first.Finished());
    ASSERT_TRUE(RunUntil([&] { return first.Finished(); }, 3.0));
    EXPECT_EQ(RegisterPile().Moneys.size(), 3u);
    // Counting the boxes marked full shows that the refused payment did not reserve one of its
    // own.
    int boxesInUse = 0;
    for (const auto& box : TheRegister().GiftBoxPool) boxesInUse += box->IsFull;
    EXPECT_EQ(boxesInUse, 1);
}

TEST_F(PaymentTest, WithEveryBoxInUseTheCustomerStillPaysAndCarriesNoBox) {
    StartRegister();
    // Marking the whole pool as used leaves the register no box to hand out. The bills must not
    // depend on there being one: 2 + 1 still gives three.
    for (const auto& box : TheRegister().GiftBoxPool) box->IsFull = true;
    Customer& customer = Shopper({0, 0, 0}, {2, 1});
    const engine::RoutineHandle payment = Pay(customer);
    ASSERT_TRUE(RunUntil([&] { return payment.Finished(); }, 3.0));
    EXPECT_EQ(RegisterPile().Moneys.size(), 3u);
    EXPECT_EQ(customer.Box.Get(), nullptr);
    EXPECT_TRUE(customer.Items.empty());
    EXPECT_FALSE(TheRegister()._isAction);
}

TEST_F(PaymentTest, BillsOfAPileWithoutSpotsLandAtThePilesOwnPosition) {
    json scene = Scene();
    scene.push_back(Register());
    scene.push_back(Pile("Bare", "Bare", 0, {3, 0, -3}));
    Start(scene);
    // The register is pointed at the bare pile before the payment starts, so the bills go there
    // and not to the register's own pile.
    TheRegister().MoneyInteractable = &Get<game::MoneyInteractable>("Bare");
    Customer& customer = Shopper({0, 0, 0}, {2});
    const engine::RoutineHandle payment = Pay(customer);
    ASSERT_TRUE(RunUntil([&] { return payment.Finished(); }, 3.0));
    const auto& bills = Get<game::MoneyInteractable>("Bare").Moneys;
    ASSERT_EQ(bills.size(), 2u);
    for (const auto& bill : bills) {
        // With no spot to hang under, a bill becomes a child of the pile object itself, at the
        // pile's world position.
        EXPECT_EQ(bill->Owner().Parent(), &Obj("Bare"));
        EXPECT_NEAR(glm::distance(bill->Owner().Position(), glm::vec3(3, 0, -3)), 0.0f, 1e-3f);
    }
    // The pile's own name, Bare, forms the start of the key, so its count is kept apart from that
    // of the register's pile.
    EXPECT_EQ(Saved("BareMoneyAmount"), 2);
}

}  // namespace
