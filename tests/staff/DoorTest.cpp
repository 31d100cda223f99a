/*
 * Loads a scene with a two-winged door, an outside zone and walkers parked clear of both triggers,
 * then brings walkers to the stations and checks the result. Some tests call the door's
 * Interaction and EndInteraction directly, which isolates its own bookkeeping; others move the
 * walkers and let the physics steps report the contacts. The door's list of characters decides
 * whether it is open, while the wings take SwingSeconds to follow, so angles are checked after a
 * run.
 */
#include <cmath>

#include "StaffFixture.h"
#include "game/characters/AICharacter.h"
#include "game/characters/Player.h"
#include "game/stations/Door.h"
#include "game/stations/Outside.h"

using game::Door;
using nlohmann::json;

namespace {

class DoorTest : public StaffTest {
protected:
    DoorTest() {
        json scene = ShellScene();
        // The trigger reaches 1.5 from the origin in x and z, so a walker at z = 1 or -1.2 is
        // inside and one at z = 5 is out.
        scene.push_back(json::parse(R"({"name": "Door", "position": [0, 0, 0], "components": [
            {"type": "BoxCollider", "IsTrigger": true, "Size": [3, 2, 3], "Center": [0, 1, 0]},
            {"type": "Door", "Left": {"ref": "Door/Left"}, "Right": {"ref": "Door/Right"}}],
          "children": [{"name": "Left", "position": [-1.4, 0, 0]}, {"name": "Right", "position": [1.4, 0, 0]}]})"));
        scene.push_back(json::parse(R"({"name": "Outside", "position": [8, 0, 0], "components": [
            {"type": "BoxCollider", "IsTrigger": true, "Size": [3, 2, 3], "Center": [0, 1, 0]},
            {"type": "Outside", "OutsideObject": {"ref": "Street"}}]})"));
        scene.push_back(json::parse(R"({"name": "Street", "active": false})"));
        scene.push_back({{"template", "Player"}, {"position", {-6, 0, 6}}});
        scene.push_back(Walker("A", "Customer", {-6, 0, 2}));
        scene.push_back(Walker("B", "Customer", {-6, 0, -2}));
        scene.push_back(Walker("Helper", "Employee", {-6, 0, -6}));
        Load(scene);
        Steps(1);
        door = &Get<Door>("Door");
    }
    // The wing's turn about y in degrees, in -180..180.
    float Yaw(const std::string& wing) {
        const float y = Obj("Door/" + wing).LocalEulerAngles().y;
        // Brings angles from either convention to one signed range, so a wing reported at 260
        // degrees reads as 260 - 360 = -100 and can be compared with the expected yaw.
        return std::remainder(y, 360.0f);
    }
    game::Character& C(const std::string& name) { return Get<game::Character>(name); }
    // Teleports a walker and runs three steps, so that the triggers notice the entry or exit
    // before the caller checks anything.
    void Put(const std::string& name, glm::vec3 at) {
        Obj(name).SetPosition(at);
        C(name).Target = at;  // AI walkers stay where they are put
        Steps(3);
    }

    Door* door = nullptr;
};

// Z is where the first walker stands and LeftYaw the angle the left wing must reach; the right
// wing mirrors it with the opposite sign.
struct SideCase {
    const char* Name;
    float Z;
    float LeftYaw;
};

class DoorSideTest : public DoorTest, public ::testing::WithParamInterface<SideCase> {};

TEST_P(DoorSideTest, WingsSwingAwayFromTheSideOfTheFirstWalker) {
    const SideCase c = GetParam();
    game::Character& walker = C("A");
    walker.Owner().SetPosition({0, 0, c.Z});
    // The target equals the position, so the walker does not wander out of the trigger and close
    // the door during the swing.
    walker.Target = {0, 0, c.Z};
    door->Interaction(walker);
    EXPECT_TRUE(door->IsDoorOpen()) << "open from the moment the wings start";
    Run(Door::SwingSeconds + 0.1);
    EXPECT_NEAR(Yaw("Left"), c.LeftYaw, 0.5f);
    EXPECT_NEAR(Yaw("Right"), -c.LeftYaw, 0.5f);
    // A second walker from the other side does not turn the wings round.
    C("B").Owner().SetPosition({0, 0, -c.Z});
    door->Interaction(C("B"));
    Run(Door::SwingSeconds + 0.1);
    EXPECT_NEAR(Yaw("Left"), c.LeftYaw, 0.5f);
}

INSTANTIATE_TEST_SUITE_P(Sides, DoorSideTest,
                         ::testing::Values(SideCase{"FromGreaterZ", 1.0f, 100.0f},
                                           SideCase{"FromSmallerZ", -1.0f, -100.0f}),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST_F(DoorTest, ClosesOnlyAfterTheLastOfTwoPassersHasLeft) {
    // Both come from smaller z, which is why the left wing is expected at -100 below.
    Put("A", {0, 0, -1});
    Put("B", {0, 0, -1.2f});
    EXPECT_EQ(door->Characters().size(), 2u);
    Put("A", {0, 0, 5});
    EXPECT_TRUE(door->IsDoorOpen()) << "the second is still in the doorway";
    Run(Door::SwingSeconds);
    EXPECT_NEAR(Yaw("Left"), -100.0f, 0.5f);
    Put("B", {0, 0, 5.5f});
    // The door counts as closed as soon as its list is empty, though the wings still need the next
    // run to swing back to 0.
    EXPECT_FALSE(door->IsDoorOpen());
    Run(Door::SwingSeconds + 0.1);
    EXPECT_NEAR(Yaw("Left"), 0.0f, 0.5f);
    EXPECT_NEAR(Yaw("Right"), 0.0f, 0.5f);
}

TEST_F(DoorTest, RepeatedOrUnknownContactsChangeNothing) {
    // Helper is parked at x = -6, far from the trigger, so the list changes through these direct
    // calls alone. The second call must not add a duplicate, or one EndInteraction would not empty
    // the list.
    door->Interaction(C("Helper"));
    door->Interaction(C("Helper"));
    EXPECT_EQ(door->Characters().size(), 1u);
    door->EndInteraction(C("A"));
    EXPECT_TRUE(door->IsDoorOpen()) << "a walker that was never inside does not close it";
    door->EndInteraction(C("Helper"));
    EXPECT_FALSE(door->IsDoorOpen());
}

TEST_F(DoorTest, OutsideZoneMirrorsOnlyThePlayer) {
    engine::Object& street = Obj("Street");
    // The zone spans x from 6.5 to 9.5 and z from -1.5 to 1.5; the offsets of 0.5 keep the walkers
    // apart while all of them are inside.
    Put("A", {8, 0, 0});
    Put("Helper", {8, 0, 0.5f});
    EXPECT_FALSE(street.ActiveSelf()) << "customers and staff do not show it";
    Put("Player", {8, 0, -0.5f});
    EXPECT_TRUE(street.ActiveSelf());
    Put("A", {-6, 0, 2});
    EXPECT_TRUE(street.ActiveSelf()) << "others leaving do not hide it";
    Put("Player", {-6, 0, 6});
    EXPECT_FALSE(street.ActiveSelf());
}

}  // namespace
