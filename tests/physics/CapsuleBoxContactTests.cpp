// The capsule-against-box contact test, weighed against the physics library's general convex
// test (GJK) on the same pairs: the same separation, and where the nearest point is unique the
// same normal and point.
#include <cmath>
#include <memory>
#include <ostream>
#include <string>

#include <btBulletCollisionCommon.h>
#include <gtest/gtest.h>

#include "engine/physics/CapsuleBoxCollision.h"

namespace {

// Keeps the nearest, or deepest, of the points reported for a pair. Box has to be set before the
// test, as the callback tells by it which side of a point is the box's.
struct Found : btCollisionWorld::ContactResultCallback {
    bool Any = false;
    btScalar Distance = 1e9f;
    btVector3 Normal{0, 0, 0};
    btVector3 OnBox{0, 0, 0};
    const btCollisionObject* Box = nullptr;

    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int,
                             const btCollisionObjectWrapper*, int, int) override {
        if (cp.getDistance() >= Distance) return 0;
        Any = true;
        Distance = cp.getDistance();
        // Normal from the box to the capsule; the point on the box.
        const bool boxIsA = w0->getCollisionObject() == Box;
        // Bullet's normal points from B to A, so it is turned round when the box is A; results for
        // both orders of the pair can then be compared directly.
        Normal = boxIsA ? -cp.m_normalWorldOnB : cp.m_normalWorldOnB;
        OnBox = boxIsA ? cp.getPositionWorldOnA() : cp.getPositionWorldOnB();
        return 0;
    }
};

// One collision world, with or without the capsule-box test registered.
struct PairWorld {
    // The order matters: members are built top down and destroyed in reverse, and the dispatcher
    // keeps bare pointers to Config and the create functions.
    btDefaultCollisionConfiguration Config;
    engine::bullet::CapsuleBoxCollision::CreateFunc CapsuleBox, BoxCapsule;
    btCollisionDispatcher Dispatcher{&Config};
    btDbvtBroadphase Broadphase;
    btCollisionWorld World{&Dispatcher, &Broadphase, &Config};

    explicit PairWorld(bool exact) {
        if (!exact) return;
        // Both orders of the pair are registered; m_swapped marks the function that gets the box
        // first.
        BoxCapsule.m_swapped = true;
        // General is taken from Config, which registering with the dispatcher does not change, so
        // it is the library's own function for that order of shapes.
        CapsuleBox.General = Config.getClosestPointsAlgorithmCreateFunc(CAPSULE_SHAPE_PROXYTYPE, BOX_SHAPE_PROXYTYPE);
        BoxCapsule.General = Config.getClosestPointsAlgorithmCreateFunc(BOX_SHAPE_PROXYTYPE, CAPSULE_SHAPE_PROXYTYPE);
        Dispatcher.registerClosestPointsCreateFunc(CAPSULE_SHAPE_PROXYTYPE, BOX_SHAPE_PROXYTYPE, &CapsuleBox);
        Dispatcher.registerClosestPointsCreateFunc(BOX_SHAPE_PROXYTYPE, CAPSULE_SHAPE_PROXYTYPE, &BoxCapsule);
    }

    Found Test(const btTransform& capsulePose, const btTransform& boxPose, bool boxFirst) {
        // Bullet's capsule height is the distance between the cap centres, so the capsule reaches
        // 0.5 + 0.3 = 0.8 from its centre. Upright on the box, whose half height is 0.5, it
        // touches at y = 1.3: a case at 1.29 overlaps by 0.01, one at 1.31 leaves a gap of 0.01.
        btCapsuleShape capsule(0.3f, 1.0f);
        btBoxShape box(btVector3(1.0f, 0.5f, 0.75f));
        btCollisionObject c, b;
        c.setCollisionShape(&capsule);
        c.setWorldTransform(capsulePose);
        b.setCollisionShape(&box);
        b.setWorldTransform(boxPose);
        Found found;
        found.Box = &b;
        // A value above zero makes the library report pairs up to 0.05 apart and choose from its
        // closest-points table, the one the constructor fills. With zero the registered functions
        // would not be used.
        found.m_closestDistanceThreshold = 0.05f;
        if (boxFirst)
            World.contactPairTest(&b, &c, found);
        else
            World.contactPairTest(&c, &b, found);
        return found;
    }
};

struct PairCase {
    const char* Name;
    btVector3 At;      // the capsule's centre; the box (2 x 1 x 1.5) stands at the origin
    btVector3 Tilt;    // capsule turn, Euler angles in degrees
    float BoxTurn;     // box turn about Y, degrees
    bool UniquePoint;  // false where the segment lies along a face
};
inline void PrintTo(const PairCase& c, std::ostream* os) { *os << c.Name; }

// setEulerZYX takes its angles in the order Z, Y, X, hence the reversed components.
btTransform Turned(const btVector3& at, const btVector3& degrees) {
    btQuaternion q;
    q.setEulerZYX(btRadians(degrees.z()), btRadians(degrees.y()), btRadians(degrees.x()));
    return btTransform(q, at);
}

class CapsuleBoxContact : public ::testing::TestWithParam<PairCase> {};

TEST_P(CapsuleBoxContact, MatchesTheGeneralConvexTest) {
    const PairCase& c = GetParam();
    const btTransform capsule = Turned(c.At, c.Tilt);
    const btTransform box = Turned(btVector3(0, 0, 0), btVector3(0, c.BoxTurn, 0));
    PairWorld general(false), exact(true);
    // Both orders run, so the swapped create function is exercised too.
    for (bool boxFirst : {false, true}) {
        const Found want = general.Test(capsule, box, boxFirst);
        const Found got = exact.Test(capsule, box, boxFirst);
        // Has to agree before anything else, because without a contact the other fields still hold
        // their starting values.
        ASSERT_EQ(got.Any, want.Any) << (boxFirst ? "box first" : "capsule first");
        if (!want.Any) continue;
        EXPECT_NEAR(got.Distance, want.Distance, 2e-3f) << (boxFirst ? "box first" : "capsule first");
        // Where the segment lies along a face many points are equally near and the two tests may
        // pick different ones, so the distance alone is compared.
        if (!c.UniquePoint) continue;
        EXPECT_GT(got.Normal.dot(want.Normal), 0.999f);
        EXPECT_LT((got.OnBox - want.OnBox).length(), 5e-3f);
    }
}

INSTANTIATE_TEST_SUITE_P(Pairs, CapsuleBoxContact,
                         ::testing::Values(PairCase{"StandingOnTheTop", {0.2f, 1.29f, 0.1f}, {0, 0, 0}, 0, true},
                                           PairCase{"SunkIntoTheTop", {0.2f, 1.25f, 0.1f}, {0, 0, 0}, 0, true},
                                           PairCase{"JustAboveTheTop", {-0.4f, 1.31f, 0.3f}, {0, 0, 0}, 0, true},
                                           PairCase{"TiltedOverAnEdge", {0.97f, 0.97f, 0.0f}, {0, 0, 40}, 0, true},
                                           PairCase{"TiltedOverACorner", {1.08f, 0.98f, 0.83f}, {25, 10, 35}, 0, true},
                                           PairCase{"AgainstASide", {1.29f, 0.0f, 0.2f}, {0, 0, 0}, 0, false},
                                           PairCase{"IntoASideTurnedBox", {1.2f, 0.2f, 0.2f}, {10, 0, 0}, 45, true},
                                           PairCase{"LyingOnTheTop", {0.0f, 0.79f, 0.0f}, {0, 0, 90}, 0, false},
                                           PairCase{"LyingAcrossAnEdge", {0.9f, 0.78f, 0.0f}, {90, 0, 0}, 20, false},
                                           PairCase{"DeepInside", {0.3f, 0.1f, 0.0f}, {0, 0, 0}, 0, true},
                                           PairCase{"FarAway", {3.0f, 3.0f, 3.0f}, {0, 0, 0}, 0, true}),
                         [](const auto& info) { return std::string(info.param.Name); });

}  // namespace
