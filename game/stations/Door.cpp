/*
 * Keeps a list of the characters standing in the doorway: the first to enter picks the swing
 * direction, later ones just join the list, and the wings return to zero when it empties.
 */
#include "game/stations/Door.h"

#include <algorithm>

#include "engine/scene/RefList.h"
#include "engine/tween/Tweens.h"
#include "game/characters/Character.h"

namespace game {

namespace {

void Swing(const engine::Ref<engine::Object>& wing, float degrees) {
    if (engine::Object* o = wing.Get())
        engine::Tweens::LocalRotate(*o, glm::vec3(0.0f, degrees, 0.0f), Door::SwingSeconds);
}

}  // namespace

void Door::Interaction(Character& character) {
    if (engine::RefList::Contains(_characters, &character)) return;
    _characters.emplace_back(character);
    if (!isDoorOpen) OpenDoorForCharacter(character);
}

void Door::OpenDoorForCharacter(Character& character) {
    // Away from the walker: the side it comes from decides which way both wings turn.
    const float sign = character.Owner().Position().z > Owner().Position().z ? 1.0f : -1.0f;
    // A walker at the greater z gives sign 1, so Left turns to 100 degrees and Right to -100.
    Swing(Left, sign * SwingDegrees);
    Swing(Right, -sign * SwingDegrees);
    isDoorOpen = true;
}

void Door::EndInteraction(Character& character) {
    // References whose character is gone are dropped too; left in, they would hold the door open.
    std::erase_if(_characters, [&](const engine::Ref<Character>& r) { return r.Get() == &character || !r; });
    if (_characters.empty() && isDoorOpen) CloseDoorForCharacter();
}

void Door::CloseDoorForCharacter() {
    Swing(Left, 0.0f);
    Swing(Right, 0.0f);
    isDoorOpen = false;
}

}  // namespace game
