#pragma once
#include <string>

#include "engine/scene/Component.h"
#include "engine/schedule/Routine.h"

namespace game {

// The manager of the loading scene: waits a moment, loads the requested scene in the
// background and then puts the game into the main menu.
class LoadingSceneManager : public engine::Component {
public:
    static constexpr double WaitTime = 2.0;

    void OnStart() override;
    // The loading screen shows no progress bar.
    static void SetProgress(float /*progress*/) {}

private:
    // The load replaces this very scene, so the routine is run by the scene loader, which
    // survives loads; otherwise it would stop before it could set the main menu.
    static engine::Routine LoadRoutine(engine::World& world, std::string sceneName);
};

}  // namespace game
