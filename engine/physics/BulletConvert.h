#pragma once
// Conversions between our maths and Bullet's, for the .cpp files of this folder only (no
// header outside engine/physics includes Bullet).
#include <algorithm>
#include <memory>
#include <stdexcept>

#include <btBulletCollisionCommon.h>

#include "engine/physics/ColliderShape.h"
#include "engine/physics/Pose.h"

namespace engine::bullet {

inline btVector3 ToBt(const glm::vec3& v) { return {v.x, v.y, v.z}; }
inline glm::vec3 ToGlm(const btVector3& v) { return {v.x(), v.y(), v.z()}; }

inline btTransform ToBt(const Pose& p) {
    return btTransform(btQuaternion(p.Rotation.x, p.Rotation.y, p.Rotation.z, p.Rotation.w), ToBt(p.Position));
}

inline Pose ToPose(const btTransform& t) {
    const btQuaternion q = t.getRotation();
    return {ToGlm(t.getOrigin()), glm::normalize(glm::quat(q.w(), q.x(), q.y(), q.z()))};
}

inline std::unique_ptr<btCollisionShape> MakeShape(const ColliderShape& s) {
    switch (s.Type) {
        case ColliderShape::Kind::Box: return std::make_unique<btBoxShape>(ToBt(s.Size * 0.5f));
        case ColliderShape::Kind::Sphere: return std::make_unique<btSphereShape>(s.Radius);
        case ColliderShape::Kind::Capsule:
            // Bullet's capsule height is the straight part between the two half spheres.
            return std::make_unique<btCapsuleShape>(s.Radius, std::max(0.0f, s.Height - 2.0f * s.Radius));
    }
    throw std::logic_error("unknown collider shape");
}

}  // namespace engine::bullet
