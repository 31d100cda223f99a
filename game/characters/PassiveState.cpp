/*
 * Takes a character out of the store on entry, in a fixed order: what it carries and shows is
 * cleared first, and its object is given up last. The owner has to be a Character, otherwise
 * nothing is done.
 */
#include "game/characters/PassiveState.h"

#include "game/characters/Character.h"
#include "game/characters/CharacterStateFactory.h"
#include "game/core/CurrentPool.h"
#include "game/core/ObjectPoolingManager.h"
#include "game/stations/Box.h"
#include "game/ui/UICharacterCanvas.h"

namespace game {

void PassiveState::EnterState(ManagerBase& managerBase) {
    auto* character = managerBase.As<Character>();
    if (!character) return;
    _character = character;
    character->CleaItems();
    if (game::Box* box = character->Box.Get()) box->ReturnPool();
    // Set after the items are gone, so the upper state agrees with the empty arms when the
    // character is used again.
    character->SetCharacterUpperState(CharacterStateFactory::HandsFreeState());
    if (UICharacterCanvas* canvas = character->CharacterCanvas.Get()) canvas->Activate(false);
    if (ObjectPoolingManager* pool = CurrentPool()) {
        pool->ReturnObjectToPool(&character->Owner());
    } else {
        // Without a pool manager the character still leaves the store.
        character->Owner().SetActive(false);
    }
}

}  // namespace game
