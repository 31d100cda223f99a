/*
 * Builds a world on seeded progress, loads the first scene and lets a test drive it frame by
 * frame. The constructor fills the store before the app starts, ReachMainMenu steps through
 * loading, and TapStart then clicks into play. Both of them, and Run, advance the world through
 * Steps, so each frame has the same length.
 */
#include "LevelWorld.h"

#include "TestApp.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/HeadlessPlatform.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/FieldCodec.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/StateDump.h"
#include "engine/scene/World.h"
#include "engine/ui/UiButton.h"
#include "game/GameInstall.h"
#include "game/characters/Player.h"
#include "game/core/GameManager.h"
#include "game/economy/ProgressStoreService.h"
#include "game/ui/UIMainMenuGroup.h"
#include "game/ui/UIManager.h"

LevelWorld::LevelWorld(const std::map<std::string, int>& saved, std::unique_ptr<engine::Platform> platform,
                       engine::RenderSettings render, const std::function<void(engine::World&, bool before)>& around) {
    _world = std::make_unique<engine::World>();
    // Progress in memory, written as an earlier run would have left it.
    _store = &_world->AddService<game::ProgressStoreService>(std::nullopt).Store();
    // Seeded before TestApp::Start, so anything read during startup already sees these values.
    for (const auto& [key, value] : saved) _store->SetInt(key, value);
    _store->Flush();
    if (!platform) platform = std::make_unique<engine::HeadlessPlatform>();
    if (around) around(*_world, true);
    TestApp::Start(*_world, std::move(platform), render);
    if (around) around(*_world, false);
    // Loaded last, so services added by either call of `around` are in place before the first
    // scene.
    _world->GetService<engine::SceneManager>().LoadScene(game::FirstSceneName);
}

// Defined here because the header only forward-declares World, and unique_ptr needs the full type
// to delete it.
LevelWorld::~LevelWorld() = default;

bool LevelWorld::ReachMainMenu() {
    // The loading screen names the main menu once more a frame after the store is built, so
    // the menu counts as reached when it is still up a few frames later.
    int menuFrames = 0;
    // At most 600 frames, 10 s of game time. One frame that fails the test resets the count, so
    // the five must be consecutive.
    for (int i = 0; i < 60 * 10; ++i) {
        Steps(1);
        game::GameManager* manager = game::GameManager::Instance();
        const bool menu = manager && manager->CurrentGameState == game::GameState::MainMenu && manager->Player.Get() &&
                          _world->CurrentSceneName() != "LoadScene";
        menuFrames = menu ? menuFrames + 1 : 0;
        if (menuFrames >= 5) return true;
    }
    return false;
}

bool LevelWorld::TapStart() {
    // The start button is tapped as a player taps it.
    game::GameManager* manager = game::GameManager::Instance();
    game::UIManager* ui = manager ? manager->UIManager.Get() : nullptr;
    game::UIMainMenuGroup* menu = ui ? ui->MainMenuGroup.Get() : nullptr;
    engine::UiButton* start = menu ? menu->BtnTapToStart.Get() : nullptr;
    // Any missing link in the chain leaves start null and skips the click. The frame still runs,
    // and the result comes from the game state after it, not from the click.
    if (start) start->Click();
    Steps(1);
    return manager && manager->CurrentGameState == game::GameState::InGame;
}

void LevelWorld::Steps(int frames) {
    for (int i = 0; i < frames; ++i) _world->Step(Frame);
}

// The 0.5 rounds to the nearest frame. Frame as a float is slightly over 1/60, so 1 s divides to
// just under 60 and would be cut to 59 without it.
void LevelWorld::Run(double seconds) { Steps(static_cast<int>(seconds / Frame + 0.5)); }

// Neither the manager nor the player is checked for null, so call this only once both exist, as
// after ReachMainMenu has returned true.
void LevelWorld::PutPlayer(glm::vec3 at) {
    game::Player* player = game::GameManager::Instance()->Player.Get();
    player->Owner().SetPosition(at);
    if (auto* body = player->Owner().GetComponent<engine::Rigidbody>()) body->MovePosition(at);
}

nlohmann::json LevelWorld::Dump() const { return engine::StateDump::Dump(*_world); }

engine::Object* LevelWorld::Find(const std::string& path) const { return _world->FindObject(path); }

nlohmann::json LevelWorld::Field(const std::string& path, const std::string& type, const std::string& field) const {
    engine::Object* o = Find(path);
    if (!o) return nullptr;
    for (const auto& c : o->Components()) {
        const engine::ComponentDesc* desc = engine::ComponentRegistry::Instance().Find(*c);
        // Components without a descriptor are passed over. The first match decides: if it lacks
        // the field, later components of the same type are not tried.
        if (!desc || desc->Name != type) continue;
        const engine::FieldDesc* f = desc->FindField(field);
        if (!f) return nullptr;
        engine::RefWriter plain;
        return f->Write(*c, plain);
    }
    return nullptr;
}
