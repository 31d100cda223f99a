#pragma once

#include "engine/nav/NavAgentSettings.h"
#include "engine/nav/NavBakeResult.h"
#include "engine/nav/NavBuildInput.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavPath.h"
#include "engine/scene/Service.h"

#include <glm/vec3.hpp>
#include <optional>

namespace engine {

class World;

// The world's navigation mesh, baked from every active and enabled NavSurface (floor) and
// NavObstacle (carved out) in the world. Add it with world.AddService<NavigationService>(world).
//
// When bakes happen: after every scene load (a scene without any NavSurface just clears the
// mesh), whenever Bake() is called, and at the end of a frame in which a surface or obstacle was
// switched on or off (RebakeOnChange). Moving one does not rebake by itself; call Bake().
// Path queries follow NavMesh's rules for points off the mesh.
class NavigationService final : public Service {
public:
    explicit NavigationService(World& world, NavAgentSettings agent = {});

    // Describes NavSurface and NavObstacle for scene files.
    static void RegisterComponents();

    const NavAgentSettings& Agent() const { return _agent; }
    // Takes effect at the next bake.
    void SetAgent(const NavAgentSettings& agent);

    // On failure the mesh is left empty, the result names the object or the reason, and paths are
    // Invalid until a bake succeeds.
    NavBakeResult Bake();
    const NavBakeResult& LastBake() const { return _lastBake; }
    int BakeCount() const { return _bakeCount; }
    bool IsBaked() const { return _mesh.IsBaked(); }
    const NavMesh& Mesh() const { return _mesh; }
    // What Bake() would feed the mesh builder; empty message when every component is usable.
    std::string GatherInput(NavBuildInput& input) const;

    // Asks for a bake at the end of this frame; NavSurface and NavObstacle call it.
    void MarkDirty() { _dirty = true; }
    bool Dirty() const { return _dirty; }
    bool RebakeOnChange() const { return _rebakeOnChange; }
    void SetRebakeOnChange(bool rebake) { _rebakeOnChange = rebake; }

    NavPath FindPath(const glm::vec3& start, const glm::vec3& end) const;
    std::optional<glm::vec3> SamplePosition(const glm::vec3& point, float maxDistance) const;

    void OnSceneLoaded(World& world) override;
    void OnFrameEnd(World& world) override;

private:
    bool HasLiveSurface() const;
    // The bake after a load or a change: logs a failure instead of returning it.
    void BakeForHook();

    World& _world;
    NavAgentSettings _agent;
    NavMesh _mesh;
    NavBakeResult _lastBake;
    int _bakeCount = 0;
    bool _dirty = false;
    bool _rebakeOnChange = true;
};

}  // namespace engine
