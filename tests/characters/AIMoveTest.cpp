#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "CharacterFixture.h"
#include "engine/anim/Animator.h"
#include "engine/physics/Rigidbody.h"
#include "game/characters/AICharacter.h"
#include "game/characters/Casier.h"
#include "game/characters/Customer.h"
#include "game/characters/Employee.h"
#include "game/stations/Item.h"
#include "game/ui/UICustomerCanvas.h"

using game::AICharacter;
using game::CharacterMainStateType;
using game::CharacterUpperStateType;
using nlohmann::json;

namespace {

// A walker of the given component type, named `name`, standing at `at`: a kinematic body,
// as the store's characters are.
json Walker(const std::string& type, const std::string& name, glm::vec3 at) {
    json walker = json::parse(R"({"children": [
        {"name": "Hands", "position": [0, 1, 0.4], "children": [{"name": "Top"}]},
        {"name": "Head", "position": [0, 2, 0]}]})");
    walker["name"] = name;
    walker["position"] = {at.x, at.y, at.z};
    walker["components"] = json::parse(R"([
        {"type": "Rigidbody", "IsKinematic": true, "UseGravity": false, "FreezeRotationX": true,
         "FreezeRotationY": true, "FreezeRotationZ": true},
        {"type": "CapsuleCollider", "Center": [0, 0.8, 0], "Radius": 0.3, "Height": 1.6},
        {"type": "Animator"}])");
    walker["components"].push_back({{"type", type},
                                    {"Rigidbody", {{"ref", name}}},
                                    {"Animator", {{"ref", name}}},
                                    {"MoveSpeed", 4},
                                    {"TakeItemDuration", 0.2},
                                    {"ItemParent", {{"ref", name + "/Hands"}}},
                                    {"ItemRefPos", {{"ref", name + "/Hands/Top"}}},
                                    {"CanvasPlacer", {{"ref", name + "/Head"}}}});
    return walker;
}

// A walker on the floor, with a wall across the middle (x -4..4 at z 0) and an island of
// floor at x = 30 that no path reaches.
json WalkerScene(const std::string& type, glm::vec3 at) {
    json scene = CharacterTest::ShellScene();
    scene.push_back(CharacterTest::Floor());
    scene.push_back(json::parse(R"({"name": "Wall", "position": [0, 1, 0], "components": [
        {"type": "NavObstacle", "Size": [8, 2, 1]}, {"type": "BoxCollider", "Size": [8, 2, 1]}]})"));
    scene.push_back(json::parse(R"({"name": "Island", "position": [30, -0.1, 0], "components": [
        {"type": "NavSurface", "Size": [6, 0.2, 6]}]})"));
    scene.push_back(json::parse(R"({"name": "Shelf", "position": [6, 0, 5]})"));
    scene.push_back(Walker(type, "Walker", at));
    return scene;
}

class AIMoveTest : public CharacterTest {
protected:
    void Start(const std::string& type = "AICharacter", glm::vec3 at = {0, 0, -5}) {
        Load(WalkerScene(type, at));
        Bake();
        Steps(1);
        walker = &Get<AICharacter>("Walker");
    }
    glm::vec3 Position() { return Obj("Walker").Position(); }
    bool Moving() { return Get<engine::Animator>("Walker").GetBool("Move"); }
    // Runs until the walker stops walking (or `seconds` pass); false if it never stops.
    bool WalkUntilStopped(double seconds, bool* enteredWall = nullptr) {
        for (int i = 0; i < static_cast<int>(seconds / Frame); ++i) {
            Steps(1);
            const glm::vec3 p = Position();
            if (enteredWall && std::abs(p.x) < 4.0f && std::abs(p.z) < 0.5f) *enteredWall = true;
            if (walker->MainStateType() != CharacterMainStateType::Move) return true;
        }
        return false;
    }

    AICharacter* walker = nullptr;
};

TEST_F(AIMoveTest, WalksAroundTheWallAndStopsWithinATenthOfItsTarget) {
    Start();
    const glm::vec3 target(1, 0, 5);
    walker->SetTarget(target, nullptr);
    EXPECT_EQ(walker->MainStateType(), CharacterMainStateType::Move);
    EXPECT_TRUE(Moving());
    bool enteredWall = false;
    ASSERT_TRUE(WalkUntilStopped(15.0, &enteredWall));
    EXPECT_FALSE(enteredWall);
    EXPECT_EQ(walker->MainStateType(), CharacterMainStateType::Idle);
    EXPECT_FALSE(Moving());
    const glm::vec3 p = Position();
    EXPECT_LT(std::abs(p.x - target.x), 0.1f);
    EXPECT_LT(std::abs(p.z - target.z), 0.1f);
    // It stays put once there.
    Run(1.0);
    EXPECT_LT(glm::distance(Position(), p), 0.01f);
}

// A station bought while a walker is on its way re-bakes the mesh: the walk goes round
// what was switched on instead of running into it and standing there for ever.
TEST_F(AIMoveTest, WallSwitchedOnDuringTheWalkIsWalkedRound) {
    Load(WalkerScene("AICharacter", {0, 0, -5}));
    Obj("Wall").SetActive(false);
    Bake();
    Steps(1);
    walker = &Get<AICharacter>("Walker");
    const glm::vec3 target(1, 0, 5);
    walker->SetTarget(target, nullptr);  // straight across where the wall will stand
    Run(0.5);
    Obj("Wall").SetActive(true);
    bool enteredWall = false;
    ASSERT_TRUE(WalkUntilStopped(15.0, &enteredWall)) << "stuck at " << Position().x << ", " << Position().z;
    EXPECT_FALSE(enteredWall);
    EXPECT_LT(std::abs(Position().x - target.x), 0.1f);
    EXPECT_LT(std::abs(Position().z - target.z), 0.1f);
}

// Held back a little short of its target (someone standing in the way), the walker keeps
// on at it instead of counting the target's corner as reached, and arrives once the way is
// free.
TEST_F(AIMoveTest, WalkerHeldBackShortOfItsTargetArrivesOnceTheWayIsFree) {
    Start();
    Load(json::parse(R"([{"name": "Crate", "position": [3.38, 1, -5], "components": [
        {"type": "BoxCollider", "Size": [0.4, 2, 2]}]}])"));
    walker->SetTarget({3, 0, -5}, nullptr);
    Run(2.0);
    EXPECT_EQ(walker->MainStateType(), CharacterMainStateType::Move);
    EXPECT_GT(std::abs(Position().x - 3.0f), 0.1f) << "the crate holds it back";
    Obj("Crate").SetActive(false);
    ASSERT_TRUE(WalkUntilStopped(2.0)) << "stands at " << Position().x;
    EXPECT_EQ(walker->MainStateType(), CharacterMainStateType::Idle);
    EXPECT_LT(std::abs(Position().x - 3.0f), 0.1f);
}

TEST_F(AIMoveTest, WalkTakesAboutThePathLengthOverTheSpeed) {
    Start();
    walker->SetTarget({0, 0, -1}, nullptr);
    int steps = 0;
    while (walker->MainStateType() == CharacterMainStateType::Move && steps < 500) {
        Steps(1);
        ++steps;
    }
    // 4 units at 4 per second, less the arrival distance.
    EXPECT_NEAR(steps * Frame, 1.0f, 0.08f);
}

struct NearCase {
    float Offset;
    bool Walks;
};

class AIArrivalTest : public AIMoveTest, public ::testing::WithParamInterface<NearCase> {};

TEST_P(AIArrivalTest, WalksOnlyWhenTheTargetIsATenthAwayOnXOrZ) {
    Start();
    const glm::vec3 start = Position();
    const float d = GetParam().Offset;
    walker->SetTarget(start + glm::vec3(d, 0, d), nullptr);
    EXPECT_EQ(walker->MainStateType() == CharacterMainStateType::Move, GetParam().Walks);
    ASSERT_TRUE(WalkUntilStopped(3.0));
    const glm::vec3 p = Position();
    EXPECT_LT(std::abs(p.x - (start.x + d)), 0.1f);
    EXPECT_LT(std::abs(p.z - (start.z + d)), 0.1f);
    if (!GetParam().Walks) {
        EXPECT_LT(glm::distance(p, start), 1e-3f);
    }
}

INSTANTIATE_TEST_SUITE_P(Offsets, AIArrivalTest, ::testing::Values(NearCase{0.05f, false}, NearCase{0.2f, true}),
                         [](const auto& info) { return info.param.Walks ? "Walks" : "Stays"; });

TEST_F(AIMoveTest, FastWalkerStopsAtItsTargetInsteadOfSwingingAboutIt) {
    Start();
    walker->MoveSpeed = 20;  // 0.4 per step, four times the arrival distance
    walker->SetTarget({3.05f, 0, -5}, nullptr);
    ASSERT_TRUE(WalkUntilStopped(3.0));
    EXPECT_LT(std::abs(Position().x - 3.05f), 0.1f);
}

TEST_F(AIMoveTest, TurnsToFaceTheLookTargetOnArrival) {
    Start();
    walker->SetTarget({6, 0, -5}, &Obj("Shelf"));  // walks along +x, then faces the shelf at +z
    ASSERT_TRUE(WalkUntilStopped(5.0));
    Run(0.4);
    const glm::vec3 toShelf = glm::normalize(Obj("Shelf").Position() - Position());
    EXPECT_GT(glm::dot(Obj("Walker").Forward(), toShelf), 0.999f);
}

TEST_F(AIMoveTest, NewTargetWhileWalkingReplacesTheWalk) {
    Start();
    walker->SetTarget({6, 0, -5}, nullptr);
    Run(0.5);
    walker->SetTarget({-6, 0, -5}, nullptr);
    ASSERT_TRUE(WalkUntilStopped(8.0));
    EXPECT_LT(std::abs(Position().x + 6.0f), 0.1f);
}

TEST_F(AIMoveTest, UnreachableTargetLeavesItStandingInTheWalk) {
    Start();
    const glm::vec3 start = Position();
    walker->SetTarget({30, 0, 0}, nullptr);  // on the island: only a partial path exists
    EXPECT_FALSE(WalkUntilStopped(2.0));
    EXPECT_EQ(walker->MainStateType(), CharacterMainStateType::Move);
    EXPECT_TRUE(Moving());
    EXPECT_LT(glm::distance(Position(), start), 1e-3f);
}

TEST_F(AIMoveTest, ArrivingAtTheParkingPointEmptiesItAndReturnsItToThePool) {
    Start("AICharacter", {2, 0, -6});
    Load(json::parse(R"([
      {"name": "Fig", "position": [2, 0.5, -6], "components": [{"type": "Rigidbody", "UseGravity": false},
        {"type": "SpidermanFigure", "Type": 2, "Rigidbody": {"ref": "Fig"}}]},
      {"name": "Bubble", "components": [{"type": "UICustomerCanvas"}]}])"));
    auto* fig = Obj("Fig").GetComponent<game::Item>();
    walker->AddItemList(*fig);
    Run(0.3);
    walker->CharacterCanvas = &Get<game::UICustomerCanvas>("Bubble");
    ASSERT_EQ(walker->UpperStateType(), CharacterUpperStateType::Carrying);

    walker->InvokeTarget();  // the pool's parking point, (0, 0, -8)
    ASSERT_TRUE(WalkUntilStopped(5.0));
    EXPECT_EQ(walker->MainStateType(), CharacterMainStateType::Passive);
    EXPECT_FALSE(Obj("Walker").ActiveSelf());
    EXPECT_TRUE(walker->Items.empty());
    EXPECT_FALSE(fig->Owner().ActiveSelf());
    EXPECT_EQ(walker->UpperStateType(), CharacterUpperStateType::HandsFree);
    EXPECT_FALSE(Get<engine::Animator>("Walker").GetBool("Carry"));
    EXPECT_FALSE(Obj("Bubble").ActiveSelf());
}

TEST_F(AIMoveTest, WalkersReachingTheParkingPointTogetherAllGoBackToThePool) {
    // Three sent back at once from around the point, (0, 0, -8): they meet there and push.
    Start("AICharacter", {2.5f, 0, -8});
    Load(json::array({Walker("AICharacter", "Second", {-2.5f, 0, -8}), Walker("AICharacter", "Third", {0, 0, -5.5f})}));
    Steps(1);
    std::vector<AICharacter*> walkers = {walker, &Get<AICharacter>("Second"), &Get<AICharacter>("Third")};
    for (AICharacter* w : walkers) w->InvokeTarget();
    Run(4.0);
    for (AICharacter* w : walkers) {
        EXPECT_EQ(w->MainStateType(), CharacterMainStateType::Passive) << w->Owner().Name();
        EXPECT_FALSE(w->Owner().ActiveSelf()) << w->Owner().Name();
    }
}

TEST_F(AIMoveTest, ChangeTargetSendsItToTheParkingPointLater) {
    Start();
    walker->ChangeTarget(0.5f);
    Run(0.4);
    EXPECT_EQ(walker->MainStateType(), CharacterMainStateType::Idle);
    Run(0.2);
    EXPECT_EQ(walker->MainStateType(), CharacterMainStateType::Move);
    EXPECT_EQ(walker->Target, Obj("Pool/Parking").Position());
}

// Idle characters that are not at their target set off by themselves: the three AI kinds
// do; a character of no known kind is not looked after by the idle state.
struct KindCase {
    const char* Type;
    bool SetsOff;
};

class IdleKindTest : public AIMoveTest, public ::testing::WithParamInterface<KindCase> {};

TEST_P(IdleKindTest, IdleCharacterAwayFromItsTargetSetsOff) {
    Start(GetParam().Type);
    walker->Target = Position() + glm::vec3(3, 0, 0);  // no event: only the idle state can notice
    Steps(1);
    EXPECT_EQ(walker->MainStateType() == CharacterMainStateType::Move, GetParam().SetsOff);
}

INSTANTIATE_TEST_SUITE_P(Kinds, IdleKindTest,
                         ::testing::Values(KindCase{"Customer", true}, KindCase{"Casier", true},
                                           KindCase{"Employee", true}, KindCase{"AICharacter", false}),
                         [](const auto& info) { return std::string(info.param.Type); });

// An employee whose errand ends when the test says so.
class ErrandEmployee : public game::Employee {
public:
    engine::CompletionPtr ChooseAction() override {
        ++Asked;
        return Errand;
    }
    engine::CompletionPtr Errand = std::make_shared<engine::Completion>();
    int Asked = 0;
};

TEST_F(AIMoveTest, IdleEmployeeWaitsForItsErrandBeforeItLooksAtTheTarget) {
    Start();
    auto& employee = Obj("Walker").AddComponent<ErrandEmployee>();
    employee.Rigidbody = &Get<engine::Rigidbody>("Walker");
    employee.MoveSpeed = 4;
    Steps(1);
    ASSERT_EQ(employee.MainStateType(), CharacterMainStateType::Idle);
    employee.Target = Position() + glm::vec3(3, 0, 0);
    Steps(5);
    EXPECT_EQ(employee.MainStateType(), CharacterMainStateType::Idle);
    EXPECT_GE(employee.Asked, 5) << "asked again on every idle step";
    employee.Errand->Done = true;
    Steps(2);
    EXPECT_EQ(employee.MainStateType(), CharacterMainStateType::Move);
}

}  // namespace
