/*
 * Turns a scene's state dump into the integer save keys of a fully bought store, then saves them.
 * Keys walks the dump recursively and picks the keys for a component by the fields it carries or,
 * failing that, by its type. WriteTo takes the finished map, so a caller can change entries
 * between the two calls.
 */
#include "BoughtStore.h"

#include <functional>

#include "engine/store/KeyValueStore.h"

using nlohmann::json;

namespace {

// The json is const, so operator[] cannot add a missing key: every object needs "components" and
// "children", even if empty.
void EachComponent(const json& objects, const std::function<void(const json&)>& visit) {
    for (const json& o : objects) {
        for (const json& c : o["components"]) visit(c);
        EachComponent(o["children"], visit);
    }
}

// Upgrades shorten the interval by 2 s twice and set the capacity to 10.
constexpr int IntervalCut = 4;
constexpr int UpgradedCapacity = 10;
constexpr int AllUpgradesDone = 5;

}  // namespace

std::map<std::string, int> BoughtStore::Keys(const json& sceneDump) {
    std::map<std::string, int> keys;
    std::map<std::string, json> machines;  // by object reference, for the upgraders
    EachComponent(sceneDump["objects"], [&](const json& c) {
        const std::string type = c.value("type", "");
        // Tested by fields before any type name, so a component with a string ID and a
        // CurrentState never reaches the branches below.
        if (c.contains("ID") && c["ID"].is_string() && c.contains("CurrentState")) {
            const std::string id = c["ID"].get<std::string>();
            keys[id + "InteactableState"] = 1;
            keys[id + "CostInt"] = 0;
            // A shelf keeps its stock as a count; the store is left with every shelf full.
            if (type == "Shelf" && c.contains("ItemPlacerList"))
                keys[id + "ItemCount"] = static_cast<int>(c["ItemPlacerList"].size());
            if (c.contains("_produceItemDuration") && c.contains("_capacity")) {
                // A dumped duration of 10 is saved as 6; get<int> drops a fraction before the cut.
                keys[id + "ProduceItemInt"] = c["_produceItemDuration"].get<int>() - IntervalCut;
                keys[id + "CapacityInt"] = UpgradedCapacity;
            }
        } else if (type == "UpgradeMachine" && c.contains("ID")) {
            // A numeric ID of 7 gives the key "7machineupgradecount".
            const std::string id =
                c["ID"].is_string() ? c["ID"].get<std::string>() : std::to_string(c["ID"].get<int>());
            keys[id + "machineupgradecount"] = AllUpgradesDone;
            keys[id + "Machineupgradecost"] = 0;
        } else if (type == "HROffice") {
            keys["HrOfiiceState"] = 1;
            keys["HrOfiiceCostInt"] = 0;
        } else if (type == "ManagerOffice") {
            keys["ManagerOfiiceState"] = 1;
            keys["ManagerOfiiceCostInt"] = 0;
        } else if (type == "TutorialMoney") {
            keys["TutorialMoney"] = 0;
        }
    });
    return keys;
}

void BoughtStore::WriteTo(const std::map<std::string, int>& keys, engine::KeyValueStore& store) {
    for (const auto& [key, value] : keys) store.SetInt(key, value);
    store.Flush();
}
