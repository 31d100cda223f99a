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
    ItemType Character::*CurrentItem;
    CharacterMainStateType Character::*MainState;
    CharacterUpperStateType Character::*UpperState;
};

// Describes a field declared on a base class of T.
template <class T, class Base, class V>
void Inherited(engine::Describe<T>& d, const char* name, V Base::*member) {
    d.template Field<V>(name, member);
}

// The fields every character shares, described on each concrete type.
template <class T>
engine::Describe<T> DescribeCharacter(const char* name, const HiddenFields& hidden) {
    engine::Describe<T> d(name);
    Inherited(d, "Rigidbody", &Character::Rigidbody);
    Inherited(d, "MoveSpeed", &Character::MoveSpeed);
    Inherited(d, "Animator", &Character::Animator);
    Inherited(d, "ItemCapacity", &Character::ItemCapacity);
    Inherited(d, "TakeItemFromMachineDuration", &Character::TakeItemFromMachineDuration);
    Inherited(d, "Target", &Character::Target);
    Inherited(d, "LookAtTarget", &Character::LookAtTarget);
    Inherited(d, "CharacterCanvas", &Character::CharacterCanvas);
    Inherited(d, "CanvasPlacer", &Character::CanvasPlacer);
    Inherited(d, "_currentItem", hidden.CurrentItem);
    Inherited(d, "ItemParent", &Character::ItemParent);
    Inherited(d, "ItemRefPos", &Character::ItemRefPos);
    Inherited(d, "Items", &Character::Items);
    Inherited(d, "ItemsCount", &Character::ItemsCount);
    Inherited(d, "TakeItemJumpPower", &Character::TakeItemJumpPower);
    Inherited(d, "TakeItemDuration", &Character::TakeItemDuration);
    Inherited(d, "TakeItemEase", &Character::TakeItemEase);
    Inherited(d, "Back", &Character::Back);
    Inherited(d, "Front", &Character::Front);
    Inherited(d, "Placer", &Character::Placer);
    Inherited(d, "CurrentStateType", hidden.MainState);
    Inherited(d, "CurrentUpperStateType", hidden.UpperState);
    return d;
}

void RegisterCharacters(const HiddenFields& hidden) {
    DescribeCharacter<Player>("Player", hidden).Field("RotateSpeed", &Player::RotateSpeed).Field("MoneyParent", &Player::MoneyParent);
    DescribeCharacter<AICharacter>("AICharacter", hidden);
    DescribeCharacter<Customer>("Customer", hidden).Field("BaseCapacity", &Customer::BaseCapacity).Field("Hots", &Customer::Hots);
    DescribeCharacter<Employee>("Employee", hidden);
    DescribeCharacter<Casier>("Casier", hidden);
}

void RegisterCamera() {
    engine::Describe<CameraManager>("CameraManager")
        .Field("Offset", &CameraManager::Offset)
        .Field("MainCam", &CameraManager::MainCam);
    engine::Describe<NextCam>("NextCam");
}

void RegisterPanels() {
    engine::Describe<UICustomerCanvas> customer("UICustomerCanvas");
    Inherited(customer, "Character", &UICharacterCanvas::Character);
    customer.Field("TxtItemAmount", &UICustomerCanvas::TxtItemAmount)
        .Field("ImgItem", &UICustomerCanvas::ImgItem)
        .Field("ImgEmoji", &UICustomerCanvas::ImgEmoji);
    engine::Describe<UIPlayerCanvas> player("UIPlayerCanvas");
    Inherited(player, "Character", &UICharacterCanvas::Character);
    player.Field("Txt", &UIPlayerCanvas::Txt);
    engine::Describe<UIShelfCanvas>("UIShelfCanvas").Field("TxtFull", &UIShelfCanvas::TxtFull);
}

}  // namespace

void RegisterCharacterComponents() {
    RegisterCharacters({&Character::_currentItem, &Character::_mainStateType, &Character::_upperStateType});
    RegisterCamera();
    RegisterPanels();
}

}  // namespace game
