/*
 * Finds capsule-box contacts by working in the box's space, where the capsule is a segment and the
 * box an axis-aligned core, each with a radius around it. processCollision sorts out which body is
 * which, lets Find compute up to three points and adds them to the pair's manifold. When the
 * segment touches the core there is no usable direction for a normal, so Deep runs the general
 * algorithm on the same manifold. Algorithms come from the dispatcher's memory and go back to it.
 */
#include "engine/physics/CapsuleBoxCollision.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <new>

#include <BulletCollision/CollisionDispatch/btCollisionDispatcher.h>
#include <BulletCollision/CollisionDispatch/btCollisionObjectWrapper.h>
#include <BulletCollision/CollisionDispatch/btManifoldResult.h>
#include <BulletCollision/CollisionShapes/btBoxShape.h>
#include <BulletCollision/CollisionShapes/btCapsuleShape.h>

namespace engine::bullet {

namespace {

// Squared distance from a point to the box of half extents `core` about the origin (0 inside).
btScalar CoreDistance2(const btVector3& p, const btVector3& core) {
    btScalar sum = 0;
    for (int i = 0; i < 3; ++i) {
        // Positive only beyond the slab's face: with p.x = 3 and core.x = 1 the axis adds 2 * 2 =
        // 4.
        const btScalar out = std::abs(p[i]) - core[i];
        if (out > 0) sum += out * out;
    }
    return sum;
}

// The parameter in [0, 1] of the point of a + t d nearest to the box. Across the places
// where the segment enters or leaves a slab of the box the squared distance is one
// quadratic in t, so each stretch has its own minimum; the smallest wins (the first of equals).
btScalar NearestOnSegment(const btVector3& a, const btVector3& d, const btVector3& core) {
    // Eight is the most there can be: both ends and two crossings on each of three axes.
    std::array<btScalar, 8> cuts{};
    int count = 0;
    cuts[count++] = 0;
    for (int i = 0; i < 3; ++i) {
        // A segment parallel to the slab never crosses its faces, and the division below would be
        // by zero.
        if (d[i] == 0) continue;
        for (const btScalar side : {core[i], -core[i]}) {
            const btScalar t = (side - a[i]) / d[i];
            if (t > 0 && t < 1) cuts[count++] = t;
        }
    }
    cuts[count++] = 1;
    // Only the crossings need sorting; they lie strictly between 0 and 1, which already hold the
    // two ends.
    std::sort(cuts.begin() + 1, cuts.begin() + count - 1);
    btScalar best = 0;
    btScalar bestDistance2 = CoreDistance2(a, core);
    for (int k = 0; k + 1 < count; ++k) {
        const btScalar t0 = cuts[k];
        const btScalar t1 = cuts[k + 1];
        if (t1 <= t0) continue;
        // No crossing lies inside the stretch, so its middle tells for the whole of it which face
        // each axis is beyond.
        const btVector3 middle = a + d * ((t0 + t1) / 2);
        btScalar quadratic = 0, linear = 0;
        for (int i = 0; i < 3; ++i) {
            const btScalar side = middle[i] > core[i] ? core[i] : middle[i] < -core[i] ? -core[i] : 0;
            if (side == 0) continue;
            quadratic += d[i] * d[i];
            // Sums the squares of a + t d - side as quadratic * t^2 + linear * t, leaving out the
            // constant. On one axis with a = 3, d = -1 and core 1 this gives 1 and -4: the minimum
            // is at t = 2, clamped to 1.
            linear += 2 * d[i] * (a[i] - side);
        }
        btScalar t = linear > 0 ? t0 : t1;
        if (quadratic > 0) t = std::clamp(-linear / (2 * quadratic), t0, t1);
        // The distance does not change along this stretch, as when it runs parallel to a face, so
        // its start stands for all of it.
        if (linear == 0 && quadratic == 0) t = t0;
        const btScalar distance2 = CoreDistance2(a + d * t, core);
        if (distance2 < bestDistance2) {
            bestDistance2 = distance2;
            best = t;
        }
    }
    return best;
}

}  // namespace

CapsuleBoxCollision::CapsuleBoxCollision(const btCollisionAlgorithmConstructionInfo& ci,
                                         const btCollisionObjectWrapper* body0, const btCollisionObjectWrapper* body1,
                                         bool swapped, btCollisionAlgorithmCreateFunc* general)
    : btActivatingCollisionAlgorithm(ci, body0, body1), _swapped(swapped), _general(general) {
    // The manifold keeps the pair's own order, as the general test (which may share it) does.
    if (m_dispatcher->needsCollision(body0->getCollisionObject(), body1->getCollisionObject())) {
        // When the dispatcher rules the pair out, the manifold stays null and processCollision
        // returns at once.
        _manifold = m_dispatcher->getNewManifold(body0->getCollisionObject(), body1->getCollisionObject());
        _ownManifold = true;
    }
}

CapsuleBoxCollision::~CapsuleBoxCollision() {
    // Placed in the dispatcher's memory, so it is destroyed by hand and then given back. It goes
    // before the manifold it was built on.
    if (_deep) {
        _deep->~btCollisionAlgorithm();
        m_dispatcher->freeCollisionAlgorithm(_deep);
    }
    if (_ownManifold && _manifold) m_dispatcher->releaseManifold(_manifold);
}

void CapsuleBoxCollision::getAllContactManifolds(btManifoldArray& manifolds) {
    if (_manifold && _ownManifold) manifolds.push_back(_manifold);
}

bool CapsuleBoxCollision::Deep(const btCollisionObjectWrapper* body0, const btCollisionObjectWrapper* body1,
                               const btDispatcherInfo& info, btManifoldResult* result) {
    if (!_general) return false;
    if (!_deep) {
        btCollisionAlgorithmConstructionInfo ci(m_dispatcher, 1);
        // Sharing the manifold keeps shallow and deep contacts of the pair in one set as the
        // capsule moves in and out of the core.
        ci.m_manifold = _manifold;
        _deep = _general->CreateCollisionAlgorithm(ci, body0, body1);
    }
    _deep->processCollision(body0, body1, info, result);
    return true;
}

void CapsuleBoxCollision::processCollision(const btCollisionObjectWrapper* body0, const btCollisionObjectWrapper* body1,
                                           const btDispatcherInfo& info, btManifoldResult* result) {
    if (!_manifold) return;
    const btCollisionObjectWrapper* capsuleWrap = _swapped ? body1 : body0;
    const btCollisionObjectWrapper* boxWrap = _swapped ? body0 : body1;
    const auto* capsule = static_cast<const btCapsuleShape*>(capsuleWrap->getCollisionShape());
    const auto* box = static_cast<const btBoxShape*>(boxWrap->getCollisionShape());
    result->setPersistentManifold(_manifold);

    const btTransform& boxPose = boxWrap->getWorldTransform();
    // Points are reported somewhat before the surfaces touch, up to the distance at which the
    // manifold would drop them plus what the query asks for.
    const btScalar reach = _manifold->getContactBreakingThreshold() + result->m_closestPointDistanceThreshold;
    const Points found = Find(*capsule, capsuleWrap->getWorldTransform(), *box, boxPose, reach);
    if (found.Deep) {
        if (Deep(body0, body1, info, result)) {
            if (_ownManifold) result->refreshContactPoints();
        }
        return;
    }
    // Told from the capsule's side when it comes second.
    for (int i = 0; i < found.Count; ++i) {
        const Point& p = found.At[static_cast<std::size_t>(i)];
        // Bullet expects the normal on the second body and a point on its surface. For a capsule
        // in second place the normal is turned round and the point moved across the gap: from a
        // box point at height 0, normal up and distance -0.1, it lands at -0.1.
        if (_swapped)
            result->addContactPoint(-p.Normal, p.OnBox + p.Normal * p.Distance, p.Distance);
        else
            result->addContactPoint(p.Normal, p.OnBox, p.Distance);
    }
    // The manifold outlives the step; this updates its older points and drops those that have
    // moved apart.
    if (_ownManifold) result->refreshContactPoints();
}

CapsuleBoxCollision::Points CapsuleBoxCollision::Find(const btCapsuleShape& capsule, const btTransform& capsulePose,
                                                      const btBoxShape& box, const btTransform& boxPose,
                                                      btScalar reach) {
    // In the box's space: the capsule's segment, the box's core (its faces moved in by its
    // margin, which rounds its edges) and the radius around both.
    Points found;
    btVector3 axis(0, 0, 0);
    // Half of the straight part only; the caps come in through the radius.
    axis[capsule.getUpAxis()] = capsule.getHalfHeight();
    const btVector3 a = boxPose.invXform(capsulePose(-axis));
    const btVector3 b = boxPose.invXform(capsulePose(axis));
    const btVector3 core = box.getHalfExtentsWithoutMargin();
    const btScalar margin = box.getMargin();
    // The margin taken off the core is added here. A box of half extent 0.5 with margin 0.04 has a
    // core of 0.46; a capsule of radius 0.3 whose segment is 1.0 from the centre then gets 0.54 -
    // 0.34 = 0.2, the true gap.
    const btScalar radius = capsule.getRadius() + margin;

    const btVector3 d = b - a;
    const btScalar nearest = NearestOnSegment(a, d, core);
    constexpr btScalar Touching = 1e-6f;
    if (CoreDistance2(a + d * nearest, core) < Touching * Touching) {
        found.Deep = true;
        return found;
    }
    // The nearest point, then the ends when they are as good as touching too (a capsule lying
    // along a face rests on both).
    const btScalar length = d.length();
    for (const btScalar t : {nearest, btScalar(0), btScalar(1)}) {
        if (t != nearest && std::abs(t - nearest) * length < 1e-3f) continue;
        const btVector3 p = a + d * t;
        const btVector3 q(std::clamp(p.x(), -core.x(), core.x()), std::clamp(p.y(), -core.y(), core.y()),
                          std::clamp(p.z(), -core.z(), core.z()));
        const btVector3 out = p - q;
        const btScalar length2 = out.length2();
        if (length2 < Touching * Touching) continue;
        const btScalar centre = std::sqrt(length2);
        const btScalar distance = centre - radius;
        if (distance >= reach) continue;
        const btVector3 normal = boxPose.getBasis() * (out / centre);
        // Going out from the core by the margin reaches the box's real surface.
        found.At[static_cast<std::size_t>(found.Count++)] = {normal, boxPose(q + (out / centre) * margin), distance};
    }
    return found;
}

btCollisionAlgorithm* CapsuleBoxCollision::CreateFunc::CreateCollisionAlgorithm(
    btCollisionAlgorithmConstructionInfo& ci, const btCollisionObjectWrapper* body0,
    const btCollisionObjectWrapper* body1) {
    // Must come from the dispatcher, which is also what takes the memory back.
    void* memory = ci.m_dispatcher1->allocateCollisionAlgorithm(sizeof(CapsuleBoxCollision));
    return new (memory) CapsuleBoxCollision(ci, body0, body1, m_swapped, General);
}

}  // namespace engine::bullet
