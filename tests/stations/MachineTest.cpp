/*
 * Runs placed machines through simulated time and checks what they produce, whom they serve, what
 * they save and how their products stack. A test describes its scene as JSON, starts the fixture's
 * world from it and, where production is needed, switches the game into play, because nothing is
 * made before that. Waits are counted in game seconds, and the checks read the state reached at
 * that moment. The parameterised suite measures the colliders of a full pile for two machine
 * templates.
 */
#include <cmath>
#include <string>
#include <vector>

#include "StationFixture.h"
#include "engine/physics/BoxCollider.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiText.h"
#include "game/characters/Employee.h"
#include "game/characters/Player.h"
#include "game/core/ObjectPoolingManager.h"
#include "game/economy/UserData.h"
#include "game/stations/Item.h"
#include "game/stations/ItemPlacer.h"
#include "game/stations/ItemVisuals.h"
#include "game/stations/Machine.h"
#include "game/stations/UpgradeMachine.h"
#include "game/ui/UIPlayerCanvas.h"

using game::InteractableState;
using game::Machine;
using nlohmann::json;

namespace {

// The comic press at (0, 0, 4): its mat, where characters are served, is around (0, 0, 2.6).
json PressScene(const json& fields) {
    json press = {{"template", "ComicPress"}, {"name", "Press"}, {"position", {0, 0, 4}}};
    // The fields go under the Machine component's override, so a test names only what differs from
    // the template. json::array is spelled out below because bare braces around one json value may
    // be taken as a copy.
    press["override"]["Machine"] = fields;
    return json::array({press});
}

json OpenPress(int capacity, int interval) {
    return PressScene({{"CurrentState", "Active"}, {"_capacity", capacity}, {"_produceItemDuration", interval}});
}

const glm::vec3 AtMachine{0, 0, 2.6f};
const glm::vec3 AwayFromMachine{0, 0, -4};

class MachineTest : public StationTest {
protected:
    Machine& Press() { return Get<Machine>("Press"); }
    int Pile() { return static_cast<int>(Press().Items.size()); }
    int Carried() { return static_cast<int>(ThePlayer().ItemsCount.size()); }
    std::string Notice() { return Get<engine::UiText>("UI/InGame/PlayerCanvas/Txt").Text; }
    // Hitting the limit is not reported: the loop just ends, so callers check Pile() themselves. A
    // pile that already holds n returns without a step.
    void RunUntilPile(int n, double limit = 30.0) {
        for (double t = 0; t < limit && Pile() < n; t += Frame) Steps(1);
    }
    // A product of that kind landed on the player's stack.
    void GivePlayer(game::ItemType type) {
        game::Item* item = Pool().GetItemFromPool(type);
        // A fatal assertion here ends only this helper, not the test that called it. The half
        // second afterwards lets the item settle on the stack before the test counts it.
        ASSERT_NE(item, nullptr);
        ThePlayer().AddItemList(*item);
        Run(0.5);
    }
    game::ObjectPoolingManager& Pool() { return Get<game::ObjectPoolingManager>("Pool"); }
};

TEST_F(MachineTest, PileStopsAtCapacityAndResumesWhenOneIsTaken) {
    Start(OpenPress(5, 1));
    Run(3.0);
    EXPECT_EQ(Pile(), 0) << "nothing is made before the game is in play";
    SetInGame();
    RunUntilPile(5);
    EXPECT_EQ(Pile(), 5);
    Run(4.0);
    EXPECT_EQ(Pile(), 5) << "production pauses at capacity";
    EXPECT_EQ(Press().ItemsInProduction(), 0);
    for (const auto& item : Press().Items) EXPECT_TRUE(item->Owner().IsDescendantOf(Obj("Press")));

    ThePlayer().ItemCapacity = 1;
    PlayerAt(AtMachine);
    Run(0.5);
    EXPECT_EQ(Carried(), 1);
    PlayerAt(AwayFromMachine);
    RunUntilPile(5, 3.0);
    EXPECT_EQ(Pile(), 5) << "production resumes below capacity";
}

TEST_F(MachineTest, HandsOneItemPerPassUntilFullThenShowsMax) {
    Start(OpenPress(8, 1));
    SetInGame();
    RunUntilPile(6);
    ThePlayer().ItemCapacity = 3;
    PlayerAt(AtMachine);
    const float period = Press().RemoveItemDuration();
    EXPECT_EQ(Carried(), 1) << "the first pass runs on entering";
    // PlayerAt has already advanced the world far enough for the entering pass, so the second item
    // is due one period later; the extra frame absorbs rounding to whole frames. One period more
    // brings the third.
    Run(period + Frame);
    EXPECT_EQ(Carried(), 2);
    Run(period);
    EXPECT_EQ(Carried(), 3);
    EXPECT_NE(Notice(), "MAX");
    // The stack is full at 3 but the notice is not up yet: it takes a further pass that finds no
    // room. Two periods leave time for that pass.
    Run(period * 2);
    EXPECT_EQ(Carried(), 3);
    EXPECT_EQ(Notice(), "MAX");
    EXPECT_TRUE(Obj("UI/InGame/PlayerCanvas").ActiveSelf());

    Get<engine::UiText>("UI/InGame/PlayerCanvas/Txt").Text.clear();
    PlayerAt(AwayFromMachine);
    PlayerAt(AtMachine);
    Run(period);
    EXPECT_EQ(Notice(), "MAX") << "re-entering with a full stack shows it again";
}

TEST_F(MachineTest, ACharacterCarryingAnotherKindGetsNothing) {
    Start(OpenPress(8, 1));
    SetInGame();
    RunUntilPile(3);
    ThePlayer().ItemCapacity = 4;
    // One foreign item out of a capacity of 4 leaves three free places, so a refusal can't be put
    // down to a full stack.
    GivePlayer(game::ItemType::ComicBatman);
    const int pile = Pile();
    PlayerAt(AtMachine);
    Run(1.0);
    EXPECT_EQ(Carried(), 1);
    EXPECT_GE(Pile(), pile) << "the pile keeps its items";
}

TEST_F(MachineTest, TheBuyerIsServedOnlyAfterSteppingOutAndInAgain) {
    // No CurrentState is given, so the press starts locked as its template has it and must be
    // bought: 100 minus the cost of 5 leaves 95.
    Start(PressScene({{"Cost", 5}, {"_capacity", 8}, {"_produceItemDuration", 1}}));
    game::UserData::UpdateCurrency(100, false);
    SetInGame();
    ThePlayer().ItemCapacity = 3;
    PlayerAt(AtMachine);
    Run(3.0);
    ASSERT_EQ(Press().CurrentState, InteractableState::Active);
    EXPECT_EQ(game::UserData::GetCurrency(), 95);
    // Waiting for two items first rules out an empty pile as the reason for the empty stack. The
    // buyer has not been entered among the served characters, and it takes a fresh entry onto the
    // mat to do that.
    RunUntilPile(2);
    Run(2.0);
    EXPECT_EQ(Carried(), 0);
    EXPECT_TRUE(Press().Characters().empty());
    PlayerAt(AwayFromMachine);
    PlayerAt(AtMachine);
    Run(1.0);
    EXPECT_GT(Carried(), 0);
}

TEST_F(MachineTest, LeavingTheLockedMachineHalfwayResetsTheRing) {
    Start(PressScene({{"Cost", 5}}));
    game::UserData::UpdateCurrency(100, false);
    PlayerAt(AtMachine);
    Run(0.7);
    auto& fill = Get<engine::UiImage>("Press/Locked/Canvas/Fill");
    EXPECT_GT(fill.FillAmount, 0.2f);
    PlayerAt(AwayFromMachine);
    Run(1.5);
    EXPECT_EQ(fill.FillAmount, 0.0f);
    EXPECT_EQ(Press().CurrentState, InteractableState::Passive);
    EXPECT_EQ(game::UserData::GetCurrency(), 100);
}

json Worker(const char* name, glm::vec3 at) {
    // The ref in Rigidbody points back to this object by name, so each worker in a scene needs a
    // name of its own. The capsule, 1.6 high and centred at 0.8, has its lower end at the object's
    // origin.
    return {{"name", name},
            {"position", {at.x, at.y, at.z}},
            {"components",
             {{{"type", "Rigidbody"}, {"UseGravity", false}},
              {{"type", "CapsuleCollider"}, {"Center", {0, 0.8, 0}}, {"Radius", 0.3}, {"Height", 1.6}},
              {{"type", "Employee"}, {"Rigidbody", {{"ref", name}}}, {"ItemCapacity", 3}}}}};
}

TEST_F(MachineTest, EmployeesAreServedOnlyAtTheirOwnMachineOnceOnTheirSpot) {
    json scene = OpenPress(8, 1);
    scene.push_back(Worker("Passerby", {-6, 0, 0}));
    scene.push_back(Worker("Hired", {6, 0, 0}));
    Start(scene);
    SetInGame();
    RunUntilPile(4);
    auto& passerby = Get<game::Employee>("Passerby");
    auto& hired = Get<game::Employee>("Hired");
    // Each worker meets one of the two conditions: the hired one has this press as its
    // Interactable but is not on its spot, the other has the flag set but no link to the press.
    // Neither is enough alone.
    hired.Interactable = Press();
    passerby.CanInterackt = true;  // standing at its own spot elsewhere

    Obj("Passerby").SetPosition(AtMachine + glm::vec3(-0.8f, 0, 0));
    Obj("Hired").SetPosition(AtMachine + glm::vec3(0.8f, 0, 0));
    Run(1.5);
    EXPECT_TRUE(passerby.ItemsCount.empty()) << "sent elsewhere";
    EXPECT_TRUE(hired.ItemsCount.empty()) << "not yet on its spot";
    hired.CanInterackt = true;
    Run(1.5);
    EXPECT_EQ(hired.ItemsCount.size(), 3u);
    EXPECT_TRUE(passerby.ItemsCount.empty());
}

TEST_F(MachineTest, EmployeeSpotsAreClaimedInOrder) {
    Start(OpenPress(8, 1));
    // Choosing a spot also claims it by setting IsItFull, so a second call without a release gets
    // null and callers have to expect that.
    game::ItemPlacer* spot = Press().ChooseEmployeePlace();
    ASSERT_NE(spot, nullptr);
    EXPECT_TRUE(spot->IsItFull);
    EXPECT_EQ(Press().ChooseEmployeePlace(), nullptr) << "the press has one spot";
    spot->IsItFull = false;
    EXPECT_EQ(Press().ChooseEmployeePlace(), spot);
}

TEST_F(MachineTest, AShorterIntervalIsSavedAtOnceAndLoadedAtTheNextStart) {
    Start(OpenPress(20, 6));
    SetInGame();
    // The argument is added to the interval: 6 - 2 = 4. UpdateCapacity below takes the new value
    // itself, as 10 is saved over a capacity of 20. Saved gives -1 for a key that is absent.
    Press().UpdateProduceItem(-2);
    EXPECT_EQ(Saved("PressProduceItemInt"), -1) << "the placed press keeps the template's ID";
    EXPECT_EQ(Saved("ComicPressProduceItemInt"), 4) << "flushed when it changes";
    Press().UpdateCapacity(10);
    EXPECT_EQ(Saved("ComicPressCapacityInt"), 10);

    // Landing times: after the first item the press makes one every 4 s.
    RunUntilPile(1);
    // Timing runs from one landing to the next, which leaves out however far the current interval
    // had come when it was shortened.
    const double first = world->Now();
    RunUntilPile(2);
    EXPECT_NEAR(world->Now() - first, 4.0, 0.1);

    Restart(OpenPress(20, 6));
    EXPECT_EQ(Press().ProduceItemDuration(), 4);
    EXPECT_EQ(Press().Capacity(), 10);
}

TEST_F(MachineTest, TheFigurePainterShowsEveryStepAndKeepsTheFigureOutOfThePool) {
    json painter = {{"template", "FigurePainter"}, {"name", "Painter"}, {"position", {0, 0, 4}}};
    painter["override"]["Machine"] = {{"CurrentState", "Active"}, {"_capacity", 4}, {"_produceItemDuration", 2}};
    Start(json::array({painter}));
    SetInGame();
    auto& machine = Get<Machine>("Painter");
    engine::Object& body = Obj("Painter/Open/Unpainted");
    engine::Object& arm = Obj("Painter/Open/Arm");
    engine::Object& chute = Obj("Painter/Open/Chute");
    const glm::vec3 bodyHome = body.Position();
    Run(2.0);

    // Somewhere in the next two seconds each moving part has moved, and the figure being
    // painted is active but unseen, so the pool does not hand it out.
    bool bodyMoved = false, armSwung = false, chuteTilted = false, hiddenInUse = false;
    // The flags are latched with |= because a part may be back at rest by the time the item lands;
    // looking once at the end would miss the motion.
    for (int i = 0; i < 100 && machine.Items.empty(); ++i) {
        Steps(1);
        bodyMoved |= glm::distance(body.Position(), bodyHome) > 0.3f;
        armSwung |= std::abs(arm.LocalEulerAngles().x) > 3.0f;
        chuteTilted |= chute.LocalEulerAngles().x > 30.0f;
        for (engine::Object* child : Obj("Painter/Open/ItemParent").Children())
            if (child->ActiveSelf() && !game::ItemVisuals::Shown(*child)) {
                hiddenInUse = true;
                game::Item* other = Pool().GetItemFromPool(game::ItemType::FigureSpider);
                ASSERT_NE(other, nullptr);
                EXPECT_NE(&other->Owner(), child) << "the pool handed out the figure being painted";
                Pool().ReturnObjectToPool(&other->Owner());
            }
    }
    EXPECT_TRUE(bodyMoved);
    EXPECT_TRUE(armSwung);
    EXPECT_TRUE(chuteTilted);
    EXPECT_TRUE(hiddenInUse);
    ASSERT_EQ(machine.Items.size(), 1u);
    EXPECT_TRUE(game::ItemVisuals::Shown(machine.Items[0]->Owner()));
    EXPECT_NEAR(glm::distance(body.Position(), bodyHome), 0.0f, 1e-4f) << "the body is back for the next one";
}

// The world box of a box collider on an unrotated object.
struct WorldBox {
    glm::vec3 Min, Max;
    explicit WorldBox(const engine::BoxCollider& c) {
        const glm::vec3 centre = c.Owner().TransformPoint(c.Center);
        // Half the size after scaling: a size of 2 at scale 0.5 gives 0.5 to each side of the
        // centre. Min stays below Max only for positive sizes and scales.
        const glm::vec3 half = c.Size * c.Owner().LossyScale() * 0.5f;
        Min = centre - half;
        Max = centre + half;
    }
};

class MachinePileTest : public MachineTest, public ::testing::WithParamInterface<const char*> {
protected:
    // Every landed item lies on the tray's plate or on the item below, inside the tray's
    // edges, clear of the others.
    void ExpectPileOnTray() {
        const WorldBox plate(Get<engine::BoxCollider>("Press/Open/Tray/Plate"));
        std::vector<WorldBox> placed;
        // Items are compared with those before them in the list, so a supporting item has to come
        // earlier in Items than the one lying on it.
        for (const auto& ref : Press().Items) {
            const auto* box = dynamic_cast<const engine::BoxCollider*>(ref->Colliders.at(0).Get());
            ASSERT_NE(box, nullptr);
            const WorldBox b(*box);
            const int n = static_cast<int>(placed.size());
            EXPECT_GE(b.Min.x, plate.Min.x) << "item " << n << " hangs over the tray's side";
            EXPECT_LE(b.Max.x, plate.Max.x) << "item " << n << " hangs over the tray's side";
            EXPECT_GE(b.Min.z, plate.Min.z) << "item " << n << " hangs over the tray's front or back";
            EXPECT_LE(b.Max.z, plate.Max.z) << "item " << n << " hangs over the tray's front or back";
            EXPECT_GE(b.Min.y, plate.Max.y - 0.01f) << "item " << n << " sinks into the tray";
            // It rests on the plate or on an item below it, not in the air.
            bool resting = std::abs(b.Min.y - plate.Max.y) < 0.01f;
            for (const WorldBox& o : placed)
                resting |= std::abs(b.Min.y - o.Max.y) < 0.01f && b.Min.x < o.Max.x && o.Min.x < b.Max.x &&
                           b.Min.z < o.Max.z && o.Min.z < b.Max.z;
            EXPECT_TRUE(resting) << "item " << n << " floats above the pile";
            for (int other = 0; other < n; ++other) {
                const WorldBox& o = placed[static_cast<size_t>(other)];
                // lo and hi bound the shared space of two boxes, with a negative extent on an axis
                // where they are apart. All three extents must exceed 0.005 to count, so stacked
                // items may press slightly into each other: a top at 1.000 and a bottom at 0.997
                // share only 0.003 in y.
                const glm::vec3 lo = glm::max(b.Min, o.Min), hi = glm::min(b.Max, o.Max);
                const bool overlap = hi.x - lo.x > 0.005f && hi.y - lo.y > 0.005f && hi.z - lo.z > 0.005f;
                EXPECT_FALSE(overlap) << "items " << other << " and " << n << " share a place";
            }
            placed.push_back(b);
        }
    }
};

TEST_P(MachinePileTest, AFullUpgradedPileLiesOnItsTrayEachItemInAPlaceOfItsOwn) {
    // Both templates are placed under the name Press, which the fixture's accessors and the tray
    // path look up.
    json machine = {{"template", GetParam()}, {"name", "Press"}, {"position", {0, 0, 4}}};
    machine["override"]["Machine"] = {
        {"CurrentState", "Active"}, {"_capacity", game::UpgradeMachine::UpgradedCapacity}, {"_produceItemDuration", 1}};
    Start(json::array({machine}));
    SetInGame();
    RunUntilPile(game::UpgradeMachine::UpgradedCapacity, 40.0);
    Run(3.0);  // settled, and whatever was still being made has landed
    // One more than the capacity may land: a figure takes longer to make than this interval.
    ASSERT_GE(Pile(), game::UpgradeMachine::UpgradedCapacity);
    ExpectPileOnTray();

    // Taking from the pile and filling it again puts the new items in the freed places.
    ThePlayer().ItemCapacity = 4;
    PlayerAt(AtMachine);
    Run(3.0);
    ASSERT_EQ(Carried(), 4);
    PlayerAt(AwayFromMachine);
    RunUntilPile(game::UpgradeMachine::UpgradedCapacity, 20.0);
    Run(3.0);
    ASSERT_GE(Pile(), game::UpgradeMachine::UpgradedCapacity);
    ExpectPileOnTray();
}

INSTANTIATE_TEST_SUITE_P(Machines, MachinePileTest, ::testing::Values("ComicPress", "FigurePainter"));

}  // namespace
