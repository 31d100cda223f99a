#pragma once
#include <functional>
#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "engine/scene/Object.h"
#include "engine/scene/Ref.h"
#include "engine/schedule/Event.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"
#include "game/characters/CharacterMainBaseState.h"
#include "game/characters/CharacterUpperBaseState.h"
#include "game/core/ItemType.h"
#include "game/core/ManagerBase.h"

namespace engine {
class Animator;
class Rigidbody;
}  // namespace engine

namespace game {

class Box;
class IInteractable;
class Item;
class ItemPlacer;
class UICharacterCanvas;
void RegisterCharacterComponents();

using ItemsChangeHandler = std::function<void(ItemType type)>;
using ItemsCountHandler = std::function<void()>;

// Base of every walking figure: the player and the AI kinds. It owns the carried stack
// (one kind of product, its capacity and its pick-up jump), the main and upper-body state
// machines ticked every physics step, and the calls into stations on trigger contacts.
//
// The stack keeps two lists: ItemsCount holds every product taken, those still flying
// onto the stack included, and is what capacity is compared with; Items holds the landed
// ones, the only ones that can be given away. ItemRefPos stands above its start by the
// heights of everything in ItemsCount, so each new product aims above the last.
class Character : public ManagerBase {
public:
    engine::Ref<engine::Rigidbody> Rigidbody;
    // World units per second; also sets the animation speed.
    int MoveSpeed = 0;
    std::shared_ptr<CharacterMainBaseState> CurrentState;
    std::shared_ptr<CharacterUpperBaseState> CurrentUpperState;
    engine::Ref<engine::Animator> Animator;
    int ItemCapacity = 0;
    float TakeItemFromMachineDuration = 1.0f;
    // Where an AI character walks to, and what it turns to face when it gets there.
    glm::vec3 Target{0.0f};
    engine::Ref<engine::Object> LookAtTarget;
    engine::Ref<UICharacterCanvas> CharacterCanvas;
    // The point above the character that its overhead canvas follows.
    engine::Ref<engine::Object> CanvasPlacer;
    // Parent of every carried product, and the anchor (its child) where the next one lands.
    engine::Ref<engine::Object> ItemParent;
    engine::Ref<engine::Object> ItemRefPos;
    std::vector<engine::Ref<Item>> Items;
    std::vector<engine::Ref<Item>> ItemsCount;
    engine::Event<ItemType> OnItemsChanged;
    engine::Event<> OnItemsCountChanged;
    float TakeItemJumpPower = 1.0f;
    float TakeItemDuration = 1.0f;
    engine::Ease TakeItemEase = engine::Ease::OutFlash;
    // The station an AI character was sent to (a component implementing IInteractable);
    // machines and shelves serve an AI character only when this is themselves.
    engine::Ref<engine::Component> Interactable;
    engine::Ref<engine::Object> Back;
    engine::Ref<engine::Object> Front;
    engine::Ref<ItemPlacer> Placer;
    // The gift box a customer carries after checkout.
    engine::Ref<game::Box> Box;

    ItemType CurrentItem() const { return _currentItem; }
    // Stores the kind and raises OnItemsChanged with it, changed or not.
    void SetCurrentItem(ItemType type);
    // The station this character was sent to, if it is still there.
    IInteractable* InteractableStation() const;

    void OnGameStateChanged(GameState /*newState*/) override {}

    virtual void SetMoveSpeed(int i);
    virtual void SetCapacity(int i);
    // Player: the joystick is deflected. AI characters: not yet at Target.
    virtual bool CheckInput();
    // Takes a product onto the stack; a product of another kind than the stack's is
    // refused and left untouched. Capacity is the caller's to check (ItemsCount).
    virtual void AddItemList(Item& item);
    // The top landed product of that kind, taken off the stack and still parented to
    // ItemParent; nullptr when none has landed or the kind differs.
    virtual Item* RemoveItemList(ItemType itemType);
    virtual void SetTarget(const glm::vec3& /*target*/, engine::Object* /*lookTarget*/) {}

    // Gives every product taken back to its pool, landed or still in the air, and empties
    // the stack. CurrentItem stays; callers switch the upper body to hands-free themselves.
    void CleaItems();
    void HandleItemsChanged(ItemType type);
    void SetCharacterState(std::shared_ptr<CharacterMainBaseState> newState);
    void SetCharacterUpperState(std::shared_ptr<CharacterUpperBaseState> newState);
    // Playback speed (MoveSpeed + 8) / 10: speed 2 plays at normal speed.
    void SetAnimSpeed();
    void SetAnimState(const char* flag, bool value);

    CharacterMainStateType MainStateType() const;
    CharacterUpperStateType UpperStateType() const;
    // True when this character is the player; stack sounds and the "MAX" notice are its.
    bool IsPlayer() const;

    void OnCreated() override;
    void OnEnabled() override;
    void OnStart() override;
    void OnPhysicsStep() override;
    void OnDestroyed() override;
    void OnContactBegin(engine::Collider& other) override;
    void OnContactEnd(engine::Collider& other) override;

private:
    friend void RegisterCharacterComponents();
    // A product on its way onto the stack.
    struct Flight {
        engine::Ref<Item> Product;
        engine::Tween Jump;
        engine::Tween Turn;
    };
    void Land(Item* item);
    void RaiseAnchor(float by);
    void ReturnToPool(Item& item);
    static IInteractable* StationOf(engine::Collider& other);

    ItemType _currentItem = ItemType::None;
    std::vector<Flight> _flights;
    engine::EventToken _itemsChangedToken = 0;
    // Mirrors of the two state types, for state dumps.
    CharacterMainStateType _mainStateType = CharacterMainStateType::None;
    CharacterUpperStateType _upperStateType = CharacterUpperStateType::None;
};

}  // namespace game
