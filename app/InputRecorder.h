#pragma once
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "app/InputScript.h"
#include "engine/scene/Service.h"
#include "engine/schedule/Event.h"

namespace app {

// Writes what the player does as an input script: each change of the joystick's values
// and each button tap, at the game time of its frame. The file is rewritten as the game
// goes, so a crash keeps what was recorded up to then.
class InputRecorder : public engine::Service {
public:
    explicit InputRecorder(std::string path) : _path(std::move(path)) {}
    ~InputRecorder() override;

    void OnFrameEnd(engine::World& world) override;
    void OnApplicationQuit(engine::World& world) override;
    const std::vector<ScriptEvent>& Events() const { return _events; }

private:
    void Write();

    std::string _path;
    std::vector<ScriptEvent> _events;
    glm::vec2 _stick{0.0f};
    bool _subscribed = false;
    bool _dirty = false;
    engine::EventToken _token = 0;
    engine::World* _world = nullptr;
};

}  // namespace app
