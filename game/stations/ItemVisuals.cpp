/*
 * Switches the mesh renderers under a product together; a single disabled one makes the product
 * count as hidden, and a product with none counts as shown.
 */
#include "game/stations/ItemVisuals.h"

#include "engine/render/MeshRenderer.h"
#include "engine/scene/Object.h"

namespace game {

void ItemVisuals::Show(engine::Object& product, bool shown) {
    for (engine::MeshRenderer* mesh : product.GetComponentsInChildren<engine::MeshRenderer>(true))
        mesh->SetEnabled(shown);
}

bool ItemVisuals::Shown(const engine::Object& product) {
    for (const engine::MeshRenderer* mesh : product.GetComponentsInChildren<engine::MeshRenderer>(true))
        if (!mesh->Enabled()) return false;
    return true;
}

}  // namespace game
