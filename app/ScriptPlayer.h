#pragma once
#include <cstddef>
#include <string>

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
    // A line that could not be played (a tap of a button that is not there); the game was
    // asked to quit and the message went to standard error.
    bool Failed() const { return !_error.empty(); }
    const std::string& Error() const { return _error; }

private:
    bool Tap(engine::World& world, const std::string& button);

    InputScript _script;
    std::size_t _next = 0;
    std::string _error;
};

}  // namespace app
