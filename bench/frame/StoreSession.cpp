/*
 * Starts the game in a new world and steps it at a fixed sixtieth of a second until the store is
 * in play with its crowd. The constructor does all of this, so a caller checks Ready() and then
 * times calls to Frame().
 */
#include "StoreSession.h"

#include "StoreCrowd.h"
#include "TestApp.h"
#include "engine/platform/HeadlessPlatform.h"
#include "engine/platform/SdlPlatform.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/World.h"
#include "engine/ui/UiButton.h"
#include "game/GameInstall.h"

namespace bench {

StoreSession::StoreSession(bool windowed, glm::ivec2 windowSize, int crowd, engine::RenderSettings render) {
    _world = std::make_unique<engine::World>();
    std::unique_ptr<engine::Platform> platform;
    if (windowed) {
        engine::WindowSettings window;
        window.Size = windowSize;
        window.VSync = false;
        platform = std::make_unique<engine::SdlPlatform>(window);
    } else {
        platform = std::make_unique<engine::HeadlessPlatform>(windowSize);
    }
    TestApp::Start(*_world, std::move(platform), render);
    _world->GetService<engine::SceneManager>().LoadScene(game::FirstSceneName);
    // Through the loading screen into the main menu, then start.
    for (int i = 0; i < 4 * 60; ++i) Frame();
    engine::Object* start = _world->FindObject("UI/MainMenuGroup/BtnTapToStart");
    engine::Object* group = _world->FindObject("UI/InGameGroup");
    // Leaves _ready false, which tells the caller to skip its run; the world itself still exists.
    if (!start || !group) return;
    if (auto* button = start->GetComponent<engine::UiButton>()) button->Click();
    for (int i = 0; i < 60; ++i) Frame();
    StoreCrowd::Add(*_world, *group, crowd);
    // One more game second with the crowd present keeps the first frames of the new objects out of
    // the measurement.
    for (int i = 0; i < 60; ++i) Frame();
    _ready = true;
}

StoreSession::~StoreSession() { _world.reset(); }

void StoreSession::Frame() { _world->Step(1.0f / 60.0f); }

}  // namespace bench
