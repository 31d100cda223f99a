/*
 * Picks the mesh a part shares with others of its shape, with capsules split further by
 * proportion.
 */
#include "engine/render/CharacterPart.h"

#include <algorithm>
#include <cmath>

namespace engine {

MeshKey CharacterPart::Mesh() const {
    MeshKey key{ShapeKind, 0};
    // A capsule 1 wide and 2.5 tall gives 2.5 * 20 = 50; the clamp keeps variants within 20 to
    // 400.
    if (ShapeKind == Shape::Capsule)
        key.Variant = static_cast<int>(std::lround(std::clamp(Size.y / std::max(Size.x, 1e-4f), 1.0f, 20.0f) * 20.0f));
    return key;
}

}  // namespace engine
