#pragma once
#include <memory>
#include <string>

#include "engine/ui/Picture.h"

namespace engine {

// Reads PNG (and the other formats stb_image knows) into a picture.
class PngLoader {
public:
    // Throws std::runtime_error naming the file and the reason when it cannot be read.
    static std::shared_ptr<Picture> Load(const std::string& path, const std::string& key);
};

}  // namespace engine
