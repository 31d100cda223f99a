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
    if (Object* p = o.Parent()) parentScale = p->LossyScale();
    // The plane's y grows upwards, window pixels grow downwards: the flip lives in the
    // canvas object, so every screen widget's world position is its window pixel.
    const glm::vec3 local = glm::vec3(scale, -scale, 1.0f) / glm::max(glm::abs(parentScale), glm::vec3(1e-6f));
    if (o.LocalScale() != local) o.SetLocalScale(local);
}

void UiTree::Build(const std::vector<Canvas*>& canvases, glm::ivec2 screenSize) {
    _nodes.clear();
    _screen = screenSize;
    std::vector<Canvas*> world;
    std::vector<Canvas*> screen;
    for (Canvas* c : canvases) (c->RenderMode == CanvasRenderMode::World ? world : screen).push_back(c);
    std::stable_sort(screen.begin(), screen.end(),
                     [](const Canvas* a, const Canvas* b) { return a->SortOrder < b->SortOrder; });

    for (Canvas* c : world) {
        Object& o = c->Owner();
        glm::vec2 min(0.0f);
        glm::vec2 max(0.0f);
        if (UiRect* r = Enabled<UiRect>(o)) {
            min = -r->SizeDelta * r->Pivot;
            max = r->SizeDelta * (glm::vec2(1.0f) - r->Pivot);
        }
        const glm::mat4 m = o.LocalToWorldMatrix();
        const float metresPerUnit = glm::length(glm::vec3(m[1]));
        Visit(o, {m, m, min, max, nullptr}, *c, metresPerUnit * WorldTextPixelsPerMetre, true);
    }
    for (Canvas* c : screen) {
        const float scale = c->ScaleFor(_screen);
        PlaceScreenCanvas(*c, scale);
        const glm::vec2 half = glm::vec2(_screen) / scale * 0.5f;
        const glm::mat4 m = c->Owner().LocalToWorldMatrix();
        Visit(c->Owner(), {m, m, -half, half, nullptr}, *c, scale, true);
    }
}

void UiTree::Visit(Object& o, const Parent& parent, Canvas& root, float pixelsPerUnit, bool isRoot) {
    if (!o.ActiveSelf() || o.DestroyPending()) return;
    const bool onScreen = root.RenderMode == CanvasRenderMode::Screen;
    UiNode node;
    node.Owner = &o;
    node.Root = &root;
    node.OnScreen = onScreen;
    node.PixelsPerUnit = pixelsPerUnit;
    node.Rect = Enabled<UiRect>(o);
    node.Min = parent.Min;
    node.Max = parent.Max;
    if (isRoot) {
        node.HitMatrix = parent.Hit;
        node.DrawMatrix = parent.Draw;
    } else {
        if (node.Rect) {
            node.Rect->ApplyLayout(parent.Min, parent.Max);
            node.Min = node.Rect->RectMin();
            node.Max = node.Rect->RectMax();
        }
        const glm::mat4 local = o.LocalMatrix();
        node.HitMatrix = parent.Hit * local;
        node.DrawMatrix = parent.Draw * local;
    }
    if (UiRect* r = node.Rect ? node.Rect : o.GetComponent<UiRect>()) {
        r->_min = node.Min;
        r->_max = node.Max;
        r->_laidOut = true;
        r->_onScreen = onScreen;
        if (onScreen) {
            glm::vec2 lo(1e30f);
            glm::vec2 hi(-1e30f);
            for (glm::vec2 corner :
                 {node.Min, node.Max, glm::vec2(node.Min.x, node.Max.y), glm::vec2(node.Max.x, node.Min.y)}) {
                const glm::vec2 p(node.HitMatrix * glm::vec4(corner, 0.0f, 1.0f));
                lo = glm::min(lo, p);
                hi = glm::max(hi, p);
            }
            r->_screenRect = {lo, hi - lo};
        } else {
            r->_screenRect = glm::vec4(0.0f);
        }
    }
    node.Image = Enabled<UiImage>(o);
    node.Text = Enabled<UiText>(o);
    node.Button = Enabled<UiButton>(o);
    node.Stick = Enabled<Joystick>(o);
    node.Enclosing = node.Button ? node.Button : parent.Enclosing;
    if (node.Button && node.Button->Pressed())
        node.DrawMatrix = node.DrawMatrix * PressedLook(*node.Button, node.Min, node.Max);

    const Parent self{node.HitMatrix, node.DrawMatrix, node.Min, node.Max, node.Enclosing};
    _nodes.push_back(node);
    // Children may be added while we walk (none are, but a copy keeps the walk safe).
    const std::vector<Object*> children = o.Children();
    for (Object* child : children) Visit(*child, self, root, pixelsPerUnit, false);
}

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
