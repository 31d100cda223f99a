#pragma once
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/tween/Tween.h"

namespace bench {

// Walks a circle and drags its panel to its screen point every physics step (the main
// camera looked up each step, as the game's overhead panels do).
class CrowdWalker : public engine::Component {
public:
    engine::Ref<engine::Object> Panel;
    engine::Ref<engine::Object> Placer;
    glm::vec3 Centre{0.0f};
    float Radius = 4.0f;
    float Speed = 0.4f;  // radians per second
    float Angle = 0.0f;

    void OnPhysicsStep() override;

private:
    engine::Tween _follow;
};

}  // namespace bench
