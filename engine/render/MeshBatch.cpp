#include "engine/render/MeshBatch.h"

#include <algorithm>
#include <tuple>

namespace engine {
namespace {

// Sorts `order` by `key` and cuts it into runs of equal keys.
template <class KeyFn>
void Build(const std::vector<DrawItem>& items, std::vector<int>& order, KeyFn key, bool keepTexture,
           std::vector<InstanceData>& instances, std::vector<MeshBatch>& batches) {
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return key(items[a]) < key(items[b]); });
    instances.clear();
    batches.clear();
    instances.reserve(order.size());
    for (std::size_t i = 0; i < order.size(); ++i) {
        const DrawItem& item = items[order[i]];
        if (i == 0 || key(items[order[i - 1]]) != key(item)) {
            MeshBatch batch;
            batch.Mesh = item.Mesh;
            if (keepTexture) batch.Texture = item.Texture;
            batch.First = static_cast<int>(instances.size());
            batch.Transparent = item.Transparent;
            batches.push_back(std::move(batch));
        }
        ++batches.back().Count;
        instances.push_back(item.Instance);
    }
}

bool Seen(const DrawItem& item, const Frustum* view) { return !view || view->Intersects(item.Centre, item.Radius); }

}  // namespace

void MeshBatcher::ForColour(const std::vector<DrawItem>& items, std::vector<InstanceData>& instances,
                            std::vector<MeshBatch>& batches, const Frustum* view) {
    std::vector<int> order;
    order.reserve(items.size());
    for (std::size_t i = 0; i < items.size(); ++i)
        if (Seen(items[i], view)) order.push_back(static_cast<int>(i));
    Build(
        items, order,
        [](const DrawItem& d) {
            return std::make_tuple(d.Transparent, static_cast<int>(d.Mesh.ShapeKind), d.Mesh.Variant, d.Texture.get());
        },
        true, instances, batches);
}

void MeshBatcher::ForShadow(const std::vector<DrawItem>& items, std::vector<InstanceData>& instances,
                            std::vector<MeshBatch>& batches, const Frustum* view) {
    std::vector<int> order;
    order.reserve(items.size());
    for (std::size_t i = 0; i < items.size(); ++i)
        if (items[i].CastShadows && Seen(items[i], view)) order.push_back(static_cast<int>(i));
    Build(
        items, order,
        [](const DrawItem& d) { return std::make_pair(static_cast<int>(d.Mesh.ShapeKind), d.Mesh.Variant); }, false,
        instances, batches);
    for (auto& batch : batches) batch.Mesh = batch.Mesh.AsCoarse();
}

}  // namespace engine
