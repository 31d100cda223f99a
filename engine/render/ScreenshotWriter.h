#pragma once
#include <string>

#include "engine/ui/Picture.h"

namespace engine {

// Writes pictures as PNG files.
class ScreenshotWriter {
public:
    // Throws std::runtime_error naming the file when it cannot be written.
    static void WritePng(const Picture& picture, const std::string& path);
};

}  // namespace engine
