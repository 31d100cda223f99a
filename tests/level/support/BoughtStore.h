#pragma once
#include <map>
#include <string>

#include <nlohmann/json.hpp>

namespace engine {
class KeyValueStore;
}

// What a player who has bought the whole store has saved, worked out from a state dump of
// the store's scene: every purchasable area open and paid, every machine upgrade done (with
// the machines' saved interval and capacity to match), every shelf full, both offices open,
// the tutorial money collected.
class BoughtStore {
public:
    static std::map<std::string, int> Keys(const nlohmann::json& sceneDump);
    static void WriteTo(const std::map<std::string, int>& keys, engine::KeyValueStore& store);
};
