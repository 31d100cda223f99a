#pragma once
#include <memory>

#include "engine/render/InstanceData.h"
#include "engine/render/MeshKey.h"
#include "engine/ui/Picture.h"

namespace engine {

// One primitive to draw this frame, gathered from the scene.
struct DrawItem {
    MeshKey Mesh;
    std::shared_ptr<const Picture> Texture;  // null: untextured
    InstanceData Instance;
    bool Transparent = false;
    bool CastShadows = true;
};

}  // namespace engine
