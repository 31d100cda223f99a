#include "engine/render/MeshBatch.h"

#include <algorithm>
#include <tuple>

namespace engine {
namespace {

// Scratch kept from frame to frame: batching allocates nothing once it has grown.
struct Scratch {
    std::vector<int> Order;
    std::vector<float> Distance;
    std::vector<float> GroupNearest;
};

Scratch& Buffers() {
    static thread_local Scratch scratch;
    return scratch;
}

// Cuts `order` (already sorted) into runs of equal keys.
template <class KeyFn>
void Cut(const std::vector<DrawItem>& items, const std::vector<int>& order, KeyFn key, bool keepTexture,
         std::vector<InstanceData>& instances, std::vector<MeshBatch>& batches) {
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

auto ColourKey(const DrawItem& d) {
    return std::make_tuple(d.Transparent, static_cast<int>(d.Mesh.ShapeKind), d.Mesh.Variant, d.Texture.get());
}

// Opaque groups nearest first (by their nearest member), members near to far;
// transparent items far to near.
void SortByDistance(const std::vector<DrawItem>& items, Scratch& s, const glm::vec3& eye) {
    s.Distance.assign(items.size(), 0.0f);
    for (int i : s.Order) {
        const glm::vec3 d = items[i].Centre - eye;
        s.Distance[i] = glm::dot(d, d);
    }
    std::stable_sort(s.Order.begin(), s.Order.end(), [&](int a, int b) {
        const auto ka = ColourKey(items[a]);
        const auto kb = ColourKey(items[b]);
        if (ka != kb) return ka < kb;
        return s.Distance[a] < s.Distance[b];
    });
    s.GroupNearest.assign(items.size(), 0.0f);
    for (std::size_t i = 0; i < s.Order.size();) {
        std::size_t end = i;
        while (end < s.Order.size() && ColourKey(items[s.Order[end]]) == ColourKey(items[s.Order[i]])) ++end;
        for (std::size_t j = i; j < end; ++j) s.GroupNearest[s.Order[j]] = s.Distance[s.Order[i]];
        i = end;
    }
    std::stable_sort(s.Order.begin(), s.Order.end(), [&](int a, int b) {
        const DrawItem& da = items[a];
        const DrawItem& db = items[b];
        if (da.Transparent != db.Transparent) return db.Transparent;
        if (da.Transparent) return s.Distance[a] > s.Distance[b];
        if (s.GroupNearest[a] != s.GroupNearest[b]) return s.GroupNearest[a] < s.GroupNearest[b];
        return false;  // the group's own near-to-far order stays
    });
}

}  // namespace

void MeshBatcher::ForColour(const std::vector<DrawItem>& items, std::vector<InstanceData>& instances,
                            std::vector<MeshBatch>& batches, const Frustum* view, const glm::vec3* eye) {
    Scratch& s = Buffers();
    s.Order.clear();
    for (std::size_t i = 0; i < items.size(); ++i)
        if (Seen(items[i], view)) s.Order.push_back(static_cast<int>(i));
    if (eye)
        SortByDistance(items, s, *eye);
    else
        std::stable_sort(s.Order.begin(), s.Order.end(),
                         [&](int a, int b) { return ColourKey(items[a]) < ColourKey(items[b]); });
    Cut(items, s.Order, ColourKey, true, instances, batches);
}

void MeshBatcher::ForShadow(const std::vector<DrawItem>& items, std::vector<InstanceData>& instances,
                            std::vector<MeshBatch>& batches, const Frustum* view, const std::vector<int>* subset) {
    Scratch& s = Buffers();
    s.Order.clear();
    if (subset) {
        for (int i : *subset)
            if (items[i].CastShadows && Seen(items[i], view)) s.Order.push_back(i);
    } else {
        for (std::size_t i = 0; i < items.size(); ++i)
            if (items[i].CastShadows && Seen(items[i], view)) s.Order.push_back(static_cast<int>(i));
    }
    const auto key = [](const DrawItem& d) {
        return std::make_pair(static_cast<int>(d.Mesh.ShapeKind), d.Mesh.Variant);
    };
    std::stable_sort(s.Order.begin(), s.Order.end(), [&](int a, int b) { return key(items[a]) < key(items[b]); });
    Cut(items, s.Order, key, false, instances, batches);
    for (auto& batch : batches) batch.Mesh = batch.Mesh.AsCoarse();
}

}  // namespace engine
