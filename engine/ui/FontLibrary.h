#pragma once
#include <memory>
#include <string>

#include <glm/glm.hpp>

#include "engine/ui/Picture.h"

namespace engine {

// The game's fonts (DejaVu Sans regular and bold by default) at any pixel size, through
// SDL_ttf. Needs no window: SDL_ttf only wants FreeType.
class FontLibrary {
public:
    static const char* DefaultRegularPath();
    static const char* DefaultBoldPath();

    FontLibrary();
    FontLibrary(std::string regularPath, std::string boldPath);
    ~FontLibrary();
    FontLibrary(const FontLibrary&) = delete;
    FontLibrary& operator=(const FontLibrary&) = delete;

    struct Metrics {
        int Ascent = 0;
        int Descent = 0;  // negative: below the baseline
        int Height = 0;
        int LineSkip = 0;
    };
    // Throw std::runtime_error naming the font file when it cannot be opened.
    Metrics LineMetrics(int pixelSize, bool bold);
    // Size in pixels of one line of UTF-8 text.
    glm::ivec2 Measure(const std::string& line, int pixelSize, bool bold);
    // One line rendered white, coverage in alpha, as wide as Measure says; empty for "".
    std::shared_ptr<Picture> Render(const std::string& line, int pixelSize, bool bold, const std::string& key);
    // How many font faces (size and weight) are open.
    std::size_t OpenFaces() const;

private:
    struct Impl;
    std::unique_ptr<Impl> _impl;
};

}  // namespace engine
