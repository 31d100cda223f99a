#pragma once

namespace game {

class Character;

// What every station a character can walk into speaks. The character calls Interaction
// when its contact with the station's trigger begins and EndInteraction when it ends;
// KeepInteracting belongs to the contract but is never called.
class IInteractable {
public:
    virtual ~IInteractable() = default;
    virtual void Interaction(Character& character) = 0;
    virtual void KeepInteracting(Character& character) = 0;
    virtual void EndInteraction(Character& character) = 0;
};

}  // namespace game
