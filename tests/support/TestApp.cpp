/*
 * Starts the game in a world by registering the components, adding the services and then
 * installing the game.
 */
#include "TestApp.h"

#include "engine/platform/Platform.h"
#include "engine/scene/World.h"
#include "game/GameInstall.h"

app::EngineServices TestApp::Start(engine::World& world, std::unique_ptr<engine::Platform> platform,
                                   engine::RenderSettings render) {
    app::RegisterAllComponents();
    // Asked here because the platform is moved away in the next call.
    const bool headless = !platform->HasWindow();
    app::EngineServices services =
        app::AddEngineServices(world, std::move(platform), MC_ASSET_DIR, headless, true, render);
    game::InstallGame(world, game::GameOptions{});
    return services;
}
