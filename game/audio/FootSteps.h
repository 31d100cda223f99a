#pragma once
#include "engine/scene/Component.h"

namespace game {

// Sits on walking character models; their footstep animation events call FootStepsSound.
class FootSteps : public engine::Component {
public:
    void FootStepsSound();
};

}  // namespace game
