/*
 * Builds a game world for each test on a save folder of its own and moves it forward frame by
 * frame. Start installs the game and its services, builds the shell followed by the test's objects
 * and runs one frame; Restart ends that world and calls Start again on the same folder. No world
 * exists before Start, so stepping and lookups have to come after it.
 */
#include "StationFixture.h"

#include "SavedFile.h"
#include "TestFolder.h"
#include "TestGame.h"

#include <cmath>

#include "engine/physics/PhysicsService.h"
#include "engine/store/KeyValueStore.h"
#include "engine/tween/TweenService.h"
#include "game/characters/Player.h"
#include "game/core/GameManager.h"

namespace fs = std::filesystem;
using nlohmann::json;

StationTest::StationTest() : saveDir(TestFolder::ForRunningTest("mc_stations")) {
    options.SaveDirectory = saveDir;
    // Any save notice fails the running test, even if its own checks pass.
    options.OnSaveNotice = [](const std::string& notice) { ADD_FAILURE() << "save notice: " << notice; };
}

StationTest::~StationTest() {
    // The world goes before its folder, so the game is no longer using the files being removed.
    // The error code keeps a failed removal from throwing out of the destructor.
    world.reset();
    std::error_code ec;
    fs::remove_all(saveDir, ec);
}

json StationTest::Shell() {
    json scene = TestGame::Screens(true);
    // Objects refer to each other by path, so a renamed one must be renamed in each ref as well.
    // The floor is 0.2 thick and centred at -0.1, which puts its top at y = 0, where the player
    // starts.
    for (auto& o : json::parse(R"([
      {"template": "SpidermanComic", "active": false},
      {"template": "SpidermanFigure", "active": false},
      {"template": "BatmanComic", "active": false},
      {"template": "DecorativeMoney", "active": false},
      {"name": "Pool", "components": [{"type": "ObjectPoolingManager",
          "Items": [{"ref": "SpidermanComic"}, {"ref": "SpidermanFigure"}, {"ref": "BatmanComic"}],
          "SpiderComicTemplate": {"ref": "SpidermanComic"}, "SpiderFigureTemplate": {"ref": "SpidermanFigure"},
          "BatmanComicTemplate": {"ref": "BatmanComic"},
          "NonInteractableMoneyTemplate": {"ref": "DecorativeMoney"},
          "ItemParent": {"ref": "Pool/Items"}, "AIParent": {"ref": "Pool/Parking"}}],
       "children": [{"name": "Items"}, {"name": "Parking", "position": [0, 0, -8]}]},
      {"name": "Floor", "position": [0, -0.1, 0], "components": [
        {"type": "NavSurface", "Size": [30, 0.2, 30]}, {"type": "BoxCollider", "Size": [30, 0.2, 30]}]},
      {"template": "Player", "position": [0, 0, 0]}
    ])"))
        scene.push_back(std::move(o));
    return scene;
}

void StationTest::Start(const json& objects) {
    world = std::make_unique<engine::World>();
    TestGame::Install(*world, options);
    world->AddService<engine::PhysicsService>();
    world->AddService<engine::TweenService>();
    json all = Shell();
    for (const auto& o : objects) all.push_back(o);
    TestGame::Build(*world, "stations-test.json", all);
    Steps(1);
}

void StationTest::Restart(const json& objects) {
    world->NotifyApplicationQuit();
    // Start creates the new world before its assignment would drop the old one, so without this
    // reset both would exist at once.
    world.reset();
    Start(objects);
}

void StationTest::Steps(int frames) {
    for (int i = 0; i < frames; ++i) world->Step(Frame);
}

// Rounds to the nearest frame, so inexact division cannot lose one: Run(0.2) is 10 frames,
// Run(0.5) is 25.
void StationTest::Run(double seconds) { Steps(static_cast<int>(std::lround(seconds / Frame))); }

void StationTest::PlayerAt(const glm::vec3& position) {
    Obj("Player").SetPosition(position);
    Steps(2);
}

void StationTest::SetInGame() { game::GameManager::Instance()->SetState(game::GameState::InGame); }

engine::Object& StationTest::Obj(const std::string& path) { return SceneObjects::Find(*world, path); }

game::Player& StationTest::ThePlayer() { return Get<game::Player>("Player"); }

fs::path StationTest::SaveFile() const { return saveDir / engine::KeyValueStore::FileName; }

long long StationTest::Saved(const std::string& key) const { return SavedFile::Int(SaveFile(), key).value_or(-1); }
