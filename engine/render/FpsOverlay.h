#pragma once
#include <chrono>
#include <string>

#include "engine/scene/Ref.h"
#include "engine/scene/Service.h"

namespace engine {

class RenderService;
class UiText;

// A small line at the bottom-left of the window for players and testers: the average
// frame time over the last half second, the frames per second it makes, and the draw
// calls of the last frame. Its widgets live on their own canvas, kept across scene loads.
class FpsOverlay : public Service {
public:
    explicit FpsOverlay(const RenderService& render);

    void OnFrameBegin(World& world) override;
    void OnFrameEnd(World& world) override;

    // The line as shown: "16.7 ms  60 fps  42 draws".
    static std::string Line(double averageFrameSeconds, int drawCalls);

private:
    void MakeWidgets(World& world);

    const RenderService& _render;
    Ref<UiText> _text;
    bool _made = false;
    std::chrono::steady_clock::time_point _windowStart{};
    int _frames = 0;
};

}  // namespace engine
