#pragma once
#include <string>
#include <vector>

#include "engine/scene/Object.h"
#include "engine/scene/Ref.h"
#include "engine/schedule/Routine.h"
#include "game/characters/AICharacter.h"

namespace game {

class CashRegister;
class ItemPlacer;
class Money;
class MoneyInteractable;
void RegisterCheckoutComponents();

// A shopper. The level manager gives it a wish (a shelf and a number of products); it takes
// them at its shelf spot, queues at the register and, once served, puts them into a gift
// box and pays in bills that fly onto the register's money pile, then walks out with the
// box. The bubble over its head shows the wanted product and count, later an emoji.
class Customer : public AICharacter {
public:
    // The most products a customer may want.
    int BaseCapacity = 1;
    // Alternative looks (bodies, hair); one is switched on at each spawn.
    std::vector<engine::Ref<engine::Object>> Hots;
    // The spot it holds in the register's queue and the one at its shelf.
    engine::Ref<ItemPlacer> CashPegisterPlacer;
    engine::Ref<ItemPlacer> ShelfPlacer;
    // The wanted product's picture; cleared each time the customer comes out of the pool.
    std::string ItemSprite;

    // Products into a gift box, box to the customer, bills onto the register's pile. Run by
    // the register's serving pass, which waits for it; a second call while one runs ends at
    // once.
    engine::Routine Payment(CashRegister& cashRegister);

    // Carried products do not collide: a stack turning with its carrier would knock it away.
    void AddItemList(Item& item) override;

    void OnGameStateChanged(GameState /*newState*/) override {}
    void OnEnabled() override;
    void OnStart() override;

    // Seconds of the payment's animations.
    static constexpr float DropDuration = 0.5f;
    static constexpr double DropWait = 0.1;
    static constexpr float HandOverTurnDuration = 0.4f;
    static constexpr double AfterBillsWait = 1.0;

private:
    friend void RegisterCheckoutComponents();
    // Takes a free overhead panel; none free: the customer goes without one.
    void BindCanvas();
    engine::Routine ShowWish();
    // One bill from the pool flying from the customer onto the pile.
    void LayBill(MoneyInteractable& pile);

    bool _isPayment = false;
};

}  // namespace game
