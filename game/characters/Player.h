#pragma once
#include <array>

#include "engine/scene/Object.h"
#include "engine/scene/Ref.h"
#include "game/characters/Character.h"

namespace engine {
class Joystick;
}

namespace game {

// The one character the user steers with the in-game joystick. Its walking speed and
// carrying capacity come from the saved upgrade levels through fixed tables.
class Player : public Character {
public:
    // Spherical-interpolation factor per second of the turn towards the walking direction.
    int RotateSpeed = 5;
    // Where money bills are held while they fly between the player and a station.
    engine::Ref<engine::Object> MoneyParent;

    // Indexed by upgrade level 0..3; level 3 repeats level 2.
    static constexpr std::array<int, 4> SpeedByLevel{5, 7, 8, 8};
    static constexpr std::array<int, 4> CapacityByLevel{2, 3, 4, 4};

    // Levels outside 0..3 leave the current value as it is.
    void SetMoveSpeed(int i) override;
    void SetCapacity(int i) override;

    // The in-game joystick (GameManager -> UIManager -> in-game group), if it is there.
    static engine::Joystick* FindJoystick();

    void OnCreated() override;
    void OnStart() override;
};

}  // namespace game
