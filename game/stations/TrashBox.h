#pragma once
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/scene/Ref.h"
#include "game/stations/IInteractable.h"

namespace game {

class Character;
class StaffComponentRegistration;

// The bin by the shelves: whoever steps in (the player, an employee) loses every landed
// product of its stack, each flying into the bin and back to its pool. Customers are
// never listed; their step-in only repeats the pass for those already inside.
class TrashBox : public engine::Component, public IInteractable {
public:
    // The bin's opening: thrown products fly into it; it grows while the player stands here.
    engine::Ref<engine::Object> ItemParent;

    void Interaction(Character& character) override;
    void KeepInteracting(Character&) override {}
    void EndInteraction(Character& character) override;
    // Throws every landed product of every listed character, all in this frame.
    void InvokeInteraction();

    const std::vector<engine::Ref<Character>>& Characters() const { return _characters; }

private:
    friend class StaffComponentRegistration;
    void Throw(Character& character);

    std::vector<engine::Ref<Character>> _characters;
    float _removeItemDuration = 0.0f;
};

}  // namespace game
