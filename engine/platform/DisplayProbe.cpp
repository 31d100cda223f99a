#include "engine/platform/DisplayProbe.h"

#include <SDL.h>

namespace engine {

bool DisplayAvailable(std::string* reason) {
    if (SDL_WasInit(SDL_INIT_VIDEO)) return true;
    // SDL must not take over Ctrl+C just because we looked.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    if (SDL_VideoInit("x11") != 0) {
        if (reason) *reason = SDL_GetError();
        return false;
    }
    SDL_VideoQuit();
    return true;
}

}  // namespace engine
