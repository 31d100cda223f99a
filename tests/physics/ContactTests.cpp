/*
 * Checks when the physics service tells colliders that they began or stopped touching. A scene is
 * built from JSON, advanced in steps or changed in between, and the entries its recorders wrote
 * are taken and compared: "Zone +Walker" is Zone hearing a begin, "-" an end. Taking the log
 * empties it, so each comparison covers only what happened since the last one. Together the tests
 * pin the rule for a pair: at least one side is a trigger, at least one has an enabled rigid body,
 * the two do not share a body, and their layers collide.
 */
#include <functional>

#include "PhysicsFixture.h"

using engine::Object;

namespace {

// A static trigger zone (2 m cube at the origin) and a floating body that can walk through it.
std::string ZoneAndWalker(const std::string& walkerPosition, const std::string& walkerExtra = "",
                          const std::string& colliderExtra = "") {
    // The arguments are pasted into the JSON as text. The position must be a whole array, and each
    // extra follows the last property of its component, so it has to be empty or start with a
    // comma: `, "enabled": false` gives {"type": "SphereCollider", "Radius": 0.25, "enabled":
    // false}.
    return R"([
        {"name": "Zone", "components": [
            {"type": "BoxCollider", "Size": [2, 2, 2], "IsTrigger": true}, {"type": "ContactRecorder"}]},
        {"name": "Walker", "position": )" +
           walkerPosition + R"(, "components": [
            {"type": "Rigidbody", "UseGravity": false)" +
           walkerExtra + R"(},
            {"type": "SphereCollider", "Radius": 0.25)" +
           colliderExtra + R"(},
            {"type": "ContactRecorder"}]}
    ])";
}

// Logs are compared as ordered lists, so these fix who hears first as well as what is heard: Zone
// stands before Walker in the scene.
const Log WalkerBegins{"Zone +Walker", "Walker +Zone"};
const Log WalkerEnds{"Zone -Walker", "Walker -Zone"};

using ContactTest = PhysicsTest;

}  // namespace

// With radius 0.25 the sphere meets the zone at x = -1.25 and is clear of it at x = 1.25. From x =
// -3 that is 4.25 m, or 0.85 s at 5 m/s, which the 60 steps have to cover.
TEST_F(ContactTest, WalkingInBeginsOnTheFirstOverlappingStepAndWalkingOutEnds) {
    Build(ZoneAndWalker("[-3, 0, 0]"));
    auto& body = Get<engine::Rigidbody>("Walker");
    body.SetVelocity({5.0f, 0.0f, 0.0f});
    Log log;
    int beganAt = -1, endedAt = -1;
    float xBeforeBegin = 0, xAtBegin = 0, xBeforeEnd = 0, xAtEnd = 0;
    for (int step = 0; step < 60; ++step) {
        // Reading the position on both sides of a single step brackets the crossing: the event
        // must be heard in the very step that carried the surface over the face.
        const float before = Obj("Walker").Position().x;
        Steps(1);
        Log now = TakeLog();
        if (now.empty()) continue;
        const float after = Obj("Walker").Position().x;
        if (now == WalkerBegins) {
            beganAt = step;
            xBeforeBegin = before;
            xAtBegin = after;
        } else if (now == WalkerEnds) {
            endedAt = step;
            xBeforeEnd = before;
            xAtEnd = after;
        }
        // Everything heard is kept, even an entry that matches neither pattern, so a lone or
        // repeated event still fails the comparison below.
        log.insert(log.end(), now.begin(), now.end());
    }
    EXPECT_EQ(log, (Log{"Zone +Walker", "Walker +Zone", "Zone -Walker", "Walker -Zone"}));
    // If an event never came, the positions below would still hold their initial 0, so the test
    // stops here instead of judging them.
    ASSERT_GE(beganAt, 0);
    ASSERT_GT(endedAt, beganAt);
    // The sphere's surface crosses the zone's faces at x = -1 (in) and x = +1 (out).
    EXPECT_LE(xBeforeBegin + 0.25f, -1.0f);
    // Exact touching counts as apart at both faces: the bounds before the begin and at the end
    // allow equality, the two taken during the contact do not.
    EXPECT_GT(xAtBegin + 0.25f, -1.0f);
    EXPECT_LT(xBeforeEnd - 0.25f, 1.0f);
    EXPECT_GE(xAtEnd - 0.25f, 1.0f);
    // The service's own set of contacts must be empty too, not only the events in balance.
    EXPECT_TRUE(physics->ContactCount() == 0);
}

TEST_F(ContactTest, StayingInsideGivesNoFurtherEvents) {
    Build(ZoneAndWalker("[0, 0, 0]"));
    Steps(1);
    EXPECT_EQ(TakeLog(), WalkerBegins);
    // The slow drift gives the body a new position in each step while it stays inside. Leaving
    // through the x face would take 1.25 m, or 6.25 s at this speed.
    Get<engine::Rigidbody>("Walker").SetVelocity({0.2f, 0.0f, 0.1f});
    Steps(50);
    EXPECT_EQ(TakeLog(), Log{});
    // Shows that the silence comes from a contact still held, not from one that was lost without
    // an end.
    EXPECT_TRUE(physics->InContact(Get<engine::BoxCollider>("Zone"), Get<engine::SphereCollider>("Walker")));
}

// Both sides of one contact are told before the next contact starts. Ann's comes first because she
// precedes Bob in the scene, although Bob has the smaller x. The two capsules stand 2 m apart with
// radius 0.3, so they do not meet each other.
TEST_F(ContactTest, TwoBodiesInOneTriggerEachMakeTheirOwnContactInObjectOrder) {
    Build(R"([
        {"name": "Zone", "components": [
            {"type": "BoxCollider", "Size": [4, 2, 4], "IsTrigger": true}, {"type": "ContactRecorder"}]},
        {"name": "Ann", "position": [1, 0, 0], "components": [
            {"type": "Rigidbody", "UseGravity": false}, {"type": "CapsuleCollider", "Radius": 0.3, "Height": 1.5},
            {"type": "ContactRecorder"}]},
        {"name": "Bob", "position": [-1, 0, 0], "components": [
            {"type": "Rigidbody", "UseGravity": false}, {"type": "CapsuleCollider", "Radius": 0.3, "Height": 1.5},
            {"type": "ContactRecorder"}]}
    ])");
    Steps(1);
    EXPECT_EQ(TakeLog(), (Log{"Zone +Ann", "Ann +Zone", "Zone +Bob", "Bob +Zone"}));
    // Bob walks out; Ann stays.
    Get<engine::Rigidbody>("Bob").SetVelocity({-10.0f, 0.0f, 0.0f});
    // The zone's face is at x = -2, so Bob is out once his centre passes -2.3: 1.3 m from his
    // start, 0.13 s at 10 m/s.
    Steps(20);
    EXPECT_EQ(TakeLog(), (Log{"Zone -Bob", "Bob -Zone"}));
    EXPECT_TRUE(physics->InContact(Get<engine::BoxCollider>("Zone"), Get<engine::CapsuleCollider>("Ann")));
}

// What happens to a contact, held from the start, when one side goes away or comes back.
struct LeaveCase {
    // Doubles as the suffix of the generated test's name, so it must be unique and made of
    // letters, digits or underscores.
    const char* Name;
    // Gets the world and looks objects up by name, because the scene is built only when the test
    // runs.
    std::function<void(engine::World&)> Act;
    Log AtOnce;     // heard during the action itself
    Log NextFrame;  // heard during the frame after it
};
// GoogleTest finds this overload through the namespace of the type and shows the name in failures;
// without it the case would be printed as raw bytes.
inline void PrintTo(const LeaveCase& c, std::ostream* os) { *os << c.Name; }

class ContactLeave : public PhysicsTest, public ::testing::WithParamInterface<LeaveCase> {};

// The log is taken three times after the change, which sorts each end by when it was heard. Each
// case puts the ends in either AtOnce or NextFrame and leaves the other empty, so an end told
// twice, or too early or late, fails one of the comparisons.
TEST_P(ContactLeave, EndsExactlyOnceForBothSides) {
    Build(ZoneAndWalker("[0.5, 0, 0]"));
    Steps(2);
    // An end means something only if the begin was told, so the test stops here without it.
    ASSERT_EQ(TakeLog(), WalkerBegins);
    GetParam().Act(world);
    EXPECT_EQ(TakeLog(), GetParam().AtOnce);
    Steps(1);
    EXPECT_EQ(TakeLog(), GetParam().NextFrame);
    Steps(10);
    EXPECT_EQ(TakeLog(), Log{}) << "nothing more afterwards";
}

// The cases differ in timing. Switching off a collider or its whole object ends the contact inside
// the call. Destruction takes effect with the frame. Changes to the body, the trigger flag,
// position, size or layers are noticed only when the next step looks at the pairs again.
INSTANTIATE_TEST_SUITE_P(
    Contacts, ContactLeave,
    ::testing::Values(
        LeaveCase{
            "DisableBodyCollider",
            [](engine::World& w) { w.FindObject("Walker")->GetComponent<engine::SphereCollider>()->SetEnabled(false); },
            WalkerEnds,
            {}},
        LeaveCase{
            "DisableTrigger",
            [](engine::World& w) { w.FindObject("Zone")->GetComponent<engine::BoxCollider>()->SetEnabled(false); },
            WalkerEnds,
            {}},
        LeaveCase{"DeactivateBody", [](engine::World& w) { w.FindObject("Walker")->SetActive(false); }, WalkerEnds, {}},
        LeaveCase{
            "DeactivateTrigger", [](engine::World& w) { w.FindObject("Zone")->SetActive(false); }, WalkerEnds, {}},
        // Destruction waits for the end of the frame.
        LeaveCase{"DestroyBody", [](engine::World& w) { w.Destroy(*w.FindObject("Walker")); }, {}, WalkerEnds},
        LeaveCase{"DestroyTrigger", [](engine::World& w) { w.Destroy(*w.FindObject("Zone")); }, {}, WalkerEnds},
        LeaveCase{"DestroyColliderComponent",
                  [](engine::World& w) { w.Destroy(*w.FindObject("Walker")->GetComponent<engine::SphereCollider>()); },
                  {},
                  WalkerEnds},
        // Without a body the pair no longer qualifies: it ends on the next step.
        LeaveCase{
            "DisableRigidbody",
            [](engine::World& w) { w.FindObject("Walker")->GetComponent<engine::Rigidbody>()->SetEnabled(false); },
            {},
            WalkerEnds},
        LeaveCase{
            "TriggerBecomesSolid",
            [](engine::World& w) { w.FindObject("Zone")->GetComponent<engine::BoxCollider>()->IsTrigger = false; },
            {},
            WalkerEnds},
        LeaveCase{"TeleportOut",
                  [](engine::World& w) {
                      // The sphere's lowest point is then at y = 4.75, far above the zone's top at
                      // y = 1.
                      w.FindObject("Walker")->SetPosition({0, 5, 0});
                  },
                  {},
                  WalkerEnds},
        // Off the walker's sphere but with bounds still overlapping: only the zone moved.
        LeaveCase{"ZoneMovesOffIt",
                  [](engine::World& w) {
                      // The zone now starts at x = 0.7 and y = 0.2, while the sphere's bounds
                      // reach 0.75 and 0.25. From the sphere's centre at (0.5, 0) to that edge is
                      // about 0.283, more than its radius of 0.25.
                      w.FindObject("Zone")->SetPosition({1.7f, 1.2f, 0});
                  },
                  {},
                  WalkerEnds},
        LeaveCase{"ZoneShrinks",
                  [](engine::World& w) {
                      // The zone now ends at x = 0.1, and the sphere, centred at 0.5, starts at
                      // 0.25.
                      w.FindObject("Zone")->GetComponent<engine::BoxCollider>()->Size = {0.2f, 0.2f, 0.2f};
                  },
                  {},
                  WalkerEnds},
        LeaveCase{"LayersStopColliding",
                  [](engine::World& w) {
                      // Both calls are needed: the new layer alone still collides with the zone's
                      // layer 0 until the pair is switched off.
                      w.FindObject("Walker")->SetLayer(5);
                      w.GetService<engine::PhysicsService>().SetLayersCollide(0, 5, false);
                  },
                  {},
                  WalkerEnds}),
    [](const auto& info) { return std::string(info.param.Name); });

// A contact that is not there yet, and what makes it begin.
struct EnterCase {
    const char* Name;
    const char* WalkerPosition;
    // Pasted behind the sphere's radius in the JSON, so it is empty or starts with a comma.
    const char* ColliderExtra;
    std::function<void(engine::World&)> Act;
};
inline void PrintTo(const EnterCase& c, std::ostream* os) { *os << c.Name; }

class ContactEnter : public PhysicsTest, public ::testing::WithParamInterface<EnterCase> {};

// The counterpart of ContactLeave. Some ends are told inside the call that causes them, but a
// begin waits for the step, whatever made it possible. The quiet steps at first prove that the
// pair was not in contact already.
TEST_P(ContactEnter, BeginsOnTheNextStepForBothSides) {
    Build(ZoneAndWalker(GetParam().WalkerPosition, "", GetParam().ColliderExtra));
    Steps(3);
    ASSERT_EQ(TakeLog(), Log{});
    GetParam().Act(world);
    EXPECT_EQ(TakeLog(), Log{}) << "contacts begin in the physics step, not during the change";
    Steps(1);
    EXPECT_EQ(TakeLog(), WalkerBegins);
    Steps(10);
    EXPECT_EQ(TakeLog(), Log{});
}

INSTANTIATE_TEST_SUITE_P(
    Contacts, ContactEnter,
    ::testing::Values(EnterCase{"EnableInside", "[0, 0, 0]", R"(, "enabled": false)",
                                [](engine::World& w) {
                                    w.FindObject("Walker")->GetComponent<engine::SphereCollider>()->SetEnabled(true);
                                }},
                      EnterCase{"TeleportInside", "[10, 0, 0]", "",
                                [](engine::World& w) {
                                    w.FindObject("Walker")->SetPosition({0.3f, 0, 0});
                                }},
                      EnterCase{"GrowIntoZone", "[0, 3, 0]", "",
                                [](engine::World& w) {
                                    // Centred at y = 3, the sphere now reaches down to y = 0.5,
                                    // half a metre below the zone's top; with radius 0.25 it
                                    // stopped at 2.75.
                                    w.FindObject("Walker")->GetComponent<engine::SphereCollider>()->Radius = 2.5f;
                                }},
                      // Beside the zone's edge, bounds already overlapping: the zone moves onto it.
                      EnterCase{"ZoneMovesOntoIt", "[1.2, 1.2, 0]", "",
                                [](engine::World& w) {
                                    // The zone's edge moves from (1, 1) to (1.1, 1.1). Its
                                    // distance from the sphere's centre at (1.2, 1.2) drops from
                                    // about 0.283 to 0.141, below the radius of 0.25.
                                    w.FindObject("Zone")->SetPosition({0.1f, 0.1f, 0});
                                }},
                      EnterCase{"ReparentInside", "[10, 0, 0]", "",
                                [](engine::World& w) {
                                    engine::Object* walker = w.FindObject("Walker");
                                    walker->SetParent(w.FindObject("Zone"), false);
                                    // Set after the parenting, so it counts from the zone's
                                    // centre: the walker ends up at (0, 0.5, 0), inside the cube.
                                    walker->SetLocalPosition({0, 0.5f, 0});
                                }}),
    [](const auto& info) { return std::string(info.param.Name); });

// Neither object has a position, so the walker stands in the middle of the zone all along, and
// only its inactive state keeps the contact away. Gravity is left on, but a single step is too
// short for it to fall out.
TEST_F(ContactTest, ActivatingInsideBeginsAfterTheObjectWasBuiltInactive) {
    Build(R"([
        {"name": "Zone", "components": [
            {"type": "BoxCollider", "Size": [2, 2, 2], "IsTrigger": true}, {"type": "ContactRecorder"}]},
        {"name": "Walker", "active": false, "components": [
            {"type": "Rigidbody"}, {"type": "SphereCollider", "Radius": 0.25}, {"type": "ContactRecorder"}]}
    ])");
    Steps(3);
    EXPECT_EQ(TakeLog(), Log{});
    Obj("Walker").SetActive(true);
    Steps(1);
    EXPECT_EQ(TakeLog(), WalkerBegins);
}

TEST_F(ContactTest, ABodyTakenBackFromAPoolElsewhereKeepsNoVelocityAndNoGhostContact) {
    Build(ZoneAndWalker("[0, 0, 0]"));
    auto& body = Get<engine::Rigidbody>("Walker");
    Steps(1);
    ASSERT_EQ(TakeLog(), WalkerBegins);
    // Gives the body a speed to lose; without it the check for zero velocity further down would
    // prove nothing.
    body.SetVelocity({0.0f, 0.0f, 3.0f});
    Steps(1);
    // Back to the pool, then out again far away.
    Obj("Walker").SetActive(false);
    EXPECT_EQ(TakeLog(), WalkerEnds);
    // Moved while still inactive, so the first step after activation already finds the body in its
    // new place.
    Obj("Walker").SetPosition({20.0f, 0.0f, 0.0f});
    Obj("Walker").SetActive(true);
    Steps(1);
    EXPECT_EQ(TakeLog(), Log{}) << "no contact where it used to be";
    EXPECT_EQ(body.Velocity(), glm::vec3(0.0f));
    const glm::vec3 at = Obj("Walker").Position();
    Steps(10);
    // Compared exactly: with gravity off, even a small leftover speed would change the position
    // over ten steps.
    EXPECT_EQ(Obj("Walker").Position(), at) << "a floating body at rest stays put";
    // And again, this time into the zone: one fresh begin.
    Obj("Walker").SetActive(false);
    Obj("Walker").SetPosition({0.0f, 0.5f, 0.0f});
    Obj("Walker").SetActive(true);
    Steps(1);
    // The log was not taken since the walker left its far place, so this also shows that the
    // second deactivation told no end: there was no contact to close.
    EXPECT_EQ(TakeLog(), WalkerBegins);
}

// All three colliders overlap at the origin and two are triggers, so only the lack of a body keeps
// them silent.
TEST_F(ContactTest, NoContactWithoutARigidBodyOnEitherSide) {
    Build(R"([
        {"name": "Zone", "components": [
            {"type": "BoxCollider", "Size": [2, 2, 2], "IsTrigger": true}, {"type": "ContactRecorder"}]},
        {"name": "Crate", "components": [{"type": "BoxCollider"}, {"type": "ContactRecorder"}]},
        {"name": "Marker", "components": [
            {"type": "SphereCollider", "IsTrigger": true}, {"type": "ContactRecorder"}]}
    ])");
    Steps(5);
    EXPECT_EQ(TakeLog(), Log{});
    // A kinematic body counts as a rigid body.
    auto& rb = Obj("Crate").AddComponent<engine::Rigidbody>();
    rb.IsKinematic = true;
    Steps(1);
    // The crate's body qualifies its pairs with both triggers. Zone and Marker also overlap, but
    // that pair still has no body on either side, so it stays out of the log.
    EXPECT_EQ(TakeLog(), (Log{"Zone +Crate", "Crate +Zone", "Crate +Marker", "Marker +Crate"}));
}

TEST_F(ContactTest, TwoSolidCollidersMakeNoContactEvents) {
    Build(R"([
        {"name": "Wall", "components": [{"type": "BoxCollider", "Size": [2, 2, 2]}, {"type": "ContactRecorder"}]},
        {"name": "Ball", "position": [0, 1.2, 0], "components": [
            {"type": "Rigidbody"}, {"type": "SphereCollider", "Radius": 0.5}, {"type": "ContactRecorder"}]}
    ])");
    Steps(50);
    EXPECT_EQ(TakeLog(), Log{});
    // The ball starts 0.3 m inside the wall: its lowest point is at 0.7, the wall's top at 1. It
    // comes to rest at 1 plus its radius of 0.5.
    EXPECT_NEAR(Obj("Ball").Position().y, 1.5f, 0.02f) << "but they do push apart";
}

// One body between the two is enough, a kinematic one included, and neither side has to be solid.
// The sensor's centre lies on the zone's top face, so half of it is inside.
TEST_F(ContactTest, TwoTriggersMeetWhenOneHasABody) {
    Build(R"([
        {"name": "Zone", "components": [
            {"type": "BoxCollider", "Size": [2, 2, 2], "IsTrigger": true}, {"type": "ContactRecorder"}]},
        {"name": "Sensor", "position": [0, 1, 0], "components": [
            {"type": "Rigidbody", "IsKinematic": true},
            {"type": "SphereCollider", "Radius": 0.5, "IsTrigger": true}, {"type": "ContactRecorder"}]}
    ])");
    Steps(1);
    EXPECT_EQ(TakeLog(), (Log{"Zone +Sensor", "Sensor +Zone"}));
}

TEST_F(ContactTest, AChildColliderTellsItsBodysObjectToo) {
    Build(R"([
        {"name": "Crate", "components": [{"type": "BoxCollider", "Size": [2, 2, 2]}, {"type": "ContactRecorder"}]},
        {"name": "Cart", "position": [0, 5, 0], "components": [
            {"type": "Rigidbody", "IsKinematic": true}, {"type": "ContactRecorder"}],
         "children": [{"name": "Basket", "position": [0, -1, 0], "components": [
            {"type": "SphereCollider", "Radius": 0.5, "IsTrigger": true}, {"type": "ContactRecorder"}]}]}
    ])");
    // The basket has no body of its own and belongs to the one on its parent, while the crate,
    // with no body on it or above it, gets null.
    EXPECT_EQ(Get<engine::SphereCollider>("Cart/Basket").AttachedRigidbody(), &Get<engine::Rigidbody>("Cart"));
    EXPECT_EQ(Get<engine::BoxCollider>("Crate").AttachedRigidbody(), nullptr);
    Steps(1);
    EXPECT_EQ(TakeLog(), Log{});
    // The cart comes down so that its basket dips into the crate.
    Obj("Cart").SetPosition({0.0f, 2.0f, 0.0f});
    // The basket hangs 1 m below the cart, so it moves from y = 4 to y = 1 and reaches 0.5 m into
    // the crate, whose top is at 1.
    Steps(1);
    EXPECT_EQ(TakeLog(), (Log{"Crate +Basket", "Basket +Crate", "Cart +Crate"}));
    // The body's object heard the begin, so it hears the end even if the body goes first.
    Get<engine::Rigidbody>("Cart").SetEnabled(false);
    // Deactivating the cart takes the basket's collider along and ends the contact at once. Its
    // body is already disabled by then, so Cart's entry depends on what was remembered at the
    // begin.
    Obj("Cart").SetActive(false);
    EXPECT_EQ(TakeLog(), (Log{"Crate -Basket", "Basket -Crate", "Cart -Crate"}));
}

// Triggers, a body and overlapping shapes are all there, so these pairs would qualify but for
// sharing one body. The box on the child counts as part of the parent's body.
TEST_F(ContactTest, CollidersOfOneBodyNeverTouchEachOther) {
    Build(R"([
        {"name": "Player", "components": [
            {"type": "Rigidbody", "UseGravity": false}, {"type": "CapsuleCollider"},
            {"type": "SphereCollider", "Radius": 1.0, "IsTrigger": true}, {"type": "ContactRecorder"}],
         "children": [{"name": "Reach", "components": [
            {"type": "BoxCollider", "IsTrigger": true}, {"type": "ContactRecorder"}]}]}
    ])");
    Steps(5);
    EXPECT_EQ(TakeLog(), Log{});
}

TEST_F(ContactTest, AHandlerThatSwitchesOffTheOtherSideLeavesNoEndWithoutABegin) {
    // Two walkers enter at once; the zone switches the second one off as soon as it hears the
    // first. The second walker's begin is then never told, and so neither is its end.
    class Bouncer : public engine::Component {
    public:
        // Runs while the begins of this step are still being told, so Bob's contact is already
        // found but not yet announced when he goes.
        void OnContactBegin(engine::Collider& other) override {
            if (other.Owner().Name() == "Ann") GetWorld().FindObject("Bob")->SetActive(false);
        }
    };
    Build(R"([
        {"name": "Zone", "components": [
            {"type": "BoxCollider", "Size": [4, 2, 4], "IsTrigger": true}, {"type": "ContactRecorder"}]},
        {"name": "Ann", "position": [1, 0, 0], "components": [
            {"type": "Rigidbody", "UseGravity": false}, {"type": "SphereCollider"}, {"type": "ContactRecorder"}]},
        {"name": "Bob", "position": [-1, 0, 0], "components": [
            {"type": "Rigidbody", "UseGravity": false}, {"type": "SphereCollider"}, {"type": "ContactRecorder"}]}
    ])");
    Obj("Zone").AddComponent<Bouncer>();
    Steps(1);
    EXPECT_EQ(TakeLog(), (Log{"Zone +Ann", "Ann +Zone"}));
    Steps(5);
    EXPECT_EQ(TakeLog(), Log{});
}

// Here the objects are built and active before the world has a physics service, so the service has
// to pick up existing components instead of being told of each one as it appears.
TEST_F(ContactTest, ComponentsAddedToTheServiceLaterAreFoundOnItsFirstStep) {
    engine::World late;
    engine::SceneBuilder builder(late, "late.json");
    auto built = builder.Build(nlohmann::json::parse(ZoneAndWalker("[0, 0, 0]")), nullptr);
    engine::SceneBuilder::Activate(late, built);
    auto& service = late.AddService<engine::PhysicsService>();
    late.Step(engine::FrameTime::PhysicsStep);
    // The zone's box and the walker's sphere make two colliders; only the walker has a body.
    EXPECT_EQ(service.ColliderCount(), 2u);
    EXPECT_EQ(service.BodyCount(), 1u);
    EXPECT_EQ(TakeLog(), WalkerBegins);
}
