#include "engine/platform/DisplayProbe.h"

#include <SDL.h>

namespace engine {

bool DisplayAvailable(std::string* reason) {
    if (SDL_WasInit(SDL_INIT_VIDEO)) return true;
    // SDL must not take over Ctrl+C just because we looked.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    // An X server now and then refuses a connection right after another one closed
    // (seen with Xvfb); a prompt retry gets through, a missing display fails every time.
    for (int attempt = 0; attempt < 4; ++attempt) {
        if (SDL_VideoInit("x11") == 0) {
            SDL_VideoQuit();
            return true;
        }
        SDL_Delay(10);
    }
    if (reason) *reason = SDL_GetError();
    return false;
}

}  // namespace engine
