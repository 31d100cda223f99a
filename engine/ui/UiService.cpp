#include "engine/ui/UiService.h"

#include <algorithm>

#include "engine/platform/PlatformService.h"
#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"

namespace engine {

UiService::UiService() : UiService(std::make_unique<PictureLibrary>(), std::make_unique<TextRenderer>()) {}

UiService::UiService(std::unique_ptr<PictureLibrary> pictures, std::unique_ptr<TextRenderer> text)
    : _pictures(std::move(pictures)), _text(std::move(text)), _builder(*_pictures, *_text) {}

UiService::~UiService() = default;

void UiService::SetScreenSize(int width, int height) { _screen = {std::max(width, 1), std::max(height, 1)}; }

void UiService::AddCanvas(Canvas& canvas) {
    for (const auto& c : _canvases)
        if (c.Get() == &canvas) return;
    _canvases.emplace_back(canvas);
}

void UiService::RemoveCanvas(Canvas& canvas) {
    std::erase_if(_canvases, [&](const Ref<Canvas>& c) { return c.Get() == &canvas || !c; });
}

void UiService::Rescan(World& world) {
    for (Canvas* c : world.FindComponents<Canvas>())
        if (c->IsActiveAndEnabled()) AddCanvas(*c);
    _scanned = true;
}

void UiService::OnSceneLoaded(World& world) { Rescan(world); }

const std::vector<Canvas*>& UiService::LiveRootCanvases() {
    std::erase_if(_canvases, [](const Ref<Canvas>& c) { return !c; });
    _liveRoots.clear();
    for (const auto& ref : _canvases) {
        Canvas* c = ref.Get();
        if (!c->Enabled() || !c->Owner().ActiveInHierarchy() || c->Owner().DestroyPending()) continue;
        Object* parent = c->Owner().Parent();
        if (parent && parent->GetComponentInParent<Canvas>()) continue;  // nested: part of the outer canvas
        _liveRoots.push_back(c);
    }
    return _liveRoots;
}

const UiTree& UiService::Layout(World& world) {
    if (!_scanned) Rescan(world);
    // Only a change under a canvas (or of which canvases are live, which the tree sees in
    // its list of canvases) gathers the widgets again: a stamp is the world's structure
    // version at the change, so the newest stamp moves on whenever any canvas's does.
    const std::vector<Canvas*>& roots = LiveRootCanvases();
    std::uint64_t shape = 1;
    for (const Canvas* c : roots) shape = std::max(shape, c->Owner().SubtreeVersion());
    _tree.Build(roots, _screen, shape);
    ++_layouts;
    return _tree;
}

const UiDrawList& UiService::BuildDrawList(World& world) {
    Layout(world);
    _builder.Build(_tree, _drawList);
    _drawList.SetFrame(world.Time().FrameCount);
    return _drawList;
}

void UiService::OnFrameBegin(World& world) {
    if (const auto* platform = world.FindService<PlatformService>(); platform && !_inputGiven) {
        _input = platform->Input();
        SetScreenSize(_input.WindowSize.x, _input.WindowSize.y);
    }
    // The frame's one layout is made for drawing; input is routed on the last one, unless
    // it hits widgets: a press then finds them where they are now (a button that moved or
    // appeared since the last frame's drawing, a change made between frames).
    if (!_scanned || _router.NeedsLayout(_input)) Layout(world);
    _router.Route(_tree, _input);
    _input.BeginFrame();
    _inputGiven = false;
}

void UiService::OnDraw(World& world) {
    if (_drawListEnabled) {
        BuildDrawList(world);
    } else {
        Layout(world);
        _drawList.Clear();
    }
}

void UiService::SetInput(const UiInput& in) {
    InputState s;
    s.PointerDown = in.Pointer.Held;
    s.PointerPressed = in.Pointer.Down;
    s.PointerReleased = in.Pointer.Up;
    s.PointerPosition = in.Pointer.Position;
    s.PressPosition = in.Pointer.Down ? in.Pointer.Position : _input.PressPosition;
    using Kind = PointerEvent::Kind;
    if (in.Pointer.Down) s.PointerEvents.push_back({Kind::Press, in.Pointer.Position});
    if (in.Pointer.Held && !in.Pointer.Down) s.PointerEvents.push_back({Kind::Move, in.Pointer.Position});
    if (in.Pointer.Up) s.PointerEvents.push_back({Kind::Release, in.Pointer.Position});
    s.KeyUp = in.KeyUp;
    s.KeyDown = in.KeyDown;
    s.KeyLeft = in.KeyLeft;
    s.KeyRight = in.KeyRight;
    s.GamepadConnected = in.GamepadStick != glm::vec2(0.0f);
    s.GamepadStick = in.GamepadStick;
    s.WindowSize = _screen;
    SetInput(s);
}

const UiNode* UiService::HitTest(World& world, glm::vec2 windowPixels) { return Layout(world).HitTest(windowPixels); }

}  // namespace engine
