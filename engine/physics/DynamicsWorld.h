#pragma once
#include <cstddef>
#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "engine/physics/BodySettings.h"
#include "engine/physics/ForceMode.h"
#include "engine/physics/LayerMatrix.h"
#include "engine/physics/PhysicsStats.h"
#include "engine/physics/Pose.h"
#include "engine/physics/ShapePart.h"

namespace engine {

// The rigid-body simulation: bodies made of solid shape parts, gravity, contacts between solids.
// Bodies are named by the id Add returns. Triggers are not here: they are only ever overlaps
// (see OverlapWorld). The physics library stays inside the .cpp.
class DynamicsWorld {
public:
    explicit DynamicsWorld(const glm::vec3& gravity = {0.0f, -9.81f, 0.0f});
    ~DynamicsWorld();
    DynamicsWorld(const DynamicsWorld&) = delete;
    DynamicsWorld& operator=(const DynamicsWorld&) = delete;

    // A body with no parts collides with nothing but still moves (a dynamic one falls).
    int Add(const Pose& pose, const BodySettings& settings, const std::vector<ShapePart>& parts);
    void Remove(int id);
    void SetParts(int id, const std::vector<ShapePart>& parts);
    // Changing the kind to dynamic starts the body at rest.
    void SetSettings(int id, const BodySettings& settings);
    const BodySettings& Settings(int id) const;

    // Places the body with no motion between the old and new pose (a dynamic body keeps its
    // velocity, a kinematic one does not push anything on the way). Sleeping bodies near the
    // old or the new place wake up, as they do when a body is removed or reshaped.
    void Teleport(int id, const Pose& pose);
    // Moves the body there during the next step: a kinematic body gets the velocity that takes
    // it there and pushes dynamic bodies on its way, but is held back at static solids (it stops
    // at walls and slides along them; other kinematic bodies it passes through); a dynamic body
    // is placed there, then moved back out of any static or kinematic solid it was put into,
    // while dynamic bodies it overlaps are pushed apart by the step.
    void MoveTo(int id, const Pose& pose);
    Pose GetPose(int id) const;

    glm::vec3 Velocity(int id) const;
    void SetVelocity(int id, const glm::vec3& v);
    // Radians per second.
    glm::vec3 AngularVelocity(int id) const;
    void SetAngularVelocity(int id, const glm::vec3& w);
    void AddForce(int id, const glm::vec3& f, ForceMode mode);
    bool IsSleeping(int id) const;
    void Sleep(int id);
    void WakeUp(int id);

    // Bodies already touching are filtered again under the new matrix; every dynamic body wakes.
    void SetLayerMatrix(const LayerMatrix& layers);

    // Exactly one step of length dt: no sub-steps, no interpolation.
    void Step(float dt);

    std::size_t BodyCount() const;
    PhysicsStats Stats() const;
    glm::vec3 Gravity() const { return _gravity; }

private:
    struct Impl;
    std::unique_ptr<Impl> _impl;
    glm::vec3 _gravity;
};

}  // namespace engine
