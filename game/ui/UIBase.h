#pragma once
#include "engine/scene/Component.h"

namespace game {

// A group of widgets switched on and off as a whole with its scene object.
class UIBase : public engine::Component {
public:
    void Activate(bool activate) { Owner().SetActive(activate); }
};

}  // namespace game
