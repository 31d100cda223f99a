#pragma once
#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/schedule/Routine.h"
#include "game/stations/IInteractable.h"

namespace game {

class Character;
class ItemPlacer;
class Money;
class Player;
void RegisterCheckoutComponents();

// A money pile: the bills customers pay lie on its spots (the surplus shares the last
// spot) and fly into the player who steps on it, each adding one unit to the balance. It
// remembers its bill count across runs.
//
// The saved count is the bills on the pile plus those flying into the player and not yet
// credited, so a bill leaves the count in the same flush that adds it to the balance.
class MoneyInteractable : public engine::Component, public IInteractable {
public:
    // Prefix of the saved key.
    std::string ID;
    // The bills lying on the pile, in the order they arrived.
    std::vector<engine::Ref<Money>> Moneys;

    void Interaction(Character& character) override;
    void KeepInteracting(Character& /*character*/) override {}
    void EndInteraction(Character& character) override;

    // The first free spot, else the last one; nullptr only for a pile without spots.
    ItemPlacer* ChoosePlace();
    // Puts a bill on the next spot (at once; isload: also at rest and owned by this pile).
    void AddMoneyFromMoneys(Money* money, bool isload);
    // A paid bill has landed on the pile: it becomes collectable and is counted.
    void Land(Money& money);
    // The collecting pass.
    engine::Routine InvokeInteractable();
    // Writes the count and flushes.
    void SaveObjectData();
    void LoadObjectData();
    // The count that is saved: bills on the pile and bills not yet credited.
    int SavedCount() const;
    const std::string& SavedKey() const { return _moneyListAmout; }

    void OnCreated() override;
    void OnStart() override;
    void OnDisabled() override;

    static constexpr double PassInterval = 0.5;
    static constexpr double BillWait = 0.003;
    static constexpr float HopPower = 1.5f;
    static constexpr float HopDuration = 0.07f;

private:
    friend void RegisterCheckoutComponents();
    void ScheduleNextPass();
    // One unit to the balance, the count written in the same flush; the bill goes back.
    void Credit(Money& money);

    std::vector<engine::Ref<ItemPlacer>> _moneyPlacer;
    engine::Ref<Player> _player;
    std::string _moneyListAmout;
    int _moneyListAmountInt = 0;
    // Bills taken by a pass and still hopping into the player.
    int _inFlight = 0;
};

}  // namespace game
