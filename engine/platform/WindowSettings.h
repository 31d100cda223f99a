#pragma once
#include <optional>
#include <string>

#include <glm/glm.hpp>

namespace engine {

// How the game window opens. Portrait phone shape unless the command line says otherwise.
struct WindowSettings {
    std::string Title = "Mint Condition";
    glm::ivec2 Size{540, 960};
    bool Fullscreen = false;
    bool VSync = true;
    // OpenGL ES 3.0 instead of desktop 3.3 core (what phones have); the renderer's
    // shaders and calls suit both.
    bool GlEs = false;
    // Empty: SDL's choice. Tests pass "x11" to match DisplayAvailable().
    std::string VideoDriver;
};

// Reads "WxH" (e.g. "1080x1920"); nullopt for anything else, including sizes below 16 or
// above 16384 pixels.
std::optional<glm::ivec2> ParseWindowSize(const std::string& text);

}  // namespace engine
