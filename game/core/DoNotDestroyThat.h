#pragma once
#include "engine/scene/Component.h"

namespace game {

// Keeps its scene object (its root, with everything under it) across scene loads.
class DoNotDestroyThat : public engine::Component {
public:
    void OnCreated() override;
};

}  // namespace game
