/*
 * Decodes an image file with stb_image and copies the pixels into a new Picture.
 */
#include "engine/ui/PngLoader.h"

#include <cstring>
#include <stdexcept>

// Static linkage keeps our copy of stb_image from clashing with any other module's.
#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#if defined(__GNUC__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#endif
#include <stb_image.h>
#if defined(__GNUC__)
#pragma GCC diagnostic pop
#endif

namespace engine {

std::shared_ptr<Picture> PngLoader::Load(const std::string& path, const std::string& key) {
    int w = 0;
    int h = 0;
    int channels = 0;
    // The final 4 makes stb_image deliver RGBA whatever the file holds; channels receives the
    // file's own count and is not used. The copy below relies on this matching Picture's four
    // bytes per pixel.
    stbi_uc* data = stbi_load(path.c_str(), &w, &h, &channels, 4);
    if (!data) {
        const char* why = stbi_failure_reason();
        throw std::runtime_error("picture file '" + path + "' cannot be read: " + (why ? why : "unknown error"));
    }
    auto pic = std::make_shared<Picture>(key, w, h);
    std::memcpy(pic->MutablePixels().data(), data, static_cast<std::size_t>(w) * h * 4);
    // The picture owns its copy, so the decoder's buffer can go.
    stbi_image_free(data);
    pic->Touch();
    return pic;
}

}  // namespace engine
