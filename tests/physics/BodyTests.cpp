/*
 * Checks rigid bodies by building small JSON scenes, stepping the physics a fixed number of times
 * and comparing poses and velocities with values worked out by hand. The text helpers assemble a
 * scene, the fixture's Build loads it, Steps advances it, and Obj and Get look things up by name
 * or path. Many changes to bodies, colliders and objects take effect with the next step, so tests
 * step before they read the result. A step lasts 0.02 s, so 50 steps are one second.
 */
#include <cmath>
#include <functional>

#include <glm/gtc/quaternion.hpp>

#include "PhysicsFixture.h"

namespace {

using BodyTest = PhysicsTest;

// A 20 m floor whose top is at y = 0.
const char* Floor = R"({"name": "Floor", "position": [0, -0.5, 0], "components": [
    {"type": "BoxCollider", "Size": [20, 1, 20]}]})";

// Joins object texts into one JSON array. The length test is true once something follows the
// opening bracket, so the first object gets no comma: texts a and b give [a,b], and an empty list
// gives [].
std::string Scene(std::initializer_list<std::string> objects) {
    std::string out = "[";
    for (const auto& o : objects) out += (out.size() > 1 ? "," : "") + o;
    return out + "]";
}

// The position is raw JSON, and extra lands straight after it, so a non-empty extra has to begin
// with its own comma. No collider size is given: the tests rely on the default being a 1 m cube,
// whose centre rests at y = 0.5.
std::string Box(const std::string& name, const std::string& position, const std::string& extra = "") {
    return R"({"name": ")" + name + R"(", "position": )" + position + extra +
           R"(, "components": [{"type": "Rigidbody"}, {"type": "BoxCollider"}]})";
}

}  // namespace

// The second box starts 0.1 m aside and still lands on the first, so the centres come to rest at
// 0.5 and 0.5 + 1 = 1.5.
TEST_F(BodyTest, ABoxDroppedOnTheFloorRestsOnItAndASecondRestsOnTheFirst) {
    Build(Scene({Floor, Box("Low", "[0, 2, 0]"), Box("High", "[0.1, 4, 0]")}));
    Steps(50);
    EXPECT_LT(Obj("High").Position().y, 3.9f) << "gravity pulls";
    Steps(200);
    const glm::vec3 low = Obj("Low").Position();
    const glm::vec3 high = Obj("High").Position();
    EXPECT_NEAR(low.y, 0.5f, 0.02f);
    EXPECT_NEAR(high.y, 1.5f, 0.03f);
    EXPECT_NEAR(low.x, 0.0f, 0.05f);
    EXPECT_NEAR(high.x, 0.1f, 0.05f);
    EXPECT_LT(glm::length(Get<engine::Rigidbody>("High").Velocity()), 0.05f);
    // At rest they stay: a second later nothing has moved more than a millimetre.
    Steps(50);
    EXPECT_LT(glm::distance(Obj("High").Position(), high), 1e-3f);
    // The pose written back is upright: a resting box does not tip.
    EXPECT_GT(std::abs(glm::dot(Obj("High").Rotation(), glm::quat(1, 0, 0, 0))), 0.999f);
}

// This world is made by hand without a physics service. A velocity or a move target must then be
// accepted without effect: the object stays exactly at its start and the velocity reads zero.
TEST_F(BodyTest, BodiesNeedAServiceOnlyToSimulate) {
    engine::World bare;
    engine::SceneBuilder builder(bare, "bare.json");
    auto built = builder.Build(nlohmann::json::parse(Scene({Box("Box", "[0, 2, 0]")})), nullptr);
    engine::SceneBuilder::Activate(bare, built);
    auto* body = built[0]->GetComponent<engine::Rigidbody>();
    body->SetVelocity({1, 0, 0});
    body->MovePosition({5, 5, 5});
    for (int i = 0; i < 10; ++i) bare.Step(engine::FrameTime::PhysicsStep);
    EXPECT_EQ(built[0]->Position(), glm::vec3(0, 2, 0));
    EXPECT_EQ(body->Velocity(), glm::vec3(0.0f));
}

// A body under gravity, pushed sideways, with some axes frozen.
struct FreezeCase {
    const char* Name;
    unsigned Freeze;
    glm::bvec3 Moves;  // along which axes it must have moved
};
// GoogleTest finds this by argument lookup and prints the case's name instead of the raw bytes of
// the struct, so it has to stay in the type's namespace.
inline void PrintTo(const FreezeCase& c, std::ostream* os) { *os << c.Name; }

class BodyFreeze : public PhysicsTest, public ::testing::WithParamInterface<FreezeCase> {};

TEST_P(BodyFreeze, FrozenAxesDoNotMove) {
    Build(Scene({R"({"name": "Box", "position": [1, 3, 2], "components": [
        {"type": "Rigidbody"}, {"type": "BoxCollider"}]})"}));
    auto& body = Get<engine::Rigidbody>("Box");
    body.SetConstraints(GetParam().Freeze);
    Steps(1);  // the new flags reach the simulation with the step
    // Half a second follows: 2 m/s gives 1 m along X and Z, and gravity about 1.2 m down with no
    // floor in the way, all well past the 0.5 m asked of a free axis.
    body.SetVelocity({2.0f, 0.0f, -2.0f});
    body.SetAngularVelocity({3.0f, 3.0f, 3.0f});
    Steps(25);
    const glm::vec3 p = Obj("Box").Position();
    const glm::vec3 start(1, 3, 2);
    // A frozen axis is compared exactly with the start, so the flags must already hold in the step
    // that brings them in: one step of gravity would shift Y by about 0.004 m.
    for (int axis = 0; axis < 3; ++axis) {
        if (GetParam().Moves[axis])
            EXPECT_GT(std::abs(p[axis] - start[axis]), 0.5f) << "axis " << axis;
        else
            EXPECT_EQ(p[axis], start[axis]) << "axis " << axis;
    }
    const bool rotationFrozen =
        (GetParam().Freeze & engine::Rigidbody::FreezeRotation) == engine::Rigidbody::FreezeRotation;
    // This is the cosine of half the turn; the absolute value makes q and -q, the same rotation,
    // equal. Above 0.99999 means under about half a degree, below 0.99 over 16 degrees. Free
    // turning at 3 rad/s about three axes for 0.5 s gives some 149 degrees.
    const float turned = std::abs(glm::dot(Obj("Box").Rotation(), glm::quat(1, 0, 0, 0)));
    if (rotationFrozen)
        EXPECT_GT(turned, 0.99999f);
    else
        EXPECT_LT(turned, 0.99f);
}

// The last argument turns Name into the test's suffix, so names have to be unique in the suite and
// made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Bodies, BodyFreeze,
                         ::testing::Values(FreezeCase{"Free", engine::Rigidbody::FreezeNone, {true, true, true}},
                                           FreezeCase{
                                               "Position", engine::Rigidbody::FreezePosition, {false, false, false}},
                                           FreezeCase{"All", engine::Rigidbody::FreezeAll, {false, false, false}},
                                           FreezeCase{"HeightOnly", engine::Rigidbody::FreezePosY, {true, false, true}},
                                           FreezeCase{"XAndRotation",
                                                      engine::Rigidbody::FreezePosX | engine::Rigidbody::FreezeRotation,
                                                      {false, true, true}}),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST_F(BodyTest, ABodyFrozenWhileItFallsStopsWhereItIs) {
    Build(Scene({Floor, Box("Box", "[0, 3, 0]")}));
    Steps(20);  // falling, with speed
    // Without real speed at the moment of freezing, the later check for drift would prove nothing.
    // After 0.4 s it is about -3.9 m/s, with the box near y = 2.2, clear of the floor.
    ASSERT_LT(Get<engine::Rigidbody>("Box").Velocity().y, -1.0f);
    Get<engine::Rigidbody>("Box").SetConstraints(engine::Rigidbody::FreezeAll);
    // One step brings the flags in before the reference pose is taken, so movement during that
    // step does not count as drift.
    Steps(1);
    const glm::vec3 frozen = Obj("Box").Position();
    Steps(100);
    EXPECT_LT(glm::distance(Obj("Box").Position(), frozen), 0.05f) << "no drift at the speed it had";
    Get<engine::Rigidbody>("Box").SetConstraints(engine::Rigidbody::FreezeNone);
    Steps(150);
    EXPECT_NEAR(Obj("Box").Position().y, 0.5f, 0.02f) << "let go, it lands on the floor";
}

TEST_F(BodyTest, AFrozenBodyIsNotPushedAwayByAnother) {
    Build(Scene({R"({"name": "Post", "components": [
                    {"type": "Rigidbody", "UseGravity": false, "FreezePositionX": true, "FreezePositionY": true,
                     "FreezePositionZ": true, "FreezeRotationX": true, "FreezeRotationY": true, "FreezeRotationZ": true},
                    {"type": "BoxCollider"}]})",
                 R"({"name": "Ram", "position": [-3, 0, 0], "components": [
                    {"type": "Rigidbody", "UseGravity": false}, {"type": "SphereCollider"}]})"}));
    // The speed is renewed before each step, so the ram keeps pressing after contact has slowed
    // it. Unhindered it would cover 4 * 1.2 = 4.8 m and end at x = 1.8, beyond the post.
    for (int i = 0; i < 60; ++i) {
        Get<engine::Rigidbody>("Ram").SetVelocity({4.0f, 0.0f, 0.0f});
        Steps(1);
    }
    EXPECT_EQ(Obj("Post").Position(), glm::vec3(0.0f));
    EXPECT_LT(Obj("Ram").Position().x, -0.9f) << "the ram stopped at the post";
}

TEST_F(BodyTest, AKinematicBodyMovedToAPositionIsThereAfterOneStep) {
    Build(Scene({R"({"name": "Lift", "components": [
        {"type": "Rigidbody", "IsKinematic": true}, {"type": "BoxCollider"}]})"}));
    auto& body = Get<engine::Rigidbody>("Lift");
    const glm::vec3 target(1.5f, 2.25f, -3.0f);
    const glm::quat turn = glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0));
    body.MovePosition(target);
    body.MoveRotation(turn);
    EXPECT_EQ(Obj("Lift").Position(), glm::vec3(0.0f)) << "moves wait for the step";
    Steps(1);
    EXPECT_EQ(Obj("Lift").Position(), target);
    EXPECT_EQ(body.Position(), target);
    EXPECT_GT(std::abs(glm::dot(Obj("Lift").Rotation(), turn)), 0.99999f);
    Steps(10);
    EXPECT_EQ(Obj("Lift").Position(), target) << "gravity does not move a kinematic body";
}

TEST_F(BodyTest, AKinematicBodyMovingStepByStepPushesADynamicOne) {
    Build(Scene({Floor, Box("Crate", "[0, 0.5, 0]"),
                 R"({"name": "Pusher", "position": [-2, 0.5, 0], "components": [
                    {"type": "Rigidbody", "IsKinematic": true}, {"type": "BoxCollider"}]})"}));
    auto& pusher = Get<engine::Rigidbody>("Pusher");
    // Each step asks for 0.04 m, which is 2 m/s. The two 1 m cubes touch when the pusher reaches x
    // = -1, at i = 25, and from there the crate is driven ahead of it.
    for (int i = 1; i <= 100; ++i) {
        pusher.MovePosition({-2.0f + 0.04f * i, 0.5f, 0.0f});
        Steps(1);
    }
    // The right side repeats the loop's expression for i = 100, so both sides round alike and can
    // be compared exactly.
    EXPECT_EQ(Obj("Pusher").Position().x, -2.0f + 0.04f * 100);
    EXPECT_GT(Obj("Crate").Position().x, Obj("Pusher").Position().x + 0.9f) << "the crate is in front of the pusher";
}

TEST_F(BodyTest, MovingAnObjectTeleportsItsBody) {
    Build(Scene({Floor, Box("Crate", "[0, 0.5, 0]")}));
    Steps(100);
    Obj("Crate").SetPosition({5.0f, 3.0f, 5.0f});
    Steps(1);
    EXPECT_NEAR(Obj("Crate").Position().x, 5.0f, 1e-4f);
    EXPECT_NEAR(Obj("Crate").Position().y, 3.0f, 0.01f);
    EXPECT_NEAR(Get<engine::Rigidbody>("Crate").Position().x, 5.0f, 1e-4f);
    Steps(100);
    EXPECT_NEAR(Obj("Crate").Position().y, 0.5f, 0.02f) << "and it falls from there";
}

// A capsule character, upright for good, walks into a wall at x = 2 (its face at x = 1.8),
// straight on or at 45 degrees, in which case it slides along the wall.
struct WallCase {
    const char* Name;
    bool ByMove;     // MovePosition every step instead of a velocity
    float Slant;     // metres along +Z per metre along +X
    bool Kinematic;  // a kinematic body without gravity, as the store's characters are
};
inline void PrintTo(const WallCase& c, std::ostream* os) { *os << c.Name; }

class CharacterAtWall : public PhysicsTest, public ::testing::WithParamInterface<WallCase> {};

// The capsule's height of 1.8 counts its round ends, so with the centre at 0.9 its foot is on the
// floor. The wall reaches 5 m either way along Z, so a slanted walk of 3.2 m does not run past its
// end.
TEST_P(CharacterAtWall, StopsAtTheWall) {
    Build(Scene(
        {Floor,
         R"({"name": "Wall", "position": [2, 1, 0], "components": [{"type": "BoxCollider", "Size": [0.4, 2, 10]}]})",
         R"({"name": "Hero", "position": [0, 0.9, 0], "components": [
                    {"type": "Rigidbody", "Mass": 70, "FreezeRotationX": true, "FreezeRotationY": true,
                     "FreezeRotationZ": true},
                    {"type": "CapsuleCollider", "Radius": 0.4, "Height": 1.8}]})"}));
    auto& body = Get<engine::Rigidbody>("Hero");
    body.IsKinematic = GetParam().Kinematic;
    body.UseGravity = !GetParam().Kinematic;
    const float speed = 4.0f;
    const float slant = GetParam().Slant;
    const int steps = 40;  // 1.6 m along X, 0.8 s: at the wall well before the end
    // A step asks for 4 * 0.02 = 0.08 m along X, so the 1.4 m to contact are used up after about
    // 18 steps and the remaining ones press against the wall.
    for (int i = 0; i < steps; ++i) {
        // A move starts from where the body is, not from a running target, so distance refused by
        // the wall is not asked for again. The velocity branch passes on the current vertical
        // speed, otherwise it would cancel what gravity has built up.
        if (GetParam().ByMove)
            body.MovePosition(body.Position() + glm::vec3(1, 0, slant) * speed * engine::FrameTime::PhysicsStep);
        else
            body.SetVelocity(glm::vec3(speed, body.Velocity().y, speed * slant));
        Steps(1);
        // Checked inside the loop, so a body that enters the wall and is pushed back out later is
        // still caught.
        ASSERT_LT(Obj("Hero").Position().x, 1.8f) << "through the wall at step " << i;
    }
    const glm::vec3 p = Obj("Hero").Position();
    EXPECT_NEAR(p.x, 1.8f - 0.4f, 0.02f) << "against the wall, not in it";
    EXPECT_NEAR(p.y, 0.9f, 0.02f) << "still standing on the floor";
    // Sliding loses nothing along the wall when walked by moves, a little to friction by velocity.
    const float along = slant * speed * engine::FrameTime::PhysicsStep * steps;
    // With a slant of 1, along is 4 * 0.02 * 40 = 3.2 m: moves must keep it to within 0.01, while
    // velocity may lose up to 0.81. With a slant of 0 the tolerance is 0.01 for both.
    EXPECT_NEAR(p.z, along, GetParam().ByMove ? 0.01f : 0.25f * along + 0.01f);
    EXPECT_GT(std::abs(glm::dot(Obj("Hero").Rotation(), glm::quat(1, 0, 0, 0))), 0.99999f) << "never tipped over";
}

INSTANTIATE_TEST_SUITE_P(Bodies, CharacterAtWall,
                         ::testing::Values(WallCase{"Velocity", false, 0.0f, false},
                                           WallCase{"MovePosition", true, 0.0f, false},
                                           WallCase{"VelocitySlanted", false, 1.0f, false},
                                           WallCase{"MovePositionSlanted", true, 1.0f, false},
                                           WallCase{"KinematicMovePosition", true, 0.0f, true},
                                           WallCase{"KinematicMovePositionSlanted", true, 1.0f, true}),
                         [](const auto& info) { return std::string(info.param.Name); });

// A door wing (a static collider on a child of its hinge) and a ball rolling at the doorway.
struct DoorCase {
    const char* Name;
    float HingeAngle;  // degrees about Y
    bool Passes;
};
inline void PrintTo(const DoorCase& c, std::ostream* os) { *os << c.Name; }

class DoorWing : public PhysicsTest, public ::testing::WithParamInterface<DoorCase> {};

// Closed, the wing spans x from 0 to 1, across the ball's path. Turned by 90 degrees either way it
// lies along Z within 0.05 m of x = 0, while the ball covers x from 0.25 to 0.75 and gets by.
TEST_P(DoorWing, FollowsItsHingeWhenSwung) {
    Build(Scene({Floor, R"({"name": "Hinge", "children": [{"name": "Wing", "position": [0.5, 1, 0], "components": [
                    {"type": "BoxCollider", "Size": [1, 2, 0.1]}]}]})",
                 R"({"name": "Ball", "position": [0.5, 0.25, -2], "components": [
                    {"type": "Rigidbody", "FreezeRotationX": true, "FreezeRotationY": true, "FreezeRotationZ": true},
                    {"type": "SphereCollider", "Radius": 0.25}]})"}));
    // The first step runs with the door closed, so the swing has to reach a static collider the
    // simulation has already stepped with, and through its parent at that.
    Steps(1);
    // Swung open (or not) by turning the hinge, as a rotation tween would.
    Obj("Hinge").SetEulerAngles({0.0f, GetParam().HingeAngle, 0.0f});
    for (int i = 0; i < 100; ++i) {
        // Renewed at each step, so friction does not slow the ball: 3 m/s for two seconds would
        // take it from z = -2 to about 4. The closed wing holds it at half the wing's thickness
        // plus the ball's radius, z = -0.3.
        Get<engine::Rigidbody>("Ball").SetVelocity({0.0f, 0.0f, 3.0f});
        Steps(1);
    }
    if (GetParam().Passes)
        EXPECT_GT(Obj("Ball").Position().z, 2.0f);
    else
        EXPECT_NEAR(Obj("Ball").Position().z, -0.05f - 0.25f, 0.02f);
}

INSTANTIATE_TEST_SUITE_P(Bodies, DoorWing,
                         ::testing::Values(DoorCase{"Closed", 0.0f, false}, DoorCase{"Open", 90.0f, true},
                                           DoorCase{"OpenTheOtherWay", -90.0f, true}),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST_F(BodyTest, GravityCanBeSwitchedOffAndOn) {
    Build(Scene({R"({"name": "Balloon", "position": [0, 5, 0], "components": [
        {"type": "Rigidbody", "UseGravity": false}, {"type": "SphereCollider"}]})"}));
    Steps(50);
    EXPECT_EQ(Obj("Balloon").Position(), glm::vec3(0, 5, 0));
    Get<engine::Rigidbody>("Balloon").UseGravity = true;
    // If a step adds speed before it moves the body, 50 steps fall 9.81 * 0.0004 * 1275 = 5.0 m
    // instead of the formula's 4.9; the tolerance of 0.15 covers both.
    Steps(50);
    // One second of free fall: about 4.9 m.
    EXPECT_NEAR(Obj("Balloon").Position().y, 5.0f - 4.9f, 0.15f);
    EXPECT_NEAR(Get<engine::Rigidbody>("Balloon").Velocity().y, -9.81f, 0.01f);
}

TEST_F(BodyTest, AKinematicProductMadeDynamicSettlesOnThePile) {
    Build(Scene({Floor, R"({"name": "Comic", "position": [0, 2, 0], "components": [
        {"type": "Rigidbody", "IsKinematic": true}, {"type": "BoxCollider", "Size": [0.5, 0.1, 0.7]}]})"}));
    Steps(30);
    EXPECT_EQ(Obj("Comic").Position(), glm::vec3(0, 2, 0));
    // Flown along a path while kinematic...
    for (int i = 1; i <= 10; ++i) {
        // Moved through the object rather than by MovePosition, 0.1 m a step, which as a speed
        // would be 5 m/s. The last check on X would fail if that speed stayed with the body once
        // it is dynamic.
        Obj("Comic").SetPosition({0.1f * i, 2.0f, 0.0f});
        Steps(1);
    }
    EXPECT_EQ(Obj("Comic").Position(), glm::vec3(1.0f, 2.0f, 0.0f));
    // ...then handed to the simulation: it starts at rest, not with the path's speed.
    Get<engine::Rigidbody>("Comic").IsKinematic = false;
    Steps(150);
    EXPECT_NEAR(Obj("Comic").Position().y, 0.05f, 0.02f);
    EXPECT_NEAR(Obj("Comic").Position().x, 1.0f, 0.02f);
}

TEST_F(BodyTest, DragSlowsAFreeBodyDown) {
    Build(Scene({R"({"name": "Puck", "components": [
        {"type": "Rigidbody", "UseGravity": false, "Drag": 1.0}, {"type": "SphereCollider"}]})"}));
    Get<engine::Rigidbody>("Puck").SetVelocity({10.0f, 0.0f, 0.0f});
    // The expected value is about 3.72. Smooth exponential decay would give 3.68, also within the
    // tolerance, while multiplying by 0.98 a step would give 3.64 and fail.
    Steps(50);
    // v / (1 + drag * dt) per step, for one second.
    EXPECT_NEAR(Get<engine::Rigidbody>("Puck").Velocity().x, 10.0f / std::pow(1.02f, 50.0f), 0.05f);
}

// One push along X and the speeds it should give. Force and Acceleration act over the next step,
// so nothing shows at once: 10 / 2 * 0.02 = 0.1 and 10 * 0.02 = 0.2. Impulse and VelocityChange
// act during the call: 3 / 2 = 1.5, and 3 whatever the mass.
struct ForceCase {
    const char* Name;
    engine::ForceMode Mode;
    glm::vec3 Push;
    float Mass;
    float VelocityAtOnce;     // right after the call
    float VelocityAfterStep;  // after one step
};
inline void PrintTo(const ForceCase& c, std::ostream* os) { *os << c.Name; }

class BodyForce : public PhysicsTest, public ::testing::WithParamInterface<ForceCase> {};

TEST_P(BodyForce, ChangesVelocityByItsMode) {
    Build(Scene({R"({"name": "Puck", "components": [
        {"type": "Rigidbody", "UseGravity": false}, {"type": "SphereCollider"}]})"}));
    auto& body = Get<engine::Rigidbody>("Puck");
    body.Mass = GetParam().Mass;
    // Lets the new mass reach the simulation before the push, since Force and Impulse divide by
    // it.
    Steps(1);
    body.AddForce(GetParam().Push, GetParam().Mode);
    EXPECT_NEAR(body.Velocity().x, GetParam().VelocityAtOnce, 1e-4f);
    Steps(1);
    EXPECT_NEAR(body.Velocity().x, GetParam().VelocityAfterStep, 1e-4f);
    // If the push were kept for another step, the Force case would read 0.2 here instead of 0.1.
    Steps(1);
    EXPECT_NEAR(body.Velocity().x, GetParam().VelocityAfterStep, 1e-4f) << "a force lasts one step";
}

INSTANTIATE_TEST_SUITE_P(
    Bodies, BodyForce,
    ::testing::Values(ForceCase{"Force", engine::ForceMode::Force, {10, 0, 0}, 2.0f, 0.0f, 0.1f},
                      ForceCase{"Acceleration", engine::ForceMode::Acceleration, {10, 0, 0}, 2.0f, 0.0f, 0.2f},
                      ForceCase{"Impulse", engine::ForceMode::Impulse, {3, 0, 0}, 2.0f, 1.5f, 1.5f},
                      ForceCase{"VelocityChange", engine::ForceMode::VelocityChange, {3, 0, 0}, 2.0f, 3.0f, 3.0f}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST_F(BodyTest, SleepStopsABodyUntilWokenOrPushed) {
    Build(Scene({R"({"name": "Puck", "components": [
        {"type": "Rigidbody", "UseGravity": true}, {"type": "SphereCollider"}]})"}));
    auto& body = Get<engine::Rigidbody>("Puck");
    // Put to sleep before the first step, so the state has to last through the body's start in the
    // simulation. There is no floor: awake, it falls about 0.8 m in 20 steps, well past the 0.3
    // checked after waking.
    body.Sleep();
    EXPECT_TRUE(body.IsSleeping());
    Steps(20);
    EXPECT_EQ(Obj("Puck").Position(), glm::vec3(0.0f)) << "a sleeping body does not fall";
    body.WakeUp();
    EXPECT_FALSE(body.IsSleeping());
    Steps(20);
    EXPECT_LT(Obj("Puck").Position().y, -0.3f);
}

TEST_F(BodyTest, ResolvedBodiesFallAsleepOnTheirOwn) {
    Build(Scene({Floor, Box("Crate", "[0, 0.5, 0]")}));
    Steps(200);
    EXPECT_TRUE(Get<engine::Rigidbody>("Crate").IsSleeping());
    const std::uint64_t version = Obj("Crate").TransformVersion();
    Steps(10);
    EXPECT_EQ(Obj("Crate").TransformVersion(), version) << "a sleeping body does not rewrite its object";
}

// A crate asleep on a small static table, a little off its middle; then the table changes.
struct SupportCase {
    const char* Name;
    std::function<void(engine::World&)> Act;
};
inline void PrintTo(const SupportCase& c, std::ostream* os) { *os << c.Name; }

class SleepingOnTable : public PhysicsTest, public ::testing::WithParamInterface<SupportCase> {};

TEST_P(SleepingOnTable, WakesAndFallsWhenItsSupportGoes) {
    physics->SetLayersCollide(0, 4, false);  // nothing is on layer 4 until a case moves the table there
    Build(Scene(
        {Floor,
         R"({"name": "Table", "position": [0, 1.5, 0], "components": [{"type": "BoxCollider", "Size": [1.2, 0.2, 1.2]}]})",
         Box("Crate", "[0.3, 2.1, 0]")}));
    // The table's top is at 1.5 + 0.1 = 1.6, so the crate sleeps at 2.1. The sleep check protects
    // the point of the test: a crate still awake would fall without being woken.
    Steps(200);
    ASSERT_TRUE(Get<engine::Rigidbody>("Crate").IsSleeping());
    ASSERT_NEAR(Obj("Crate").Position().y, 2.1f, 0.02f);
    GetParam().Act(world);
    // Two seconds cover the 1.6 m drop, which takes about 0.6 s. A cube rests at 0.5 on whichever
    // face it lands, so the check also holds where the crate tips off.
    Steps(100);
    EXPECT_NEAR(Obj("Crate").Position().y, 0.5f, 0.05f) << "it should have fallen to the floor";
}

INSTANTIATE_TEST_SUITE_P(
    Bodies, SleepingOnTable,
    ::testing::Values(
        SupportCase{
            "Disabled",
            [](engine::World& w) { w.FindObject("Table")->GetComponent<engine::BoxCollider>()->SetEnabled(false); }},
        SupportCase{"Deactivated", [](engine::World& w) { w.FindObject("Table")->SetActive(false); }},
        SupportCase{"Destroyed", [](engine::World& w) { w.Destroy(*w.FindObject("Table")); }},
        SupportCase{"MovedAway",
                    [](engine::World& w) {
                        w.FindObject("Table")->SetPosition({5, 1.5f, 0});
                    }},
        // Too narrow now: the crate's centre is past the edge and it tips off.
        SupportCase{"Shrunk",
                    [](engine::World& w) {
                        // The top stays at 1.6 but now covers x from -0.1 to 0.1. It still touches
                        // the crate, whose centre is at 0.3, so contact is not lost at once; the
                        // crate has to wake and tip.
                        w.FindObject("Table")->GetComponent<engine::BoxCollider>()->Size = {0.2f, 0.2f, 0.2f};
                    }},
        SupportCase{"CenterMoved",
                    [](engine::World& w) {
                        w.FindObject("Table")->GetComponent<engine::BoxCollider>()->Center = {4, 0, 0};
                    }},
        SupportCase{"MovedToAnIgnoredLayer", [](engine::World& w) { w.FindObject("Table")->SetLayer(4); }},
        SupportCase{
            "MadeTrigger",
            [](engine::World& w) { w.FindObject("Table")->GetComponent<engine::BoxCollider>()->IsTrigger = true; }}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST_F(BodyTest, TheSameSceneAndStepsGiveTheSamePosesBitForBit) {
    // Each run makes its own world and physics service, so the second inherits nothing from the
    // first through them. The positions are copied out because the world ends with the call.
    auto run = [](std::vector<glm::vec3>& out) {
        engine::World w;
        w.AddService<engine::PhysicsService>();
        engine::SceneBuilder builder(w, "same.json");
        std::string objects = "[" + std::string(Floor);
        // Twelve 1 m cubes with 0.1 m of air between them, shifted by up to 0.6 m in X and 0.2 m
        // in Z. They land on each other off centre, which makes many contacts whose order could
        // affect the result.
        for (int i = 0; i < 12; ++i)
            objects += "," + Box("Box " + std::to_string(i), "[" + std::to_string(0.3f * (i % 3)) + ", " +
                                                                 std::to_string(1 + 1.1f * i) + ", " +
                                                                 std::to_string(0.2f * (i % 2)) + "]");
        auto built = builder.Build(nlohmann::json::parse(objects + "]"), nullptr);
        engine::SceneBuilder::Activate(w, built);
        for (int i = 0; i < 120; ++i) w.Step(engine::FrameTime::PhysicsStep);
        for (engine::Object* o : built) out.push_back(o->Position());
    };
    std::vector<glm::vec3> first, second;
    run(first);
    run(second);
    EXPECT_EQ(first, second);
}

TEST_F(BodyTest, ChildCollidersMakeOneBody) {
    // A table: a top and one leg, as children of the body. It lands on the leg's foot, which
    // is 0.5 + 0.4 (half the leg's scaled height) below the table's origin.
    Build(Scene({Floor, R"({"name": "Table", "position": [0, 3, 0], "components": [{"type": "Rigidbody",
            "FreezeRotationX": true, "FreezeRotationZ": true}],
        "children": [
            {"name": "Top", "position": [0, 1, 0], "components": [{"type": "BoxCollider", "Size": [2, 0.2, 2]}]},
            {"name": "Leg", "position": [0, -0.5, 0], "scale": [1, 2, 1], "components": [
                {"type": "BoxCollider", "Size": [0.2, 0.4, 0.2]}]}]})"}));
    // The floor has no Rigidbody and the two child colliders belong to the table's, so one body is
    // counted, even before the first step.
    EXPECT_EQ(physics->BodyCount(), 1u);
    Steps(200);
    EXPECT_NEAR(Obj("Table").Position().y, 0.9f, 0.02f);
    EXPECT_NEAR(Obj("Table/Top").Position().y, 1.9f, 0.02f);
}

TEST_F(BodyTest, AColliderLeavingItsBodyBecomesStatic) {
    Build(Scene({Floor, R"({"name": "Cart", "position": [0, 1, 0], "components": [
            {"type": "Rigidbody", "UseGravity": false}, {"type": "BoxCollider"}],
        "children": [{"name": "Lid", "position": [0, 0.6, 0], "components": [
            {"type": "BoxCollider", "Size": [1, 0.2, 1]}]}]})",
                 Box("Crate", "[0, 4, 0]")}));
    Steps(1);
    // Detached, the lid stays where it was; the cart flies off without it.
    Obj("Cart/Lid").SetParent(nullptr, true);
    // At 10 m/s the cart is about 6 m away when the crate, falling 1.8 m in some 0.6 s, arrives,
    // so the lid alone catches it.
    Get<engine::Rigidbody>("Cart").SetVelocity({0, 0, 10});
    Steps(100);
    EXPECT_GT(Obj("Cart").Position().z, 5.0f);
    // The lid is looked up at the top level now. Its height is still 1 + 0.6 = 1.6, with nothing
    // beneath it and the crate on top.
    EXPECT_NEAR(Obj("Lid").Position().y, 1.6f, 1e-5f);
    // The crate rests on the lid: top of the lid at 1.7.
    EXPECT_NEAR(Obj("Crate").Position().y, 2.2f, 0.03f);
}

// A kinematic body walked along X at 2 m/s by moves, with a solid collider or with none,
// then left alone, then walked again: its velocity is the walk's while it walks and nothing
// once it stands (at rest it sleeps, and its first move wakes it).
struct KinematicWalkCase {
    const char* Name;
    // JSON spliced into the components array after the Rigidbody, so it begins with a comma; empty
    // means a body without a collider.
    const char* Collider;
};
inline void PrintTo(const KinematicWalkCase& c, std::ostream* os) { *os << c.Name; }

class KinematicWalk : public PhysicsTest, public ::testing::WithParamInterface<KinematicWalkCase> {};

TEST_P(KinematicWalk, HasTheWalksVelocityOnlyWhileItWalks) {
    Build(Scene({std::string(R"({"name": "Cart", "components": [{"type": "Rigidbody", "IsKinematic": true})") +
                 GetParam().Collider + "]}"}));
    auto& body = Get<engine::Rigidbody>("Cart");
    float x = 0.0f;
    // Keeps x between calls, so the second walk goes on from where the first ended. ASSERT returns
    // from the lambda alone and needs it to return void.
    auto walk = [&](int steps) {
        for (int i = 0; i < steps; ++i) {
            x += 2.0f * engine::FrameTime::PhysicsStep;
            body.MovePosition({x, 0.0f, 0.0f});
            Steps(1);
            ASSERT_NEAR(body.Velocity().x, 2.0f, 1e-3f) << "step " << i;
        }
    };
    walk(5);
    Steps(1);
    EXPECT_EQ(body.Velocity(), glm::vec3(0.0f)) << "standing";
    Steps(30);
    EXPECT_EQ(body.Velocity(), glm::vec3(0.0f)) << "still standing";
    EXPECT_EQ(Obj("Cart").Position(), glm::vec3(x, 0.0f, 0.0f));
    // The speed is checked from the walk's first step, so waking must not cost a step. Ten moves
    // of 0.04 m give 0.4 m, written below as 20 times the step length.
    walk(5);
    EXPECT_NEAR(Obj("Cart").Position().x, 20 * engine::FrameTime::PhysicsStep, 1e-5f);
}

INSTANTIATE_TEST_SUITE_P(Bodies, KinematicWalk,
                         ::testing::Values(KinematicWalkCase{"Solid", R"(, {"type": "BoxCollider"})"},
                                           KinematicWalkCase{"NoCollider", ""}),
                         [](const auto& info) { return std::string(info.param.Name); });

// Two kinematic walkers, as the store's characters are, walked head-on through each other
// along X: neither holds the other back (static colliders stop them, other kinematic bodies do
// not; the floor they stand on does not lift them).
TEST_F(BodyTest, KinematicWalkersPassThroughEachOther) {
    auto walker = [](const std::string& name, float x) {
        return R"({"name": ")" + name + R"(", "position": [)" + std::to_string(x) + R"(, 0.9, 0], "components": [
            {"type": "Rigidbody", "IsKinematic": true, "UseGravity": false},
            {"type": "CapsuleCollider", "Radius": 0.4, "Height": 1.8}]})";
    };
    Build(Scene({Floor, walker("East", -3.0f), walker("West", 3.0f)}));
    auto& east = Get<engine::Rigidbody>("East");
    auto& west = Get<engine::Rigidbody>("West");
    // The gap between centres is 6 - 0.1 * i, so the capsules, 0.4 in radius, touch at i = 52,
    // coincide at 60 and are 4 m apart on the other side at 100. Exact comparison makes even a
    // slight push apart fail.
    for (int i = 1; i <= 100; ++i) {
        const float step = 0.05f * static_cast<float>(i);
        const glm::vec3 eastTarget(-3.0f + step, 0.9f, 0.0f);
        const glm::vec3 westTarget(3.0f - step, 0.9f, 0.0f);
        east.MovePosition(eastTarget);
        west.MovePosition(westTarget);
        Steps(1);
        ASSERT_EQ(Obj("East").Position(), eastTarget) << "held back at step " << i;
        ASSERT_EQ(Obj("West").Position(), westTarget) << "held back at step " << i;
    }
}

TEST_F(BodyTest, AKinematicLiftAtRestHoldsWhatLandsOnItAndCarriesItWhenMovedAgain) {
    Build(Scene({R"({"name": "Lift", "position": [0, 0.5, 0], "components": [
        {"type": "Rigidbody", "IsKinematic": true}, {"type": "BoxCollider", "Size": [4, 1, 4]}]})"}));
    auto& lift = Get<engine::Rigidbody>("Lift");
    lift.MovePosition({0.0f, 0.6f, 0.0f});
    // The lift takes its move in the first of these steps and then stands, so the crate meets a
    // body at rest. Its top is at 0.6 + 0.5 = 1.1, which puts the crate at 1.6.
    Steps(30);
    Build(Scene({Box("Crate", "[0, 3, 0]")}));
    Steps(100);
    ASSERT_NEAR(Obj("Crate").Position().y, 1.6f, 0.02f) << "on the lift's top";
    // Rises 0.02 m a step, 1 m/s, for one second. The crate may be asleep by now, so the lift's
    // movement has to wake it too.
    for (int i = 1; i <= 50; ++i) {
        lift.MovePosition({0.0f, 0.6f + 0.02f * i, 0.0f});
        Steps(1);
    }
    EXPECT_NEAR(Obj("Crate").Position().y, 2.6f, 0.03f) << "carried up with the lift";
}

// A body whose only collider sits off its origin (as a character's capsule stands on its
// feet) rests on that collider; the object keeps its own origin, also when the collider's
// centre changes under it.
struct OffsetCase {
    const char* Name;
    // For the 1 m cube the origin's resting height is 0.5 - Center.y: 0 for a centre at 0.5, and 1
    // for a centre at -0.5.
    glm::vec3 Center;
    glm::vec3 RestsAt;  // the object's position on the floor
};
inline void PrintTo(const OffsetCase& c, std::ostream* os) { *os << c.Name; }

class OffsetCollider : public PhysicsTest, public ::testing::WithParamInterface<OffsetCase> {};

TEST_P(OffsetCollider, RestsOnItsColliderAndKeepsItsOrigin) {
    const glm::vec3 c = GetParam().Center;
    Build(Scene({Floor, R"({"name": "Pawn", "position": [0, 2, 0], "components": [
        {"type": "Rigidbody", "FreezeRotationX": true, "FreezeRotationZ": true},
        {"type": "BoxCollider", "Center": [)" +
                            std::to_string(c.x) + "," + std::to_string(c.y) + "," + std::to_string(c.z) + "]}]}"}));
    auto& body = Get<engine::Rigidbody>("Pawn");
    Steps(150);
    const glm::vec3 rest = GetParam().RestsAt;
    EXPECT_NEAR(Obj("Pawn").Position().x, rest.x, 1e-3f);
    EXPECT_NEAR(Obj("Pawn").Position().y, rest.y, 0.02f);
    EXPECT_NEAR(Obj("Pawn").Position().z, rest.z, 1e-3f);
    EXPECT_EQ(body.Position(), Obj("Pawn").Position());
    // The collider one metre higher on its object: the object sinks by a metre.
    Get<engine::BoxCollider>("Pawn").Center = c + glm::vec3(0, 1, 0);
    // The box now hangs a metre above the floor and falls that metre, so in the cases that rested
    // at 0 the object's origin ends below the floor, at -1.
    Steps(100);
    EXPECT_NEAR(Obj("Pawn").Position().y, rest.y - 1.0f, 0.02f);
    EXPECT_NEAR(Obj("Pawn").Position().x, rest.x, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(Bodies, OffsetCollider,
                         ::testing::Values(OffsetCase{"Above", {0, 0.5f, 0}, {0, 0, 0}},
                                           OffsetCase{"Below", {0, -0.5f, 0}, {0, 1, 0}},
                                           OffsetCase{"Aside", {0.7f, 0.5f, -0.3f}, {0, 0, 0}}),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST_F(BodyTest, TurningABodyTurnsItsOffCentreColliderAboutTheOrigin) {
    // A 1 m box one metre to the side of its object's origin, turned a quarter about Y: the box
    // swings from x = 1 to z = -1 while the origin stays.
    Build(Scene({Floor, R"({"name": "Arm", "components": [
        {"type": "Rigidbody", "FreezeRotationX": true, "FreezeRotationZ": true},
        {"type": "BoxCollider", "Center": [1, 0.5, 0]}]})"}));
    Steps(20);
    // A quarter turn about +Y takes +X to -Z. The body is dynamic, so the turn has to work without
    // IsKinematic.
    Get<engine::Rigidbody>("Arm").MoveRotation(glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0)));
    Steps(5);
    EXPECT_NEAR(glm::length(Obj("Arm").Position()), 0.0f, 1e-3f);
    // Two falling boxes probe where the collider is now: the one at z = -1 lands on its top at 1
    // and rests at 1.5, the one at x = 1 finds the floor and rests at 0.5.
    Build(Scene({Box("OnTheBox", "[0, 3, -1]"), Box("WhereItWas", "[1, 3, 0]")}));
    Steps(150);
    EXPECT_NEAR(Obj("OnTheBox").Position().y, 1.5f, 0.03f);
    EXPECT_NEAR(Obj("WhereItWas").Position().y, 0.5f, 0.03f);
}
