#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/schedule/Event.h"
#include "engine/schedule/Routine.h"
#include "game/stations/IInteractable.h"

namespace game {

class Box;
class Character;
class Customer;
class ItemPlacer;
class MoneyInteractable;
void RegisterCheckoutComponents();

using PlayerHandler = std::function<void()>;
using CustomerHandler = std::function<void()>;

// The checkout. Customers with their products queue on numbered spots; while the player or
// the cashier stands here, a pass every second serves the first customer (its payment puts
// the products into a gift box and lays the bills on the money pile), then sends it out and
// moves the queue up.
class CashRegister : public engine::Component, public IInteractable {
public:
    // Emoji pictures: over a customer with a queue spot, and over one that has paid.
    std::string Cash;
    std::string Happy;
    std::vector<engine::Ref<Box>> GiftBoxPool;
    // The box of the payment under way.
    engine::Ref<Box> CurrentBox;
    // Where a box rests while it is not in use.
    engine::Ref<engine::Object> BoxParent;
    // The queue, first customer first.
    std::vector<engine::Ref<Customer>> Customers;
    engine::Event<> OnPlayerIn;
    engine::Event<> OnCustomerChanged;
    // Who serves: the player and the cashier while they stand here.
    std::vector<engine::Ref<Character>> Characters;
    // The queue spots, the first customer's first.
    std::vector<engine::Ref<ItemPlacer>> CustomerPlacers;
    engine::Ref<engine::Object> CustomerPlacerParent;
    // The cashier's post.
    engine::Ref<engine::Object> CasierPlacer;
    engine::Ref<engine::Object> Carpet;
    // Where payments land.
    engine::Ref<game::MoneyInteractable> MoneyInteractable;
    // A payment runs at the register.
    bool _isAction = false;

    void Interaction(Character& character) override;
    void KeepInteracting(Character& /*character*/) override {}
    void EndInteraction(Character& character) override;

    // The serving pass.
    engine::Routine Interaction();
    // The first free queue spot (not claimed); nullptr when all are taken.
    ItemPlacer* ChoosePlace();
    void AddCustomers(Customer& customer);
    void RemoveCustomers(Customer& customer);
    // Claims the first free gift box as CurrentBox; nullptr (CurrentBox untouched) when
    // every box is in use.
    Box* GetCurrentBox();

    void OnStart() override;

    static constexpr double PassInterval = 1.0;
    static constexpr float CarpetScale = 1.2f;
    static constexpr float CarpetDuration = 0.3f;

private:
    friend void RegisterCheckoutComponents();
    // Gives the spot to the customer and sends it there, facing the register.
    void SendToSpot(Customer& customer, ItemPlacer& spot);
    void ScheduleNextPass();

    std::string _moneyListAmout;
};

}  // namespace game
