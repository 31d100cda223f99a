#pragma once
#include <nlohmann/json.hpp>

namespace engine {

class World;

// The state of every object as JSON: name, path, activity, local and world transform and
// every described field of its components. Used by tests and bug reports.
class StateDump {
public:
    static nlohmann::json Dump(const World& world);
};

}  // namespace engine
