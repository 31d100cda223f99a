/*
 * Runs a character's two state machines, main and upper body, and the stack of products it
 * carries. A product enters ItemsCount when taken and Items once its flight lands, so only landed
 * products can be given away. The first one taken sets the stack's kind, and the event this raises
 * switches the upper state between carrying and hands free. ItemRefPos marks the next free spot,
 * moving up and down by product heights.
 */
#include "game/characters/Character.h"

#include <algorithm>

#include "engine/anim/Animator.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/RefList.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Joystick.h"
#include "game/audio/SoundManager.h"
#include "game/characters/CharacterStateFactory.h"
#include "game/characters/Player.h"
#include "game/core/CurrentPool.h"
#include "game/core/ObjectPoolingManager.h"
#include "game/stations/IInteractable.h"
#include "game/stations/Item.h"
#include "game/ui/UICharacterCanvas.h"

namespace game {

using engine::Object;
using engine::Ref;

void Character::SetCurrentItem(ItemType type) {
    _currentItem = type;
    OnItemsChanged.Raise(type);
}

IInteractable* Character::InteractableStation() const {
    engine::Component* station = Interactable.Get();
    return station ? station->As<IInteractable>() : nullptr;
}

void Character::SetMoveSpeed(int i) {
    MoveSpeed = i;
    SetAnimSpeed();
}

void Character::SetCapacity(int i) { ItemCapacity = i; }

// Any deflection of the joystick on either axis counts as input; with no joystick there is none.
// AICharacter overrides this with the distance to its Target.
bool Character::CheckInput() {
    const engine::Joystick* stick = Player::FindJoystick();
    return stick && (stick->Horizontal() != 0.0f || stick->Vertical() != 0.0f);
}

void Character::AddItemList(Item& item) {
    // One kind per stack, counting products still in the air: a product of another kind
    // taken while the first is flying would otherwise land into a mixed stack.
    if (ItemsCount.empty()) {
        SetCurrentItem(item.Type);
    } else if (item.Type != _currentItem) {
        // Refused without a signal: the product is left as it was and OnItemsCountChanged is not
        // raised.
        return;
    }
    if (IsPlayer()) SoundManager::PlaySound(Sound::Item);

    Object& product = item.Owner();
    Object* parent = ItemParent.Get();
    product.SetParent(parent, true);
    ItemsCount.emplace_back(item);
    OnItemsCountChanged.Raise();
    if (engine::Rigidbody* body = item.Rigidbody.Get()) body->IsKinematic = true;

    // Read before RaiseAnchor lifts the anchor below: with products 0.2 high, the first flies to
    // height 0, the second to 0.2 and the third to 0.4.
    const glm::vec3 spot = ItemRefPos ? ItemRefPos->LocalPosition() : glm::vec3(0.0f);
    Flight flight;
    flight.Product = item;
    // The landing callback captures a Ref and not a pointer, so Land receives null if the product
    // is gone by then.
    Ref<Item> landing = item;
    flight.Jump = engine::Tweens::LocalJump(product, spot, TakeItemJumpPower, 1, TakeItemDuration)
                      .SetEase(TakeItemEase)
                      .LinkTo(*this)
                      .OnComplete([this, landing] { Land(landing.Get()); });
    flight.Turn = engine::Tweens::LocalRotate(product, glm::quat(1, 0, 0, 0), TakeItemDuration).SetEase(TakeItemEase);
    // Kept until landing so that CleaItems and OnDestroyed can stop the jump in mid-air.
    _flights.push_back(std::move(flight));
    RaiseAnchor(item.Height());
}

// Makes the product available to RemoveItemList. Flights whose product no longer exists are
// dropped on the same pass.
void Character::Land(Item* item) {
    std::erase_if(_flights, [item](const Flight& f) { return f.Product.Get() == item || !f.Product; });
    if (item) Items.emplace_back(*item);
}

// Hands over the product that landed last, or null when none has landed or the kind differs. Its
// parent and kinematic body stay as carrying set them, so the caller has to place it.
Item* Character::RemoveItemList(ItemType itemType) {
    if (Items.empty() || itemType != _currentItem) return nullptr;
    Item* item = Items.back().Get();
    // The kind is forgotten only when nothing else is carried or on its way: a product
    // still in the air keeps the stack's kind, so it can be given away once it lands.
    if (ItemsCount.size() == 1) SetCurrentItem(ItemType::None);
    if (IsPlayer()) {
        if (UICharacterCanvas* canvas = CharacterCanvas.Get()) canvas->Activate(false);
        SoundManager::PlaySound(Sound::DropItem);
    }
    Items.pop_back();
    if (!item) return nullptr;
    engine::RefList::EraseFirst(ItemsCount, item);
    RaiseAnchor(-item->Height());
    return item;
}

// Empties the stack into the pool. Flights are killed first, or a jump would go on moving a
// returned product and land it in Items. The loop runs over ItemsCount because Items lacks the
// products still in the air.
void Character::CleaItems() {
    for (Flight& flight : _flights) {
        flight.Jump.Kill();
        flight.Turn.Kill();
    }
    _flights.clear();
    for (const Ref<Item>& ref : ItemsCount) {
        if (Item* item = ref.Get()) {
            RaiseAnchor(-item->Height());
            ReturnToPool(*item);
        }
    }
    ItemsCount.clear();
    Items.clear();
}

// Undoes the parent, rotation, body and collider settings before the product goes back, so that
// its next user does not inherit them. With no pool it is just switched off.
void Character::ReturnToPool(Item& item) {
    ObjectPoolingManager* pool = CurrentPool();
    Object& product = item.Owner();
    if (pool) product.SetParent(pool->ItemParent.Get(), true);
    product.SetRotation(glm::quat(1, 0, 0, 0));
    item.SetBody(false, false);
    item.EnableColliders();
    if (pool) {
        pool->ReturnObjectToPool(&product);
    } else {
        product.SetActive(false);
    }
}

void Character::RaiseAnchor(float by) {
    if (Object* anchor = ItemRefPos.Get()) anchor->SetLocalPosition(anchor->LocalPosition() + glm::vec3(0, by, 0));
}

void Character::HandleItemsChanged(ItemType type) {
    if (type != ItemType::None) {
        SetCharacterUpperState(CharacterStateFactory::CarryingState());
    } else {
        SetCharacterUpperState(CharacterStateFactory::HandsFreeState());
    }
}

// The new state and its type are stored before EnterState runs, so code called on entry already
// sees them. A null state leaves the character with none.
void Character::SetCharacterState(std::shared_ptr<CharacterMainBaseState> newState) {
    // Held here so a state that switches away from itself outlives its own call.
    std::shared_ptr<CharacterMainBaseState> old = CurrentState;
    if (old) old->ExitState();
    CurrentState = std::move(newState);
    _mainStateType = CurrentState ? CurrentState->Type() : CharacterMainStateType::None;
    // The local copy keeps the state alive if its EnterState switches to another.
    if (auto current = CurrentState) current->EnterState(*this);
}

// Same order as for the main state. The two are independent, so a character can walk and carry at
// once.
void Character::SetCharacterUpperState(std::shared_ptr<CharacterUpperBaseState> newState) {
    std::shared_ptr<CharacterUpperBaseState> old = CurrentUpperState;
    if (old) old->ExitState();
    CurrentUpperState = std::move(newState);
    _upperStateType = CurrentUpperState ? CurrentUpperState->Type() : CharacterUpperStateType::None;
    if (auto current = CurrentUpperState) current->EnterState(*this);
}

void Character::SetAnimSpeed() {
    // A MoveSpeed of 2 plays at 1.0 and 7 at 1.5; at 0 the animation still runs at 0.8.
    if (engine::Animator* animator = Animator.Get()) animator->Speed = (static_cast<float>(MoveSpeed) + 8.0f) / 10.0f;
}

void Character::SetAnimState(const char* flag, bool value) {
    if (engine::Animator* animator = Animator.Get()) animator->SetBool(flag, value);
}

CharacterMainStateType Character::MainStateType() const {
    return CurrentState ? CurrentState->Type() : CharacterMainStateType::None;
}

CharacterUpperStateType Character::UpperStateType() const {
    return CurrentUpperState ? CurrentUpperState->Type() : CharacterUpperStateType::None;
}

bool Character::IsPlayer() const { return As<Player>() != nullptr; }

void Character::OnCreated() {
    ManagerBase::OnCreated();
    _itemsChangedToken = OnItemsChanged.Add([this](ItemType type) { HandleItemsChanged(type); });
}

void Character::OnEnabled() {
    // Zero is the height of an empty stack, from which AddItemList builds upwards.
    if (Object* anchor = ItemRefPos.Get()) anchor->SetLocalPosition(glm::vec3(0.0f));
}

void Character::OnStart() {
    SetCharacterState(CharacterStateFactory::IdleState());
    SetCharacterUpperState(CharacterStateFactory::HandsFreeState());
    SetAnimSpeed();
}

void Character::OnPhysicsStep() {
    // Local copies again, since a state may replace itself during UpdateState, as AIMoveState does
    // on arrival.
    if (auto state = CurrentState) state->UpdateState();
    if (auto upper = CurrentUpperState) upper->UpdateState();
    if (UICharacterCanvas* canvas = CharacterCanvas.Get()) canvas->FollowCharacter();
}

void Character::OnDestroyed() {
    ManagerBase::OnDestroyed();
    OnItemsChanged.Remove(_itemsChangedToken);
    _itemsChangedToken = 0;
    // Tweens of products still in the air call back into this character.
    for (Flight& flight : _flights) flight.Jump.Kill();
    _flights.clear();
}

// Looks only at the collider's own object, not its parents, so a station component must sit beside
// its collider. The first match wins.
IInteractable* Character::StationOf(engine::Collider& other) {
    for (const auto& component : other.Owner().Components())
        if (auto* station = component->As<IInteractable>()) return station;
    return nullptr;
}

void Character::OnContactBegin(engine::Collider& other) {
    if (IInteractable* station = StationOf(other)) station->Interaction(*this);
}

void Character::OnContactEnd(engine::Collider& other) {
    if (IInteractable* station = StationOf(other)) station->EndInteraction(*this);
}

}  // namespace game
