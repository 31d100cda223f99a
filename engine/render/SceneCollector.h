#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/DrawItem.h"

namespace engine {

class Component;
class World;

// Gathers what the scene shows this frame: every live MeshRenderer and the parts of every
// live CharacterModel. GPU-free, so tests can check what would be drawn.
class SceneCollector {
public:
    // Finds the picture of a texture name; may return null (drawn untextured).
    using TextureLookup =
        std::function<std::shared_ptr<const Picture>(const std::string& name, const Component& owner)>;

    explicit SceneCollector(TextureLookup textures = nullptr) : _textures(std::move(textures)) {}

    // Replaces `out` with this frame's items.
    void Collect(const World& world, std::vector<DrawItem>& out) const;

private:
    TextureLookup _textures;
};

}  // namespace engine
