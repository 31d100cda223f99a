/*
 * Runs the checkout queue and its serving passes. Interaction(Character&) enters a server in
 * Characters and starts the Interaction() routine, which lets the first ready customer pay, sends
 * that customer off, hands out the spots afresh and schedules the next pass. EndInteraction
 * cancels the waiting pass once nobody is left to serve. Customers holds the queue order, while
 * IsItFull on a placer marks its spot as taken: ChoosePlace only looks, SendToSpot claims.
 */
#include "game/stations/CashRegister.h"
#include "game/core/CurrentLevel.h"
#include "game/core/CurrentPool.h"

#include <algorithm>

#include "engine/scene/RefList.h"
#include "engine/tween/Tweens.h"
#include "game/characters/Casier.h"
#include "game/characters/Customer.h"
#include "game/characters/Player.h"
#include "game/core/GameManager.h"
#include "game/core/LevelManager.h"
#include "game/core/ObjectPoolingManager.h"
#include "game/stations/Box.h"
#include "game/stations/ItemPlacer.h"
#include "game/ui/UICharacterCanvas.h"

namespace game {

using engine::Ref;
using engine::RefList;

namespace {

bool IsCashier(const Character* character) { return character && character->As<Casier>() != nullptr; }

void Emoji(Customer& customer, const std::string& picture) {
    if (UICharacterCanvas* canvas = customer.CharacterCanvas.Get()) canvas->UpdateSingleImage(picture);
}

}  // namespace

void CashRegister::OnStart() {
    if (LevelManager* level = CurrentLevel()) level->CashRegister = this;
}

void CashRegister::Interaction(Character& character) {
    // A server who is already entered must not start a second chain of passes.
    if (RefList::Contains(Characters, &character)) return;
    if (character.IsPlayer()) {
        Characters.emplace_back(character);
        if (engine::Object* carpet = Carpet.Get()) engine::Tweens::Scale(*carpet, CarpetScale, CarpetDuration);
        OnPlayerIn.Raise();
        StartRoutine(Interaction());
    } else if (IsCashier(&character)) {
        Characters.emplace_back(character);
        StartRoutine(Interaction());
    }
}

void CashRegister::EndInteraction(Character& character) {
    if (character.IsPlayer())
        if (engine::Object* carpet = Carpet.Get()) engine::Tweens::Scale(*carpet, 1.0f, CarpetDuration);
    RefList::EraseFirst(Characters, &character);
    // The name has to match the one in ScheduleNextPass. This drops a pass that is still waiting,
    // not one in the middle of a payment.
    if (Characters.empty()) CancelInvoke("Interaction");
}

void CashRegister::ScheduleNextPass() {
    Invoke("Interaction", PassInterval, [this] { StartRoutine(Interaction()); });
}

engine::Routine CashRegister::Interaction() {
    // This pass ends without scheduling another.
    if (_isAction) co_return;
    // While the cashier serves, the player's presence no longer counts.
    Character* cashier = nullptr;
    for (const Ref<Character>& ref : Characters)
        if (IsCashier(ref.Get())) cashier = ref.Get();
    if (cashier) {
        Characters.clear();
        // With a single entry left, the loop below starts with just one turn and one next pass.
        Characters.emplace_back(*cashier);
    }
    // Goes by index because Characters can change during the wait for a payment, when servers
    // arrive or leave, and that would break iterators.
    for (std::size_t i = 0; i < Characters.size(); ++i) {
        Character* server = Characters[i].Get();
        const bool serves = server && (server->IsPlayer() || IsCashier(server));
        Customer* first = serves && !Customers.empty() ? Customers.front().Get() : nullptr;
        // Only the front of the queue is looked at: while that customer is still walking or has no
        // products, those behind wait too.
        if (first && !first->Items.empty() && first->MainStateType() == CharacterMainStateType::Idle) {
            // Looked up again after the wait, since the customer may be gone by then and the plain
            // pointer would not show it.
            Ref<Customer> paying = first;
            engine::RoutineHandle payment = first->StartRoutine(first->Payment(*this));
            co_await payment;
            if (Customer* customer = paying.Get()) RemoveCustomers(*customer);
            // Move up: the spots go out again from the first one, in queue order.
            for (const Ref<Customer>& ref : Customers) {
                Customer* waiting = ref.Get();
                ItemPlacer* spot = waiting ? ChoosePlace() : nullptr;
                if (spot) SendToSpot(*waiting, *spot);
            }
            _isAction = false;
        }
        // Reached only from inside the loop, so with no servers the passes die out by themselves.
        ScheduleNextPass();
    }
}

ItemPlacer* CashRegister::ChoosePlace() {
    for (const Ref<ItemPlacer>& ref : CustomerPlacers)
        if (ItemPlacer* spot = ref.Get(); spot && !spot->IsItFull) return spot;
    return nullptr;
}

void CashRegister::SendToSpot(Customer& customer, ItemPlacer& spot) {
    // Claimed before anyone asks again, or the next ChoosePlace would return the same spot. When A
    // has paid and B and C wait, B takes the first spot and C the second.
    spot.IsItFull = true;
    customer.CashPegisterPlacer = &spot;
    customer.SetTarget(spot.Owner().Position(), &Owner());
}

void CashRegister::AddCustomers(Customer& customer) {
    if (RefList::Contains(Customers, &customer)) return;
    Customers.emplace_back(customer);
    // The level has one register; this is it unless the registry names another.
    LevelManager* level = CurrentLevel();
    CashRegister* levelRegister = level && level->CashRegister ? level->CashRegister.Get() : this;
    // Without a free spot the customer still stays in the queue, and gets a place when a later
    // payment moves the queue up.
    if (ItemPlacer* spot = levelRegister->ChoosePlace()) {
        levelRegister->SendToSpot(customer, *spot);
        Emoji(customer, Cash);
    }
    OnCustomerChanged.Raise();
}

void CashRegister::RemoveCustomers(Customer& customer) {
    if (RefList::Contains(Customers, &customer)) {
        if (ItemPlacer* spot = customer.CashPegisterPlacer.Get()) spot->IsItFull = false;
        RefList::EraseFirst(Customers, &customer);
        ObjectPoolingManager* pool = CurrentPool();
        if (engine::Object* parking = pool ? pool->AIParent.Get() : nullptr)
            customer.SetTarget(parking->Position(), nullptr);
        Emoji(customer, Happy);
    }
    // Frees every spot, not just the one left, so the caller has to hand them out again at once,
    // as the serving pass does.
    for (const Ref<ItemPlacer>& ref : CustomerPlacers)
        if (ItemPlacer* spot = ref.Get()) spot->IsItFull = false;
}

Box* CashRegister::GetCurrentBox() {
    for (const Ref<Box>& ref : GiftBoxPool) {
        Box* box = ref.Get();
        if (!box || box->IsFull) continue;
        // Claimed on the way out, so a second call gets another box; Box::ReturnPool makes it free
        // again.
        box->IsFull = true;
        CurrentBox = box;
        return box;
    }
    return nullptr;
}

}  // namespace game
