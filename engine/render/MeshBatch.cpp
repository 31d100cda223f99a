/*
 * Turns draw items into instanced batches. Both entry points filter item indices into a scratch
 * order, pick a mesh for each, sort the indices by a key, then let Cut copy the instances in that
 * order and open a batch wherever the key changes. Meshes must be picked before sorting, because
 * the keys read them. The scratch is shared by both passes on a thread, so each pass starts by
 * clearing the order.
 */
#include "engine/render/MeshBatch.h"

#include <algorithm>
#include <tuple>

namespace engine {
namespace {

// Scratch kept from frame to frame: batching allocates nothing once it has grown.
struct Scratch {
    // Indices into the item list, in drawing order once sorted. The other arrays are indexed by
    // item, not by position in this one.
    std::vector<int> Order;
    std::vector<float> Distance;
    std::vector<float> GroupNearest;
    std::vector<MeshKey> Meshes;  // by item index: the mesh it is drawn with this pass
};

Scratch& Buffers() {
    // One scratch per thread, so batching on two threads at once does not mix their orders.
    static thread_local Scratch scratch;
    return scratch;
}

// Cuts `order` (already sorted) into runs of equal keys.
template <class KeyFn>
void Cut(const std::vector<DrawItem>& items, const Scratch& s, KeyFn key, bool keepTexture,
         std::vector<InstanceData>& instances, std::vector<MeshBatch>& batches) {
    instances.clear();
    batches.clear();
    instances.reserve(s.Order.size());
    for (std::size_t i = 0; i < s.Order.size(); ++i) {
        const int index = s.Order[i];
        const DrawItem& item = items[index];
        // Only neighbours are compared, so a key that comes back after a different one opens a
        // second batch. Transparent items rely on this to stay in blending order.
        if (i == 0 || key(s.Order[i - 1]) != key(index)) {
            MeshBatch batch;
            batch.Mesh = s.Meshes[index];
            if (keepTexture) batch.Texture = item.Texture;
            // The batch starts where the instance list ends now; its items are appended right
            // after, so First and Count describe one unbroken slice.
            batch.First = static_cast<int>(instances.size());
            batch.Transparent = item.Transparent;
            batch.Receive = item.Receive;
            batches.push_back(std::move(batch));
        }
        ++batches.back().Count;
        instances.push_back(item.Instance);
    }
}

bool Seen(const DrawItem& item, const Frustum* view) { return !view || view->Intersects(item.Centre, item.Radius); }

// Picks each ordered item's mesh for this pass.
template <class PickFn>
void PickMeshes(const std::vector<DrawItem>& items, Scratch& s, PickFn pick) {
    // Items left out of the order keep whatever mesh an earlier pass stored, so read this only for
    // indices that are in the order.
    s.Meshes.resize(items.size());
    for (int i : s.Order) s.Meshes[i] = pick(items[i]);
}

auto MeshOrder(const MeshKey& m) { return std::make_tuple(static_cast<int>(m.ShapeKind), m.Variant, m.Detail); }

// Opaque groups nearest first (by their nearest member), members near to far;
// transparent items far to near.
template <class KeyFn>
void SortByDistance(const std::vector<DrawItem>& items, Scratch& s, const glm::vec3& eye, KeyFn key) {
    // Squared distances are enough, as they are only compared with each other.
    s.Distance.assign(items.size(), 0.0f);
    for (int i : s.Order) {
        const glm::vec3 d = items[i].Centre - eye;
        s.Distance[i] = glm::dot(d, d);
    }
    // First sort: brings equal keys together, nearest member first, so the head of each run holds
    // the group's nearest distance.
    std::stable_sort(s.Order.begin(), s.Order.end(), [&](int a, int b) {
        const auto ka = key(a);
        const auto kb = key(b);
        if (ka != kb) return ka < kb;
        return s.Distance[a] < s.Distance[b];
    });
    s.GroupNearest.assign(items.size(), 0.0f);
    for (std::size_t i = 0; i < s.Order.size();) {
        std::size_t end = i;
        while (end < s.Order.size() && key(s.Order[end]) == key(s.Order[i])) ++end;
        // Every member takes the head's distance. With squared distances 4 and 90 in one group and
        // 9 and 25 in another, the groups get 4 and 9, and the item at 90 still draws before the
        // one at 9, keeping its batch whole.
        for (std::size_t j = i; j < end; ++j) s.GroupNearest[s.Order[j]] = s.Distance[s.Order[i]];
        i = end;
    }
    // Second sort: it must be stable, so that members keep their near-to-far order and two groups
    // with equal nearest distances do not interleave.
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
                            std::vector<MeshBatch>& batches, const Frustum* view, const glm::vec3* eye,
                            const LevelOfDetail* detail) {
    Scratch& s = Buffers();
    s.Order.clear();
    for (std::size_t i = 0; i < items.size(); ++i)
        if (items[i].ColourPass && Seen(items[i], view)) s.Order.push_back(static_cast<int>(i));
    PickMeshes(items, s, [detail](const DrawItem& d) { return detail ? detail->Choose(d) : d.Mesh; });
    // Transparent leads the key, and false sorts before true, so opaque batches come first without
    // an eye too. Textures compare by address, which groups them but gives no meaningful order.
    const auto key = [&](int i) {
        return std::tuple_cat(std::make_tuple(items[i].Transparent), MeshOrder(s.Meshes[i]),
                              std::make_tuple(items[i].Texture.get(), static_cast<int>(items[i].Receive)));
    };
    if (eye)
        SortByDistance(items, s, *eye, key);
    else
        std::stable_sort(s.Order.begin(), s.Order.end(), [&](int a, int b) { return key(a) < key(b); });
    Cut(items, s, key, true, instances, batches);
}

void MeshBatcher::ForShadow(const std::vector<DrawItem>& items, std::vector<InstanceData>& instances,
                            std::vector<MeshBatch>& batches, const Frustum* view, const std::vector<int>* subset,
                            const LevelOfDetail* detail) {
    Scratch& s = Buffers();
    s.Order.clear();
    if (subset) {
        for (int i : *subset)
            if (items[i].CastShadows && Seen(items[i], view)) s.Order.push_back(i);
    } else {
        for (std::size_t i = 0; i < items.size(); ++i)
            if (items[i].CastShadows && Seen(items[i], view)) s.Order.push_back(static_cast<int>(i));
    }
    // The coarse limit applies after the pick: a round shape at level 0 or 1 goes to 2, while 3
    // and 4 stay as chosen.
    PickMeshes(items, s, [detail](const DrawItem& d) { return (detail ? detail->Choose(d) : d.Mesh).AsCoarse(); });
    const auto key = [&](int i) { return MeshOrder(s.Meshes[i]); };
    std::stable_sort(s.Order.begin(), s.Order.end(), [&](int a, int b) { return key(a) < key(b); });
    Cut(items, s, key, false, instances, batches);
}

}  // namespace engine
