/*
 * Turns the given canvases into a flat list of placed widgets for drawing and hit testing. Build
 * orders the canvases, gathers nodes where a subtree changed shape, then places the nodes in one
 * forward pass. Each node has a record of its layout inputs at the same index of a parallel list;
 * a node is skipped when that record still matches, it was not freshly gathered and its parent was
 * not placed again. Results are also written back to the UiRect components.
 */
#include "engine/ui/UiTree.h"

#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/scene/Object.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiText.h"

namespace engine {

namespace {

template <class T>
T* Enabled(Object& o) {
    T* c = o.GetComponent<T>();
    return c && c->Enabled() ? c : nullptr;
}

// Scales about the rectangle's centre, not the pivot: read from right to left, the centre goes to
// the origin, is scaled there and goes back. Z is left alone.
glm::mat4 PressedLook(const UiButton& button, glm::vec2 min, glm::vec2 max) {
    const glm::vec3 centre((min + max) * 0.5f, 0.0f);
    glm::mat4 m = glm::translate(glm::mat4(1.0f), centre);
    m = glm::scale(m, glm::vec3(button.PressedScale, button.PressedScale, 1.0f));
    return glm::translate(m, -centre);
}

}  // namespace

void UiTree::PlaceScreenCanvas(Canvas& canvas, float scale) {
    Object& o = canvas.Owner();
    const glm::vec3 centre(_screen.x * 0.5f, _screen.y * 0.5f, 0.0f);
    if (o.Position() != centre) o.SetPosition(centre);
    if (o.Rotation() != glm::quat(1.0f, 0.0f, 0.0f, 0.0f)) o.SetRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    glm::vec3 parentScale(1.0f);
    // The local scale is divided by the parent's so that the canvas ends up at `scale` in the
    // world: scale 2 under a parent of scale 4 gives 0.5 and -0.5. The 1e-6 floor avoids dividing
    // by zero under a flattened parent.
    if (Object* p = o.Parent()) parentScale = p->LossyScale();
    // The plane's y grows upwards, window pixels grow downwards: the flip lives in the
    // canvas object, so every screen widget's world position is its window pixel.
    const glm::vec3 local = glm::vec3(scale, -scale, 1.0f) / glm::max(glm::abs(parentScale), glm::vec3(1e-6f));
    if (o.LocalScale() != local) o.SetLocalScale(local);
}

void UiTree::Build(const std::vector<Canvas*>& canvases, glm::ivec2 screenSize, std::uint64_t structureVersion) {
    _screen = screenSize;
    // World canvases first, then screen canvases by SortOrder.
    _nextOrder.clear();
    for (Canvas* c : canvases)
        if (c->RenderMode == CanvasRenderMode::World) _nextOrder.push_back(c);
    // The sort below starts at this index, so world canvases keep the order they were given in,
    // whatever their SortOrder.
    const auto firstScreen = static_cast<std::ptrdiff_t>(_nextOrder.size());
    for (Canvas* c : canvases)
        if (c->RenderMode != CanvasRenderMode::World) _nextOrder.push_back(c);
    // Stable, in place (std::stable_sort would take a buffer every frame); a few canvases.
    for (auto i = _nextOrder.begin() + firstScreen; i != _nextOrder.end(); ++i)
        for (auto j = i; j != _nextOrder.begin() + firstScreen && (*j)->SortOrder < (*(j - 1))->SortOrder; --j)
            std::iter_swap(j, j - 1);

    const bool regather = !_gathered || structureVersion == 0 || structureVersion != _structure || _nextOrder != _order;
    if (regather) {
        // Canvases whose subtree kept its shape keep their nodes; the others are gathered anew.
        const bool keepAny = _gathered && structureVersion != 0;
        // Swapping hands the last build's lists over for copying and reuses the older buffers.
        // _order must go to _prevOrder before it takes _nextOrder, or the old order would be lost.
        _prevNodes.swap(_nodes);
        _prevInputs.swap(_inputs);
        _prevOrder.swap(_order);
        _prevStamps.swap(_stamps);
        _prevFirst.swap(_first);
        _order.swap(_nextOrder);
        _nodes.clear();
        _inputs.clear();
        _fresh.clear();
        _stamps.clear();
        _first.clear();
        for (Canvas* c : _order) {
            const std::uint64_t stamp = c->Owner().SubtreeVersion();
            const std::size_t first = _nodes.size();
            _stamps.push_back(stamp);
            _first.push_back(first);
            const auto old = std::find(_prevOrder.begin(), _prevOrder.end(), c);
            const auto k = static_cast<std::size_t>(old - _prevOrder.begin());
            if (keepAny && old != _prevOrder.end() && _prevStamps[k] == stamp) {
                // A canvas's nodes lie in one run, which ends where the next canvas began, or at
                // the end of the list for the last one. Parent indices move along with the run: if
                // it began at 10 and now begins at 14, parent 11 becomes 15, while the canvas's
                // own -1 stays.
                const std::size_t from = _prevFirst[k];
                const std::size_t to = k + 1 < _prevFirst.size() ? _prevFirst[k + 1] : _prevNodes.size();
                const int shift = static_cast<int>(first) - static_cast<int>(from);
                for (std::size_t i = from; i < to; ++i) {
                    _nodes.push_back(_prevNodes[i]);
                    Inputs in = _prevInputs[i];
                    if (in.Parent >= 0) in.Parent += shift;
                    _inputs.push_back(in);
                }
                // resize fills only the entries it adds, so the flags of canvases handled earlier
                // stay as they are.
                _fresh.resize(_nodes.size(), 0);
            } else {
                Gather(c->Owner(), -1, *c);
                _fresh.resize(_nodes.size(), 1);
            }
        }
        _structure = structureVersion;
        _gathered = true;
        _sticks.clear();
        for (const UiNode& n : _nodes)
            if (n.Stick && n.OnScreen) _sticks.emplace_back(n.Stick);
    } else {
        _fresh.assign(_nodes.size(), 0);
    }
    _changed.assign(_nodes.size(), 0);
    _laidOut = 0;
    // Parents come before their children in the list, so _changed already holds the parent's
    // answer for this build when a child asks for it.
    for (std::size_t i = 0; i < _nodes.size(); ++i) {
        const int parent = _inputs[i].Parent;
        const bool parentChanged = parent >= 0 && _changed[static_cast<std::size_t>(parent)];
        _changed[i] = Place(i, parentChanged, _fresh[i] != 0) ? 1 : 0;
        _laidOut += _changed[i];
    }
}

// Adds the object and then its children, depth first. An inactive or dying object drops its whole
// subtree. The parent is passed as an index because push_back may move the nodes, which would
// leave a pointer dangling.
void UiTree::Gather(Object& o, int parent, Canvas& root) {
    if (!o.ActiveSelf() || o.DestroyPending()) return;
    UiNode node;
    node.Owner = &o;
    node.Root = &root;
    node.OnScreen = root.RenderMode == CanvasRenderMode::Screen;
    node.Rect = Enabled<UiRect>(o);
    node.Image = Enabled<UiImage>(o);
    node.Text = Enabled<UiText>(o);
    node.Button = Enabled<UiButton>(o);
    node.Stick = Enabled<Joystick>(o);
    const UiButton* enclosing = parent >= 0 ? _nodes[static_cast<std::size_t>(parent)].Enclosing : nullptr;
    node.Enclosing = node.Button ? node.Button : const_cast<UiButton*>(enclosing);
    Inputs in;
    in.Parent = parent;
    // A disabled UiRect does not shape the node, which then takes its parent's rectangle, but it
    // still receives the results.
    in.Written = node.Rect ? node.Rect : o.GetComponent<UiRect>();
    const int self = static_cast<int>(_nodes.size());
    _nodes.push_back(node);
    _inputs.push_back(in);
    for (std::size_t i = 0; i < o.ChildCount(); ++i) Gather(*o.Child(i), self, root);
}

void UiTree::PlaceRoot(UiNode& node) {
    Canvas& canvas = *node.Root;
    Object& o = canvas.Owner();
    if (node.OnScreen) {
        const float scale = canvas.ScaleFor(_screen);
        PlaceScreenCanvas(canvas, scale);
        // The canvas plane has its origin in the middle of the window: 1080 by 1920 pixels at
        // scale 2 give a rectangle from (-270, -480) to (270, 480).
        const glm::vec2 half = glm::vec2(_screen) / scale * 0.5f;
        node.Min = -half;
        node.Max = half;
        node.PixelsPerUnit = scale;
        node.HitMatrix = o.LocalToWorldMatrix();
    } else {
        node.Min = glm::vec2(0.0f);
        node.Max = glm::vec2(0.0f);
        if (node.Rect) {
            node.Min = -node.Rect->SizeDelta * node.Rect->Pivot;
            node.Max = node.Rect->SizeDelta * (glm::vec2(1.0f) - node.Rect->Pivot);
        }
        node.HitMatrix = o.LocalToWorldMatrix();
        // Column 1 of the matrix is where the canvas's y unit lands in the world, so its length is
        // metres per canvas unit: 0.01 gives 2.56 pixels per unit.
        node.PixelsPerUnit = glm::length(glm::vec3(node.HitMatrix[1])) * WorldTextPixelsPerMetre;
    }
    node.DrawMatrix = node.HitMatrix;
}

bool UiTree::Unchanged(const UiNode& node, const Inputs& in) const {
    if (node.Owner->TransformVersion() != in.TransformVersion) return false;
    if ((node.Button && node.Button->Pressed()) != in.Pressed) return false;
    if (const UiRect* r = node.Rect)
        return r->AnchorMin == in.AnchorMin && r->AnchorMax == in.AnchorMax && r->Pivot == in.Pivot &&
               r->AnchoredPosition == in.Anchored && r->SizeDelta == in.SizeDelta;
    return true;
}

// Must run after placing, because placing itself may move the object and change AnchoredPosition.
// Recorded any earlier, the next build would take those writes for outside changes.
void UiTree::Remember(const UiNode& node, Inputs& in) const {
    in.TransformVersion = node.Owner->TransformVersion();
    in.Pressed = node.Button && node.Button->Pressed();
    if (const UiRect* r = node.Rect) {
        in.AnchorMin = r->AnchorMin;
        in.AnchorMax = r->AnchorMax;
        in.Pivot = r->Pivot;
        in.Anchored = r->AnchoredPosition;
        in.SizeDelta = r->SizeDelta;
    }
}

void UiTree::WriteResults(const UiNode& node, UiRect& r) const {
    r._min = node.Min;
    r._max = node.Max;
    r._laidOut = true;
    r._onScreen = node.OnScreen;
    if (!node.OnScreen) {
        r._screenRect = glm::vec4(0.0f);
        return;
    }
    // The bounds enclose all four transformed corners, since rotation and the y flip can make any
    // of them the extreme one. They come from HitMatrix, so a pressed button keeps its full
    // bounds.
    glm::vec2 lo(1e30f);
    glm::vec2 hi(-1e30f);
    for (glm::vec2 corner :
         {node.Min, node.Max, glm::vec2(node.Min.x, node.Max.y), glm::vec2(node.Max.x, node.Min.y)}) {
        const glm::vec2 p(node.HitMatrix * glm::vec4(corner, 0.0f, 1.0f));
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    r._screenRect = {lo, hi - lo};
}

bool UiTree::Place(std::size_t index, bool parentChanged, bool everything) {
    UiNode& node = _nodes[index];
    Inputs& in = _inputs[index];
    if (in.Parent < 0) {
        // A canvas: placed again when it moved (its transform version also counts its
        // ancestors' moves), its rectangle changed or the screen did; its tree follows
        // when that moved it.
        const float scale = node.OnScreen ? node.Root->ScaleFor(_screen) : 0.0f;
        if (!everything && Unchanged(node, in) && in.Screen == _screen && in.Scale == scale) return false;
        in.Screen = _screen;
        in.Scale = scale;
        const UiNode before = node;
        PlaceRoot(node);
        // Unchanged is asked again because PlaceRoot may have moved the canvas object itself.
        const bool moved = everything || !Unchanged(node, in) || node.HitMatrix != before.HitMatrix ||
                           node.Min != before.Min || node.Max != before.Max ||
                           node.PixelsPerUnit != before.PixelsPerUnit;
        if (!moved) {
            // PlaceRoot reset DrawMatrix to HitMatrix; the earlier one may carry the pressed look,
            // which is added only further down.
            node.DrawMatrix = before.DrawMatrix;
            return false;
        }
    } else {
        if (!everything && !parentChanged && Unchanged(node, in)) return false;
        const UiNode& parent = _nodes[static_cast<std::size_t>(in.Parent)];
        node.PixelsPerUnit = parent.PixelsPerUnit;
        node.Min = parent.Min;
        node.Max = parent.Max;
        if (node.Rect) {
            node.Rect->ApplyLayout(parent.Min, parent.Max);
            node.Min = node.Rect->RectMin();
            node.Max = node.Rect->RectMax();
        }
        // Read after ApplyLayout, which may have just written the local position. The two matrices
        // are chained separately: DrawMatrix passes a pressed ancestor's shrinking on to its
        // children, HitMatrix does not, so the tap area stays put during a press.
        const glm::mat4 local = node.Owner->LocalMatrix();
        node.HitMatrix = parent.HitMatrix * local;
        node.DrawMatrix = parent.DrawMatrix * local;
    }
    if (in.Written) WriteResults(node, *in.Written);
    if (node.Button && node.Button->Pressed())
        node.DrawMatrix = node.DrawMatrix * PressedLook(*node.Button, node.Min, node.Max);
    Remember(node, in);
    return true;
}

// Walks the drawing order backwards, so the first match is the one drawn last. The pointer refers
// into the node list and does not outlast a build that gathers again.
const UiNode* UiTree::HitTest(glm::vec2 windowPixels) const {
    for (auto it = _nodes.rbegin(); it != _nodes.rend(); ++it)
        if (it->OnScreen && it->TakesTaps() && it->Contains(windowPixels)) return &*it;
    return nullptr;
}

const UiNode* UiTree::Find(const Object& owner) const {
    for (const auto& n : _nodes)
        if (n.Owner == &owner) return &n;
    return nullptr;
}

}  // namespace engine
