/*
 * Ties the field names used in scene and template files to members of the character, camera and
 * panel classes, one engine::Describe per type. The fields common to all characters are written
 * once in a template and repeated on each concrete type, which may then add its own. Three of them
 * are private, so the pointers to them are formed in the function that Character names as a friend
 * and handed down to the helpers. A renamed member has to keep its string, or files that use the
 * old name no longer match.
 */
#include "game/characters/CharacterComponents.h"

#include "engine/anim/Animator.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiText.h"
#include "game/characters/Casier.h"
#include "game/characters/Customer.h"
#include "game/characters/Employee.h"
#include "game/characters/Player.h"
#include "game/characters/StackLook.h"
#include "game/core/CameraManager.h"
#include "game/core/NextCam.h"
#include "game/stations/Item.h"
#include "game/stations/ItemPlacer.h"
#include "game/ui/UICustomerCanvas.h"
#include "game/ui/UIPlayerCanvas.h"
#include "game/ui/UIShelfCanvas.h"

namespace game {

namespace {

// Private fields shown in scene files and state dumps.
struct HiddenFields {
    // Pointers to members rather than values: they belong to no object and are applied to
    // whichever character is being described. The public getter CurrentItem() returns a copy,
    // which could not be written through.
    ItemType Character::*CurrentItem;
    CharacterMainStateType Character::*MainState;
    CharacterUpperStateType Character::*UpperState;
};

// The fields every character shares, described on each concrete type.
template <class T>
engine::Describe<T> DescribeCharacter(const char* name, const HiddenFields& hidden) {
    engine::Describe<T> d(name);
    // The pointers are taken from Character, not T, and fit each T because it derives from
    // Character. A field added here reaches all five character types at once.
    d.Field("Rigidbody", &Character::Rigidbody)
        .Field("MoveSpeed", &Character::MoveSpeed)
        .Field("Animator", &Character::Animator)
        .Field("ItemCapacity", &Character::ItemCapacity)
        .Field("TakeItemFromMachineDuration", &Character::TakeItemFromMachineDuration)
        .Field("Target", &Character::Target)
        .Field("LookAtTarget", &Character::LookAtTarget)
        .Field("CharacterCanvas", &Character::CharacterCanvas)
        .Field("CanvasPlacer", &Character::CanvasPlacer)
        .Field("_currentItem", hidden.CurrentItem)
        .Field("ItemParent", &Character::ItemParent)
        .Field("ItemRefPos", &Character::ItemRefPos)
        .Field("Items", &Character::Items)
        .Field("ItemsCount", &Character::ItemsCount)
        .Field("TakeItemJumpPower", &Character::TakeItemJumpPower)
        .Field("TakeItemDuration", &Character::TakeItemDuration)
        .Field("TakeItemEase", &Character::TakeItemEase)
        .Field("Back", &Character::Back)
        .Field("Front", &Character::Front)
        .Field("Placer", &Character::Placer)
        .Field("CurrentStateType", hidden.MainState)
        .Field("CurrentUpperStateType", hidden.UpperState);
    return d;
}

void RegisterCharacters(const HiddenFields& hidden) {
    DescribeCharacter<Player>("Player", hidden)
        .Field("RotateSpeed", &Player::RotateSpeed)
        .Field("MoneyParent", &Player::MoneyParent);
    DescribeCharacter<AICharacter>("AICharacter", hidden);
    // The queue and shelf spots and ItemSprite are left out: they belong to a single visit and are
    // set while the game runs.
    DescribeCharacter<Customer>("Customer", hidden)
        .Field("BaseCapacity", &Customer::BaseCapacity)
        .Field("Hots", &Customer::Hots);
    DescribeCharacter<Employee>("Employee", hidden);
    DescribeCharacter<Casier>("Casier", hidden);
    engine::Describe<StackLook>("StackLook")
        .Field("TallerThan", &StackLook::TallerThan)
        .Field("Columns", &StackLook::Columns)
        .Field("Spacing", &StackLook::Spacing)
        .Field("Rate", &StackLook::Rate);
}

void RegisterCamera() {
    engine::Describe<CameraManager>("CameraManager")
        .Field("Offset", &CameraManager::Offset)
        .Field("MainCam", &CameraManager::MainCam);
    engine::Describe<NextCam>("NextCam");
}

void RegisterPanels() {
    // Character is declared in the base panel class, hence the pointer from UICharacterCanvas;
    // Customer::BindCanvas sets it again at each spawn.
    engine::Describe<UICustomerCanvas>("UICustomerCanvas")
        .Field("Character", &UICharacterCanvas::Character)
        .Field("TxtItemAmount", &UICustomerCanvas::TxtItemAmount)
        .Field("ImgItem", &UICustomerCanvas::ImgItem)
        .Field("ImgEmoji", &UICustomerCanvas::ImgEmoji);
    engine::Describe<UIPlayerCanvas>("UIPlayerCanvas")
        .Field("Character", &UICharacterCanvas::Character)
        .Field("Txt", &UIPlayerCanvas::Txt);
    engine::Describe<UIShelfCanvas>("UIShelfCanvas").Field("TxtFull", &UIShelfCanvas::TxtFull);
}

}  // namespace

void RegisterCharacterComponents() {
    // Access is checked here, where the pointers are formed, so the helpers need no friendship to
    // use them. The order follows HiddenFields; as the three types differ, a swapped pair does not
    // compile.
    RegisterCharacters({&Character::_currentItem, &Character::_mainStateType, &Character::_upperStateType});
    RegisterCamera();
    RegisterPanels();
}

}  // namespace game
