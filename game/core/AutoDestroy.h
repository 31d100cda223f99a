#pragma once
#include "engine/scene/Component.h"

namespace game {

// Removes its own scene object `delay` seconds after its first frame.
class AutoDestroy : public engine::Component {
public:
    float delay = 1.0f;

    void OnStart() override;
};

}  // namespace game
