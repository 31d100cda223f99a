/*
 * Runs a machine on two calls that schedule themselves again: one makes items, the other hands
 * them out. A new item comes from the pool, is counted in _inProduction while its animation plays,
 * and joins the back of Items when it lands. Each pass walks the characters in _characters and
 * moves items from the back of Items to their stacks. The pref keys are built on creation, before
 * the start loads the saved values and schedules the first production.
 */
#include "game/stations/Machine.h"
#include "game/core/CurrentPool.h"

#include <algorithm>

#include "engine/anim/ParticleEffect.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/RefList.h"
#include "engine/scene/World.h"
#include "engine/tween/Tweens.h"
#include "game/characters/Employee.h"
#include "game/characters/Player.h"
#include "game/core/GameManager.h"
#include "game/core/ObjectPoolingManager.h"
#include "game/economy/Prefs.h"
#include "game/stations/Item.h"
#include "game/stations/ItemVisuals.h"
#include "game/stations/PlacerSearch.h"
#include "game/stations/StationLevel.h"
#include "game/ui/UICharacterCanvas.h"

namespace game {

using engine::Object;
using engine::Ref;
using engine::RefList;
using engine::Tweens;

namespace {

double Interval(double seconds) { return std::max(seconds, Machine::ShortestInterval); }

}  // namespace

// The keys start with ID, so each ID has its own saved values: an ID of "M1" stores its capacity
// under "M1CapacityInt". Loading and saving need these keys, so they must be set first.
void Machine::OnCreated() {
    PurchasableArea::OnCreated();
    _itemCount = ID + "ItemCount";
    _itemTypeInt = ID + "ItemTypeInt";
    _produceItemInt = ID + "ProduceItemInt";
    _capacityInt = ID + "CapacityInt";
    // Room for the crowd a station sees, so that stepping on and passes allocate nothing.
    _characters.reserve(ExpectedCrowd);
    _present.reserve(ExpectedCrowd);
}

void Machine::OnStart() {
    LoadObjectData();
    if (GameManager* manager = GameManager::Instance()) {
        // The handler holds a checked reference instead of `this`, so a state change that arrives
        // after the machine is gone does nothing.
        engine::Ref<Machine> self = *this;
        _stateToken = manager->OnGameStateChanged.Add([self](GameState state) {
            if (Machine* m = self.Get()) m->OnGameStateChanged(state);
        });
        _subscribed = true;
    }
    StationLevel::AddMachine(*this);
    Invoke(ProduceCall, Interval(_produceItemDuration), [this] { ProduceItem(); });
}

void Machine::Unsubscribe() {
    if (!_subscribed) return;
    if (GameManager* manager = GameManager::Instance()) manager->OnGameStateChanged.Remove(_stateToken);
    _subscribed = false;
}

void Machine::OnDisabled() {
    Unsubscribe();
    SaveObjectData();
}

void Machine::OnDestroyed() { SaveObjectData(); }

void Machine::OnApplicationQuit() { SaveObjectData(); }

void Machine::SaveObjectData() {
    // Without a cost key nothing is written, not even the interval and the capacity.
    if (CostKey().empty()) return;
    SaveCurrentState();
    Prefs::SetInt(_produceItemInt, _produceItemDuration);
    Prefs::SetInt(_capacityInt, _capacity);
    Prefs::Save();
}

void Machine::LoadObjectData() {
    LoadCurrentState();
    if (Prefs::HasKey(_produceItemInt)) _produceItemDuration = Prefs::GetInt(_produceItemInt, _produceItemDuration);
    if (Prefs::HasKey(_capacityInt)) _capacity = Prefs::GetInt(_capacityInt, _capacity);
    SetCurrentState(CurrentState, true);
}

ItemPlacer* Machine::ChooseEmployeePlace() { return PlacerSearch::ClaimFirstFree(EmployeeTargets); }

void Machine::UpdateCapacity(int capacity) {
    _capacity = capacity;
    SaveObjectData();
}

// The change is relative and may be negative: an interval of 3 with f = -1 becomes 2. A call
// already scheduled keeps its old delay.
void Machine::UpdateProduceItem(int f) {
    _produceItemDuration += f;
    SaveObjectData();
}

void Machine::ProduceItem() {
    GameManager* manager = GameManager::Instance();
    const bool inGame = manager && manager->CurrentGameState == GameState::InGame;
    if (CurrentState == InteractableState::Active && inGame && static_cast<int>(Items.size()) < _capacity) {
        if (Catagory == MachineCatagory::Comic) {
            ComicProduceItem();
        } else if (Catagory == MachineCatagory::Figure) {
            FigureProduceItem();
        }
    }
    // Scheduled again even when nothing was made, so production picks up by itself once the
    // machine is bought, play resumes or the pile has room.
    Invoke(ProduceCall, Interval(_produceItemDuration), [this] { ProduceItem(); });
}

void Machine::ComicProduceItem() {
    ObjectPoolingManager* pool = CurrentPool();
    Item* item = pool ? pool->GetItemFromPool(Type) : nullptr;
    // With no item to be had this round is skipped; the next scheduled call tries again.
    if (!item) return;
    Object& product = item->Owner();
    product.SetParent(ItemParent.Get(), false);
    product.SetLocalPosition(glm::vec3(0.0f));
    product.SetLocalRotation(glm::quat(1, 0, 0, 0));
    item->SetBody(false, true);
    item->EnableColliders();
    ++_inProduction;

    if (Object* line = ProdutionLine.Get()) Tweens::LocalRotate(*line, glm::vec3(60, 0, 0), 0.2f);
    const glm::vec3 target = ItemTarget ? NextSlot() : product.Position();
    Ref<Item> made = *item;
    // The move is linked to the machine because its callback uses `this`. The item is checked
    // again on landing, as it may have gone during the flight.
    Tweens::Move(product, target, 0.7f).LinkTo(*this).OnComplete([this, made] {
        if (Object* line = ProdutionLine.Get()) Tweens::LocalRotate(*line, glm::vec3(0, 0, 0), 0.2f);
        if (Item* landed = made.Get()) Land(*landed);
    });
}

void Machine::FigureProduceItem() {
    ObjectPoolingManager* pool = CurrentPool();
    Item* item = pool ? pool->GetItemFromPool(Type) : nullptr;
    if (!item) return;
    Object* body = NonPaintedObject.Get();
    // Read before the body moves off, since the paint step puts it back here.
    const glm::vec3 bodyHome = body ? body->Position() : glm::vec3(0.0f);
    Object& product = item->Owner();
    product.SetParent(ItemParent.Get(), true);
    item->SetBody(false, true);
    item->EnableColliders();
    // Hidden by its looks only: an inactive item would count as free in the pool and could
    // be handed out again while it is being painted.
    ItemVisuals::Show(product, false);
    ++_inProduction;

    Ref<Item> made = *item;
    Ref<Object> bodyRef = body;
    if (Object* line = ProdutionLine.Get()) Tweens::LocalRotate(*line, glm::vec3(60, 0, 0), 0.2f);
    const glm::vec3 intake = ItemParent ? ItemParent->Position() : bodyHome;

    // The steps are written last to first because each one captures the step it leads to. They run
    // as intake, swing, paint, finish, then Land. A missing body, arm or bounce part skips its own
    // wait and goes straight to the next step.
    auto finish = [this, made] {
        Item* figure = made.Get();
        if (!figure) return;
        if (Object* arm = ColoringArm.Get()) Tweens::LocalRotate(*arm, glm::vec3(-45, 0, 0), 0.2f);
        if (engine::ParticleEffect* vfx = MachineVfx.Get()) vfx->Play();
        const glm::vec3 target = ItemTarget ? NextSlot() : figure->Owner().Position();
        Tweens::Move(figure->Owner(), target, 0.5f).LinkTo(*this).OnComplete([this, made] {
            if (Item* landed = made.Get()) Land(*landed);
        });
        if (Object* line = ProdutionLine.Get()) Tweens::LocalRotate(*line, glm::vec3(0, 0, 0), 0.2f);
    };
    auto paint = [this, made, bodyRef, bodyHome, finish] {
        // The body jumps home in the same step that shows the figure at the intake, so the one
        // seems to turn into the other.
        if (Object* b = bodyRef.Get()) b->SetPosition(bodyHome);
        if (Item* figure = made.Get()) {
            figure->Owner().SetLocalPosition(glm::vec3(0.0f));
            figure->Owner().SetLocalRotation(glm::quat(1, 0, 0, 0));
            ItemVisuals::Show(figure->Owner(), true);
        }
        if (Object* bounce = BounceObject.Get()) {
            Tweens::ShakeScale(*bounce, 0.3f, 0.5f, 3, 30.0f, true).LinkTo(*this).OnComplete(finish);
        } else {
            finish();
        }
    };
    auto swing = [this, paint] {
        if (Object* arm = ColoringArm.Get()) {
            Tweens::LocalRotate(*arm, glm::vec3(5, 0, 0), 0.2f).LinkTo(*this).OnComplete(paint);
        } else {
            paint();
        }
    };
    if (body) {
        Tweens::Move(*body, intake, 0.5f).LinkTo(*this).OnComplete(swing);
    } else {
        swing();
    }
}

// The layout's offset is turned with the tray before it is added, so the pile follows a rotated
// tray. Without a tray every place is the machine's own position.
glm::vec3 Machine::PileSlot(int index) const {
    const Object* target = ItemTarget.Get();
    if (!target) return Owner().Position();
    return target->Position() + target->Rotation() * Layout().Offset(index);
}

// The item must already be counted in _inProduction, hence the -1: with 4 landed and only this one
// in the making, 4 + 1 - 1 gives index 4, the fifth place.
glm::vec3 Machine::NextSlot() const {
    // The place after the landed items and those made before this one.
    return PileSlot(static_cast<int>(Items.size()) + _inProduction - 1);
}

// The item leaves the production count as it enters Items, so the sum NextSlot works from stays
// the same for items still on their way.
void Machine::Land(Item& item) {
    --_inProduction;
    AddItems(item, false);
    SettlePile();
}

// The index advances only for items that still exist, so a lost reference leaves no gap. Without a
// tray the items are stilled but not moved.
void Machine::SettlePile() {
    const Object* target = ItemTarget.Get();
    int index = 0;
    for (const auto& ref : Items) {
        Item* item = ref.Get();
        if (!item) continue;
        // At rest in its place: stacked by physics, a full pile slid off the tray.
        item->SetBody(false, true);
        if (target) {
            item->Owner().SetPosition(PileSlot(index));
            item->Owner().SetRotation(target->Rotation());
        }
        ++index;
    }
}

void Machine::AddItems(Item& item, bool /*isLoad*/) { Items.emplace_back(item); }

void Machine::RemoveItems(Item& item, Character& character) {
    item.SetBody(false, true);
    for (const auto& ref : item.Colliders)
        if (engine::Collider* collider = ref.Get()) collider->SetEnabled(false);
    // Must be read before the erase, after which the back of the list is another item.
    const bool newest = !Items.empty() && Items.back().Get() == &item;
    RefList::EraseAll(Items, &item);
    // Taking any but the newest would leave a gap in the pile.
    if (!newest) SettlePile();
    character.AddItemList(item);
}

bool Machine::Serves(const Character& character) const {
    if (character.IsPlayer()) return true;
    return character.As<Employee>() != nullptr;
}

bool Machine::WouldRefuse(const Character& character) const {
    // A stack holds one kind, counting products still flying onto it: the character would
    // drop anything else, and the item would be lost between the pile and the stack.
    return !character.ItemsCount.empty() && character.CurrentItem() != Type;
}

// An open machine lists the player and those employees whose Interactable is this machine; an
// employee merely walking through is not listed. A locked one lists only the player, for the hold.
// Either way a pass runs at once, so a newcomer does not wait out the interval.
void Machine::Interaction(Character& character) {
    const bool isPlayer = character.IsPlayer();
    if (CurrentState == InteractableState::Active) {
        // The buyer, still standing where it paid, is no fresh step-in.
        if (isPlayer && !OpenedUnderCharacters()) CanInteract = true;
        if (Serves(character)) {
            const auto* employee = character.As<Employee>();
            const bool sentHere = !employee || employee->Interactable.Get() == this;
            // Listed once only, as a second entry would earn the character two items per pass.
            if (!RefList::Contains(_characters, &character) && sentHere) _characters.emplace_back(character);
            if (isPlayer)
                if (Object* carpet = Carpet.Get()) Tweens::Scale(*carpet, CarpetScale, CarpetSeconds);
        }
    } else if (isPlayer) {
        if (!RefList::Contains(_characters, &character)) _characters.emplace_back(character);
        PassiveInteraction();
    }
    InvokeInteraction();
}

void Machine::PassiveInteraction() { HoldForFirstPresent(_characters, _t); }

void Machine::ShowMax(Character& character) {
    if (UICharacterCanvas* canvas = character.CharacterCanvas.Get()) {
        canvas->Activate(true);
        canvas->UpdateTxt("MAX");
    }
}

// One pass gives each listed character at most one item, in arrival order: with 2 items and 3
// willing characters, the third gets nothing this time. The newest item goes first, which spares
// the pile a resettling.
void Machine::InvokeInteraction() {
    if (CurrentState == InteractableState::Active) {
        Character* leaving = nullptr;
        // A copy to walk while passes change the list; its buffer is kept for the next pass
        // (a pass started from inside this one makes its own).
        std::vector<Ref<Character>> present;
        present.swap(_present);
        present.assign(_characters.begin(), _characters.end());
        for (const auto& ref : present) {
            Character* character = ref.Get();
            if (!character) continue;
            const bool isPlayer = character->IsPlayer();
            // A player not yet allowed to interact is taken off the list after the walk and must
            // step in again to be served.
            if (isPlayer && !CanInteract) {
                leaving = character;
                continue;
            }
            const int carried = static_cast<int>(character->ItemsCount.size());
            if (!Items.empty() && carried < character->ItemCapacity) {
                const auto* employee = character->As<Employee>();
                if (employee && !employee->CanInterackt) continue;
                if (WouldRefuse(*character)) continue;
                if (Item* newest = Items.back().Get()) {
                    RemoveItems(*newest, *character);
                } else {
                    // The newest entry's item no longer exists: drop the entry. This character
                    // gets nothing from it and waits for the next pass.
                    Items.pop_back();
                }
            } else if (carried == character->ItemCapacity && isPlayer) {
                ShowMax(*character);
            }
        }
        present.clear();
        _present.swap(present);
        if (leaving) RefList::EraseAll(_characters, leaving);
    }
    // Repeats whatever the state, until EndInteraction cancels it.
    Invoke(PassCall, Interval(_removeItemDuration), [this] { InvokeInteraction(); });
}

void Machine::EndInteraction(Character& character) {
    StepOff(_characters, character, Carpet.Get());
    // Passes go on while anyone is still listed; the next step-in starts them again.
    if (_characters.empty()) CancelInvoke(PassCall);
}

}  // namespace game
