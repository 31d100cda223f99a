#pragma once

namespace engine {
class Object;
}

namespace game {

class Customer;
class Machine;
class Shelf;

// The stations' few calls into the level: registering with the level registry, the
// tutorial's last object and the upgrade button it shows, and the register's queue.
// Each does nothing when the level lacks that part.
class StationLevel {
public:
    StationLevel() = delete;

    static void AddMachine(Machine& machine);
    static void AddShelf(Shelf& shelf);
    // The registry's TutorialLastObject; nullptr without one.
    static engine::Object* TutorialLastObject();
    // Shows the upgrade button of the always-on screen group.
    static void ShowUpgradeButton();
    // Puts a customer that has all it wanted into the register's queue.
    static void AddToRegisterQueue(Customer& customer);
};

}  // namespace game
