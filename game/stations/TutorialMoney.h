#pragma once
#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/schedule/Routine.h"
#include "game/stations/IInteractable.h"

namespace game {

class Character;
class Money;
class Player;
void RegisterCheckoutComponents();

// The one-time pile of the first minutes of play. Until it has been collected the balance
// starts at 0 on every run; collecting it opens the next part of the store and takes a
// short camera look there; on later runs it is gone.
class TutorialMoney : public engine::Component, public IInteractable {
public:
    engine::Ref<engine::Object> NextObjectToOpen;
    engine::Ref<engine::Object> CloseObject;
    engine::Ref<engine::Object> NextCam;
    // The bills of the pile, placed in the scene.
    std::vector<engine::Ref<Money>> Moneys;

    void Interaction(Character& character) override;
    void KeepInteracting(Character& /*character*/) override {}
    void EndInteraction(Character& character) override;

    // The collecting pass.
    engine::Routine InvokeInteractable();
    void SaveObjectData();
    void LoadObjectData();

    void OnCreated() override;

    static constexpr double PassInterval = 0.5;
    static constexpr double BillWait = 0.003;
    static constexpr float HopPower = 3.0f;
    static constexpr float HopDuration = 0.07f;

private:
    friend void RegisterCheckoutComponents();
    void ScheduleNextPass();
    // Opens the next part of the store and closes what it replaces.
    void OpenNext(bool look);

    engine::Ref<Player> _player;
    static constexpr const char* _moneyListAmout = "TutorialMoney";
    int _moneyListAmountInt = 0;
    // Bills hopping into the player, not yet credited.
    int _inFlight = 0;
};

}  // namespace game
