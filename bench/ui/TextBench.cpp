/*
 * Compares drawing text with an empty cache against drawing it with a filled one, first for a
 * single line and then for a whole screen of widgets. The cold runs clear the cache inside the
 * timed loop, so the clearing is part of their time. The warm runs draw once before the loop to
 * fill the cache. TextScreen builds the widgets through the scene builder, and its draw list is
 * then built anew in every iteration.
 */
#include <string>
#include <vector>

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include "engine/scene/SceneBuilder.h"
#include "engine/scene/World.h"
#include "engine/ui/TextRenderer.h"
#include "engine/ui/UiComponents.h"
#include "engine/ui/UiService.h"

namespace {

using json = nlohmann::json;

// One line as the money display shows it, at the pixel size of a phone window.
void BM_TextLineCold(benchmark::State& state) {
    engine::TextRenderer text;
    const int px = static_cast<int>(state.range(0));
    for (auto _ : state) {
        text.ClearCache();
        benchmark::DoNotOptimize(text.Line("12.35K", px, true));
    }
    state.SetLabel(std::to_string(px) + " px");
}
BENCHMARK(BM_TextLineCold)->Arg(24)->Arg(48)->Arg(96);

void BM_TextLineWarm(benchmark::State& state) {
    engine::TextRenderer text;
    const int px = static_cast<int>(state.range(0));
    // Fills the cache with the same text, size and flag that the loop asks for.
    text.Line("12.35K", px, true);
    for (auto _ : state) benchmark::DoNotOptimize(text.Line("12.35K", px, true));
    state.SetLabel(std::to_string(px) + " px");
}
BENCHMARK(BM_TextLineWarm)->Arg(24)->Arg(48)->Arg(96);

// A screen of text widgets (price labels, levels, the money display) drawn into the
// frame's draw list: every line rendered anew, or every line from the cache.
class TextScreen {
public:
    explicit TextScreen(int widgets) {
        engine::RegisterUiComponents();
        ui = &world.AddService<engine::UiService>();
        ui->SetScreenSize(540, 960);
        json children = json::array();
        // No two widgets show the same text: the level repeats every four, but the second number
        // grows by 50, so widget 0 reads "Lv.1  0" and widget 5 "Lv.2  250". Rows are 20 apart and
        // 60 high, so neighbours overlap.
        for (int i = 0; i < widgets; ++i) {
            children.push_back(
                {{"name", "T" + std::to_string(i)},
                 {"components",
                  {{{"type", "UiRect"}, {"AnchoredPosition", {0, i * 20 - 500}}, {"SizeDelta", {400, 60}}},
                   {{"type", "UiText"},
                    {"Text", "Lv." + std::to_string(i % 4 + 1) + "  " + std::to_string(50 * i)},
                    {"FontSize", 44}}}}});
        }
        engine::SceneBuilder builder(world, "bench");
        auto built = builder.Build(
            json::array({{{"name", "Hud"}, {"components", {{{"type", "Canvas"}}}}, {"children", children}}}), nullptr);
        engine::SceneBuilder::Activate(world, built);
    }
    engine::World world;
    engine::UiService* ui = nullptr;
};

void BM_TextScreenCold(benchmark::State& state) {
    TextScreen screen(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        screen.ui->Text().ClearCache();
        benchmark::DoNotOptimize(screen.ui->BuildDrawList(screen.world).Size());
    }
    // Counts one item per widget, so the rates for 20 and 100 widgets can be compared.
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_TextScreenCold)->Arg(20)->Arg(100);

void BM_TextScreenWarm(benchmark::State& state) {
    TextScreen screen(static_cast<int>(state.range(0)));
    // This untimed first build renders every line, leaving the loop to find them cached.
    screen.ui->BuildDrawList(screen.world);
    for (auto _ : state) benchmark::DoNotOptimize(screen.ui->BuildDrawList(screen.world).Size());
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_TextScreenWarm)->Arg(20)->Arg(100);

}  // namespace
