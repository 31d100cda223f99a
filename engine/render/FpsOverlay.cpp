/*
 * Measures frame times and shows their average as a line of text on a canvas of its own. The first
 * frame begin builds the widgets, since they need a world; each frame end counts a frame, and once
 * the window has lasted half a second the text is rewritten and the count starts again.
 */
#include "engine/render/FpsOverlay.h"

#include <cmath>
#include <cstdio>

#include "engine/render/RenderService.h"
#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiText.h"

namespace engine {

FpsOverlay::FpsOverlay(const RenderService& render) : _render(render) {}

std::string FpsOverlay::Line(double seconds, int drawCalls) {
    char line[64];
    // A zero or negative time gives 0 fps instead of a division by zero.
    const double fps = seconds > 0.0 ? 1.0 / seconds : 0.0;
    std::snprintf(line, sizeof line, "%.1f ms  %.0f fps  %d draws", seconds * 1000.0, fps, drawCalls);
    return line;
}

void FpsOverlay::MakeWidgets(World& world) {
    _made = true;
    Object& root = world.CreateObject("FpsOverlay");
    world.KeepAcrossLoads(root);
    root.AddComponent<Canvas>().SortOrder = 1000;
    Object& panel = world.CreateObject("Panel", &root);
    auto& rect = panel.AddComponent<UiRect>();
    rect.AnchorMin = rect.AnchorMax = rect.Pivot = {0.0f, 0.0f};
    rect.AnchoredPosition = {12.0f, 12.0f};
    rect.SizeDelta = {430.0f, 52.0f};
    panel.AddComponent<UiImage>().Colour = {0.0f, 0.0f, 0.0f, 0.55f};
    Object& label = world.CreateObject("Txt", &panel);
    auto& labelRect = label.AddComponent<UiRect>();
    // Anchors at opposite corners with no size delta stretch the label over the whole panel.
    labelRect.AnchorMin = {0.0f, 0.0f};
    labelRect.AnchorMax = {1.0f, 1.0f};
    labelRect.SizeDelta = {0.0f, 0.0f};
    auto& text = label.AddComponent<UiText>();
    text.FontSize = 30.0f;
    text.Text = "...";
    _text = Ref<UiText>(&text);
}

void FpsOverlay::OnFrameBegin(World& world) {
    if (!_made) MakeWidgets(world);
}

void FpsOverlay::OnFrameEnd(World&) {
    const auto now = std::chrono::steady_clock::now();
    // The first call has no earlier moment to measure from, so it only starts the clock and is not
    // counted.
    if (_frames == 0 && _windowStart == std::chrono::steady_clock::time_point{}) {
        _windowStart = now;
        return;
    }
    ++_frames;
    const double window = std::chrono::duration<double>(now - _windowStart).count();
    // A new figure twice a second: a line that changes every frame cannot be read.
    if (window < 0.5) return;
    // Time over frames is the mean: 30 frames in 0.51 s give 17.0 ms and 59 fps. The text is
    // skipped if the widget is gone.
    if (UiText* text = _text.Get()) text->Text = Line(window / _frames, _render.Stats().DrawCalls);
    _frames = 0;
    _windowStart = now;
}

}  // namespace engine
