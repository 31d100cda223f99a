#pragma once
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/scene/Ref.h"
#include "game/stations/IInteractable.h"

namespace game {

class Character;

// A zone in front of the store: OutsideObject shows while the player stands in it.
// Every other character is ignored.
class Outside : public engine::Component, public IInteractable {
public:
    engine::Ref<engine::Object> OutsideObject;

    void Interaction(Character& character) override;
    void KeepInteracting(Character&) override {}
    void EndInteraction(Character& character) override;
};

}  // namespace game
