#include "game/stations/Outside.h"

#include "game/characters/Character.h"

namespace game {

void Outside::Interaction(Character& character) {
    if (!character.IsPlayer()) return;
    if (engine::Object* shown = OutsideObject.Get()) shown->SetActive(true);
}

void Outside::EndInteraction(Character& character) {
    if (!character.IsPlayer()) return;
    if (engine::Object* shown = OutsideObject.Get()) shown->SetActive(false);
}

}  // namespace game
