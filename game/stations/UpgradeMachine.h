#pragma once
#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/tween/Tween.h"
#include "game/stations/IInteractable.h"

namespace engine {
class Animator;
class UiText;
}  // namespace engine

namespace game {

class Machine;
class Player;
class StaffComponentRegistration;

// A pad beside a machine that sells the machine four upgrades, one after the other: a
// shorter production interval, a larger pile, the interval again, the pile again. The
// player steps on it and the price is paid bill by bill (what the balance allows);
// stepping off with more than 3 left stops the payment. Each price is the base price
// plus 250 per upgrade bought; after the fourth the pad reads "MAX".
//
// The pad's count and remaining price are saved under keys built from ID, always in the
// same flush as the money paid for them. On a restart the machine's own saved interval and
// capacity already hold every bought upgrade: the pad restores only its count and label.
class UpgradeMachine : public engine::Component, public IInteractable {
public:
    engine::Ref<game::Machine> Machine;
    // 1 before the first upgrade, 5 once all four are bought.
    int UpgradeCount = 1;
    // Still to pay for the next upgrade.
    int Cost = 350;
    engine::Ref<engine::Animator> Animator;
    engine::Ref<engine::UiText> TxtCost;
    int ID = 0;

    static constexpr int LastUpgrade = 4;
    static constexpr int PriceStep = 250;
    static constexpr int UpgradedCapacity = 10;
    static constexpr int IntervalCut = -2;
    static constexpr int FinishBelowOrAt = 3;

    void Interaction(Character& character) override;
    void KeepInteracting(Character&) override {}
    void EndInteraction(Character& character) override;

    int BaseCost() const { return _cost; }
    bool IsPaying() const { return _tween.IsActive(); }
    const std::string& CountKey() const { return _upgradeCount; }
    const std::string& CostKey() const { return _costInt; }
    // Seconds the count-down of a price takes: above 10, 2 s; 1 to 9, 0.5 s; otherwise a
    // single step.
    static float PaymentSeconds(int cost);

    void OnCreated() override;
    void OnEnabled() override;
    void OnDisabled() override;
    void OnApplicationQuit() override;

private:
    friend class StaffComponentRegistration;
    void UpgradeCost(int i);
    void UpgradeCost();
    void LoadUpgaradeCount();
    void WriteKeys();
    void PaymentStep(int& prevCost, const engine::Ref<Player>& payer);
    // Ends the payment count-down and the station's paying animation.
    void StopCountDown();
    void Completed();

    int _cost = 0;
    engine::Tween _tween;
    std::string _upgradeCount;
    std::string _costInt;
};

}  // namespace game
