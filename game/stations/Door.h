#pragma once
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/scene/Ref.h"
#include "game/stations/IInteractable.h"

namespace game {

class Character;
class StaffComponentRegistration;

// A double door. Its wings swing away from the first character to walk in (every kind
// opens it) and close again once the last one has left.
class Door : public engine::Component, public IInteractable {
public:
    engine::Ref<engine::Object> Left;
    engine::Ref<engine::Object> Right;

    // How far the wings swing (degrees) and how long a swing lasts (seconds).
    static constexpr float SwingDegrees = 100.0f;
    static constexpr float SwingSeconds = 1.0f;

    void OpenDoorForCharacter(Character& character);
    void CloseDoorForCharacter();

    void Interaction(Character& character) override;
    void KeepInteracting(Character&) override {}
    void EndInteraction(Character& character) override;

    bool IsDoorOpen() const { return isDoorOpen; }
    const std::vector<engine::Ref<Character>>& Characters() const { return _characters; }

private:
    friend class StaffComponentRegistration;
    std::vector<engine::Ref<Character>> _characters;
    bool isDoorOpen = false;
};

}  // namespace game
