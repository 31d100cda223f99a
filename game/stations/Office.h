#pragma once
#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/scene/Ref.h"
#include "engine/tween/Tween.h"
#include "game/stations/IInteractable.h"
#include "game/stations/InteractableState.h"

namespace engine {
class Animator;
class ParticleEffect;
class UiImage;
class UiText;
}  // namespace engine

namespace game {

class Character;
class Player;
class StaffComponentRegistration;

// A back room of the store, locked with its price or open. Bought like the floor patches:
// the player holds still on it until the ring fills, then the price is paid bill by bill;
// leaving with more than 3 to pay stops the payment. The state and the price still to
// pay are kept under the office's two fixed keys and written whenever either changes.
class Office : public engine::Component, public IInteractable {
public:
    // Switched on, in list order, while the office is open.
    std::vector<engine::Ref<engine::Object>> NextObject;
    InteractableState CurrentState = InteractableState::Passive;
    int Cost = 0;
    engine::Ref<engine::Object> Active;
    engine::Ref<engine::Object> Passive;
    engine::Ref<engine::UiText> TxtCost;
    engine::Ref<engine::ParticleEffect> MoneyVfx;
    engine::Ref<engine::Animator> Animator;
    // The hold-to-buy ring on the floor: its outline grows while the player stands on it
    // and its background fills in HoldSeconds.
    engine::Ref<engine::UiImage> ImgOutline;
    engine::Ref<engine::UiImage> ImgColorBg;

    static constexpr float HoldSeconds = 1.5f;
    // At or below this remaining price a started payment runs on when the player leaves.
    static constexpr int FinishBelowOrAt = 3;

    void SetCurrentState(InteractableState newState, bool isLoad);

    void Interaction(Character& character) override;
    void KeepInteracting(Character&) override {}
    void EndInteraction(Character& character) override;

    bool IsPaying() const { return _tween.IsActive(); }
    const std::string& StateKey() const { return _currentstateInt; }
    const std::string& CostKey() const { return _costInt; }

    void OnStart() override;
    void OnApplicationQuit() override;

protected:
    Office(std::string stateKey, std::string costKey);

private:
    friend class StaffComponentRegistration;
    void LoadObjectData();
    // Writes both keys; flush = false leaves them for the currency change that follows.
    void WriteKeys();
    void SaveObjectData();
    void PassiveInteraction();
    void PaymentStep(int& prevCost, const engine::Ref<Player>& payer);
    // Ends the payment count-down and the station's paying animation.
    void StopCountDown();
    void StopHold();

    std::string _currentstateInt;
    std::string _costInt;
    engine::Ref<Player> _player;
    engine::Tween _tween;
    engine::Tween _t;
};

}  // namespace game
