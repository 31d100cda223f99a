#pragma once
#include <memory>

#include <glm/glm.hpp>

#include "engine/render/InstanceData.h"
#include "engine/render/MeshKey.h"
#include "engine/ui/Picture.h"

namespace engine {

// How the colour pass shades an item's shadow (see ShadowReceivers).
enum class ShadowReceive : unsigned char {
    Self,  // only its own: the faces turned from the light are in shadow
    Map,   // looked up in the shadow map per pixel: another caster's shadow may fall on it
    None,  // never in shadow (unlit, or outside the shadow map)
};

// One primitive to draw this frame, gathered from the scene.
struct DrawItem {
    MeshKey Mesh;
    std::shared_ptr<const Picture> Texture;  // null: untextured
    InstanceData Instance;
    bool Transparent = false;
    bool CastShadows = true;
    ShadowReceive Receive = ShadowReceive::Map;
    // False for a box drawn in pieces instead (it still casts as one).
    bool ColourPass = true;
    // What drew it (a MeshRenderer); null for parts that are posed every frame. Lets the
    // shadow cache notice what keeps still from frame to frame.
    const void* Source = nullptr;
    // A sphere around the drawn shape, world space, for culling.
    glm::vec3 Centre{0.0f};
    float Radius = 0.0f;

    void ComputeBounds();
};

}  // namespace engine
