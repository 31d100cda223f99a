/*
 * Static forwarders that look up the current level or the game manager on every call and pass one
 * request on. Nothing is kept between calls, so a change of level needs no reset here.
 */
#include "game/stations/StationLevel.h"

#include "engine/ui/UiButton.h"
#include "game/characters/Customer.h"
#include "game/core/CurrentLevel.h"
#include "game/core/GameManager.h"
#include "game/core/LevelManager.h"
#include "game/stations/CashRegister.h"
#include "game/stations/Machine.h"
#include "game/stations/Shelf.h"
#include "game/ui/UIManager.h"

namespace game {

void StationLevel::AddMachine(Machine& machine) {
    if (LevelManager* level = CurrentLevel()) level->Machines.emplace_back(machine);
}

void StationLevel::AddShelf(Shelf& shelf) {
    if (LevelManager* level = CurrentLevel()) level->AddShelvesList(shelf);
}

engine::Object* StationLevel::TutorialLastObject() {
    LevelManager* level = CurrentLevel();
    return level ? level->TutorialLastObject.Get() : nullptr;
}

// This goes through the game manager's screens, not the level. Null is carried down the chain, so
// a gap at any link leaves the button as it was.
void StationLevel::ShowUpgradeButton() {
    GameManager* manager = GameManager::Instance();
    UIManager* screens = manager ? manager->UIManager.Get() : nullptr;
    UIAlwaysOnGroup* group = screens ? screens->AlwaysOnGroup.Get() : nullptr;
    engine::UiButton* button = group ? group->BtnUpgrade.Get() : nullptr;
    if (button) button->Owner().SetActive(true);
}

// Without a level the register is null too; the customer then joins no queue and the caller is not
// told.
void StationLevel::AddToRegisterQueue(Customer& customer) {
    LevelManager* level = CurrentLevel();
    if (CashRegister* reg = level ? level->CashRegister.Get() : nullptr) reg->AddCustomers(customer);
}

}  // namespace game
