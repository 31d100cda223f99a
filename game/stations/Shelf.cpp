/*
 * Runs a shelf as a repeating pass over the characters standing in it. Interaction lists those who
 * step in and starts VInteraction, which re-arms itself until EndInteraction finds the list empty.
 * On an open shelf a pass moves products from carried stacks to free slots through Stock, and from
 * Items to customers through ServeCustomer. A stocked product takes its slot at once but joins
 * Items, and so the saved count, only when it has landed.
 */
#include "game/stations/Shelf.h"

#include <algorithm>

#include "engine/physics/Rigidbody.h"
#include "engine/scene/RefList.h"
#include "engine/tween/Tweens.h"
#include "game/characters/Customer.h"
#include "game/characters/Employee.h"
#include "game/characters/Player.h"
#include "game/core/CurrentPool.h"
#include "game/core/ObjectPoolingManager.h"
#include "game/economy/Prefs.h"
#include "game/stations/Item.h"
#include "game/stations/ItemPlacer.h"
#include "game/stations/PlacerSearch.h"
#include "game/stations/StationLevel.h"

namespace game {

using engine::Object;
using engine::Ref;
using engine::RefList;
using engine::Tweens;

namespace {

// Puts the item on the slot: child of the slot, which it claims.
void Claim(Item& item, ItemPlacer& slot) {
    // The slot's IsItFull keeps it from being chosen twice, and the item's Placer is how
    // RemoveItemFromItems later finds the slot to free.
    item.Owner().SetParent(&slot.Owner(), true);
    slot.IsItFull = true;
    item.Placer = slot;
    item.SetBody(false, true);
}

}  // namespace

void Shelf::OnCreated() {
    PurchasableArea::OnCreated();
    _itemCount = ID + "ItemCount";
    // Room for the crowd a station sees, so that stepping on and passes allocate nothing.
    _characters.reserve(ExpectedCrowd);
    _present.reserve(ExpectedCrowd);
}

// The saved state and stock are restored before StationLevel gets to know the shelf.
void Shelf::OnStart() {
    LoadObjectData();
    StationLevel::AddShelf(*this);
}

void Shelf::OnDisabled() { SaveObjectData(); }

void Shelf::SaveObjectData() {
    // The key is empty until OnCreated has built it, and nothing is written before that.
    if (_itemCount.empty()) return;
    SaveCurrentState();
    Prefs::SetInt(_itemCount, static_cast<int>(Items.size()));
    // SaveCurrentState does not flush, so this one call makes state, price and stock count durable
    // together.
    Prefs::Save();
}

void Shelf::LoadObjectData() {
    RestoreState();
    // Without a saved count, the value from the scene file stands. The count is held in the field
    // because each AddItemFromItems saves Items.size() over the key: starting empty, a saved 3 is
    // rewritten as 1, 2, 3 while the loop still runs to 3.
    if (Prefs::HasKey(_itemCount)) _itemCountInt = Prefs::GetInt(_itemCount, 0);
    ObjectPoolingManager* pool = CurrentPool();
    // A free slot is checked before the pool is asked, so a count of 6 with 4 free slots fetches 4
    // products.
    for (int i = 0; i < _itemCountInt && pool && ChoosePlace(); ++i) {
        if (Item* item = pool->GetItemFromPool(CurrentItem)) AddItemFromItems(*item, true);
    }
}

ItemPlacer* Shelf::ChoosePlace() { return PlacerSearch::FirstFree(ItemPlacerList); }

ItemPlacer* Shelf::ChooseEmployeePlace() { return PlacerSearch::ClaimFirstFree(EmployeeTargets); }

ItemPlacer* Shelf::ChooseCustomerPlace() { return PlacerSearch::ClaimFirstFree(CustomerTargets); }

void Shelf::AddCustomerList(Customer& customer) {
    if (!RefList::Contains(Customers, &customer)) Customers.emplace_back(customer);
}

void Shelf::RemoveCustomerList(Customer& customer) {
    // A customer no longer listed must not free its spot again, since another may have claimed it
    // by then.
    if (!RefList::Contains(Customers, &customer)) return;
    if (ItemPlacer* spot = customer.ShelfPlacer.Get()) spot->IsItFull = false;
    RefList::EraseAll(Customers, &customer);
}

void Shelf::AddItemFromItems(Item& item, bool isLoad) {
    ItemPlacer* slot = ChoosePlace();
    if (!slot) return;
    Claim(item, *slot);
    Items.emplace_back(item);
    SaveObjectData();
    if (isLoad) {
        item.Owner().SetLocalPosition(glm::vec3(0.0f));
        item.Owner().SetLocalRotation(glm::quat(1, 0, 0, 0));
    }
}

Item* Shelf::RemoveItemFromItems(Character&) {
    // Products that no longer exist are dropped from the back until a living one turns up.
    while (!Items.empty()) {
        Item* item = Items.back().Get();
        Items.pop_back();
        if (!item) continue;
        SaveObjectData();
        if (ItemPlacer* slot = item->Placer.Get()) slot->IsItFull = false;
        return item;
    }
    return nullptr;
}

void Shelf::Interaction(Character& character) {
    const bool isPlayer = character.IsPlayer();
    if (CurrentState == InteractableState::Active) {
        // The buyer, still standing where it paid, is no fresh step-in.
        if (isPlayer && !OpenedUnderCharacters()) CanInteract = true;
        if (!RefList::Contains(_characters, &character)) {
            _characters.emplace_back(character);
            if (isPlayer) {
                OnPlayerIn.Raise();
                if (Object* carpet = Carpet.Get()) Tweens::Scale(*carpet, CarpetScale, CarpetSeconds);
            }
        }
    } else if (isPlayer) {
        // While locked, only the player is listed, so the first one present, who gets to buy, is
        // the player that BuyArea requires.
        if (!RefList::Contains(_characters, &character)) _characters.emplace_back(character);
        PassiveInteraction();
    }
    // Also runs while locked: the pass then only re-arms itself, and starts serving once the state
    // turns Active.
    VInteraction();
}

void Shelf::PassiveInteraction() { HoldForFirstPresent(_characters, _t); }

bool Shelf::Serves(const Character& character) const {
    const auto* employee = character.As<Employee>();
    return !employee || (employee->Interactable.Get() == this && employee->CanInterackt);
}

void Shelf::VInteraction() {
    if (CurrentState == InteractableState::Active) {
        Character* leaving = nullptr;
        // A copy to walk while passes change the list; its buffer is kept for the next pass
        // (a pass started from inside this one makes its own).
        std::vector<Ref<Character>> present;
        present.swap(_present);
        present.assign(_characters.begin(), _characters.end());
        for (const auto& ref : present) {
            Character* character = ref.Get();
            if (!character) continue;
            // CanInteract is cleared by the purchase, so the buyer is passed over and unlisted
            // until it steps in anew. The erase waits until the walk is done.
            if (character->IsPlayer() && !CanInteract) {
                leaving = character;
                continue;
            }
            if (auto* customer = character->As<Customer>()) {
                if (customer->Interactable.Get() == this) ServeCustomer(*customer);
                continue;
            }
            if (Serves(*character)) Stock(*character);
        }
        present.clear();
        _present.swap(present);
        if (leaving) RefList::EraseAll(_characters, leaving);
    }
    Invoke(PassCall, PassSeconds, [this] { VInteraction(); });
}

void Shelf::ServeCustomer(Customer& customer) {
    // Taking is limited by ItemsCount, sending on by Items. With a capacity of 2, ItemsCount at 2
    // and Items at 1, neither branch runs and the next pass looks again.
    if (!Items.empty() && static_cast<int>(customer.ItemsCount.size()) < customer.ItemCapacity) {
        if (Item* item = RemoveItemFromItems(customer)) customer.AddItemList(*item);
    } else if (static_cast<int>(customer.Items.size()) == customer.ItemCapacity) {
        SendToRegister(customer);
        RemoveCustomerList(customer);
    }
}

void Shelf::SendToRegister(Customer& customer) { StationLevel::AddToRegisterQueue(customer); }

void Shelf::Stock(Character& character) {
    if (character.CurrentItem() != CurrentItem) return;
    // The slot is found before the stack is touched, so a full shelf leaves the carrier's products
    // alone.
    ItemPlacer* slot = ChoosePlace();
    if (!slot) return;
    Item* item = character.RemoveItemList(character.CurrentItem());
    if (!item) return;
    // Claimed before the flight, so that a pass 0.1 s later picks another slot even if this
    // product is still in the air.
    Claim(*item, *slot);
    ++_inFlight;
    Ref<Item> flying = *item;
    Object& product = item->Owner();
    Tweens::LocalJump(product, glm::vec3(0.0f), character.TakeItemJumpPower, 1, character.TakeItemDuration)
        .SetEase(character.TakeItemEase)
        .LinkTo(*this)
        .OnComplete([this, flying] {
            // Counted down even if the product vanished on the way, which is why it is held as a
            // Ref.
            --_inFlight;
            if (Item* landed = flying.Get()) {
                Items.emplace_back(*landed);
                SaveObjectData();
            }
        });
    Tweens::LocalRotate(product, glm::vec3(0.0f), character.TakeItemDuration).SetEase(character.TakeItemEase);
}

void Shelf::EndInteraction(Character& character) {
    StepOff(_characters, character, Carpet.Get());
    // The pass re-arms itself without a condition, so it is stopped here, once the last character
    // has left.
    if (_characters.empty()) CancelInvoke(PassCall);
}

}  // namespace game
