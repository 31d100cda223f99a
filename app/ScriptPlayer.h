#pragma once
#include <cstddef>

#include "app/InputScript.h"
#include "engine/scene/Service.h"

namespace app {

// Plays an input script: at the start of each frame every line that has fallen due takes
// effect (the stick is held at its values, buttons are tapped, quit ends the game).
class ScriptPlayer : public engine::Service {
public:
    explicit ScriptPlayer(InputScript script) : _script(std::move(script)) {}
    void OnFrameBegin(engine::World& world) override;
    bool Finished() const { return _next >= _script.Events().size(); }

private:
    void Tap(engine::World& world, const std::string& button);

    InputScript _script;
    std::size_t _next = 0;
};

}  // namespace app
