// World transforms are kept between reads: whatever moves an ancestor (or re-parents the
// object) must show in the next read, as if worked out from the local transforms anew.
#include <functional>
#include <string>

#include <gtest/gtest.h>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/scene/World.h"

namespace {

// Members are initialised in declaration order, so World stands first: the references below bind
// to objects it has just made, and it outlives them. Parents likewise come before their children.
// Separate Chain objects own separate worlds.
struct Chain {
    engine::World World;
    engine::Object& Root = World.CreateObject("root");
    engine::Object& Middle = World.CreateObject("middle", &Root);
    engine::Object& Leaf = World.CreateObject("leaf", &Middle);
    engine::Object& Other = World.CreateObject("other");

    // Places Middle at world (1, 3, 3): the root's turn about y leaves the offset (0, 1, 0) as it
    // is, and (1, 2, 3) is added to it.
    Chain() {
        Root.SetLocalPosition({1, 2, 3});
        Root.SetLocalEulerAngles({0, 30, 0});
        Middle.SetLocalPosition({0, 1, 0});
        Middle.SetLocalScale({2, 2, 2});
        Leaf.SetLocalPosition({0.5f, 0, -1});
        Leaf.SetLocalEulerAngles({10, 0, 20});
        Other.SetLocalPosition({-4, 0, 0});
        // Unlike Middle's scale this one is uneven, so keeping the leaf's place under Other takes
        // real work: world height 3 has to become local height 3 / 3 = 1.
        Other.SetLocalScale({1, 3, 1});
    }
};

// The world values of `o` from its chain of local transforms, nothing kept.
glm::mat4 Fresh(const engine::Object& o) { return o.Parent() ? Fresh(*o.Parent()) * o.LocalMatrix() : o.LocalMatrix(); }
// Multiplies rotations alone, parent first. Taking the rotation out of the matrix instead would
// mix in the scales, which are uneven in some cases.
glm::quat FreshRotation(const engine::Object& o) {
    return o.Parent() ? FreshRotation(*o.Parent()) * o.LocalRotation() : o.LocalRotation();
}

void ExpectNear(const glm::vec3& a, const glm::vec3& b, const std::string& what) {
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(a[i], b[i], 1e-4f) << what << " [" << i << "]";
}

struct MoveCase {
    std::string Name;
    std::function<void(Chain&)> Move;
};

class KeptTransforms : public ::testing::TestWithParam<MoveCase> {};

TEST_P(KeptTransforms, FollowEveryMoveOfAnAncestor) {
    Chain c;
    // Read everything once, so that the values are kept before the move.
    for (engine::Object* o : {&c.Root, &c.Middle, &c.Leaf, &c.Other}) {
        (void)o->Position();
        (void)o->Rotation();
        (void)o->LossyScale();
        (void)o->WorldToLocalMatrix();
    }
    // Taken after the reads, so a change of version can come only from the move itself.
    const std::uint64_t version = c.Leaf.TransformVersion();
    GetParam().Move(c);
    EXPECT_NE(c.Leaf.TransformVersion(), version) << "the leaf hears of the move";

    // Worked out after the move, from local values that the move may itself have rewritten
    // (SetPosition, SetParent). Agreement here shows that kept and fresh values match, not that a
    // requested world place was reached; the cases that ask for one check it themselves.
    const glm::mat4 m = Fresh(c.Leaf);
    ExpectNear(c.Leaf.Position(), glm::vec3(m[3]), "position");
    ExpectNear(c.Leaf.TransformPoint({1, 1, 1}), glm::vec3(m * glm::vec4(1, 1, 1, 1)), "a point");
    // Sends the world image of (1, 1, 1) back, which exercises the inverse as well as the forward
    // matrix.
    ExpectNear(c.Leaf.InverseTransformPoint(glm::vec3(m * glm::vec4(1, 1, 1, 1))), {1, 1, 1}, "back");
    const glm::quat q = glm::normalize(FreshRotation(c.Leaf));
    // A quaternion and its negative are the same rotation, so the sign of the dot product is
    // dropped.
    EXPECT_NEAR(std::abs(glm::dot(c.Leaf.Rotation(), q)), 1.0f, 1e-5f) << "rotation";
    ExpectNear(c.Leaf.Forward(), q * glm::vec3(0, 0, 1), "forward");
    // Lossy scale is the product of the scales by component, with no regard to rotation, so it is
    // checked against the parent's value and not against the matrix.
    const glm::vec3 scale = c.Leaf.Parent()->LossyScale() * c.Leaf.LocalScale();
    ExpectNear(c.Leaf.LossyScale(), scale, "scale");
}

INSTANTIATE_TEST_SUITE_P(
    Table, KeptTransforms,
    ::testing::Values(MoveCase{"RootMoves",
                               [](Chain& c) {
                                   // The root is two levels above the leaf, so the news has to
                                   // pass through Middle, whose own local values stay the same.
                                   c.Root.SetLocalPosition({5, 0, 1});
                               }},
                      MoveCase{"RootTurns",
                               [](Chain& c) {
                                   c.Root.SetLocalEulerAngles({0, -75, 15});
                               }},
                      MoveCase{"MiddleGrows",
                               [](Chain& c) {
                                   c.Middle.SetLocalScale({1, 0.5f, 3});
                               }},
                      MoveCase{"MiddlePlacedInTheWorld",
                               [](Chain& c) {
                                   c.Middle.SetPosition({9, 9, 9});
                               }},
                      MoveCase{"LeafPlacedAndTurnedAtOnce",
                               [](Chain& c) {
                                   c.Leaf.SetPositionAndRotation({3, 4, 5}, glm::angleAxis(1.0f, glm::vec3(0, 1, 0)));
                                   ExpectNear(c.Leaf.Position(), {3, 4, 5}, "placed");
                               }},
                      MoveCase{"LeafReparentedKeepingItsPlace",
                               [](Chain& c) {
                                   // Read while the leaf still hangs under Middle; after SetParent
                                   // the old place could no longer be asked for.
                                   const glm::vec3 before = c.Leaf.Position();
                                   c.Leaf.SetParent(&c.Other);
                                   ExpectNear(c.Leaf.Position(), before, "kept in place");
                               }},
                      MoveCase{"LeafReparentedAsItIs", [](Chain& c) { c.Leaf.SetParent(&c.Other, false); }}),
    [](const auto& info) { return info.param.Name; });

TEST(KeptTransforms, PlacingAndTurningAtOnceEqualsOneAfterTheOther) {
    Chain a, b;
    const glm::vec3 p{-2, 1, 7};
    const glm::quat q = glm::angleAxis(0.7f, glm::normalize(glm::vec3(1, 2, 0)));
    a.Leaf.SetPosition(p);
    a.Leaf.SetRotation(q);
    b.Leaf.SetPositionAndRotation(p, q);
    // Compared without a tolerance: both routes must end in identical floats, not merely close
    // ones.
    EXPECT_EQ(a.Leaf.LocalPosition(), b.Leaf.LocalPosition());
    EXPECT_EQ(a.Leaf.LocalRotation(), b.Leaf.LocalRotation());
}

}  // namespace
