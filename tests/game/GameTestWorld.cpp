#include "GameTestWorld.h"

#include <unistd.h>

#include "engine/anim/AnimComponents.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/RegisterPhysicsComponents.h"
#include "engine/render/RenderComponents.h"
#include "engine/scene/SceneBuilder.h"
#include "engine/scene/SceneManager.h"
#include "engine/store/KeyValueStore.h"
#include "engine/ui/UiComponents.h"
#include "game/GameInstall.h"

namespace fs = std::filesystem;

GameTestWorld::GameTestWorld(std::filesystem::path assets) {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string(info->test_suite_name()) + "." + info->name();
    for (char& c : name)
        if (c == '/') c = '_';
    saveDir = fs::temp_directory_path() / ("mc_game_" + std::to_string(::getpid()) + "_" + name);
    fs::remove_all(saveDir);
    options.SaveDirectory = saveDir;
    options.AssetDirectory = std::move(assets);
    options.OnSaveNotice = [](const std::string& notice) { ADD_FAILURE() << "save notice: " << notice; };
    engine::RegisterUiComponents();
    engine::RegisterPhysicsComponents();
    engine::RegisterRenderComponents();
    engine::RegisterAnimComponents();
    engine::AudioSource::Register();
    world = std::make_unique<engine::World>();
    game::InstallGame(*world, options);
    // Background loads finish at the end of the frame they were asked in, as in headless runs.
    world->GetService<engine::SceneManager>().SetWaitForBackgroundLoads(true);
}

GameTestWorld::~GameTestWorld() {
    world.reset();
    std::error_code ec;
    fs::remove_all(saveDir, ec);
}

void GameTestWorld::Restart() {
    world->NotifyApplicationQuit();
    world.reset();
    world = std::make_unique<engine::World>();
    game::InstallGame(*world, options);
    world->GetService<engine::SceneManager>().SetWaitForBackgroundLoads(true);
}

std::vector<engine::Object*> GameTestWorld::Load(const nlohmann::json& objects) {
    engine::SceneBuilder builder(*world, "test.json", [this](const std::string& name) {
        return world->GetService<engine::SceneManager>().ReadTemplateFile(name);
    });
    auto built = builder.Build(objects, nullptr);
    engine::SceneBuilder::Activate(*world, built);
    world->FlushDestroyed();
    return built;
}

void GameTestWorld::LoadScene(const std::string& name) { world->GetService<engine::SceneManager>().LoadScene(name); }

void GameTestWorld::Run(double seconds) {
    const double end = world->Now() + seconds - 1e-9;
    while (world->Now() < end) Frame();
}

bool GameTestWorld::RunUntil(const std::function<bool()>& done, double maxSeconds) {
    const double end = world->Now() + maxSeconds;
    while (!done()) {
        if (world->Now() >= end) return false;
        Frame();
    }
    return true;
}

fs::path GameTestWorld::SaveFile() const { return saveDir / engine::KeyValueStore::FileName; }
