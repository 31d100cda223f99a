#pragma once
#include <stdexcept>
#include <string>

namespace engine {

// A scene or template file that cannot be loaded. The message names the file, the object
// path, the component and field, and what was expected.
struct SceneError : std::runtime_error {
    explicit SceneError(const std::string& message) : std::runtime_error(message) {}
};

}  // namespace engine
