#pragma once
#include "engine/scene/Component.h"
#include "engine/schedule/Routine.h"

namespace game {

// A look-camera object: a station switches it on to show what it opened, and it switches
// itself off 1.5 s later. Switching it on again while it is on does not restart the wait.
class NextCam : public engine::Component {
public:
    static constexpr double LookSeconds = 1.5;

    void OnEnabled() override;

private:
    engine::Routine SwitchOffLater();
};

}  // namespace game
