/*
 * Builds the world and the JSON scene pieces for the staff tests: products, walking characters,
 * machines, shelves and a bin. The static builders touch no world; a test gathers their results in
 * one scene array and loads it, and the other helpers then act on the live objects. The
 * constructor ties the world to a save folder, Saved reads the file in it, and the destructor
 * deletes it. References are name paths such as "Bin/Opening", so a child must keep the name its
 * references use.
 */
#include "StaffFixture.h"

#include "SavedFile.h"
#include "TestFolder.h"
#include "engine/store/KeyValueStore.h"
#include "game/economy/ProgressStoreService.h"

using nlohmann::json;

namespace fs = std::filesystem;

// Base constructors run first, so the world exists here, and the store is in place before a
// derived fixture or a test body loads its scene.
StaffTest::StaffTest() : saveDir(TestFolder::ForRunningTest("mc_staff")) {
    world.AddService<game::ProgressStoreService>(saveDir);
}

StaffTest::~StaffTest() {
    // With an error_code, remove_all reports a failure instead of throwing; an exception leaving a
    // destructor would end the whole test run.
    std::error_code ec;
    fs::remove_all(saveDir, ec);
}

json StaffTest::Product(const std::string& name, const std::string& kind, glm::vec3 at) {
    // Anything other than "SpidermanFigure" gets type 1, so a new kind needs its own case here.
    const int type = kind == "SpidermanFigure" ? 2 : 1;
    return {{"name", name},
            {"position", {at.x, at.y, at.z}},
            {"components",
             {{{"type", "Rigidbody"}, {"UseGravity", false}},
              {{"type", "BoxCollider"}, {"Size", {0.3, 0.1, 0.3}}},
              {{"type", kind}, {"Type", type}, {"Rigidbody", {{"ref", name}}}, {"Colliders", {{{"ref", name}}}}}}}};
}

json StaffTest::Walker(const std::string& name, const std::string& type, glm::vec3 at) {
    // Rotation is frozen on all three axes, so contacts cannot tip the body over. The capsule's
    // centre at 0.8 with height 1.6 puts its lowest point at the object's origin, which makes `at`
    // the feet. Target starts as the character's own position, which gives it nowhere to walk yet.
    return {{"name", name},
            {"position", {at.x, at.y, at.z}},
            {"components",
             {{{"type", "Rigidbody"},
               {"UseGravity", false},
               {"FreezeRotationX", true},
               {"FreezeRotationY", true},
               {"FreezeRotationZ", true}},
              {{"type", "CapsuleCollider"}, {"Center", {0, 0.8, 0}}, {"Radius", 0.3}, {"Height", 1.6}},
              {{"type", "Animator"}},
              {{"type", type},
               {"Rigidbody", {{"ref", name}}},
               {"Animator", {{"ref", name}}},
               {"TakeItemDuration", 0.2},
               {"Target", {at.x, at.y, at.z}},
               {"ItemParent", {{"ref", name + "/Hands"}}},
               {"ItemRefPos", {{"ref", name + "/Hands/Top"}}}}}},
            {"children", {{{"name", "Hands"}, {"position", {0, 1, 0.5}}, {"children", {{{"name", "Top"}}}}}}}};
}

// Loads the comics in front of the character, then hands each one over and runs the world until
// the flights are over. A count of 0 adds nothing but still lets the time pass.
void StaffTest::GiveComics(game::Character& character, int count) {
    json products = json::array();
    for (int i = 0; i < count; ++i) {
        const glm::vec3 at = character.Owner().Position() + glm::vec3(0.0f, 0.5f, 0.5f);
        // The counter lives as long as the fixture, so a second call continues with new names;
        // repeated ones would make the references inside Product ambiguous.
        products.push_back(Product("Comic" + std::to_string(_made++), "SpidermanComic", at));
    }
    for (engine::Object* o : Load(products))
        if (auto* item = o->GetComponent<game::Item>()) character.AddItemList(*item);
    // At least half a second passes: a duration of 0.2 gives 0.5 s, one of 0.6 gives 0.7 s.
    // Without this wait the comics would still be in the air when the caller looks at the stack.
    Run(std::max(0.5, static_cast<double>(character.TakeItemDuration) + 0.1));
}

std::optional<long long> StaffTest::Saved(const std::string& key) const {
    // Read from disk and not from the running store, so a value that was set but not yet flushed
    // does not show.
    return SavedFile::Int(saveDir / engine::KeyValueStore::FileName, key);
}

bool StaffTest::RunUntil(const std::function<bool()>& done, double maxSeconds) {
    // The cast drops a partial frame, so the limit is never exceeded.
    const int frames = static_cast<int>(maxSeconds / Frame);
    for (int i = 0; i < frames; ++i) {
        // Tested before stepping: a condition that already holds costs no frame, and the call
        // after the loop covers the last step.
        if (done()) return true;
        Steps(1);
    }
    return done();
}

json StaffTest::StoreShell() {
    json scene = ShellScene();
    for (json& o : scene)
        if (o["name"] == "Pool") {
            // Relies on the pool being the first component of the "Pool" object in the shell
            // scene.
            json& pool = o["components"][0];
            pool["Items"] = {{{"ref", "SpidermanComic"}}, {{"ref", "SpidermanFigure"}}};
            pool["SpiderComicTemplate"] = {{"ref", "SpidermanComic"}};
            pool["SpiderFigureTemplate"] = {{"ref", "SpidermanFigure"}};
            pool["NonInteractableMoneyTemplate"] = {{"ref", "DecorativeMoney"}};
        }
    // The templates are inactive, so they serve the pool as patterns without lying in the world as
    // products.
    scene.push_back({{"template", "SpidermanComic"}, {"active", false}});
    scene.push_back({{"template", "SpidermanFigure"}, {"active", false}});
    scene.push_back({{"template", "DecorativeMoney"}, {"active", false}});
    scene.push_back(Floor());
    return scene;
}

json StaffTest::MachineJson(const std::string& name, int area, int state, glm::vec3 at, int spots) {
    json targets = json::array();
    json children =
        json::array({{{"name", "Out"}, {"position", {0, 1.2, 0.6}}}, {{"name", "Pile"}, {"position", {0, 0.3, 0.8}}}});
    for (int i = 0; i < spots; ++i) {
        const std::string spot = "Spot" + std::to_string(i);
        targets.push_back({{"ref", name + "/" + spot}});
        // Spots stand 0.9 apart from x = 0, so Spot2 is at 1.8, beyond the trigger's half width of
        // 1.5; Spot0 and Spot1 are within it.
        children.push_back(
            {{"name", spot}, {"position", {0.9 * i, 0, -1.1}}, {"components", {{{"type", "ItemPlacer"}}}}});
    }
    // The Machine component must stay second in the list, since tests change its settings through
    // index 1.
    return {{"name", name},
            {"position", {at.x, at.y, at.z}},
            {"components",
             {{{"type", "BoxCollider"}, {"IsTrigger", true}, {"Size", {3, 2, 3.2}}, {"Center", {0, 1, 0}}},
              {{"type", "Machine"},
               {"ID", name},
               {"CurrentState", state},
               {"AreaType", area},
               {"Type", 1},
               {"Catagory", 2},
               {"PassiveCollider", {{"ref", name}}},
               {"ActiveCollider", {{"ref", name}}},
               {"ItemParent", {{"ref", name + "/Out"}}},
               {"ItemTarget", {{"ref", name + "/Pile"}}},
               {"EmployeeTargets", targets},
               {"_removeItemDuration", 0.2},
               {"_capacity", 5},
               {"_produceItemDuration", 1}}}},
            {"children", children}};
}

json StaffTest::ShelfJson(const std::string& name, glm::vec3 at, int slots, int kind, int state) {
    json list = json::array();
    json children =
        json::array({{{"name", "Spot"}, {"position", {0, 0, -1.1}}, {"components", {{{"type", "ItemPlacer"}}}}}});
    for (int i = 0; i < slots; ++i) {
        const std::string slot = "Slot" + std::to_string(i);
        list.push_back({{"ref", name + "/" + slot}});
        // Slots run from left to right: four of them stand at x = -1.0, -0.6, -0.2 and 0.2.
        children.push_back(
            {{"name", slot}, {"position", {-1.0 + 0.4 * i, 1.0, 0.5}}, {"components", {{{"type", "ItemPlacer"}}}}});
    }
    return {{"name", name},
            {"position", {at.x, at.y, at.z}},
            {"components",
             {{{"type", "BoxCollider"}, {"IsTrigger", true}, {"Size", {3, 2, 3.2}}, {"Center", {0, 1, 0}}},
              {{"type", "Shelf"},
               {"ID", name},
               {"CurrentState", state},
               {"AreaType", 1},
               {"CurrentItem", kind},
               {"PassiveCollider", {{"ref", name}}},
               {"ActiveCollider", {{"ref", name}}},
               {"ItemPlacerList", list},
               {"EmployeeTargets", {{{"ref", name + "/Spot"}}}}}}},
            {"children", children}};
}

json StaffTest::TrashJson(glm::vec3 at) {
    return {{"name", "Bin"},
            {"position", {at.x, at.y, at.z}},
            {"components",
             {{{"type", "BoxCollider"}, {"IsTrigger", true}, {"Size", {1.4, 2, 1.4}}, {"Center", {0, 1, 0}}},
              {{"type", "TrashBox"}, {"ItemParent", {{"ref", "Bin/Opening"}}}}}},
            {"children", {{{"name", "Opening"}, {"position", {0, 0.8, 0}}}}}};
}
