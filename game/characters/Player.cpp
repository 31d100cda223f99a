/*
 * Applies upgrade levels to the player and connects it with the game manager and the in-game
 * interface. Creation announces the player to the manager; the start then links it with its
 * canvas. Both the joystick and the canvas are reached through the same in-game group, and a
 * missing link gives null.
 */
#include "game/characters/Player.h"

#include "engine/ui/Joystick.h"
#include "game/core/GameManager.h"
#include "game/ui/UIInGameGroup.h"
#include "game/ui/UIManager.h"
#include "game/ui/UIPlayerCanvas.h"

namespace game {

namespace {

// Guards the index into the four-entry level tables.
bool IsLevel(int i) { return i >= 0 && i < 4; }

UIInGameGroup* InGameGroup() {
    GameManager* manager = GameManager::Instance();
    game::UIManager* ui = manager ? manager->UIManager.Get() : nullptr;
    return ui ? ui->InGameGroup.Get() : nullptr;
}

}  // namespace

void Player::SetMoveSpeed(int i) {
    if (!IsLevel(i)) return;
    MoveSpeed = SpeedByLevel[i];
    // Called once the new speed is stored, so the animation speed can follow it.
    SetAnimSpeed();
}

void Player::SetCapacity(int i) {
    if (!IsLevel(i)) return;
    ItemCapacity = CapacityByLevel[i];
}

engine::Joystick* Player::FindJoystick() {
    UIInGameGroup* group = InGameGroup();
    return group ? group->Joystick.Get() : nullptr;
}

void Player::OnCreated() {
    Character::OnCreated();
    if (GameManager* manager = GameManager::Instance()) manager->Player = this;
}

void Player::OnStart() {
    Character::OnStart();
    UIInGameGroup* group = InGameGroup();
    UIPlayerCanvas* canvas = group ? group->PlayerCanvas.Get() : nullptr;
    if (!canvas) return;
    CharacterCanvas = canvas;
    // The link is made in both directions: the player knows its canvas and the canvas its
    // character.
    canvas->Character = this;
}

}  // namespace game
