#include "engine/render/ScreenshotWriter.h"

#include <filesystem>
#include <stdexcept>
#include <system_error>

// Private copy of the writer: another module may carry its own.
#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>

namespace engine {

void ScreenshotWriter::WritePng(const Picture& picture, const std::string& path) {
    const std::filesystem::path file(path);
    if (file.has_parent_path()) {
        std::error_code ignored;
        std::filesystem::create_directories(file.parent_path(), ignored);
    }
    // Write next to the target and rename, so a crash never leaves half a PNG behind.
    const std::string temporary = path + ".part";
    const int ok = stbi_write_png(temporary.c_str(), picture.Width(), picture.Height(), 4, picture.Pixels().data(),
                                  picture.Width() * 4);
    if (!ok) {
        std::error_code ignored;
        std::filesystem::remove(temporary, ignored);
        throw std::runtime_error("cannot write screenshot '" + path + "' (is the folder writable?)");
    }
    std::error_code error;
    std::filesystem::rename(temporary, file, error);
    if (error) throw std::runtime_error("cannot write screenshot '" + path + "': " + error.message());
}

}  // namespace engine
