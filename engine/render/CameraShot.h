#pragma once
#include "engine/scene/Component.h"

namespace engine {

// A pose the main camera glides to while this object is on: its object's position and
// rotation. The main camera needs a CameraBlend to follow it.
class CameraShot : public Component {
public:
    void OnEnabled() override;
    void OnDisabled() override;
};

}  // namespace engine
