#pragma once
#include <string>
#include <vector>

#include "engine/scene/Object.h"
#include "engine/scene/Ref.h"
#include "engine/schedule/Event.h"
#include "engine/tween/Tween.h"
#include "game/core/ItemType.h"
#include "game/stations/IInteractable.h"
#include "game/stations/PurchasableArea.h"

namespace game {

class Customer;
class Item;
class ItemPlacer;

using ActiveChangedHandler = std::function<void()>;
using PlayerInHandler = std::function<void()>;

// A station that shows products of one kind on its slots. Every 0.1 s each character
// standing in it with a stack of that kind (the player, or an employee on its spot) lays
// one product from the top of its stack onto the first free slot, and each customer sent
// here takes the newest product until it holds what it wants; then it joins the register's
// queue. The stock count is saved after every change and restored at the next start.
// Locked, it is a purchasable area.
class Shelf : public PurchasableArea, public IInteractable {
public:
    // Add and remove only; nothing raises it.
    engine::Event<> OnActiveChanged;
    // The player entered the open shelf and was not yet at it.
    engine::Event<> OnPlayerIn;
    // Scene data only.
    std::vector<engine::Ref<engine::Object>> NextObject;
    // The kind the shelf shows.
    ItemType CurrentItem = ItemType::None;
    // The slots in filling order; their number is the shelf's capacity.
    std::vector<engine::Ref<ItemPlacer>> ItemPlacerList;
    // Products on the shelf, in landing order.
    std::vector<engine::Ref<Item>> Items;
    // Customers sent here and not yet sent on to the register.
    std::vector<engine::Ref<Customer>> Customers;
    int CustomerCapacity = 1;
    engine::Ref<engine::Object> Carpet;
    std::vector<engine::Ref<ItemPlacer>> EmployeeTargets;
    std::vector<engine::Ref<ItemPlacer>> CustomerTargets;

    static constexpr double PassSeconds = 0.1;
    static constexpr const char* PassCall = "VInteraction";

    void Interaction(Character& character) override;
    void KeepInteracting(Character& /*character*/) override {}
    void EndInteraction(Character& character) override;

    // The first free slot, not claimed.
    ItemPlacer* ChoosePlace();
    // The first free spot, claimed; nullptr when all are taken.
    ItemPlacer* ChooseEmployeePlace();
    ItemPlacer* ChooseCustomerPlace();
    void AddCustomerList(Customer& customer);
    // Frees the customer's spot and forgets it.
    void RemoveCustomerList(Customer& customer);
    // Lays `item` on the first free slot at once (restoring the saved stock).
    void AddItemFromItems(Item& item, bool isLoad);
    // The newest product, taken off its slot; nullptr when the shelf is empty.
    Item* RemoveItemFromItems(Character& character);
    void SaveObjectData();
    void LoadObjectData();
    void VInteraction();
    void PassiveInteraction();

    const std::vector<engine::Ref<Character>>& Characters() const { return _characters; }
    // Slots claimed by products still flying onto them.
    int ItemsInFlight() const { return _inFlight; }

    void OnCreated() override;
    void OnStart() override;
    void OnDisabled() override;

private:
    friend class StationComponentRegistration;
    void ServeCustomer(Customer& customer);
    void Stock(Character& character);
    bool Serves(const Character& character) const;
    void SendToRegister(Customer& customer);

    std::vector<engine::Ref<Character>> _characters;
    std::vector<engine::Ref<Character>> _present;  // scratch of a pass
    int _itemCountInt = 0;
    std::string _itemCount;
    engine::Tween _t;
    int _inFlight = 0;
};

}  // namespace game
