#pragma once
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/UiButton.h"

namespace app {

// The figure of the engine demo scene: walks on the floor plane where the joystick points,
// turns to face its way and tells its animator whether it is moving; hops when the
// demo's button is tapped.
class DemoWalker : public engine::Component {
public:
    float Speed = 4.0f;      // metres per second at full deflection
    float TurnRate = 10.0f;  // share of the remaining turn taken per second
    float Bounds = 9.0f;     // stays within +-Bounds on x and z

    engine::Ref<engine::UiButton> HopButton;

    void OnStart() override;
    void OnUpdate() override;
    static void Register();
};

}  // namespace app
