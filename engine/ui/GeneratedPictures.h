#pragma once
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/ui/Picture.h"

namespace engine {

// The pictures the game's screens use, drawn by code so the game ships no art files.
// Shapes meant to be tinted by a widget's colour (rounded rectangle, circle, ring, gear,
// arrow) are white; the rest carry their own colours.
class GeneratedPictures {
public:
    // Makes the picture called `name` ("Coin"), with `tint` for the product icons;
    // nullptr when no generator has that name.
    static std::shared_ptr<Picture> Make(const std::string& name, glm::vec4 tint, const std::string& key);
    static bool Knows(const std::string& name);
    static std::vector<std::string> Names();
};

}  // namespace engine
