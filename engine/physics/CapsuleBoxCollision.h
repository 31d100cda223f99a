#pragma once
// For the .cpp files of this folder only: it is a piece of the physics library's collision
// pipeline.
#include <array>

#include <BulletCollision/CollisionDispatch/btActivatingCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btCollisionCreateFunc.h>
#include <LinearMath/btTransform.h>

class btBoxShape;
class btCapsuleShape;
class btPersistentManifold;

namespace engine::bullet {

// Contacts between a capsule and a box (a character against the floor, a wall, a counter)
// found directly: the point of the capsule's segment nearest to the box's core, from the
// distance along the segment, which is a piecewise quadratic. The same contact the library's
// general convex test (GJK) finds, for a small part of its cost; with the segment nearly
// parallel to a face, the segment's ends are contact points too. Where the segment reaches
// into the box's core (a capsule deep inside a box) the general test takes over.
class CapsuleBoxCollision : public btActivatingCollisionAlgorithm {
public:
    CapsuleBoxCollision(const btCollisionAlgorithmConstructionInfo& ci, const btCollisionObjectWrapper* body0,
                        const btCollisionObjectWrapper* body1, bool swapped, btCollisionAlgorithmCreateFunc* general);
    ~CapsuleBoxCollision() override;
    CapsuleBoxCollision(const CapsuleBoxCollision&) = delete;
    CapsuleBoxCollision& operator=(const CapsuleBoxCollision&) = delete;

    void processCollision(const btCollisionObjectWrapper* body0, const btCollisionObjectWrapper* body1,
                          const btDispatcherInfo& info, btManifoldResult* result) override;
    btScalar calculateTimeOfImpact(btCollisionObject*, btCollisionObject*, const btDispatcherInfo&,
                                   btManifoldResult*) override {
        return 1;
    }
    void getAllContactManifolds(btManifoldArray& manifolds) override;

    // One contact: the normal from the box towards the capsule and the point on the box's
    // surface (both in world space), and the distance between the surfaces (negative where
    // they overlap).
    struct Point {
        btVector3 Normal;
        btVector3 OnBox;
        btScalar Distance;
    };
    struct Points {
        std::array<Point, 3> At;
        int Count = 0;
        // The capsule's segment reaches into the box's core: only the general test can tell.
        bool Deep = false;
    };
    // The contacts closer than `reach`, as the pair's collision finds them (also used to push a
    // capsule out of walls without building a collision algorithm).
    static Points Find(const btCapsuleShape& capsule, const btTransform& capsulePose, const btBoxShape& box,
                       const btTransform& boxPose, btScalar reach);

    // Registered for (capsule, box) and, swapped, for (box, capsule); `general` is the
    // library's own function for the pair, used where the capsule is deep in the box.
    struct CreateFunc : btCollisionAlgorithmCreateFunc {
        btCollisionAlgorithmCreateFunc* General = nullptr;
        btCollisionAlgorithm* CreateCollisionAlgorithm(btCollisionAlgorithmConstructionInfo& ci,
                                                       const btCollisionObjectWrapper* body0,
                                                       const btCollisionObjectWrapper* body1) override;
    };

private:
    bool Deep(const btCollisionObjectWrapper* body0, const btCollisionObjectWrapper* body1,
              const btDispatcherInfo& info, btManifoldResult* result);

    btPersistentManifold* _manifold = nullptr;
    bool _ownManifold = false;
    bool _swapped = false;
    btCollisionAlgorithmCreateFunc* _general = nullptr;
    btCollisionAlgorithm* _deep = nullptr;
};

}  // namespace engine::bullet
