/*
 * Gives a game test its world: a save folder of its own, the installed game, and helpers that load
 * objects and advance time in frames. The options are kept as a member so that Restart can build
 * the next world on the same saves.
 */
#include "GameTestWorld.h"

#include "TestFolder.h"
#include "TestGame.h"
#include "engine/scene/SceneManager.h"
#include "engine/store/KeyValueStore.h"

namespace fs = std::filesystem;

GameTestWorld::GameTestWorld(std::filesystem::path assets) : saveDir(TestFolder::ForRunningTest("mc_game")) {
    options.SaveDirectory = saveDir;
    options.AssetDirectory = std::move(assets);
    // Any save notice fails the running test, even one that does not look at saving.
    options.OnSaveNotice = [](const std::string& notice) { ADD_FAILURE() << "save notice: " << notice; };
    world = std::make_unique<engine::World>();
    TestGame::Install(*world, options);
    // Background loads finish at the end of the frame they were asked in, as in headless runs.
    world->GetService<engine::SceneManager>().SetWaitForBackgroundLoads(true);
}

// The world goes first, while its folder still exists. The error code keeps a failed removal from
// throwing out of the destructor.
GameTestWorld::~GameTestWorld() {
    world.reset();
    std::error_code ec;
    fs::remove_all(saveDir, ec);
}

// The old world is told to quit and destroyed before the new one starts, so the two never share
// the save folder.
void GameTestWorld::Restart() {
    world->NotifyApplicationQuit();
    world.reset();
    world = std::make_unique<engine::World>();
    TestGame::Install(*world, options);
    world->GetService<engine::SceneManager>().SetWaitForBackgroundLoads(true);
}

std::vector<engine::Object*> GameTestWorld::Load(const nlohmann::json& objects) {
    return TestGame::Build(*world, "test.json", objects);
}

void GameTestWorld::LoadScene(const std::string& name) { world->GetService<engine::SceneManager>().LoadScene(name); }

void GameTestWorld::Run(double seconds) {
    // The small slack keeps a rounding error in the clock from costing an extra frame.
    const double end = world->Now() + seconds - 1e-9;
    while (world->Now() < end) Frame();
}

bool GameTestWorld::RunUntil(const std::function<bool()>& done, double maxSeconds) {
    const double end = world->Now() + maxSeconds;
    // Asked before the first frame, so a condition that already holds takes no time.
    while (!done()) {
        if (world->Now() >= end) return false;
        Frame();
    }
    return true;
}

fs::path GameTestWorld::SaveFile() const { return saveDir / engine::KeyValueStore::FileName; }
