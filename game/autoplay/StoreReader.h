#pragma once
#include <vector>

#include "engine/scene/Ref.h"
#include "game/autoplay/StoreView.h"

namespace engine {
class Object;
class World;
}  // namespace engine

namespace game {

class Casier;
class CashRegister;
class Employee;
class MoneyInteractable;
class Machine;
class Office;
class PurchasableArea;
class Shelf;
class TrashBox;
class TutorialMoney;
class UpgradeMachine;

// Copies the store's state out of the running game into a StoreView. The only part of the
// autoplay player that knows the game's classes; it only reads them. The stations are
// looked up in one walk over the scene now and then (a new scene, or every RescanEvery game
// seconds) and read through the references kept from that walk on every other frame.
class StoreReader {
public:
    static constexpr double RescanEvery = 10.0;

    void Read(const engine::World& world, StoreView& view);

    // The floor patch of an object's trigger collider (the first enabled trigger on the
    // object, else below it); the object's own spot when it has none.
    static Footprint TriggerPatch(const engine::Object& object);

private:
    void Scan(const engine::World& world);
    void ReadScreens(StoreView& view) const;
    void ReadPlayer(StoreView& view) const;
    void ReadStations(StoreView& view) const;
    void ReadAreas(StoreView& view) const;
    void ReadMenu(StoreView& view) const;

    int _scene = -1;
    double _scannedAt = -1.0;
    std::vector<engine::Ref<CashRegister>> _registers;
    std::vector<engine::Ref<MoneyInteractable>> _piles;
    std::vector<engine::Ref<TutorialMoney>> _tutorials;
    std::vector<engine::Ref<Casier>> _cashiers;
    std::vector<engine::Ref<Employee>> _employees;
    std::vector<engine::Ref<UpgradeMachine>> _pads;
    std::vector<engine::Ref<Office>> _offices;
    std::vector<engine::Ref<TrashBox>> _bins;
    // Each area with its kind, found once at the scan rather than cast on every frame.
    struct AreaRef {
        engine::Ref<PurchasableArea> Area;
        engine::Ref<Machine> AsMachine;
        engine::Ref<Shelf> AsShelf;
        // Stations stand still: their patches are worked out once too.
        Footprint Locked;
        Footprint Opened;
        bool HiresCashier = false;
    };
    std::vector<AreaRef> _areas;
};

}  // namespace game
