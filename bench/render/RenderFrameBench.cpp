// Frame time of a store-sized scene under the real renderer. Needs an X display: run as
//   xvfb-run -a -s "-screen 0 1280x1024x24" build/<dir>/bench/render/render_bench
// MC_BENCH_SCREENSHOT=file.png saves the last frame of each case there.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <string>

#include <epoxy/gl.h>

#include "engine/platform/DisplayProbe.h"
#include "engine/platform/PlatformService.h"
#include "engine/platform/SdlPlatform.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderComponents.h"
#include "engine/render/RenderService.h"
#include "engine/scene/MathUtil.h"
#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiService.h"
#include "engine/ui/UiText.h"

namespace engine {
namespace {

// platform and render point at services that world owns, so they are valid only while world lives
// and must not be deleted through these pointers.
struct Scene {
    World world;
    SdlPlatform* platform = nullptr;
    RenderService* render = nullptr;
};

// The platform goes in before the render service, whose constructor takes a reference to it. The
// scene lives on the heap, so returning it moves a pointer and the World keeps its address.
std::unique_ptr<Scene> MakeScene(glm::ivec2 size, int primitives, int texts, RenderSettings settings) {
    auto scene = std::make_unique<Scene>();
    World& world = scene->world;
    WindowSettings window;
    window.Size = size;
    // With VSync on, a frame could wait for the display's refresh, and the timings would show the
    // monitor's rate instead of the renderer's cost.
    window.VSync = false;
    auto platform = std::make_unique<SdlPlatform>(window);
    // Taken before the move below, which leaves the local unique_ptr empty.
    scene->platform = platform.get();
    world.AddService<PlatformService>(std::move(platform));
    world.AddService<UiService>();
    scene->render = &world.AddService<RenderService>(*scene->platform, settings);

    Object& camera = world.CreateObject("Camera");
    camera.SetPosition({0, 15, -12});
    camera.SetRotation(EulerToQuat({50, 0, 0}));
    camera.AddComponent<Camera>().FieldOfView = 50.0f;
    Object& sun = world.CreateObject("Sun");
    sun.SetRotation(EulerToQuat({50, 30, 0}));
    sun.AddComponent<Light>();
    Object& floor = world.CreateObject("Floor");
    auto& floorMesh = floor.AddComponent<MeshRenderer>();
    floorMesh.ShapeKind = Shape::Plane;
    floorMesh.Size = {40, 1, 40};
    floorMesh.Colour = {0.93f, 0.88f, 0.78f, 1};

    // Piles of products, 20 x 20 x 5, all six shapes, every one of them in view.
    const Shape shapes[] = {Shape::Box, Shape::Cylinder, Shape::Sphere, Shape::Capsule, Shape::Cone, Shape::Box};
    const glm::vec4 palette[] = {{0.95f, 0.45f, 0.45f, 1},
                                 {0.45f, 0.7f, 0.95f, 1},
                                 {0.55f, 0.85f, 0.55f, 1},
                                 {0.98f, 0.8f, 0.4f, 1},
                                 {0.75f, 0.6f, 0.9f, 1}};
    for (int i = 0; i < primitives; ++i) {
        Object& o = world.CreateObject("Item " + std::to_string(i));
        // Columns fill first, then rows, then layers of 400. Item 1234 gets column 14, row 61 % 20
        // = 1 and layer 3, so it sits at about (1.8, 1.6, -1.1).
        const int column = i % 20, row = (i / 20) % 20, layer = i / 400;
        o.SetPosition({-3.8f + column * 0.4f, 0.25f + layer * 0.45f, -1.5f + row * 0.4f});
        // 37 and 360 share no factor, so the yaw takes 360 different values before it repeats:
        // item 10 is turned by 370 % 360 = 10 degrees.
        o.SetRotation(EulerToQuat({0, static_cast<float>(i * 37 % 360), 0}));
        auto& mesh = o.AddComponent<MeshRenderer>();
        // Shape repeats every 6 items and colour every 5, so a pairing comes back after 30. Box is
        // listed twice and makes up about a third of the pile.
        mesh.ShapeKind = shapes[i % 6];
        mesh.Size = {0.3f, 0.4f, 0.3f};
        mesh.Colour = palette[i % 5];
    }

    Object& canvas = world.CreateObject("Hud");
    canvas.AddComponent<Canvas>();
    for (int i = 0; i < texts; ++i) {
        Object& label = world.CreateObject("Label " + std::to_string(i), &canvas);
        auto& rect = label.AddComponent<UiRect>();
        // Five labels to a row: label 7 is in column 2 of row 1, at (0, -810). With 100 labels the
        // last row is at y = 810.
        rect.AnchoredPosition = {-400.0f + (i % 5) * 200.0f, -900.0f + (i / 5) * 90.0f};
        rect.SizeDelta = {190, 80};
        auto& text = label.AddComponent<UiText>();
        // Every label has a different string, from 1000$ to 1693$ with 100 labels.
        text.Text = std::to_string(1000 + i * 7) + "$";
        text.FontSize = 40;
        text.Colour = {0.15f, 0.15f, 0.2f, 1};
    }
    return scene;
}

void Frame(benchmark::State& state, glm::ivec2 size, int primitives, int texts, RenderSettings settings) {
    // Checked before MakeScene, which creates the window. The case then ends with an error message
    // and never enters the timed loop.
    if (!DisplayAvailable()) {
        state.SkipWithError("no display available; run under xvfb-run");
        return;
    }
    auto scene = MakeScene(size, primitives, texts, settings);
    // Warm the caches: meshes, text pictures, the frame buffers.
    for (int i = 0; i < 3; ++i) scene->world.Step(1.0f / 60.0f);
    // Finishes the GPU work of the warm-up frames, which would otherwise be charged to the first
    // timed frame.
    glFinish();
    for (auto _ : state) {
        scene->world.Step(1.0f / 60.0f);
        // GL commands may only be queued when Step returns. Waiting for them makes each iteration
        // cover the drawing itself, not just its submission.
        glFinish();
    }
    if (const char* shot = std::getenv("MC_BENCH_SCREENSHOT")) scene->render->SaveScreenshot(shot);
    const RenderStats& stats = scene->render->Stats();
    state.counters["instances"] = stats.Instances;
    state.counters["draw_calls"] = stats.DrawCalls;
    state.counters["ui_quads"] = stats.UiQuads;
    state.counters["width"] = scene->platform->DrawableSize().x;
    state.counters["height"] = scene->platform->DrawableSize().y;
    // kIsRate divides the count by the measured time: 300 iterations in 3 seconds show as 100.
    state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

void BM_Frame_540x960(benchmark::State& s) { Frame(s, {540, 960}, 2000, 100, {}); }
void BM_Frame_1080x1920(benchmark::State& s) { Frame(s, {1080, 1920}, 2000, 100, {}); }
// The settings are filled by position, so reordering the fields of RenderSettings would change
// what this case measures.
void BM_Frame_540x960_NoMsaa(benchmark::State& s) { Frame(s, {540, 960}, 2000, 100, {0, 2048}); }
void BM_Frame_1080x1920_NoMsaa(benchmark::State& s) { Frame(s, {1080, 1920}, 2000, 100, {0, 2048}); }
void BM_Frame_540x960_Shadow1024(benchmark::State& s) { Frame(s, {540, 960}, 2000, 100, {4, 1024}); }
void BM_Frame_540x960_PrimitivesOnly(benchmark::State& s) { Frame(s, {540, 960}, 2000, 0, {}); }
// The baseline: camera, sun, floor and an empty canvas are still there.
void BM_Frame_540x960_Empty(benchmark::State& s) { Frame(s, {540, 960}, 0, 0, {}); }

// Wall time is used because glFinish can wait for the GPU without using CPU time, which a CPU
// clock would miss.
BENCHMARK(BM_Frame_540x960)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Frame_1080x1920)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Frame_540x960_NoMsaa)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Frame_1080x1920_NoMsaa)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Frame_540x960_Shadow1024)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Frame_540x960_PrimitivesOnly)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Frame_540x960_Empty)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace engine
