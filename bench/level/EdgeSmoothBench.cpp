// The edge smoothing alone, on a real frame of the whole store: the store is played in
// once with the smoothing off, its frame is read back and uploaded as a texture, and each
// iteration smooths that texture into an off-screen frame that is then blitted to the
// window (window:0), or straight into the window (window:1), and waits for the driver. Needs an X display; the figures
// that matter are on four cores of software GL:
//   LP_NUM_THREADS=4 taskset -c 2-5 xvfb-run -a -s "-screen 0 1280x1024x24"
//     build/release/bench/level/level_bench --benchmark_filter=EdgeSmooth
// busy_ms is the CPU time of every thread (the rasterizer's too) per iteration, which a
// machine loaded by other work disturbs less than the wall time.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstring>
#include <ctime>
#include <memory>
#include <vector>

#include <epoxy/gl.h>

#include "BoughtStore.h"
#include "LevelWorld.h"
#include "engine/platform/DisplayProbe.h"
#include "engine/platform/SdlPlatform.h"
#include "engine/render/EdgeSmoothPass.h"
#include "engine/render/RenderService.h"
#include "engine/scene/World.h"

namespace {

// A frame of the bought, staffed store in play, unsmoothed, and the world that drew it
// (its window keeps the GL context current).
struct SmoothingInput {
    std::unique_ptr<LevelWorld> Level;
    engine::Picture Frame{"frame", 1, 1};
};

double ProcessCpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + 1e-9 * static_cast<double>(t.tv_nsec);
}

SmoothingInput StoreFrameToSmooth(glm::ivec2 size) {
    LevelWorld fresh;
    fresh.ReachMainMenu();
    const auto keys = BoughtStore::Keys(fresh.Dump());
    engine::WindowSettings window;
    window.Size = size;
    window.VSync = false;
    engine::RenderSettings render;
    render.Samples = 0;
    render.EdgeSmoothing = false;
    SmoothingInput input;
    input.Level = std::make_unique<LevelWorld>(keys, std::make_unique<engine::SdlPlatform>(window), render);
    if (!input.Level->ReachMainMenu() || !input.Level->TapStart()) {
        input.Level.reset();
        return input;
    }
    input.Level->Run(6.0);
    input.Frame = input.Level->World().FindService<engine::RenderService>()->ReadPixels();
    return input;
}

void EdgeSmooth(benchmark::State& state) {
    if (!engine::DisplayAvailable()) {
        state.SkipWithError("no display");
        return;
    }
    const glm::ivec2 size(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    SmoothingInput input = StoreFrameToSmooth(size);
    if (!input.Level) {
        state.SkipWithError("the store did not start");
        return;
    }
    const engine::Picture& frame = input.Frame;
    // GL's first row is the bottom one.
    std::vector<std::uint8_t> rows(frame.Pixels().size());
    const std::size_t stride = static_cast<std::size_t>(frame.Width()) * 4;
    for (int y = 0; y < frame.Height(); ++y)
        std::memcpy(rows.data() + stride * y, frame.Pixels().data() + stride * (frame.Height() - 1 - y), stride);

    GLuint texture = 0, fbo = 0, colour = 0, depth = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, frame.Width(), frame.Height(), 0, GL_RGBA, GL_UNSIGNED_BYTE, rows.data());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glGenRenderbuffers(1, &colour);
    glBindRenderbuffer(GL_RENDERBUFFER, colour);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, frame.Width(), frame.Height());
    glGenRenderbuffers(1, &depth);
    glBindRenderbuffer(GL_RENDERBUFFER, depth);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, frame.Width(), frame.Height());
    glGenFramebuffers(1, &fbo);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colour);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, depth);

    {
        engine::EdgeSmoothPass pass;
        const bool intoWindow = state.range(2) != 0;
        const double cpuStart = ProcessCpuSeconds();
        for (auto _ : state) {
            glBindFramebuffer(GL_FRAMEBUFFER, intoWindow ? 0 : fbo);
            glStencilMask(0xFF);
            glClear(GL_STENCIL_BUFFER_BIT);
            pass.Draw(texture, {frame.Width(), frame.Height()});
            if (!intoWindow) {
                glBindFramebuffer(GL_READ_FRAMEBUFFER, fbo);
                glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
                glBlitFramebuffer(0, 0, frame.Width(), frame.Height(), 0, 0, frame.Width(), frame.Height(),
                                  GL_COLOR_BUFFER_BIT, GL_NEAREST);
            }
            glFinish();
        }
        state.counters["busy_ms"] = 1000.0 * (ProcessCpuSeconds() - cpuStart) / static_cast<double>(state.iterations());
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glDeleteFramebuffers(1, &fbo);
    glDeleteRenderbuffers(1, &colour);
    glDeleteRenderbuffers(1, &depth);
    glDeleteTextures(1, &texture);
}
BENCHMARK(EdgeSmooth)
    ->ArgNames({"w", "h", "window"})
    ->Args({540, 960, 0})
    ->Args({540, 960, 1})
    ->Args({1080, 1920, 0})
    ->Args({1080, 1920, 1})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace
