#include "game/stations/StationLevel.h"

#include "engine/ui/UiButton.h"
#include "game/core/GameManager.h"
#include "game/ui/UIManager.h"

namespace game {

// The level registry and the register are not part of the game yet: until they are, the
// stations register nowhere, no area ends the tutorial and no queue takes customers.
void StationLevel::AddMachine(Machine&) {}

void StationLevel::AddShelf(Shelf&) {}

engine::Object* StationLevel::TutorialLastObject() { return nullptr; }

void StationLevel::AddToRegisterQueue(Customer&) {}

void StationLevel::ShowUpgradeButton() {
    GameManager* manager = GameManager::Instance();
    UIManager* screens = manager ? manager->UIManager.Get() : nullptr;
    UIAlwaysOnGroup* group = screens ? screens->AlwaysOnGroup.Get() : nullptr;
    engine::UiButton* button = group ? group->BtnUpgrade.Get() : nullptr;
    if (button) button->Owner().SetActive(true);
}

}  // namespace game
