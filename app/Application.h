#pragma once
#include <memory>
#include <string>
#include <vector>

#include "app/AppOptions.h"
#include "engine/scene/Ref.h"

namespace engine {
class MainLoop;
class World;
}  // namespace engine

namespace game {
class ProgressStoreService;
}

namespace app {

class NoticeBanner;

// Sets up the world, its services and the saved progress, runs the first scene and, on
// the way out, runs the quit steps and flushes the saved progress.
class Application {
public:
    explicit Application(AppOptions options);
    ~Application();

    // Returns the process exit code: 0, or 1 when the game could not start or a tool
    // (screenshot, dump, recording) failed.
    int Run();

    engine::World& World() { return *_world; }

private:
    // Runs the main loop; a game error during play is told (standard error and the banner),
    // the progress flushed and the quit steps run, and it returns false.
    bool RunLoop(engine::MainLoop& loop);
    // In a window, keeps the error banner in view for a few seconds.
    void HoldErrorOnScreen();
    // Store notices go to standard error and, once the world is up, to the on-screen banner.
    void Notice(const std::string& text);
    void ShowNoticeBanner();

    AppOptions _options;
    std::vector<std::string> _notices;  // not shown yet
    engine::Ref<NoticeBanner> _banner;
    std::unique_ptr<engine::World> _world;
    // The world's service that owns the saved progress; valid while the world lives.
    game::ProgressStoreService* _progress = nullptr;
};

}  // namespace app
