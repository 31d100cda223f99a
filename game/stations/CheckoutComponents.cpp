/*
 * Tells the component registry by which names the fields of the checkout components and of
 * LevelManager are known. There is one Describe chain per type, and each Field call pairs a string
 * with a member pointer. The compiler checks that the member exists but not that the string fits
 * it, so a slip in the string still builds. The function has to run before anything looks these
 * descriptions up.
 */
#include "game/stations/CheckoutComponents.h"

#include "engine/scene/ComponentRegistry.h"
#include "game/characters/Customer.h"
#include "game/characters/Employee.h"
#include "game/characters/Player.h"
#include "game/core/LevelManager.h"
#include "game/stations/Box.h"
#include "game/stations/CashRegister.h"
#include "game/stations/ItemPlacer.h"
#include "game/stations/Machine.h"
#include "game/stations/Money.h"
#include "game/stations/MoneyInteractable.h"
#include "game/stations/Shelf.h"
#include "game/stations/TutorialMoney.h"

namespace game {

// CashRegister names this function as a friend, which is what lets it take the address of the
// private _moneyListAmout. Moving that line into another function would need a new friend
// declaration.
void RegisterCheckoutComponents() {
    using L = LevelManager;
    // The strings stand apart from the C++ names: renaming a member changes the pointer, while the
    // string can stay as it is for whatever already uses it.
    engine::Describe<L>("LevelManager")
        .Field("TrashBox", &L::TrashBox)
        .Field("Shelves", &L::Shelves)
        .Field("Machines", &L::Machines)
        .Field("CashRegister", &L::CashRegister)
        .Field("Player", &L::Player)
        .Field("MaxCustomerCapacity", &L::MaxCustomerCapacity)
        .Field("CustomerCapacityArea1", &L::CustomerCapacityArea1)
        .Field("CustomerCapacityArea2", &L::CustomerCapacityArea2)
        .Field("CustomerCapacityArea3", &L::CustomerCapacityArea3)
        .Field("CustomerDelayTime", &L::CustomerDelayTime)
        .Field("SpidiEmployee", &L::SpidiEmployee)
        .Field("BatmanEmployee", &L::BatmanEmployee)
        .Field("IronEmployee", &L::IronEmployee)
        .Field("TutorialLastObject", &L::TutorialLastObject)
        .Field("Control", &L::Control);
    // Added to the shared character fields described with the other characters.
    engine::Describe<Customer>("Customer")
        .Field("_isPayment", &Customer::_isPayment)
        .Field("CashPegisterPlacer", &Customer::CashPegisterPlacer)
        .Field("ShelfPlacer", &Customer::ShelfPlacer)
        .Field("ItemSprite", &Customer::ItemSprite)
        .Field("Box", &Character::Box)
        .Field("Interactable", &Character::Interactable);
    // Letter case counts in the strings, and here the two differ: moneyInteractable starts small,
    // ItemPlacer with a capital.
    engine::Describe<Money>("Money")
        .Field("moneyInteractable", &Money::moneyInteractable)
        .Field("ItemPlacer", &Money::ItemPlacer);
    // IsFull is described along with the references. A box that starts with it set is passed over
    // by GetCurrentBox until ReturnPool clears it.
    engine::Describe<Box>("Box")
        .Field("CashRegister", &Box::CashRegister)
        .Field("IsFull", &Box::IsFull)
        .Field("GiftBox", &Box::GiftBox)
        .Field("BoxHead", &Box::BoxHead)
        .Field("BoxOpenHeadParent", &Box::BoxOpenHeadParent)
        .Field("BoxCloseHeadParent", &Box::BoxCloseHeadParent)
        .Field("BoxItemPlacer", &Box::BoxItemPlacer);
    using R = CashRegister;
    // Mixes set-up with running state such as the queue, the servers and _isAction, which has to
    // start false because a pass that finds it true ends at once. The order within GiftBoxPool and
    // CustomerPlacers matters, since the first free entry is taken. The two events are not
    // described.
    engine::Describe<R>("CashRegister")
        .Field("Cash", &R::Cash)
        .Field("Happy", &R::Happy)
        .Field("GiftBoxPool", &R::GiftBoxPool)
        .Field("CurrentBox", &R::CurrentBox)
        .Field("BoxParent", &R::BoxParent)
        .Field("Customers", &R::Customers)
        .Field("Characters", &R::Characters)
        .Field("CustomerPlacers", &R::CustomerPlacers)
        .Field("CustomerPlacerParent", &R::CustomerPlacerParent)
        .Field("CasierPlacer", &R::CasierPlacer)
        .Field("Carpet", &R::Carpet)
        .Field("MoneyInteractable", &R::MoneyInteractable)
        .Field("_moneyListAmout", &R::_moneyListAmout)
        .Field("_isAction", &R::_isAction);
    using M = MoneyInteractable;
    // _moneyListAmout also appears under CashRegister; the two do not clash, as each chain
    // describes its own type.
    engine::Describe<M>("MoneyInteractable")
        .Field("ID", &M::ID)
        .Field("Moneys", &M::Moneys)
        .Field("_moneyPlacer", &M::_moneyPlacer)
        .Field("_player", &M::_player)
        .Field("_moneyListAmout", &M::_moneyListAmout)
        .Field("_moneyListAmountInt", &M::_moneyListAmountInt);
    using T = TutorialMoney;
    // Moneys, _player and _moneyListAmountInt are listed again in full rather than taken from the
    // chain above, so a field added there does not appear here by itself.
    engine::Describe<T>("TutorialMoney")
        .Field("NextObjectToOpen", &T::NextObjectToOpen)
        .Field("CloseObject", &T::CloseObject)
        .Field("NextCam", &T::NextCam)
        .Field("Moneys", &T::Moneys)
        .Field("_player", &T::_player)
        .Field("_moneyListAmountInt", &T::_moneyListAmountInt);
}

}  // namespace game
