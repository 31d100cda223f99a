/*
 * Sorts the scene's draw items by what they belong to and sums the index counts of the meshes
 * picked for them. Count collects the items once, then filters that list twice, by the camera's
 * frustum and by the light's, and sends what passes through KindOf and Add into the tallies.
 */
#include "VertexCensus.h"

#include <unordered_map>
#include <vector>

#include "engine/render/Camera.h"
#include "engine/render/CharacterModel.h"
#include "engine/render/Frustum.h"
#include "engine/render/LevelOfDetail.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/PrimitiveMeshBuilder.h"
#include "engine/render/SceneCollector.h"
#include "engine/render/ShadowFrustum.h"
#include "engine/scene/World.h"
#include "game/stations/Item.h"
#include "game/stations/Money.h"

namespace {

// Building a mesh just to count its indices is slow, so each distinct key is built once and its
// count kept for the life of the process. The cache is shared without a lock, so calls must not
// overlap across threads.
long long IndicesOf(const engine::MeshKey& key) {
    static std::unordered_map<engine::MeshKey, long long, engine::MeshKeyHash> counts;
    auto it = counts.find(key);
    if (it == counts.end())
        it = counts.emplace(key, static_cast<long long>(engine::PrimitiveMeshBuilder::Build(key).Indices.size())).first;
    return it->second;
}

// The order of the tests decides: a renderer under both a game::Item and a CharacterModel counts
// as a product. An item with no source counts as a character, and a source that is set must be a
// MeshRenderer, since the cast does not check.
VertexCensus::Kind KindOf(const engine::DrawItem& item) {
    const auto* renderer = static_cast<const engine::MeshRenderer*>(item.Source);
    if (!renderer) return VertexCensus::Characters;
    if (renderer->GetComponentInParent<game::Item>()) return VertexCensus::Products;
    if (renderer->GetComponentInParent<game::Money>()) return VertexCensus::Money;
    if (renderer->GetComponentInParent<engine::CharacterModel>()) return VertexCensus::Characters;
    // What no owner claims is split by size: a radius of 2.5 is still a prop, 3 is floor or wall.
    if (item.Radius > 2.5f) return VertexCensus::FloorWalls;
    return VertexCensus::Props;
}

void Add(VertexCensus::Pass& pass, VertexCensus::Kind kind, const engine::MeshKey& key) {
    pass.Kinds[kind].Vertices += IndicesOf(key);
    ++pass.Kinds[kind].Primitives;
}

}  // namespace

long long VertexCensus::Pass::Total() const {
    long long total = 0;
    for (const Tally& t : Kinds) total += t.Vertices;
    return total;
}

const char* VertexCensus::Name(Kind kind) {
    // Must keep the order of the Kind enum, which indexes it.
    static const char* names[KindCount] = {"products", "money", "characters", "props", "floor_walls"};
    return names[kind];
}

void VertexCensus::Count(const engine::World& world, int heightPixels, bool detailBySize) {
    // Cleared before the camera check, so a world without a camera reports zeros and not the
    // previous call's counts.
    Main = {};
    Shadow = {};
    std::vector<engine::DrawItem> items;
    engine::SceneCollector().Collect(world, items);
    const engine::Camera* camera = engine::Camera::FindMain(world);
    const engine::Light* light = engine::Light::FindMain(world);
    if (!camera) return;
    // The meshes the renderer picks: by size on screen, and coarse in the shadow map.
    const engine::Frustum view(camera->ViewProjection());
    const engine::LevelOfDetail detail(camera->ViewProjection(), static_cast<float>(heightPixels));
    for (const engine::DrawItem& item : items)
        if (view.Intersects(item.Centre, item.Radius))
            Add(Main, KindOf(item), detailBySize ? detail.Choose(item) : item.Mesh);
    if (!light || !light->Shadows) return;
    const glm::vec3 focus = engine::ShadowFrustum::FocusOf(camera->Owner().Position(), camera->Owner().Forward(),
                                                           light->ShadowDistance * 1.5f);
    const glm::mat4 lightViewProjection =
        engine::ShadowFrustum::Compute(light->Direction(), focus, light->ShadowDistance, ShadowMapSize);
    const engine::Frustum lit(lightViewProjection);
    const engine::LevelOfDetail shadowDetail(lightViewProjection, static_cast<float>(ShadowMapSize), 2.0f,
                                             engine::MeshKey::CoarseDetail);
    // Starts again from all items, since a caster outside the camera's view can still throw a
    // shadow into it. The coarse form is taken even with detailBySize off.
    for (const engine::DrawItem& item : items)
        if (item.CastShadows && lit.Intersects(item.Centre, item.Radius))
            Add(Shadow, KindOf(item), (detailBySize ? shadowDetail.Choose(item) : item.Mesh).AsCoarse());
}
