#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/tween/Tween.h"
#include "game/core/AreaType.h"
#include "game/stations/InteractableState.h"

namespace engine {
class Collider;
class ParticleEffect;
class UiImage;
class UiText;
}  // namespace engine

namespace game {

class Character;
class Player;
class StationComponentRegistration;

// A locked part of the store: a patch of floor with its price. Standing on it fills a ring;
// then the price is paid bill by bill from the balance while the label counts down, and at
// 0 the station pops open, switches further parts of the store on and others off, and the
// camera takes a look. What is still to pay and whether it is open are saved under keys
// built from ID, and every start rebuilds the area from them.
//
// Money and what it bought are durable together: each payment step writes the remaining
// price (and, when it reaches 0, the opened state) before the balance changes, and the
// balance's write flushes both in one transaction.
class PurchasableArea : public engine::Component {
public:
    // How many characters a station's lists have room for from the start: a shelf's
    // customers, the staff and the player at once.
    static constexpr std::size_t ExpectedCrowd = 16;
    // Prefix of the two saved keys; areas with the same ID share their progress.
    std::string ID;
    // Cleared when a purchase completes; open machines and shelves ignore the player while
    // it is false and set it again when the player steps in anew.
    bool CanInteract = false;
    // Price still to pay.
    int Cost = 0;
    game::AreaType AreaType = game::AreaType::None;
    // Trigger of the opened station (may be empty) and of the locked patch.
    engine::Ref<engine::Collider> ActiveCollider;
    engine::Ref<engine::Collider> PassiveCollider;
    std::vector<engine::Ref<engine::Object>> NextObjectsToOpen;
    std::vector<engine::Ref<engine::Object>> CloseObjects;
    engine::Ref<engine::Object> Active;
    engine::Ref<engine::Object> Passive;
    // Camera-look object switched on when the opening pop ends (may be empty).
    engine::Ref<engine::Object> NextObjectCam;
    engine::Ref<engine::UiText> TxtCost;
    engine::Ref<engine::UiImage> ImgOutline;
    engine::Ref<engine::UiImage> ImgColorBg;
    engine::Ref<engine::UiImage> ImgMoney;
    InteractableState CurrentState = InteractableState::Passive;
    engine::Ref<engine::ParticleEffect> MoneyVfx;

    // Seconds to fill the ring, and the ring outline's scale while someone stands on it.
    static constexpr float HoldSeconds = 1.5f;
    static constexpr float OutlineScale = 1.2f;
    static constexpr float OutlineSeconds = 0.3f;
    static constexpr float PopSeconds = 0.2f;
    // The carpet of an open machine or shelf while the player stands on it.
    static constexpr float CarpetScale = 1.2f;
    static constexpr float CarpetSeconds = 0.3f;
    // With this much or less left, leaving the patch lets the payment finish.
    static constexpr int FinishWhenLeavingAtMost = 3;

    // Starts the payment count-down; the character must be the player. An area already
    // bought sells nothing more.
    void BuyArea(Character& character);
    // isLoad: restoring saved progress (no pop, sound, particles or camera look).
    void SetCurrentState(InteractableState newState, bool isLoad);
    // The count-down's length for a remaining price.
    static float PaymentSeconds(int cost);

    const std::string& StateKey() const { return _currentstateInt; }
    const std::string& CostKey() const { return _costInt; }
    // A payment count-down is running.
    bool Paying() const { return _tween.IsActive(); }
    // Paid for: open, or popping up after the last bill.
    bool Bought() const { return CurrentState == InteractableState::Active || _opening; }

    // Builds the keys and switches both colliders off until the saved state is applied.
    void OnCreated() override;

protected:
    // Writes Cost and the state under the keys, without flushing.
    void SaveCurrentState();
    // Reads Cost and CurrentState from the keys where they exist.
    void LoadCurrentState();
    // LoadCurrentState, then SetCurrentState(CurrentState, true).
    void RestoreState();

    // The hold on the locked patch: the outline grows, the fill runs to 1 in HoldSeconds
    // and is kept in `fill`; on each update, once `nobodyOn` holds the fill drops to 0 and
    // stops; when it completes, `filled` runs.
    void StartHold(engine::Tween& fill, std::function<bool()> nobodyOn, std::function<void()> filled);
    // The player stepped off the locked patch: above FinishWhenLeavingAtMost left, the
    // count-down stops and the fill resets; the outline shrinks back either way.
    void LeaveHold();
    // For a station that lists who stands at it (machines, shelves): the hold on the locked
    // patch, which stops once the list is empty and, when the ring is full, lets the first
    // one listed buy.
    void HoldForFirstPresent(std::vector<engine::Ref<Character>>& present, engine::Tween& fill);
    // Someone left such a station: a player off the locked patch ends the hold, one off the
    // open station shrinks its carpet back; then it leaves the list.
    void StepOff(std::vector<engine::Ref<Character>>& present, Character& character, engine::Object* carpet);
    // True while the contacts being told are the ones the opening made by switching the
    // open station's trigger on under whoever stood there: those are no fresh step-in.
    bool OpenedUnderCharacters() const;

    engine::Tween _tween;

private:
    friend class StationComponentRegistration;
    void PaymentStep(Player& player, int& prevCost, bool partial);
    void FlyBill(Player& player);
    void WriteKeys(InteractableState state);
    void SetColliders(bool active, bool passive);
    void FinishOpening();
    // What the keys should say: an area whose price is paid is open, even during its pop.
    InteractableState DurableState() const;
    bool OpensTutorialEnd() const;

    std::string _currentstateInt;
    std::string _costInt;
    // The price has been paid and the pop is running.
    bool _opening = false;
    engine::Tween _pop;
    // The physics step in which the purchase switched ActiveCollider on; 0 for none.
    std::uint64_t _openedAtStep = 0;
};

}  // namespace game
