/*
 * Times the baking of a navigation mesh and a path search over it, both on the store layout shared
 * with the tests. Either benchmark stops with an error when its bake fails.
 */
#include "engine/nav/NavMesh.h"
#include "tests/nav/NavStoreLayout.h"

#include <benchmark/benchmark.h>

#include <stdexcept>

namespace {

// The layout is made once outside the loop, while a fresh mesh is built and destroyed in each
// iteration and so is part of the time.
void BakeStore(benchmark::State& state) {
    const engine::NavBuildInput input = engine::test::MakeStoreLayout();
    for (auto _ : state) {
        engine::NavMesh mesh;
        const engine::NavBakeResult result = mesh.Bake(input);
        if (!result) {
            state.SkipWithError(result.Error.c_str());
            return;
        }
        benchmark::DoNotOptimize(mesh.PolygonCount());
    }
}
BENCHMARK(BakeStore)->Unit(benchmark::kMillisecond);

void PathAcrossStore(benchmark::State& state) {
    engine::NavMesh mesh;
    // Baked before the loop, so that only the searches are timed.
    if (const engine::NavBakeResult result = mesh.Bake(engine::test::MakeStoreLayout()); !result) {
        state.SkipWithError(result.Error.c_str());
        return;
    }
    // Corner to corner, past every row of shelves.
    const glm::vec3 start(-18.5f, 0.0f, -18.5f);
    const glm::vec3 end(18.5f, 0.0f, 16.0f);
    std::size_t corners = 0;
    for (auto _ : state) {
        engine::NavPath path = mesh.FindPath(start, end);
        // An incomplete path would stand for a different search, so its time is not reported.
        if (path.Status != engine::NavPathStatus::Complete) {
            state.SkipWithError("path across the store is not complete");
            return;
        }
        corners = path.Corners.size();
        benchmark::DoNotOptimize(path.Corners.data());
    }
    state.counters["corners"] = static_cast<double>(corners);
    state.counters["polygons"] = mesh.PolygonCount();
}
BENCHMARK(PathAcrossStore)->Unit(benchmark::kMicrosecond);

}  // namespace
