#pragma once
#include "engine/schedule/Event.h"
#include "game/characters/Character.h"

namespace game {

using TargetChangeHandler = std::function<void()>;

// Base of the characters the game steers itself: customers, employees and the cashier.
// Giving one a target it is not at sets it walking there along the navigation mesh.
class AICharacter : public Character {
public:
    engine::Event<> OnTargetChanged;

    // Not yet within 0.1 of Target on both x and z (height ignored).
    bool CheckInput() override;
    // Stores the target and look target and raises OnTargetChanged.
    void SetTarget(const glm::vec3& target, engine::Object* lookTarget) override;
    // Starts a fresh walk when the new target is not where the character stands.
    void HandleTargetChanged();
    // Sends the character to the pool's parking point after f seconds.
    void ChangeTarget(float f);
    void InvokeTarget();

    void OnCreated() override;
    void OnDestroyed() override;

    // How close on x and z counts as being at the target.
    static constexpr float ArriveDistance = 0.1f;
    // Everyone sent back to the pool walks to the one parking point; bodies that arrive
    // together shoulder each other there and none gets within ArriveDistance. This close
    // to it, on x and z, counts as parked.
    static constexpr float ParkingArriveDistance = 1.0f;
    bool NearTarget(float distance) const;

private:
    engine::EventToken _targetChangedToken = 0;
};

}  // namespace game
