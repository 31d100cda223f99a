#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "engine/platform/InputState.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Service.h"
#include "engine/schedule/Event.h"
#include "engine/ui/PictureLibrary.h"
#include "engine/ui/TextRenderer.h"
#include "engine/ui/UiDrawBuilder.h"
#include "engine/ui/UiDrawList.h"
#include "engine/ui/UiInput.h"
#include "engine/ui/UiPointerRouter.h"
#include "engine/ui/UiTree.h"

namespace engine {

class Canvas;
class UiButton;
class World;

// Lays out the canvases, routes input to buttons and joysticks, and builds the frame's
// draw list.
//
// Order with the renderer: add UiService to the World *before* the render service.
// Services run in the order they were added, so UiService::OnDraw has built DrawList()
// for this frame when the renderer's OnDraw reads
//     world.FindService<UiService>()->DrawList()
// (a renderer that must draw earlier can call BuildDrawList(world) itself).
//
// Input: when the world has a PlatformService (added before UiService), OnFrameBegin
// reads its InputState and window size (InputState::WindowSize, the space of pointer
// positions) every frame, unless SetInput was called since the last frame, which wins.
// Without a platform, whoever drives the world calls SetScreenSize and SetInput before
// World::Step. The frame's transitions (press, release, events) are used once; the held
// state stays for the frames after.
// OnFrameBegin lays out, hands presses, drags and releases to the top-most button or the
// joystick and raises the clicks.
class UiService : public Service {
public:
    UiService();
    UiService(std::unique_ptr<PictureLibrary> pictures, std::unique_ptr<TextRenderer> text);
    ~UiService() override;

    void SetScreenSize(int width, int height);
    glm::ivec2 ScreenSize() const { return _screen; }
    void SetInput(const InputState& input) {
        _input = input;
        _inputGiven = true;
    }
    void SetInput(const UiInput& input);
    const InputState& Input() const { return _input; }
    // Headless runs lay out (widget positions stay right) but skip making draw commands.
    void SetDrawListEnabled(bool enabled) { _drawListEnabled = enabled; }
    bool DrawListEnabled() const { return _drawListEnabled; }

    void OnFrameBegin(World& world) override;
    void OnDraw(World& world) override;
    void OnSceneLoaded(World& world) override;

    // Lays out every canvas now (the tree stays valid until the scene changes); only what
    // moved or changed since the last layout is laid out again.
    const UiTree& Layout(World& world);
    // How many layouts were made so far (one a frame, and one more before routing a press).
    std::uint64_t LayoutCount() const { return _layouts; }
    // Layout, then the draw list.
    const UiDrawList& BuildDrawList(World& world);
    const UiDrawList& DrawList() const { return _drawList; }

    // The top-most tap-taking widget under a window point, as the next press would find
    // it (null when the press would go to the joystick or to nothing).
    const UiNode* HitTest(World& world, glm::vec2 windowPixels);
    UiPointerRouter& Router() { return _router; }

    // Screen canvases' world space is window pixels (y down), the same as the camera's
    // screen points: these only say which space a point is in (z = 0 on screen).
    glm::vec3 WindowToScreenWorld(glm::vec2 windowPixels) const { return {windowPixels, 0.0f}; }
    glm::vec2 ScreenWorldToWindow(glm::vec3 screenWorld) const { return glm::vec2(screenWorld); }

    PictureLibrary& Pictures() { return *_pictures; }
    TextRenderer& Text() { return *_text; }

    // Every click of every button (a tap, or UiButton::Click), raised just before the
    // button's own OnClick: input recorders listen here.
    Event<UiButton&> OnButtonClicked;

    // Canvases tell the service when they switch on and off.
    void AddCanvas(Canvas& canvas);
    void RemoveCanvas(Canvas& canvas);

private:
    const std::vector<Canvas*>& LiveRootCanvases();
    void Rescan(World& world);

    std::unique_ptr<PictureLibrary> _pictures;
    std::unique_ptr<TextRenderer> _text;
    UiDrawBuilder _builder;
    UiTree _tree;
    UiDrawList _drawList;
    UiPointerRouter _router;
    std::vector<Ref<Canvas>> _canvases;
    std::vector<Canvas*> _liveRoots;
    bool _scanned = false;
    glm::ivec2 _screen{1080, 1920};
    InputState _input;
    bool _inputGiven = false;
    bool _drawListEnabled = true;
    std::uint64_t _layouts = 0;
};

}  // namespace engine
