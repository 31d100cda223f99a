/*
 * Sells machine upgrades by counting a price down while the player stands on the pad. Interaction
 * starts an integer tween on Cost, each update goes through PaymentStep, and Completed either
 * keeps the remainder for another visit or moves on to the next upgrade. Cost is therefore both
 * the tween's running value and the saved debt, while _cost keeps the base price from which later
 * prices are derived.
 */
#include "game/stations/UpgradeMachine.h"

#include <memory>

#include "engine/anim/Animator.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/UiText.h"
#include "game/characters/Player.h"
#include "game/core/GameManager.h"
#include "game/core/ObjectPoolingManager.h"
#include "game/economy/Prefs.h"
#include "game/economy/UserData.h"
#include "game/stations/Machine.h"
#include "game/stations/PaymentBill.h"
#include "game/ui/CurrencyFormat.h"

namespace game {

namespace {

constexpr float PadBillJumpPower = 1.0f;
constexpr float PadBillJumpSeconds = 0.3f;

}  // namespace

float UpgradeMachine::PaymentSeconds(int cost) {
    if (cost > 10) return 2.0f;
    if (cost >= 1 && cost <= 9) return 0.5f;
    return 0.0f;
}

void UpgradeMachine::OnCreated() {
    // The base price has to be copied before OnEnabled, which may replace Cost with a saved
    // remainder.
    _cost = Cost;
    _upgradeCount = std::to_string(ID) + "machineupgradecount";
    _costInt = std::to_string(ID) + "Machineupgradecost";
}

void UpgradeMachine::OnEnabled() {
    LoadUpgaradeCount();
    // Skipped once everything is bought, as writing the price would replace the "MAX" label set by
    // the load.
    if (UpgradeCount <= LastUpgrade) UpgradeCost(Cost);
}

void UpgradeMachine::OnDisabled() { WriteKeys(); }

void UpgradeMachine::OnApplicationQuit() { WriteKeys(); }

void UpgradeMachine::LoadUpgaradeCount() {
    if (Prefs::HasKey(_costInt)) UpgradeCost(Prefs::GetInt(_costInt));
    if (!Prefs::HasKey(_upgradeCount)) return;
    UpgradeCount = Prefs::GetInt(_upgradeCount);
    // Nothing is applied to the machine here: its saved interval and capacity include
    // every upgrade bought, and applying the last one again would compound on each start.
    if (UpgradeCount > LastUpgrade) UpgradeCost();
}

void UpgradeMachine::UpgradeCost(int i) {
    Cost = i;
    if (engine::UiText* text = TxtCost.Get()) text->Text = CurrencyFormat::Text(i);
}

void UpgradeMachine::UpgradeCost() {
    if (engine::UiText* text = TxtCost.Get()) text->Text = "MAX";
}

void UpgradeMachine::WriteKeys() {
    // The keys are empty until OnCreated has built them, and there is nothing to save under before
    // that.
    if (_upgradeCount.empty()) return;
    Prefs::SetInt(_upgradeCount, UpgradeCount);
    Prefs::SetInt(_costInt, Cost);
}

void UpgradeMachine::Interaction(Character& character) {
    auto* player = character.As<Player>();
    if (!player || _tween.IsActive()) return;
    const int balance = UserData::GetCurrency();
    int end = 0;
    if (UpgradeCount > LastUpgrade || balance < Cost) {
        if (balance <= 0 || UpgradeCount > LastUpgrade) return;
        // The tween stops where the money runs out: with a price of 350 and a balance of 100 it
        // runs from 350 to 250. A balance of 350 or more lets it run to 0.
        end = Cost - balance;
    }
    if (engine::Animator* animator = Animator.Get()) animator->Play("KucukAnim");
    // Owned by the update callback, so PaymentBill::Step gets the same int on every update of this
    // payment.
    auto prevCost = std::make_shared<int>(Cost);
    engine::Ref<Player> payer = player;
    _tween = engine::Tweens::Int(
                 *this, [this] { return Cost; }, [this](int v) { Cost = v; }, end, PaymentSeconds(Cost))
                 .OnUpdate([this, prevCost, payer] { PaymentStep(*prevCost, payer); })
                 .OnComplete([this] { Completed(); });
}

void UpgradeMachine::EndInteraction(Character& character) {
    if (!character.As<Player>() || Cost <= FinishBelowOrAt) return;
    StopCountDown();
}

void UpgradeMachine::PaymentStep(int& prevCost, const engine::Ref<Player>& payer) {
    // The remaining price first; the balance's write flushes both.
    PaymentBill::Step(
        Cost, prevCost, [this] { WriteKeys(); }, [this] { StopCountDown(); }, TxtCost.Get(), payer.Get(), &Owner(),
        PadBillJumpPower, PadBillJumpSeconds);
}

void UpgradeMachine::StopCountDown() {
    _tween.Kill();
    if (engine::Animator* animator = Animator.Get()) animator->SetBool("isTrue", false);
}

void UpgradeMachine::Completed() {
    if (engine::Animator* animator = Animator.Get()) animator->SetBool("isTrue", false);
    // A payment limited by the balance ends above 0 and buys nothing yet.
    if (Cost != 0) return;
    // Holds the count before the increment. With a base of 350, purchase 1 sets the next price to
    // 600, purchase 2 to 850 and purchase 3 to 1100.
    const int bought = UpgradeCount++;
    game::Machine* machine = Machine.Get();
    // The pad's new count and price go to the store before the machine's change, whose
    // save flushes them together.
    switch (bought) {
        case 1: UpgradeCost(_cost + PriceStep); break;
        case 2: UpgradeCost(_cost + 2 * PriceStep); break;
        case 3: UpgradeCost(_cost + 3 * PriceStep); break;
        default: break;
    }
    if (UpgradeCount > LastUpgrade) UpgradeCost();
    WriteKeys();
    // No machine change follows on this path, so the keys are flushed here.
    if (!machine || bought < 1 || bought > LastUpgrade) {
        Prefs::Save();
        return;
    }
    if (bought == 1 || bought == 3) {
        machine->UpdateProduceItem(IntervalCut);
    } else {
        machine->UpdateCapacity(UpgradedCapacity);
    }
}

}  // namespace game
