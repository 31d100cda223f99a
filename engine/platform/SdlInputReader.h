#pragma once
#include <cstdint>

#include "engine/platform/InputState.h"

union SDL_Event;

namespace engine {

// Folds SDL's mouse, touch, key and game-controller events into an InputState. It reads
// only events (never SDL's polled device state), so events pushed by tests count the
// same as real ones.
class SdlInputReader {
public:
    SdlInputReader();
    ~SdlInputReader();
    SdlInputReader(const SdlInputReader&) = delete;
    SdlInputReader& operator=(const SdlInputReader&) = delete;

    void BeginFrame() { _state.BeginFrame(); }
    void Handle(const SDL_Event& event);
    InputState& State() { return _state; }
    const InputState& State() const { return _state; }

private:
    void Press(glm::vec2 at);
    void MoveTo(glm::vec2 at);
    void Release(glm::vec2 at);
    void SetKey(int scancode, bool down);
    void OpenController(int deviceIndex);
    void CloseController(std::int32_t instanceId);

    InputState _state;
    bool _fingerDown = false;
    std::int64_t _finger = 0;
    void* _controller = nullptr;  // SDL_GameController*
    std::int32_t _controllerId = -1;
};

}  // namespace engine
