/*
 * Keeps a world's navigation mesh in step with its floor and obstacle boxes. A scene load or a
 * dirty frame end goes through BakeForHook to Bake, which gathers and checks the boxes and then
 * hands them to the mesh. The mesh, the last result and the dirty flag are shared by these paths,
 * and queries answer from whatever the latest bake left behind.
 */
#include "engine/nav/NavigationService.h"
#include "engine/nav/NavFinite.h"

#include "engine/base/Log.h"
#include "engine/nav/NavObstacle.h"
#include "engine/nav/NavSurface.h"
#include "engine/scene/World.h"

#include <cmath>
#include <sstream>

namespace engine {

namespace {

// Checks one component's box and names its object when it is unusable.
std::string CheckBox(const char* kind, const Component& component, const glm::vec3& center, const glm::vec3& size,
                     const NavBox& box) {
    std::ostringstream out;
    out << kind << " on '" << component.Owner().Path() << "': ";
    if (!IsFinite(size) || !(size.x > 0.0f) || !(size.y > 0.0f) || !(size.z > 0.0f)) {
        out << "Size must be positive on every axis, got (" << size.x << ", " << size.y << ", " << size.z << ")";
        return out.str();
    }
    // Tested before the transform, since a bad Center can spread into the box and would otherwise
    // be blamed on the object.
    if (!IsFinite(center)) {
        out << "Center is not finite";
        return out.str();
    }
    if (!IsFinite(box.Transform)) {
        out << "the object's transform is not finite";
        return out.str();
    }
    return {};
}

template <class T>
std::vector<T*> LiveComponents(const World& world) {
    std::vector<T*> live;
    for (T* component : world.FindComponents<T>())
        if (component->IsActiveAndEnabled()) live.push_back(component);
    return live;
}

// The world boxes of every live component of kind T; the first unusable one ends it with
// the error.
template <class T>
std::string GatherBoxes(const World& world, const char* kind, std::vector<NavBox>& boxes) {
    for (const T* component : LiveComponents<T>(world)) {
        const NavBox box = component->WorldBox();
        if (std::string error = CheckBox(kind, *component, component->Center, component->Size, box); !error.empty())
            return error;
        // Boxes accepted before a failing one stay in the list, so the caller must look at the
        // error first.
        boxes.push_back(box);
    }
    return {};
}

}  // namespace

NavigationService::NavigationService(World& world, NavAgentSettings agent) : _world(world), _agent(agent) {
    RegisterComponents();
}

void NavigationService::RegisterComponents() {
    NavBoxComponent::DescribeBox<NavSurface>("NavSurface");
    NavBoxComponent::DescribeBox<NavObstacle>("NavObstacle");
}

void NavigationService::SetAgent(const NavAgentSettings& agent) { _agent = agent; }

std::string NavigationService::GatherInput(NavBuildInput& input) const {
    // A reused input starts empty, otherwise boxes of an earlier call would pile up.
    input = NavBuildInput();
    input.Agent = _agent;
    if (std::string error = GatherBoxes<NavSurface>(_world, "NavSurface", input.WalkableBoxes); !error.empty())
        return error;
    if (std::string error = GatherBoxes<NavObstacle>(_world, "NavObstacle", input.Obstacles); !error.empty())
        return error;
    // Checked last, so an unusable obstacle is reported even in a world without floor.
    if (input.WalkableBoxes.empty()) return "the world has no active and enabled NavSurface";
    return {};
}

NavBakeResult NavigationService::Bake() {
    // Cleared whatever the outcome: a failed bake is not repeated every frame but waits for the
    // next change or call.
    _dirty = false;
    ++_bakeCount;
    NavBuildInput input;
    if (std::string error = GatherInput(input); !error.empty()) {
        // Without this, paths would still be answered from the mesh of an earlier bake.
        _mesh.Clear();
        _lastBake = {false, "navigation bake: " + error};
    } else {
        _lastBake = _mesh.Bake(input);
    }
    return _lastBake;
}

bool NavigationService::HasLiveSurface() const { return !LiveComponents<NavSurface>(_world).empty(); }

NavPath NavigationService::FindPath(const glm::vec3& start, const glm::vec3& end) const {
    return _mesh.FindPath(start, end);
}

std::optional<glm::vec3> NavigationService::SamplePosition(const glm::vec3& point, float maxDistance) const {
    return _mesh.SamplePosition(point, maxDistance);
}

void NavigationService::OnSceneLoaded(World&) { BakeForHook(); }

void NavigationService::OnFrameEnd(World&) {
    // While rebaking is turned off the flag stays set, so turning it on again bakes at the next
    // frame end.
    if (_dirty && _rebakeOnChange) BakeForHook();
}

void NavigationService::BakeForHook() {
    // A scene without floor (a loading screen) needs no mesh; that is not an error.
    if (!HasLiveSurface()) {
        // Bake() is not reached here, so the flag is cleared by hand, or every frame end would
        // come back. The bake count stays as it was.
        _dirty = false;
        _mesh.Clear();
        _lastBake = {false, "navigation bake: the world has no active and enabled NavSurface"};
        return;
    }
    if (const NavBakeResult result = Bake(); !result) Log::Error(result.Error);
}

}  // namespace engine
