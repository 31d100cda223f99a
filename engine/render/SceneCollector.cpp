/*
 * Flattens the world into one list of draw items, renderers first and then the parts of
 * characters, in the order the world hands them over. Collect keeps nothing between calls and
 * clears the list first, so a caller can reuse one vector. Only renderer items get a texture, a
 * Source and a transparency flag here.
 */
#include "engine/render/SceneCollector.h"

#include "engine/render/CharacterModel.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/World.h"

namespace engine {

void SceneCollector::Collect(const World& world, std::vector<DrawItem>& out) const {
    out.clear();
    for (MeshRenderer* r : world.Components<MeshRenderer>()) {
        if (!r->IsActiveAndEnabled() || r->Colour.a <= 0.0f) continue;
        DrawItem item;
        item.Mesh = r->Mesh();
        if (!r->Texture.empty() && _textures) item.Texture = _textures(r->Texture, *r);
        item.Instance = InstanceData::From(r->ModelMatrix(), r->Colour, r->Unlit);
        // An alpha of 0.5 makes the item transparent, which also stops it casting a shadow
        // whatever CastShadows says.
        item.Transparent = r->Colour.a < 0.999f;
        item.CastShadows = r->CastShadows && !item.Transparent;
        item.Source = r;
        item.ComputeBounds();
        out.push_back(std::move(item));
    }
    for (CharacterModel* c : world.Components<CharacterModel>()) {
        if (!c->IsActiveAndEnabled()) continue;
        const glm::mat4 toWorld = c->Owner().LocalToWorldMatrix();
        for (const CharacterPart& part : c->Parts()) {
            DrawItem item;
            item.Mesh = part.Mesh();
            // Local places the part within the character, so it must apply before the owner's
            // matrix.
            item.Instance = InstanceData::From(toWorld * part.Local, part.Colour, false);
            // The eyes sit on the head, inside its shadow: casting their own adds nothing.
            item.CastShadows = part.PartRole != CharacterPart::Role::Eye;
            item.ComputeBounds();
            out.push_back(std::move(item));
        }
    }
}

}  // namespace engine
