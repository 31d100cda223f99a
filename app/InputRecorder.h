#pragma once
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "app/InputScript.h"
#include "engine/scene/Service.h"
#include "engine/schedule/Event.h"

namespace app {

// Writes what the player does as an input script: each change of the joystick's values
// and each button tap, at the game time of its frame. The stick is read at the start of
// the frame, after whatever steers it there (the window's input, a script, the built-in
// player) and before the frame's physics step moves the player with it: a script line
// takes effect at that same point of its frame, so the replay moves the player the same
// way. A stick changed between physics steps of one frame cannot be written as a script
// line; the command line refuses the runs that would do that. The file is rewritten as
// the game goes, so a crash keeps what was recorded up to then.
class InputRecorder : public engine::Service {
public:
    // Taps are heard from the start: the world's UiService, if it has one, must exist.
    InputRecorder(std::string path, engine::World& world);
    ~InputRecorder() override;

    void OnFrameBegin(engine::World& world) override;
    void OnFrameEnd(engine::World& world) override;
    void OnApplicationQuit(engine::World& world) override;
    const std::vector<ScriptEvent>& Events() const { return _events; }

private:
    void Write();

    std::string _path;
    std::vector<ScriptEvent> _events;
    glm::vec2 _stick{0.0f};
    bool _dirty = false;
    engine::EventToken _token = 0;
    engine::World& _world;
};

}  // namespace app
