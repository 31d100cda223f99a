// The CPU side of a frame without any GL: gathering 2,000 renderers and batching them.
#include <benchmark/benchmark.h>

#include "engine/render/Camera.h"
#include "engine/render/Frustum.h"
#include "engine/render/MeshBatch.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SceneCollector.h"
#include "engine/scene/World.h"

namespace engine {
namespace {

// The world is built once, outside the timing. Each iteration then gathers the items again and
// batches them twice, for shadow and for colour, against one camera frustum.
void BM_GatherAndBatch2000(benchmark::State& state) {
    World world;
    Object& cameraObject = world.CreateObject("Camera");
    cameraObject.SetPosition({0, 15, -12});
    Camera& camera = cameraObject.AddComponent<Camera>();
    // No window exists here to supply a size, so the viewport is set by hand.
    camera.SetViewportSize({540, 960});
    for (int i = 0; i < 2000; ++i) {
        Object& o = world.CreateObject("Item");
        // Item 850 gets column 10, layer 2 and row 42 % 20 = 2, so it sits at (4.0, 0.9, 0.8).
        o.SetPosition({(i % 20) * 0.4f, (i / 400) * 0.45f, ((i / 20) % 20) * 0.4f});
        o.AddComponent<MeshRenderer>().ShapeKind = static_cast<Shape>(i % 6);
    }
    // Declared outside the loop so that their storage can be reused from one iteration to the
    // next.
    SceneCollector collector;
    std::vector<DrawItem> items;
    std::vector<InstanceData> instances;
    std::vector<MeshBatch> batches;
    for (auto _ : state) {
        collector.Collect(world, items);
        const Frustum view(camera.ViewProjection());
        MeshBatcher::ForShadow(items, instances, batches, &view);
        MeshBatcher::ForColour(items, instances, batches, &view);
        benchmark::DoNotOptimize(instances.data());
    }
    state.counters["items"] = static_cast<double>(items.size());
}
BENCHMARK(BM_GatherAndBatch2000)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace engine
