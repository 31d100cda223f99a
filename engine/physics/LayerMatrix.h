#pragma once
#include <array>
#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>

namespace engine {

// Which object layers (0..31) collide with which. Symmetric; by default everything collides.
// The same matrix filters solid collisions and trigger contacts.
class LayerMatrix {
public:
    static constexpr int LayerCount = 32;

    LayerMatrix();

    bool Collides(int a, int b) const;
    // Throws std::out_of_range for a layer outside 0..31.
    void Set(int a, int b, bool collide);
    void Reset();
    bool operator==(const LayerMatrix&) const = default;

    // Reads a scene's "collisionLayers" setting: {"ignore": [[a, b], ...]}, the pairs of
    // layers that pass through each other. `where` names the file in error messages.
    static LayerMatrix FromSettings(const nlohmann::json& collisionLayers, const std::string& where);
    nlohmann::json ToSettings() const;

private:
    std::array<std::uint32_t, LayerCount> _rows;
};

}  // namespace engine
