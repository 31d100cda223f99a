#pragma once
#include <string>
#include <vector>

#include "engine/scene/Object.h"
#include "engine/scene/Ref.h"
#include "engine/schedule/Event.h"
#include "engine/tween/Tween.h"
#include "game/core/GameState.h"
#include "game/core/ItemType.h"
#include "game/stations/IInteractable.h"
#include "game/stations/MachineCatagory.h"
#include "game/stations/PileLayout.h"
#include "game/stations/PurchasableArea.h"

namespace engine {
class ParticleEffect;
}

namespace game {

class Item;
class ItemPlacer;

// A station that makes one kind of product once bought: every _produceItemDuration
// seconds, while the game is in play and its output pile holds fewer than _capacity
// items, it makes one with a short animation (a comic press tilts its conveyor; a figure
// painter pulls in an unpainted body, swings its painting arm and bounces), and the item
// comes to rest in the next place of the pile's layout on the tray (left to physics, a full
// pile slid off the tray). Characters standing in it take the newest item of the
// pile every _removeItemDuration seconds, one each per pass, up to their capacity; the
// player sees "MAX" when full. Employees are served only at the machine they were sent to
// and only once standing on their spot. Locked, it is a purchasable area.
//
// The interval and the capacity are saved (and flushed) whenever they change; the pile is
// not saved.
class Machine : public PurchasableArea, public IInteractable {
public:
    MachineCatagory Catagory = MachineCatagory::None;
    ItemType Type = ItemType::None;
    // The output pile: landed items, oldest first.
    std::vector<engine::Ref<Item>> Items;
    // Figure machines: the unpainted body, the painting arm and the part that bounces.
    engine::Ref<engine::Object> NonPaintedObject;
    engine::Ref<engine::Object> ColoringArm;
    engine::Ref<engine::Object> BounceObject;
    // The conveyor part that tilts while an item is made.
    engine::Ref<engine::Object> ProdutionLine;
    // Scene data only.
    engine::Ref<engine::Object> NonPaintedTarget;
    // Where finished items go: the centre of the pile's bottom layer, on the tray.
    engine::Ref<engine::Object> ItemTarget;
    // The pile's layout on the tray, in ItemTarget's frame: columns, rows, and the steps
    // between columns (x), layers (y) and rows (z).
    int PileColumns = 1;
    int PileRows = 1;
    glm::vec3 PileStep{0.0f, 0.1f, 0.0f};
    engine::Ref<engine::ParticleEffect> MachineVfx;
    // Parent of every produced item and the start of its motion.
    engine::Ref<engine::Object> ItemParent;
    // The floor mat that grows while the player stands at the open machine.
    engine::Ref<engine::Object> Carpet;
    std::vector<engine::Ref<ItemPlacer>> EmployeeTargets;

    static constexpr const char* ProduceCall = "ProduceItem";
    static constexpr const char* PassCall = "InvokeInteraction";
    // No chain of calls repeats faster than this, whatever the interval says: a zero or
    // negative interval would otherwise run the call again and again within one frame.
    static constexpr double ShortestInterval = 0.02;

    void Interaction(Character& character) override;
    void KeepInteracting(Character& /*character*/) override {}
    void EndInteraction(Character& character) override;

    // The first free employee spot, claimed; nullptr when all are taken.
    ItemPlacer* ChooseEmployeePlace();
    // Both save and flush at once.
    void UpdateCapacity(int capacity);
    // Adds f seconds to the production interval, from the next scheduling on.
    void UpdateProduceItem(int f);

    void ProduceItem();
    void InvokeInteraction();
    void PassiveInteraction();
    void FigureProduceItem();
    void ComicProduceItem();
    void AddItems(Item& item, bool isLoad);
    PileLayout Layout() const { return {PileColumns, PileRows, PileStep}; }
    // The world position of place `index` of the pile.
    glm::vec3 PileSlot(int index) const;
    // Takes `item` off the pile and hands it to `character`.
    void RemoveItems(Item& item, Character& character);
    void SaveObjectData();
    void LoadObjectData();
    void OnItemsChanged() {}
    void OnGameStateChanged(GameState /*newState*/) {}

    float RemoveItemDuration() const { return _removeItemDuration; }
    int Capacity() const { return _capacity; }
    int ProduceItemDuration() const { return _produceItemDuration; }
    // The characters being served or holding the ring, in arrival order.
    const std::vector<engine::Ref<Character>>& Characters() const { return _characters; }
    // Items made but not yet landed on the pile.
    int ItemsInProduction() const { return _inProduction; }

    void OnCreated() override;
    void OnStart() override;
    void OnDisabled() override;
    void OnDestroyed() override;
    void OnApplicationQuit() override;

private:
    friend class StationComponentRegistration;
    bool Serves(const Character& character) const;
    bool WouldRefuse(const Character& character) const;
    void ShowMax(Character& character);
    void Land(Item& item);
    glm::vec3 NextSlot() const;
    // Puts every landed item in its place of the layout, at rest.
    void SettlePile();
    void Unsubscribe();

    // The scene sets these; the saved values replace them.
    float _removeItemDuration = 0.5f;
    int _capacity = 5;
    int _produceItemDuration = 3;
    std::vector<engine::Ref<Character>> _characters;
    std::vector<engine::Ref<Character>> _present;  // scratch of a pass
    std::string _itemCount;
    std::string _itemTypeInt;
    std::string _produceItemInt;
    std::string _capacityInt;
    engine::Tween _t;
    int _inProduction = 0;
    engine::EventToken _stateToken = 0;
    bool _subscribed = false;
};

}  // namespace game
