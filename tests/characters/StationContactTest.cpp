/*
 * Checks that stepping on and off a trigger volume reaches the station component on that volume's
 * own object, once for each crossing. Each test loads a shell scene with three volumes and one
 * character, teleports the character, lets the simulation step, then compares the strings the
 * recorder has stored. Those strings keep the order of the calls, so a missing, repeated or
 * swapped call fails the comparison.
 */
#include <string>
#include <vector>

#include "CharacterFixture.h"
#include "engine/scene/ComponentRegistry.h"
#include "game/characters/AICharacter.h"
#include "game/stations/IInteractable.h"

using nlohmann::json;

namespace {

// A station that writes down which character stepped on and off it.
class StationRecorder : public engine::Component, public game::IInteractable {
public:
    void Interaction(game::Character& character) override { Calls.push_back("in " + character.Owner().Name()); }
    void KeepInteracting(game::Character& character) override { Calls.push_back("keep " + character.Owner().Name()); }
    void EndInteraction(game::Character& character) override { Calls.push_back("out " + character.Owner().Name()); }
    std::vector<std::string> Calls;
};

// Three trigger volumes: a station's, a plain one, and a child volume whose station
// component sits on the parent object only.
const char* ContactScene = R"([
  {"name": "Register", "position": [5, 1, 0], "components": [
     {"type": "BoxCollider", "IsTrigger": true, "Size": [2, 2, 2]}, {"type": "StationRecorder"}]},
  {"name": "Plain", "position": [-5, 1, 0], "components": [{"type": "BoxCollider", "IsTrigger": true, "Size": [2, 2, 2]}]},
  {"name": "Shelf", "position": [0, 1, 6], "components": [{"type": "StationRecorder"}], "children": [
     {"name": "Zone", "components": [{"type": "BoxCollider", "IsTrigger": true, "Size": [2, 2, 2]}]}]},
  {"name": "Shopper", "components": [
     {"type": "Rigidbody", "UseGravity": false, "FreezeRotationX": true, "FreezeRotationY": true, "FreezeRotationZ": true},
     {"type": "CapsuleCollider", "Center": [0, 0.8, 0], "Radius": 0.3, "Height": 1.6},
     {"type": "AICharacter", "Rigidbody": {"ref": "Shopper"}}]}
])";

class StationContactTest : public CharacterTest {
protected:
    StationContactTest() {
        // The type has to be described before Load, because the scene text asks for it by this
        // name.
        engine::Describe<StationRecorder>("StationRecorder");
        json scene = ShellScene();
        for (auto& o : json::parse(ContactScene)) scene.push_back(o);
        Load(scene);
        Steps(1);
    }
    void StandAt(glm::vec3 p) {
        // The character is placed, not walked, so it touches nothing on the way; the steps after
        // it let physics notice the new overlap.
        Obj("Shopper").SetPosition(p);
        Steps(2);
    }
    std::vector<std::string>& Calls(const std::string& path) { return Get<StationRecorder>(path).Calls; }
};

TEST_F(StationContactTest, StepsOnAndOffAStationAreToldToIt) {
    // The box is centred at (5, 1, 0) with side 2, so it spans x 4 to 6 and y 0 to 2, and the
    // capsule centred at y 0.8 stands inside it.
    StandAt({5, 0, 0});
    EXPECT_EQ(Calls("Register"), std::vector<std::string>{"in Shopper"});
    Run(1.0);
    EXPECT_EQ(Calls("Register").size(), 1u) << "standing still tells it nothing more";
    StandAt({0, 0, 0});
    EXPECT_EQ(Calls("Register"), (std::vector<std::string>{"in Shopper", "out Shopper"}));
}

TEST_F(StationContactTest, VolumesWithoutAStationOnTheirOwnObjectAreIgnored) {
    StandAt({-5, 0, 0});
    // Zone has no position of its own and so sits at Shelf's (0, 1, 6). The recorder is on the
    // parent, and an upward search for a station would wrongly find it.
    StandAt({0, 0, 6});
    StandAt({0, 0, 0});
    EXPECT_TRUE(Calls("Shelf").empty());
    EXPECT_TRUE(Calls("Register").empty());
}

}  // namespace
