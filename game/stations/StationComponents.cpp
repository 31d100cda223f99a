/*
 * Describes the purchasable stations to the component registry, so that scene files can set their
 * fields. Area lists what every PurchasableArea has and hands the description back, and Register
 * extends it with the fields of Machine and Shelf. The scene gives the starting values; for price,
 * state and a shelf's stock, a saved value replaces them at start where one exists.
 */
#include "game/stations/StationComponents.h"

#include "engine/anim/ParticleEffect.h"
#include "engine/physics/Collider.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiText.h"
#include "game/characters/Character.h"
#include "game/characters/Customer.h"
#include "game/stations/HireEmployee.h"
#include "game/stations/Item.h"
#include "game/stations/ItemPlacer.h"
#include "game/stations/Machine.h"
#include "game/stations/Shelf.h"
#include "game/stations/StationEnumNames.h"

namespace game {

// Reaches the private fields that scene files set.
class StationComponentRegistration {
public:
    // The area's fields, described on each concrete type.
    template <class T>
    static engine::Describe<T> Area(const char* name) {
        using A = PurchasableArea;
        // The description is a named object because the chain below works on it and the caller
        // then goes on adding to it. The pointers come from the base, but T makes the list belong
        // to the concrete type.
        engine::Describe<T> d(name);
        // ID matters beyond the scene: the saved keys are built from it, so changing it makes an
        // area start again from its scene values. The key strings, the tweens and the opening flag
        // are not listed, as the area sets them up itself while running.
        d.Field("ID", &A::ID)
            .Field("CanInteract", &A::CanInteract)
            .Field("Cost", &A::Cost)
            .Field("AreaType", &A::AreaType)
            .Field("ActiveCollider", &A::ActiveCollider)
            .Field("PassiveCollider", &A::PassiveCollider)
            .Field("NextObjectsToOpen", &A::NextObjectsToOpen)
            .Field("CloseObjects", &A::CloseObjects)
            .Field("Active", &A::Active)
            .Field("Passive", &A::Passive)
            .Field("NextObjectCam", &A::NextObjectCam)
            .Field("TxtCost", &A::TxtCost)
            .Field("ImgOutline", &A::ImgOutline)
            .Field("ImgColorBg", &A::ImgColorBg)
            .Field("ImgMoney", &A::ImgMoney)
            .Field("CurrentState", &A::CurrentState)
            .Field("MoneyVfx", &A::MoneyVfx);
        return d;
    }

    static void Register() {
        // Nothing is chained on, so a HireEmployee takes just the common area fields from the
        // scene.
        Area<HireEmployee>("HireEmployee");
        // The names with a leading underscore at the end of the list are the machine's tuning
        // values and its list of characters.
        Area<Machine>("Machine")
            .Field("Catagory", &Machine::Catagory)
            .Field("Type", &Machine::Type)
            .Field("Items", &Machine::Items)
            .Field("NonPaintedObject", &Machine::NonPaintedObject)
            .Field("ColoringArm", &Machine::ColoringArm)
            .Field("BounceObject", &Machine::BounceObject)
            .Field("ProdutionLine", &Machine::ProdutionLine)
            .Field("NonPaintedTarget", &Machine::NonPaintedTarget)
            .Field("ItemTarget", &Machine::ItemTarget)
            .Field("PileColumns", &Machine::PileColumns)
            .Field("PileRows", &Machine::PileRows)
            .Field("PileStep", &Machine::PileStep)
            .Field("MachineVfx", &Machine::MachineVfx)
            .Field("ItemParent", &Machine::ItemParent)
            .Field("Carpet", &Machine::Carpet)
            .Field("EmployeeTargets", &Machine::EmployeeTargets)
            .Field("_removeItemDuration", &Machine::_removeItemDuration)
            .Field("_capacity", &Machine::_capacity)
            .Field("_produceItemDuration", &Machine::_produceItemDuration)
            .Field("_characters", &Machine::_characters);
        // The order of ItemPlacerList in the scene is the order in which slots fill. _itemCountInt
        // serves as opening stock while no count is saved: with 2 here and enough free slots, the
        // first start asks the pool for 2 products.
        Area<Shelf>("Shelf")
            .Field("NextObject", &Shelf::NextObject)
            .Field("CurrentItem", &Shelf::CurrentItem)
            .Field("ItemPlacerList", &Shelf::ItemPlacerList)
            .Field("Items", &Shelf::Items)
            .Field("Customers", &Shelf::Customers)
            .Field("CustomerCapacity", &Shelf::CustomerCapacity)
            .Field("Carpet", &Shelf::Carpet)
            .Field("EmployeeTargets", &Shelf::EmployeeTargets)
            .Field("CustomerTargets", &Shelf::CustomerTargets)
            .Field("_characters", &Shelf::_characters)
            .Field("_itemCountInt", &Shelf::_itemCountInt);
    }
};

void RegisterStationComponents() { StationComponentRegistration::Register(); }

}  // namespace game
