#pragma once
#include <string>

namespace engine {

// True when an X11 display can be opened (SDL's x11 video driver starts). On false,
// `reason` (when given) gets SDL's words for why, so the app can say it in one line
// before it falls back to the headless platform.
bool DisplayAvailable(std::string* reason = nullptr);

}  // namespace engine
